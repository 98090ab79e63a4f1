// The route page for the work address, the outside links and the calculator of the order window.

#include "orders/orderfonster.h"

#include "datastore/firmafalt.h"
#include "exchange/lankar.h"
#include "platform/enheter.h"
#include "platform/kodning.h"
#include "platform/plattform.h"

#include <QAction>
#include <QDir>

#include <vector>

using namespace ordertest;
using platform::Svar;

namespace
{

// Fixture for the route page. Drive c: is a folder of the test, the company's address fields give
// the start address, and two platform values give the form's target and the link under it.
class Fardbeskrivning : public OrderFonster
{
protected:
    Fardbeskrivning()
    {
        // Drive c: is a folder of the test, so the page lands where the program names it.
        cmapp = datamapp() + "/c";
        QDir().mkpath(cmapp);
        platform::satt_enhet('c', cmapp);
        f7().pah = datamapp();
        EXPECT_TRUE(datastore::skriv_firmafalt("fadress", "Östra vägen 7"));
        EXPECT_TRUE(datastore::skriv_firmafalt("fort", "Växjö"));
        platform::satt_plattform_varde("lankar", "fardtjanst", "http://karta.example/");
        platform::satt_plattform_varde("lankar", "fardtjanst_hemsida", "http://karta.example/?a=1&b=2");
    }

    QString sidan() const { return cmapp + "/Citynav.html"; }
    // The page is written in Windows-1252, so it is decoded before it is cut into lines.
    QStringList sidans_rader() const { return platform::dela_rader(platform::avkoda_1252(las_fil(sidan()))); }

    // The line of an input field, found by its name.
    QString faltrad(const QString& namn) const
    {
        // Returns the first line holding the name, or an empty string when none does.
        for (const QString& rad : sidans_rader())
            if (rad.contains(namn))
                return rad;
        return {};
    }

    void skriv_sidan(const QString& arbetsadress, const QString& ort, Svar svar)
    {
        f7().Text4->setText(arbetsadress);
        f7().Text9->setText(ort);
        // The answer is queued before the trigger because the town question is asked while the
        // page is being made.
        dialoger().svara(svar);
        f7().Fardbeskr->trigger();
    }

    QString cmapp;
};

TEST_F(Fardbeskrivning, ThePageIsWrittenWholeAndOpened)
{
    skriv_sidan("Storgatan 12B", "Malmö", Svar::Ja);

    const auto m = dialoger().meddelanden();
    ASSERT_EQ(m.size(), 1u);
    // The single question asks whether the typed town is the destination; Ja keeps the town on the
    // page.
    EXPECT_EQ(m[0].text, "Är Malmö den ort du ska till?");
    EXPECT_EQ(m[0].titel, "Fakturadatum");
    EXPECT_EQ(m[0].knappar, platform::Knappar::JaNej);
    EXPECT_EQ(m[0].ikon, platform::Ikon::Kritisk);
    EXPECT_EQ(m[0].standardknapp, 1);

    // Street "Storgatan 12B" becomes value "Storgatan B" and number "12": the digits are taken out
    // of the street to form the number. Other letters become named entities, and lines end in
    // CRLF, with one after the last.
    const QString f = "<font size=\"2\" face=\"helvetica,arial\">";
    const QStringList rader{
        "<form action=\"http://karta.example/cgi-win/CityNav/CityNav.exe\" method=\"POST\">",
        "<table border=0 cellpadding=0 width=540>",
        "<tr><td colspan=\"3\">" + f +
            "<strong>S&aring; h&auml;r hittar ni till Adressen!</strong> Tryck p&aring; S&Ouml;K f&ouml;r en "
            "k&ouml;ranvisning.</td></tr>",
        "<tr>",
        "<td width=200 valign=top>" + f + "<EM>Gatunamn</EM></td>",
        "<td width=140>" + f + "<EM>Gatunummer</EM></td>",
        "<td width=200 valign=top>" + f + "<EM>Kommun, ort eller stadsdel</EM></td>",
        "",
        "</tr>",
        "",
        "<tr>",
        "<tr>",
        "<td width=200><input type=text size=25 maxlength=50 value=\"Storgatan B\" name=gatunamn2>",
        "<td width=140><input type=text size=8  maxlength=50 value=\"12\" name=gatunr2>",
        "<td width=200 nowrap><input type=text size=25 maxlength=50 value=\"Malm&ouml;\" name=area2>",
        "</tr>",
        "",
        "<input type=text value=\"&Ouml;stra v&auml;gen \" name=gatunamn1>",
        "<input type=text value=\"7\" Name = gatunr1 >",
        "<input type=text value=\"V&auml;xj&ouml;\" name=area1>",
        "<tr><td><INPUT TYPE=\"SUBMIT\" VALUE=\"SÖK\"></td><td colspan=\"2\">" + f +
            "<strong>&copy; <a href=\"http://karta.example/?a=1&amp;b=2\">City Navigator</a></td></tr>",
        "",
        "<td>&nbsp;",
        "</td>",
        "</tr>",
        "<tr> </tr>",
        "</TABLE>",
        "</FORM>",
    };
    // The file is compared byte for byte after 1252 encoding, and the only thing opened is the
    // page itself.
    EXPECT_EQ(las_fil(sidan()), platform::koda_1252(rader.join("\r\n") + "\r\n"));
    EXPECT_EQ(skal().filer(), QStringList{sidan()});
}

TEST_F(Fardbeskrivning, AddressValuesAreSplitIntoStreetAndNumberAndEscaped)
{
    struct Fall {
        QString arbetsadress;
        QString gata;
        QString nummer;
    };
    // In "1 Ö 2 ä 3" every digit goes to the number, "123", wherever it stands, and the blanks
    // stay in the street. An empty address gives two empty values.
    const Fall fall[] = {
        {"Åvägen 3", "&Aring;v&auml;gen ", "3"},
        {"", "", ""},
        {"1 Ö 2 ä 3", " &Ouml;  &auml; ", "123"},
        // User text cannot end the value or add markup to the page.
        {"Gata\" onfocus=\"x 4<b>&", "Gata&quot; onfocus=&quot;x &lt;b&gt;&amp;", "4"},
    };
    for (const Fall& f : fall) {
        skriv_sidan(f.arbetsadress, "Lund", Svar::Nej);
        EXPECT_EQ(faltrad("gatunamn2"), "<td width=200><input type=text size=25 maxlength=50 value=\"" +
                                            f.gata + "\" name=gatunamn2>");
        EXPECT_EQ(faltrad("gatunr2"), "<td width=140><input type=text size=8  maxlength=50 value=\"" +
                                          f.nummer + "\" name=gatunr2>");
    }
    // Each run replaces the page and opens it again.
    EXPECT_EQ(skal().filer().size(), 4);
}

TEST_F(Fardbeskrivning, ANoToTheTownLeavesOneBlankAndDigitsOfTheTownStay)
{
    // With Nej the town value is a single blank. With Ja the town is kept whole, digit included,
    // since digits are only taken out of the street.
    skriv_sidan("Storgatan 1", "Malmö 5", Svar::Nej);
    EXPECT_EQ(faltrad("area2"),
              "<td width=200 nowrap><input type=text size=25 maxlength=50 value=\" \" name=area2>");
    skriv_sidan("Storgatan 1", "Malmö 5", Svar::Ja);
    EXPECT_EQ(
        faltrad("area2"),
        "<td width=200 nowrap><input type=text size=25 maxlength=50 value=\"Malm&ouml; 5\" name=area2>");
}

TEST_F(Fardbeskrivning, WhereDriveCCannotBeWrittenThePageGoesToTheWindowsFolder)
{
    // c: points to a folder that does not exist, so the page is written to and opened from the
    // Windows folder.
    platform::satt_enhet('c', datamapp() + "/finns-inte");
    skriv_sidan("Storgatan 1", "Lund", Svar::Nej);
    const QString reserv = windowsmapp() + "/Citynav.html";
    EXPECT_TRUE(QFileInfo::exists(reserv));
    EXPECT_EQ(skal().filer(), QStringList{reserv});
}

// Where c:\Citynav.html cannot be written (a folder in the file's place stops even root), the user is told
// so, and where the page went instead; the page opens wherever it was written.
TEST_F(Fardbeskrivning, APageThatCannotBeWrittenOnDriveCIsToldToTheUser)
{
    const QString reserv = windowsmapp() + "/Citynav.html";
    // Opening of the message for a page that could not go to c:. The rest names the folder behind
    // c: and what became of the Windows folder's copy.
    const QString inte_c =
        "Färdbeskrivningen kunde inte skrivas till c:\\Citynav.html (enheten c: är mappen ";
    struct Fall {
        const char* namn;
        bool c_stangd;
        bool reserv_stangd;
        QString c_mapp;
        QStringList meddelanden;
        QStringList oppnade;
    };
    const QString saknas = datamapp() + "/finns-inte";
    const std::vector<Fall> fall = {
        {"drive c: can be written", false, false, cmapp, {}, {sidan()}},
        {"c:\\Citynav.html cannot be written",
         true,
         false,
         cmapp,
         {inte_c + cmapp + "). Den har skrivits till " + reserv + " i stället."},
         {reserv}},
        {"drive c: is a folder that is not there",
         false,
         false,
         saknas,
         {inte_c + saknas + "). Den har skrivits till " + reserv + " i stället."},
         {reserv}},
        {"neither place can be written",
         true,
         true,
         cmapp,
         {inte_c + cmapp + ") och inte heller till " + reserv + "."},
         {}},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        // Each path is cleared of both a file and a folder of that name, since an earlier case may
        // have left either.
        QFile::remove(sidan());
        QDir(sidan()).removeRecursively();
        QFile::remove(reserv);
        QDir(reserv).removeRecursively();
        // A folder at the page's own path keeps the file from being written there.
        if (f.c_stangd)
            ASSERT_TRUE(QDir().mkpath(sidan()));
        if (f.reserv_stangd)
            ASSERT_TRUE(QDir().mkpath(reserv));
        ASSERT_TRUE(platform::satt_enhet('c', f.c_mapp));
        dialoger().rensa();
        skal().rensa();
        skriv_sidan("Storgatan 1", "Lund", Svar::Nej);
        QStringList meddelanden = dialoger().texter();
        meddelanden.removeFirst(); // the town question
        EXPECT_EQ(meddelanden, f.meddelanden);
        // When neither place can be written nothing is opened, and the message names both places.
        EXPECT_EQ(skal().filer(), f.oppnade);
    }
}

// Without a browser the page is still written, and the user is told where it lies.
TEST_F(Fardbeskrivning, APageThatNothingOpensIsNamedWhereItLies)
{
    // Every open now reports failure, so the page is written but stays unopened.
    skal().resultat = false;
    skriv_sidan("Storgatan 1", "Lund", Svar::Nej);
    ASSERT_TRUE(QFileInfo::exists(sidan()));
    QStringList meddelanden = dialoger().texter();
    meddelanden.removeFirst(); // the town question
    EXPECT_EQ(meddelanden, QStringList{"Inget program kunde öppna filen. Den finns i " + sidan() +
                                       "; öppna den i en webbläsare."});
}

TEST_F(Fardbeskrivning, WithoutCompanySettingsTheStartIsEmpty)
{
    // Without faktura.cfg the company fields read as empty, and so do the start values.
    QFile::remove(datafil("faktura.cfg"));
    skriv_sidan("Storgatan 1", "Lund", Svar::Nej);
    EXPECT_EQ(faltrad("gatunamn1"), "<input type=text value=\"\" name=gatunamn1>");
    EXPECT_EQ(faltrad("area1"), "<input type=text value=\"\" name=area1>");
}

TEST_F(OrderFonster, LinksAndTheCalculatorUseTheInstallationsSettings)
{
    f7().mail->trigger();
    f7().internet->trigger();
    f7().Kalkylatorn->trigger();
    // Before any platform value is set, built-in addresses and a built-in calculator program are
    // used.
    EXPECT_EQ(skal().adresser(),
              (QStringList{"mailto:support@vexmora.se", "http://www.vexmora.se/uppdatering/"}));
    EXPECT_EQ(skal().program(), QStringList{"gnome-calculator"});

    skal().rensa();
    // The platform values replace all three.
    platform::satt_plattform_varde("lankar", "support", "hjalp@rorfirman.se");
    platform::satt_plattform_varde("lankar", "uppdatering", "https://rorfirman.se/ny");
    platform::satt_plattform_varde("program", "kalkylator", "galculator");
    f7().mail->trigger();
    f7().internet->trigger();
    f7().Kalkylatorn->trigger();
    EXPECT_EQ(skal().adresser(), (QStringList{"mailto:hjalp@rorfirman.se", "https://rorfirman.se/ny"}));
    EXPECT_EQ(skal().program(), QStringList{"galculator"});

    // A link that nothing opens is told with its address, to be opened by hand; a calculator that does not
    // start is passed over.
    skal().resultat = false;
    f7().mail->trigger();
    f7().internet->trigger();
    f7().Kalkylatorn->trigger();
    // Two messages, one per link; the calculator that fails to start adds none.
    EXPECT_EQ(dialoger().texter(),
              (QStringList{"Inget program kunde öppna mailto:hjalp@rorfirman.se. Öppna adressen i en "
                           "webbläsare eller ett e-postprogram.",
                           "Inget program kunde öppna https://rorfirman.se/ny. Öppna adressen i en "
                           "webbläsare eller ett e-postprogram."}));
}

TEST_F(OrderFonster, URL7OpensAddressesAsAddressesAndEverythingElseAsAFile)
{
    f7().URL7("mailto:a@b.se");
    f7().URL7("https://x.se");
    f7().URL7("www.x.se");
    f7().URL7("c:\\Citynav.html");
    EXPECT_EQ(skal().adresser(), (QStringList{"mailto:a@b.se", "https://x.se", "www.x.se"}));
    EXPECT_EQ(skal().filer(), QStringList{"c:\\Citynav.html"});
}

} // namespace

namespace
{

// € is in Windows-1252 and stays as it is, and so does "?". ☺ (U+263A, 9786) and 😀 (U+1F600,
// 128512) are not, so they become decimal references. The emoji gets one reference for its code
// point, not two for its UTF-16 halves.
TEST(HtmlText, CharactersOutside1252BecomeNumericReferences)
{
    EXPECT_EQ(exchange::html_text("€ ☺ 😀 ?"), "€ &#9786; &#128512; ?");
}

} // namespace
