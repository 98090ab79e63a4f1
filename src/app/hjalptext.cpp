/*
 * Holds the program's built-in help as a list of HTML lines, from the opening html tag to the
 * closing one: the page a new installation's help file is written from. Hjalpvisare::visa_fil
 * joins the lines it reads with newlines and shows the text as HTML because it starts with '<'.
 * The page has one h2 section for each topic: login, order window, time and car allowance,
 * material, printing, price lists, and data folder.
 */
#include "app/hjalp.h"

#include <QStringList>

namespace app
{

// The text stays short: one section a window, with what a user does there first.
QStringList hjalptext()
{
    // Each element is one line of the page. No tag or paragraph spans two elements, except html
    // and body, which are opened in the first element and closed in the last. Quotation marks
    // inside the text are written as &quot;, and every letter used, å, ä and ö included, exists in
    // Windows-1252, the encoding hjalp.h gives for the page. The login section says case and
    // surrounding blanks do not count, which matches normalisera_losenord's trimming and
    // upper-casing; changing that rule means changing this paragraph too.
    return {
        QStringLiteral("<html><head><title>Vexmora hjälp</title></head><body>"),
        QStringLiteral("<h1>Vexmora</h1>"),
        QStringLiteral("<p>Vexmora håller ordrar, tid och material och skriver fakturor för ditt företag. "
                       "Här beskrivs programmets viktigaste fönster.</p>"),

        QStringLiteral("<h2>Inloggning</h2>"),
        QStringLiteral("<p>Välj ditt namn i listan eller skriv det, skriv ditt lösenord och tryck "
                       "<b>Login</b> eller Enter. Ett namn som programmet inte känner läggs upp som ny "
                       "montör; du får då skriva lösenordet en gång till för att verifiera det. "
                       "Montören &quot;Ditt Namn&quot; har inget lösenord från början. "
                       "<b>Avsluta</b> stänger programmet.</p>"),
        QStringLiteral("<p>Ditt lösenord byter du i orderfönstret med <i>Ändra Lösenord</i>. "
                       "Stora och små bokstäver räknas lika, och blanksteg före och efter tas bort.</p>"),

        QStringLiteral("<h2>Orderfönstret</h2>"),
        QStringLiteral("<p>Orderfönstret är programmets huvudfönster. Här skriver du in ordern: "
                       "ordernummer, kund, arbetsadress, beställare och en beskrivning av arbetet. "
                       "Med <i>Ny Order</i> och <i>Ny Kund</i> får du nästa lediga nummer. "
                       "<i>Spara</i> (F9) lagrar ordern, kunden och materialet.</p>"),
        QStringLiteral("<p>Under ordern lägger du till tidrader och rader för bilersättning. Välj typ i "
                       "listan, skriv antal och datum. Summorna räknas om hela tiden och visas nere till "
                       "höger.</p>"),
        QStringLiteral("<p>Ordern har ett läge: <i>Ej Klar</i>, <i>klar att fakturera</i> eller "
                       "<i>Fakturerad</i>. En fakturerad order går inte att ändra.</p>"),

        QStringLiteral("<h2>Tim- och bilersättning</h2>"),
        QStringLiteral("<p>I fönstret <i>Konfigurering av Tim och Bilersättning</i> lägger du upp de typer "
                       "av timtid och bilersättning som tidraderna görs av. Välj <i>Timtid</i> eller "
                       "<i>Bilersättning</i>, skriv benämning, pris exklusive moms och enhet (högst tre "
                       "tecken) och tryck <i>Spara</i>. En typ tar du bort genom att markera den i listan "
                       "och trycka Delete.</p>"),

        QStringLiteral("<h2>Material</h2>"),
        QStringLiteral("<p>Materialfönstret håller orderns materialrader. Skriv ett RSK-nummer för att hämta "
                       "artikeln ur grossistens prislista, eller skriv raden själv. Utpriset räknas med "
                       "påslaget från inköpspriset när raden saknar eget pris.</p>"),

        QStringLiteral("<h2>Fakturor och utskrifter</h2>"),
        QStringLiteral("<p>Från menyn <i>Utskrift</i> skriver du ut fakturor, kreditfakturor, "
                       "kontantkvitton, arbetssedlar och tid- och materialspecifikationer. "
                       "Fakturajournalen och betalningarna når du från samma meny.</p>"),

        QStringLiteral("<h2>Prislistor</h2>"),
        QStringLiteral("<p>Grossisternas prislistor läser du in i fönstret <i>Import av Prislistor</i>. "
                       "Efter inläsningen indexeras listorna så att artiklarna kan sökas.</p>"),

        QStringLiteral("<h2>Datamapp och inställningar</h2>"),
        QStringLiteral("<p>Alla databaser och datafiler ligger i en datamapp. Vilken mapp det är står i "
                       "filen faktura.ini. I fönstret för ditt eget företag väljer du en datamapp på en "
                       "server (<i>Sökväg Nätverk</i>), CD-enheten för katalogerna och programmet som "
                       "visar PDF-filer. En ny datamapp gäller när programmet startas om.</p>"),
        QStringLiteral("</body></html>"),
    };
}

} // namespace app
