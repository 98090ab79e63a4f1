/*
 * Prints the first page of the invoice, the credit invoice and the cash receipt, then hands each
 * document to the shared body. Each follows the same order: the shared head, a switch to
 * millimetres, the page number and the right-hand details, and the description column on the left.
 * under_bada then places the body below both columns, the body prints with its footer, and the
 * document ends. The left and right sides are printed in turn, so the left column's end is kept
 * before the right side moves the position.
 */
#include "invoicing/dokument.h"

#include "invoicing/dokumenthjalp.h"
#include "invoicing/dokumenthuvud.h"
#include "invoicing/dokumentkropp.h"
#include "invoicing/fakturatotaler.h"
#include "orders/orderbild.h"
#include "output/skrivare.h"

#include <algorithm>

namespace invoicing
{

namespace
{

using output::Skrivare;

// Where the head's title line ends: the title stands at 95 mm in 18 pt.
double titelns_slut(Skrivare& p)
{
    // The caller's font size is restored, so measuring the 18 pt height changes nothing that
    // prints later.
    const double storlek = p.fontstorlek();
    p.satt_fontstorlek(18);
    const double slut = 95 + p.texthojd();
    p.satt_fontstorlek(storlek);
    return slut;
}

// The first page's description runs down the left while the references stand on the right and the title
// in the middle; the body's heading comes below whichever ends lowest, so that no row prints over another
// text. The body begins with an empty line, which may stand beside the end of the title.
void under_bada(Skrivare& p, double vanster_slut)
{
    // Example: a title ending at 95 + 7 = 102, less a current line height of 4, gives 98. With the
    // description ending at 110 and the references at 105, the body starts at 110.
    const double under_titeln = titelns_slut(p) - p.texthojd();
    p.satt_aktuell_y(std::max({p.aktuell_y(), vanster_slut, under_titeln}));
}

void skriv_sidhuvud(Skrivare& p, const orders::Orderbild& order, const Dokumentindata& indata, double y)
{
    p.satt_fontstorlek(10);
    skriv_vid(p, 125, 1, sidtext(p.sidnummer()));
    p.satt_fontstorlek(14);
    skriv_vid(p, 125, y, QStringLiteral("Faktura nr:") + order.fnr);
    // fakt_dag prints only as a whole 10-character date; anything shorter or longer gives the
    // run's date.
    skriv_vid(p, 125, y + 5,
              QStringLiteral("Fakt Datum:") +
                  (order.fakt_dag.size() == 10 ? order.fakt_dag : dagens_datum(indata)));
    skriv_vid(p, 125, y + 10, QStringLiteral("Kundnummer:") + order.kundnummer);
}

void skriv_adressblock(Skrivare& p, const orders::Orderbild& order)
{
    p.satt_fontstorlek(12);
    p.satt_position(105, 35);
    auto rad = [&](const QString& text) {
        p.satt_aktuell_x(105);
        p.skriv(text);
    };
    rad(order.debiteras);
    // A c/o line that is empty or starts with "?" is left out.
    if (!order.co.isEmpty() && !order.co.startsWith(u'?'))
        rad(order.co);
    rad(order.debadress);
    rad(order.debpostnummer + QStringLiteral(" ") + order.debort);
}

// The references on the right, then one empty line and the free text of os.prn at x 15.
void skriv_referenser(Skrivare& p, const orders::Orderbild& order, const Dokumentindata& indata,
                      const QString& var_referens)
{
    p.satt_fontstorlek(10);
    skriv_vid(p, 105, 70, QStringLiteral("Leveransadress"));
    skriv_vid(p, 105, 74, order.arbetsadress);
    skriv_vid(p, 105, 79, QStringLiteral("Vår Referens"));
    skriv_vid(p, 105, 83, var_referens);
    skriv_vid(p, 105, 87, QStringLiteral("Er referens"));
    skriv_vid(p, 105, 91, order.bestallare);
    // The empty line makes the gap between the references and the free text.
    p.skriv(QString());

    if (!indata.fritext)
        return;
    for (QString rad : *indata.fritext) {
        // Only trailing blanks are cut; leading ones keep their indent.
        while (rad.endsWith(u' '))
            rad.chop(1);
        p.satt_aktuell_x(15);
        p.skriv(rad);
    }
}

// The order line and the wrapped text below it; returns where the left column ends.
double skriv_orderrad(Skrivare& p, const orders::Orderbild& order, const QString& text)
{
    p.satt_fontstorlek(10);
    p.satt_aktuell_x(15);
    p.skriv(QStringLiteral("Order:") + order.ordernummer + QStringLiteral(" Datum:") + order.debdatum);
    radbryt_beskrivning(p, text, 25);
    return p.aktuell_y();
}

} // namespace

void skriv_faktura(Skrivare& p, const orders::Orderbild& order, const Dokumentindata& indata, bool kopia,
                   const QString& titel)
{
    skriv_dokumenthuvud(p, indata, titel, kopia);
    p.satt_skala(output::Skala::Millimeter);

    skriv_sidhuvud(p, order, indata, 6);
    skriv_adressblock(p, order);
    p.satt_fontstorlek(14);
    skriv_vid(p, 15, 45, QStringLiteral("Arbetsbeskrivning"));
    const double vanster_slut = skriv_orderrad(p, order, order.beskrivning);
    // Vår Referens is monttill, or inloggad_montor when monttill is blank after trimming.
    const QString referens =
        orders::trimma(order.monttill).isEmpty() ? order.inloggad_montor : order.monttill;
    skriv_referenser(p, order, indata, referens);
    under_bada(p, vanster_slut);

    skriv_dokumentkropp(p, order, indata, QStringLiteral("matr"));
    // Closes the document after the footer, which itself leaves the document open.
    p.avsluta_dokument();
}

void skriv_kreditfaktura(Skrivare& p, const orders::Orderbild& kreditorder, const Dokumentindata& indata,
                         bool kopia, const QString& krediterat_fnr)
{
    // The credit invoice prints from som_kreditfaktura's form of the order, built with the run's
    // date, not from the order as passed.
    const orders::Orderbild order = som_kreditfaktura(kreditorder, indata.idag);
    skriv_dokumenthuvud(p, indata, QStringLiteral("KreditFaktura"), kopia);
    p.satt_skala(output::Skala::Millimeter);

    skriv_sidhuvud(p, order, indata, 4);
    skriv_adressblock(p, order);
    // The credit invoice has no Arbetsbeskrivning heading, so its order line itself starts at 45
    // mm.
    p.satt_position(15, 45);
    const double vanster_slut = skriv_orderrad(
        p, order, QStringLiteral("Kreditfaktura för faktura med fakturanummer ") + krediterat_fnr);

    skriv_referenser(p, order, indata, order.inloggad_montor);
    under_bada(p, vanster_slut);

    skriv_dokumentkropp(p, order, indata, QStringLiteral("kred"));
    p.avsluta_dokument();
}

void skriv_kvitto(Skrivare& p, const orders::Orderbild& order, const Dokumentindata& indata, bool kopia)
{
    skriv_dokumenthuvud(p, indata, QStringLiteral("Kvitto"), kopia);
    p.satt_skala(output::Skala::Millimeter);

    p.satt_fontstorlek(10);
    skriv_vid(p, 125, 1, sidtext(p.sidnummer()));
    p.satt_fontstorlek(14);
    skriv_vid(p, 125, 9, QStringLiteral("Datum:") + dagens_datum(indata));
    skriv_vid(p, 15, 45, QStringLiteral("Leverans beskrivning"));
    p.satt_fontstorlek(10);
    p.satt_aktuell_x(15);
    p.skriv(QStringLiteral(" Datum:") + order.debdatum);
    radbryt_beskrivning(p, order.beskrivning, 25);
    // The receipt's left column ends after the wrapped description; its reference stands on the
    // right at 45 and 50 mm.
    const double vanster_slut = p.aktuell_y();
    skriv_vid(p, 105, 45, QStringLiteral("Vår Referens"));
    // The receipt shows monttill as it is, with no fallback when it is blank.
    skriv_vid(p, 105, 50, order.monttill);
    under_bada(p, vanster_slut);

    skriv_dokumentkropp(p, order, indata, QStringLiteral("Kvitto"));
    p.avsluta_dokument();
}

} // namespace invoicing
