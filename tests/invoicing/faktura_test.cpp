// The invoice, the credit invoice and the cash receipt, read back from the recording printer: their first
// pages, the body's rows and discount lines, the continuation pages, the footers and what the footers store.

#include "invoicing/dokumentfixtur.h"

#include "common/klocka.h"
#include "invoicing/dokument.h"
#include "invoicing/dokumentkropp.h"
#include "invoicing/fakturalagring.h"
#include "invoicing/dokumentindata_las.h"
#include "orders/orderbild.h"
#include "platform/kodning.h"

#include <QFile>
#include <QImage>

using namespace dokumenttest;
using orders::Bilrad;
using orders::Materialrad;
using orders::Orderbild;
using orders::Tidrad;

namespace
{

// Builds a Materialrad from texts taken in the order fartnr, fbeskr, inpris, fantal, typ, fpris,
// rabatt; rabatt stays empty unless given.
Materialrad matr(const QString& fartnr, const QString& fbeskr, const QString& inpris, const QString& fantal,
                 const QString& typ, const QString& fpris, const QString& rabatt = {})
{
    Materialrad m;
    m.fartnr = fartnr;
    m.fbeskr = fbeskr;
    m.inpris = inpris;
    m.fantal = fantal;
    m.typ = typ;
    m.fpris = fpris;
    m.rabatt = rabatt;
    return m;
}

// Time line whose enhet defaults to "tim", which prints right after the quantity, as in "3,5tim".
Tidrad tid(const QString& timme, const QString& antal, const QString& timpris, const QString& enhet = "tim")
{
    Tidrad t;
    t.timme = timme;
    t.antal = antal;
    t.timpris = timpris;
    t.enhet = enhet;
    return t;
}

Bilrad bil(const QString& bilers, const QString& antal, const QString& bilpris)
{
    Bilrad b;
    b.bilers = bilers;
    b.antal = antal;
    b.bilpris = bilpris;
    b.enhet = "km";
    return b;
}

// An order with head, address and reference fields but no lines. With villkor "30" and fakt_dag
// 2026-12-01 it falls due 2026-12-31, printed "26-12-31".
Orderbild grundorder()
{
    Orderbild o;
    o.ordernummer = "12";
    o.kundnummer = "501";
    o.debdatum = "2026-11-20";
    o.fnr = "1001";
    o.fakt_dag = "2026-12-01";
    o.villkor = "30";
    o.debiteras = "Åsa Öberg";
    o.debadress = "Storgatan 1";
    o.debpostnummer = "123 45";
    o.debort = "Småstad";
    o.arbetsadress = "Bygatan 7";
    o.bestallare = "Per";
    o.beskrivning = "Byte av blandare";
    o.monttill = "Kalle";
    o.inloggad_montor = "Inloggad";
    return o;
}

// The worked order: every kind of material line, two hour types and two car types, with customer discounts.
Orderbild full_order()
{
    Orderbild o = grundorder();
    o.materialrader = {
        matr("1234", "Blandare", "0", "3", "m", "100", "10"),  // own price, 10 %
        matr("2345", "Packning", "10", "1", "", "0"),          // derived: 10 x 140 %
        matr("3456", "Ventil", "0", "1", "st", "200", "12,5"), // discount read as 12
        matr("4567", "Rör", "0", "2", "m", "50", "-10"),       // a negative discount raises the amount
    };
    // Hour types match after trimming. "Montage" 2 and "Montage " 1,5 print as one line of 3,5. "
    // Resa" at 300 and "Resa" at 400 print as 2 at 400,00, but the amount is 300 + 400 = 700, not
    // 2 × 400.
    o.tidrader = {tid("Montage", "2", "400"), tid(" Resa", "1", "300"), tid("Montage ", "1,5", "400"),
                  tid("Resa", "1", "400")};
    // Cars stay separate lines, 10 × 18,50 = 185 and 5 × 10 = 50, and the empty brabb gives no car
    // discount.
    o.bilrader = {bil("Bil", "10", "18,50"), bil("Bil 2", "5", "10")};
    // mrabb 5 prints as "Material-Rabatt 05,0%" and takes 5 % off the material; trabb 10 takes 10
    // % off the time.
    o.mrabb = "5";
    o.trabb = "10";
    o.brabb = "";
    return o;
}

class Faktura : public Dokument
{
protected:
    Faktura()
    {
        // Fixing the clock at 2026-12-15 09:00 keeps every printed "today" stable. dranta 10 is a
        // yearly rate that prints per month, fskatt "1" prints the F-skatt line, and funamn "0"
        // shows neither name nor logo in the head.
        common::stall_klocka(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        satt_firma({{"fnamn", "Rörfirman AB"},
                    {"fadress", "Verkstadsvägen 2"},
                    {"fpostnr", "111 22"},
                    {"fort", "Storstad"},
                    {"ftel", "08-123 45"},
                    {"ffax", "08-123 46"},
                    {"fbankgiro", "123-4567"},
                    {"fpostgiro", "98 76 54-3"},
                    {"fregnr", "SE556677889901"},
                    {"dranta", "10"},
                    {"fskatt", "1"},
                    {"funamn", "0"}});
    }

    void ordern_finns(const QString& ordernummer = "12", const Falt& mer = {})
    {
        // Adds a FAKTURA row with the order number, customer 501 and any further fields after
        // them.
        Falt falt = {{"ordernummer", ordernummer}, {"kundnummer", "501"}};
        falt.insert(falt.end(), mer.begin(), mer.end());
        lagg_in("FAKTURA", falt);
    }

    // What the run stores of the invoice once its copies have printed.
    bool lagra(const Orderbild& utskriven, invoicing::Fakturaslag slag = invoicing::Fakturaslag::Faktura)
    {
        // A credit invoice is stored as som_kreditfaktura makes it, dated today, 2026-12-15.
        // Totals use the markup "140", the value pris.cfg is given when it is made.
        const Orderbild o = slag == invoicing::Fakturaslag::Kreditfaktura
                                ? invoicing::som_kreditfaktura(utskriven, common::idag())
                                : utskriven;
        return invoicing::lagra_fakturans_rader(datamapp(), o, slag,
                                                invoicing::berakna_fakturatotaler(o, "140", common::idag()));
    }

    // The footer's totals: the label line and the value line.
    std::pair<QString, QString> summor(double etikett_y, int sida = 0, int jobb = 0) const
    {
        QString etiketter, varden;
        // Picks the printed line at etikett_y mm and the one 5 mm below, within 0.01 mm. A later
        // line at the same height replaces an earlier one, and a missing line stays an empty
        // string.
        for (const auto& rad : skrivare->rader(jobb, sida)) {
            if (std::abs(rad.y_mm - etikett_y) < 0.01)
                etiketter = rad.text();
            if (std::abs(rad.y_mm - (etikett_y + 5)) < 0.01)
                varden = rad.text();
        }
        return {etiketter, varden};
    }
};

TEST_F(Faktura, TheWorkedOrderPrintsItsRowsDiscountsAndTotals)
{
    invoicing::skriv_faktura(*skrivare, full_order(), invoicing::las_dokumentindata(datamapp()), false,
                             "Faktura");

    ASSERT_EQ(skrivare->jobb().size(), 1);
    EXPECT_TRUE(skrivare->jobb()[0].avslutat);
    ASSERT_EQ(skrivare->jobb()[0].sidor.size(), 1);

    const QStringList rader = radtexter();
    // radtexter joins each printed line's texts with tabs, and the body follows the heads' line.
    const qsizetype rubrik = rader.indexOf("Art-nr\tBenämning\tAntal\tA Pris\tBelopp");
    ASSERT_GE(rubrik, 0) << rader.join('\n').toStdString();
    const QStringList kropp = rader.mid(rubrik + 1, 10);
    // Line amounts: 3 × 100 less 10 % = 270; Packning 10 × 1,40 = 14, its empty unit printed "St";
    // 200 less 12 % = 176; 2 × 50 raised 10 % = 110. Material totals 570, of which 5 % is 28,50;
    // line discounts total 30 + 24 − 10 = 44.
    EXPECT_EQ(kropp, (QStringList{
                         " 1234\tBlandare\t3m \t100,00\t270,00",
                         " 2345\tPackning\t1St\t14,00\t14,00",
                         " 3456\tVentil\t1st\t200,00\t176,00",
                         " 4567\tRör\t2m \t50,00\t110,00",
                         "Varav Material-Rabatt 05,0%:\t-28,50",
                         "Rabatt på enskilda artiklar har utgått med:\t-44,00",
                         "Montage\t3,5tim\t400,00\t1 400,00",
                         "Resa\t2tim\t400,00\t700,00",
                         "Varav Rabatt på tidsersättning 10,00%: \t-210,00",
                         "Bil\t10km\t18,50\t185,00",
                     }))
        << rader.join('\n').toStdString();
    // The eleventh body line is the second car.
    EXPECT_EQ(rader[rubrik + 11], "Bil 2\t5km\t10,00\t50,00");

    // Material 570 less 5 %, time 2 100 less 10 %, car 235: net 2 666,50, VAT 666,625, 3 333,125 to pay.
    const auto [etiketter, varden] = summor(232);
    EXPECT_EQ(etiketter, "Matr\tTid\tBil\tSumma\tMoms\tAvr\tAtt betala");
    // Att betala is rounded to whole units, 3 333,125 to 3 333,00, and Avr shows the 0,125 dropped
    // as 0,13. Section sums show no thousands blank, while Summa and Att betala do.
    EXPECT_EQ(varden, "541,50\t1890,00\t235,00\t2 666,50\t666,63\t0,13\t3 333,00");

    // The rows stand 1 mm below the rule under the heads, one line and 1 mm apart.
    const auto blandare = hitta(" 1234");
    const auto packning = hitta(" 2345");
    const auto heads = hitta("Art-nr");
    ASSERT_TRUE(blandare && packning && heads);
    // One 10-pt line is 230 twips, about 4.057 mm.
    const double rad_mm = 10 * 23 / 1440.0 * 25.4;
    EXPECT_NEAR(blandare->pos_mm.y(), heads->pos_mm.y() + 5.5, 1e-6);
    EXPECT_NEAR(packning->pos_mm.y(), blandare->pos_mm.y() + rad_mm + 1, 1e-6);
}

TEST_F(Faktura, TheFirstPageCarriesTheOrderAndTheReferences)
{
    Orderbild o = grundorder();
    o.co = "Bo Ek";
    // os.prn holds 1252 bytes with CR LF breaks, and each line prints as its own text.
    skriv_fil(datafil("os.prn"), "Tack f\xF6r uppdraget!   \r\nBetala i tid.\r\n");
    invoicing::skriv_faktura(*skrivare, o, invoicing::las_dokumentindata(datamapp()), false, "Faktura");

    struct Vantat {
        QString text;
        double x, y;
    } vantat[] = {
        {"Sidan: 1 ", 125, 1},       {"Faktura nr:1001", 125, 6}, {"Fakt Datum:2026-12-01", 125, 11},
        {"Kundnummer:501", 125, 16}, {"Åsa Öberg", 105, 35},      {"Arbetsbeskrivning", 15, 45},
        {"Leveransadress", 105, 70}, {"Bygatan 7", 105, 74},      {"Vår Referens", 105, 79},
        {"Kalle", 105, 83},          {"Er referens", 105, 87},    {"Per", 105, 91},
    };
    for (const auto& v : vantat) {
        const auto t = hitta(v.text);
        ASSERT_TRUE(t) << v.text.toStdString();
        EXPECT_NEAR(t->pos_mm.x(), v.x, 1e-6) << v.text.toStdString();
        EXPECT_NEAR(t->pos_mm.y(), v.y, 1e-6) << v.text.toStdString();
    }
    const QStringList rader = radtexter();
    // The c/o line stands between name and street, and postnummer and ort print together on one
    // line.
    const QStringList adress = {"Åsa Öberg", "Bo Ek", "Storgatan 1", "123 45 Småstad"};
    for (const QString& rad : adress)
        EXPECT_TRUE(hitta(rad)) << rad.toStdString();
    EXPECT_TRUE(hitta("Order:12 Datum:2026-11-20"));
    EXPECT_TRUE(hitta("Byte av blandare"));

    // The free text follows one empty line below "Er referens", at x 15, without its trailing blanks.
    const auto tack = hitta("Tack för uppdraget!");
    const auto betala = hitta("Betala i tid.");
    ASSERT_TRUE(tack && betala);
    const double rad_mm = 10 * 23 / 1440.0 * 25.4;
    EXPECT_NEAR(tack->pos_mm.x(), 15, 1e-6);
    EXPECT_NEAR(tack->pos_mm.y(), 91 + 2 * rad_mm, 1e-6);
    EXPECT_NEAR(betala->pos_mm.y(), 91 + 3 * rad_mm, 1e-6);
    // pris.cfg is made for the body.
    EXPECT_EQ(las_fil(datafil("pris.cfg")), QByteArray("140\r\n"));
}

TEST_F(Faktura, FirstPageRules)
{
    struct Fall {
        const char* namn;
        QString fakt_dag, co, monttill;
        QString datum, referens;
        bool co_rad;
    } fall[] = {
        {"full date", "2026-12-01", "", "Kalle", "Fakt Datum:2026-12-01", "Kalle", false},
        {"short date is today", "26-12-01", "?", "", "Fakt Datum:2026-12-15", "Inloggad", false},
        {"blank reference", "", "  ", " ", "Fakt Datum:2026-12-15", "Inloggad", true},
    };
    // A full fakt_dag prints as it stands, while the short "26-12-01" and the empty one print
    // today's date. An empty or blank monttill falls back to inloggad_montor. An empty or "?" c/o
    // prints no line, but a blank one does.
    for (const Fall& f : fall) {
        Orderbild o = grundorder();
        o.fakt_dag = f.fakt_dag;
        o.co = f.co;
        o.monttill = f.monttill;
        skrivare->rensa();
        invoicing::skriv_faktura(*skrivare, o, invoicing::las_dokumentindata(datamapp()), false, "Faktura");
        EXPECT_TRUE(hitta(f.datum)) << f.namn;
        const auto ref = hitta(f.referens);
        ASSERT_TRUE(ref) << f.namn;
        EXPECT_NEAR(ref->pos_mm.y(), 83, 1e-6) << f.namn;
        // The c/o line stands between the name and the street.
        const auto namn = hitta("Åsa Öberg");
        const auto gata = hitta("Storgatan 1");
        ASSERT_TRUE(namn && gata);
        // One 12-pt line is 276 twips, about 4.868 mm, and the c/o line adds one more.
        const double steg = 12 * 23 / 1440.0 * 25.4;
        EXPECT_NEAR(gata->pos_mm.y() - namn->pos_mm.y(), f.co_rad ? 2 * steg : steg, 1e-6) << f.namn;
    }
    // Without os.prn the invoice prints no free text and makes no file.
    EXPECT_FALSE(QFile::exists(datafil("os.prn")));
}

TEST_F(Faktura, CopiesAreMarked)
{
    for (bool kopia : {false, true}) {
        skrivare->rensa();
        invoicing::skriv_faktura(*skrivare, grundorder(), invoicing::las_dokumentindata(datamapp()), kopia,
                                 "Faktura");
        EXPECT_EQ(hitta("Faktura Kopia").has_value(), kopia);
        EXPECT_EQ(hitta("Kopia").has_value(), kopia);
        EXPECT_EQ(hitta("Faktura").has_value(), !kopia);
    }
}

TEST_F(Faktura, FortyMaterialLinesRunOnToASecondPage)
{
    Orderbild o = grundorder();
    // Forty lines of 1 × 10 overflow the first page.
    for (int i = 1; i <= 40; ++i)
        o.materialrader.append(matr(QString::number(1000 + i), "Artikel", "0", "1", "st", "10"));
    invoicing::skriv_faktura(*skrivare, o, invoicing::las_dokumentindata(datamapp()), false, "Faktura");

    ASSERT_EQ(skrivare->jobb().size(), 1);
    ASSERT_EQ(skrivare->jobb()[0].sidor.size(), 2);
    int rader_per_sida[2] = {0, 0};
    for (int sida = 0; sida < 2; ++sida)
        for (const auto& t : texter(sida))
            if (t.text == "Artikel")
                ++rader_per_sida[sida];
    // The two pages hold all 40 rows between them, with at least one on the second.
    EXPECT_EQ(rader_per_sida[0] + rader_per_sida[1], 40);
    EXPECT_GT(rader_per_sida[1], 0);

    // Below the last row of the first page: the company block; no totals there.
    const auto adress = hitta("Adress");
    ASSERT_TRUE(adress);
    EXPECT_NEAR(adress->pos_mm.y(), 255, 1e-6);
    EXPECT_TRUE(hitta("Rörfirman AB"));
    const auto fort = hitta("Storstad");
    ASSERT_TRUE(fort);
    EXPECT_NEAR(fort->pos_mm.y(), 275, 1e-6);
    EXPECT_FALSE(hitta("Att betala"));
    for (const auto& t : texter(0))
        if (t.text == "Artikel")
            EXPECT_LE(t.pos_mm.y(), 226 + 1e-6);

    // The second page: page number, date, invoice number, the heads at 99 mm, the rows and the totals.
    const auto sidan = hitta("Sidan: 2 ", 1);
    ASSERT_TRUE(sidan);
    EXPECT_NEAR(sidan->pos_mm.x(), 140, 1e-6);
    EXPECT_TRUE(hitta("Datum     :2026-12-15", 1));
    EXPECT_TRUE(hitta("fakturanr :1001", 1));
    const auto rubrik = hitta("Art-nr", 1);
    ASSERT_TRUE(rubrik);
    EXPECT_NEAR(rubrik->pos_mm.y(), 99, 1e-6);
    // Second-page values: material 40 × 10 = 400, Summa 400, Moms 100, Avr 0, Att betala 500. No
    // time or car column shows.
    EXPECT_EQ(summor(232, 1).second, "400,00\t400,00\t100,00\t0,00\t500,00");
}

TEST_F(Faktura, AContinuationPageCarriesTheLogo)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(datafil("logo.bmp"), "BMP"));
    satt_firma({{"funamn", "2"}, {"logo", datafil("logo.bmp")}});
    Orderbild o = grundorder();
    for (int i = 1; i <= 40; ++i)
        o.materialrader.append(matr(QString::number(1000 + i), "Artikel", "0", "1", "st", "10"));
    invoicing::skriv_faktura(*skrivare, o, invoicing::las_dokumentindata(datamapp()), false, "Faktura");

    ASSERT_EQ(skrivare->jobb()[0].sidor.size(), 2);
    // bilder takes the job and then the page: job 0, page 1.
    const auto bilder = skrivare->bilder(0, 1);
    ASSERT_EQ(bilder.size(), 1);
    // 3.5 by 1 inch.
    EXPECT_NEAR(bilder[0].slut_mm.x() - bilder[0].pos_mm.x(), 3.5 * 25.4, 0.1);
    EXPECT_NEAR(bilder[0].slut_mm.y() - bilder[0].pos_mm.y(), 25.4, 0.1);
    // The page goes on in millimetres below the logo.
    const auto rubrik = hitta("Art-nr", 1);
    ASSERT_TRUE(rubrik);
    EXPECT_EQ(rubrik->skala, output::Skala::Millimeter);
    EXPECT_NEAR(rubrik->pos_mm.y(), 99, 1e-6);
}

TEST_F(Faktura, ABodyThatReachesTheFooterGoesOnToANewPageFirst)
{
    // 5 discounted lines fit on one page with the footer. 23 lines with their discount lines reach
    // the footer, so the totals move to a second page.
    for (const int antal : {5, 23}) {
        Orderbild o = grundorder();
        o.mrabb = "5";
        for (int i = 1; i <= antal; ++i)
            o.materialrader.append(matr(QString::number(1000 + i), "Artikel", "0", "1", "st", "10", "10"));
        skrivare->rensa();
        invoicing::skriv_faktura(*skrivare, o, invoicing::las_dokumentindata(datamapp()), false, "Faktura");

        const auto& sidor = skrivare->jobb()[0].sidor;
        const int sista = int(sidor.size()) - 1;
        EXPECT_EQ(sidor.size(), antal == 5 ? 1 : 2) << antal;
        // The totals stand on the last page, below everything else printed there.
        const auto att_betala = hitta("Att betala", sista);
        ASSERT_TRUE(att_betala) << antal;
        for (const auto& t : texter(sista))
            if (t.text == "Artikel" || t.text.startsWith("Rabatt på") || t.text.startsWith("Varav"))
                EXPECT_LT(t.pos_mm.y() + 10 * 23 / 1440.0 * 25.4, 232) << antal;
    }
}

TEST_F(Faktura, InterestTermsAndTaxText)
{
    // dranta is a yearly rate printed per month, 10 / 12 and 18 / 12 = 1,5; 0 or blank prints no
    // interest line. Of the three fskatt values only "0" leaves out the F-skatt line. villkor "0"
    // or a non-number prints "Kontant" and falls due on fakt_dag; otherwise the days are added,
    // printed as yy-mm-dd.
    struct Fall {
        const char* dranta;
        const char* fskatt;
        const char* villkor;
        const char* ranta;
        bool fskattebevis;
        const char* villkorstext;
        const char* forfaller;
    } fall[] = {
        {"10", "1", "30", "0,833333333333333", true, "30 dagar netto", "26-12-31"},
        {"18", " ", "0", "1,5", true, "Kontant", "26-12-01"},
        {"0", "0", "10", nullptr, false, "10 dagar netto", "26-12-11"},
        {" ", "0", "abc", nullptr, false, "Kontant", "26-12-01"},
    };
    for (const Fall& f : fall) {
        // Only dranta and fskatt change; the firma row keeps the rest from the fixture.
        satt_firma({{"dranta", f.dranta}, {"fskatt", f.fskatt}});
        Orderbild o = grundorder();
        o.villkor = f.villkor;
        skrivare->rensa();
        invoicing::skriv_faktura(*skrivare, o, invoicing::las_dokumentindata(datamapp()), false, "Faktura");

        const auto ranta = borjar("Dröjsmålsränta");
        EXPECT_EQ(ranta.has_value(), f.ranta != nullptr) << f.dranta;
        if (ranta && f.ranta) {
            EXPECT_EQ(ranta->text, QStringLiteral("Dröjsmålsränta debiteras efter förfallodagen med ") +
                                       f.ranta + "% per månad");
            EXPECT_NEAR(ranta->pos_mm.y(), 245, 1e-6);
        }
        EXPECT_EQ(hitta("Företaget innehar F-skattebevis").has_value(), f.fskattebevis) << f.dranta;
        const auto villkor = hitta(f.villkorstext);
        ASSERT_TRUE(villkor) << f.villkorstext;
        EXPECT_NEAR(villkor->pos_mm.y(), 253, 1e-6);
        const auto forfaller = hitta(f.forfaller);
        ASSERT_TRUE(forfaller) << f.forfaller;
        EXPECT_NEAR(forfaller->pos_mm.x(), 75, 1e-6);
    }
    // The company block under the terms.
    const QStringList rader = radtexter();
    EXPECT_TRUE(rader.contains("Rörfirman AB\tFax\tRegistreringsnr\tPostgiro"));
    EXPECT_TRUE(rader.contains("Verkstadsvägen 2\t08-123 46\tSE556677889901\t98 76 54-3"));
    EXPECT_TRUE(rader.contains("111 22\tTelefon\tBankgiro"));
    EXPECT_TRUE(rader.contains("Storstad\t08-123 45\t123-4567"));
}

TEST_F(Faktura, AnOrderWithoutLinesPrintsOnlyTheHeadingAndTheTotals)
{
    invoicing::skriv_faktura(*skrivare, grundorder(), invoicing::las_dokumentindata(datamapp()), false,
                             "Faktura");
    // With no lines no section column shows, only Summa, Moms, Avr and Att betala, all zero.
    const auto [etiketter, varden] = summor(232);
    EXPECT_EQ(etiketter, "Summa\tMoms\tAvr\tAtt betala");
    EXPECT_EQ(varden, "0,00\t0,00\t0,00\t0,00");
}

TEST_F(Faktura, ADerivedLineOfQuantityZeroShowsAZeroUnitPrice)
{
    Orderbild o = grundorder();
    // Both lines have inpris but no fpris. Quantity 0 and the unreadable "x" both give 0,00, and
    // "x" still prints as given.
    o.materialrader = {matr("1", "Noll", "10", "0", "st", ""), matr("2", "Inget", "10", "x", "st", "")};
    invoicing::skriv_faktura(*skrivare, o, invoicing::las_dokumentindata(datamapp()), false, "Faktura");
    const QStringList rader = radtexter();
    EXPECT_TRUE(rader.contains(" 1\tNoll\t0st\t0,00\t0,00"));
    EXPECT_TRUE(rader.contains(" 2\tInget\txst\t0,00\t0,00"));
}

TEST_F(Faktura, TheMarkupIsReadFromPrisCfgWhenPrinting)
{
    // An existing pris.cfg is read when printing, not replaced by the 140 written when the file is
    // missing.
    skriv_fil(datafil("pris.cfg"), "125,5\r\n");
    Orderbild o = grundorder();
    o.prisfaktor = "140"; // the value of start-up is not used
    o.materialrader = {matr("1", "Rör", "10", "2", "m", "")};
    invoicing::skriv_faktura(*skrivare, o, invoicing::las_dokumentindata(datamapp()), false, "Faktura");
    // The factor's leading number, 125: 20 x 1,25.
    EXPECT_TRUE(radtexter().contains(" 1\tRör\t2m \t12,50\t25,00"));
}

TEST_F(Faktura, AnAgreedPriceJobPrintsOnlyItsDescription)
{
    Orderbild o = full_order();
    // A prisjobb description replaces the order's lines and discount lines, wrapping in 12 pt from
    // x 15 and starting 4.5 mm below the heads.
    o.prisjobb.beskrivning = "Totalentreprenad för badrum med rivning, tätskikt, kakel, klinker, "
                             "golvbrunn och nya sanitetsporslin enligt offert";
    o.prisjobb.tid = "6 000,00";
    o.prisjobb.bil = "0,00";
    o.prisjobb.matr = "4 000,00";
    o.prisjobb.total = "10 000,00";
    o.prisjobb.moms = "2 500,00";
    o.prisjobb.totplus = "12 500,00";
    invoicing::skriv_faktura(*skrivare, o, invoicing::las_dokumentindata(datamapp()), false, "Faktura");

    EXPECT_FALSE(hitta(" 1234"));
    EXPECT_FALSE(hitta("Montage"));
    EXPECT_FALSE(borjar("Varav"));
    const auto forsta = hitta("Totalentreprenad för badrum med rivning, tätskikt, kakel, klinker, ");
    const auto andra = hitta("golvbrunn och nya sanitetsporslin enligt offert");
    ASSERT_TRUE(forsta && andra);
    EXPECT_EQ(forsta->fontstorlek, 12);
    EXPECT_NEAR(forsta->pos_mm.x(), 15, 1e-6);
    EXPECT_NEAR(andra->pos_mm.y() - forsta->pos_mm.y(), 12 * 23 / 1440.0 * 25.4, 1e-6);
    EXPECT_NEAR(forsta->pos_mm.y(), hitta("Art-nr")->pos_mm.y() + 4.5, 1e-6);

    // Totals come from the prisjobb texts as they stand, and bil "0,00" gets no column.
    const auto [etiketter, varden] = summor(232);
    EXPECT_EQ(etiketter, "Matr\tTid\tSumma\tMoms\tAvr\tAtt betala");
    EXPECT_EQ(varden, "4 000,00\t6 000,00\t10 000,00\t2 500,00\t0,00\t12 500,00");
}

// The documents print and store nothing; the run stores the invoice once, on every row whose order number
// matches trimmed, however many copies printed.
TEST_F(Faktura, TheInvoiceIsStoredOnTheOrdersRowsOnceItHasPrinted)
{
    // Five FAKTURA rows: four match "12" once trimmed, " 12 " included, and one is order 13.
    ordern_finns("12", {{"bet_in", "500"}}); // paid before
    ordern_finns("12");                      // bet_in Null
    ordern_finns("13", {{"bet_in", " "}});
    ordern_finns("12", {{"bet_in", "abc"}});
    ordern_finns(" 12 "); // the newest, stored with blanks around the number

    Orderbild o = grundorder();
    o.materialrader = {matr("1", "Rör", "0", "1", "m", "1000")};
    o.bilrader = {bil("Bil", "10", "10")};
    // Snapshot taken before printing two copies, to show that printing itself changes no row.
    const auto fore = rader("FAKTURA");
    for (int kopia = 0; kopia < 2; ++kopia)
        invoicing::skriv_faktura(*skrivare, o, invoicing::las_dokumentindata(datamapp()), kopia > 0,
                                 "Faktura");
    EXPECT_EQ(rader("FAKTURA"), fore) << "printing stores nothing";
    ASSERT_TRUE(lagra(o));

    const auto r = rader("FAKTURA");
    ASSERT_EQ(r.size(), 5u);
    // Net 1 100, VAT 275, 1 375 to pay.
    for (int i : {0, 1, 3, 4}) {
        // Due date is 2026-12-01 plus 30 days.
        EXPECT_EQ(r[i]["s_bet_dat"], "2026-12-31") << i;
        EXPECT_EQ(r[i]["fakt_bet"], "1 375,00") << i;
        EXPECT_EQ(r[i]["fakt_dag"], "2026-12-01") << i;
        EXPECT_EQ(r[i]["pris_totplus"], "1 375,00") << i;
    }
    EXPECT_EQ(r[0]["bet_in"], "500"); // a recorded payment stays
    // bet_in becomes 0 where it was Null or not a number and is kept where it is a number. The row
    // of order 13 is not touched and keeps its blank.
    EXPECT_EQ(r[1]["bet_in"], "0");
    EXPECT_EQ(r[3]["bet_in"], "0");
    EXPECT_EQ(r[4]["bet_in"], "0");
    EXPECT_EQ(r[2]["fakt_bet"], "<null>");
    EXPECT_EQ(r[2]["bet_in"], " ");

    // The price breakdown lands on r[4], the last row added, while r[1] keeps Null. A section with
    // no lines stores a blank, and pris_matr has no thousands blank where pris_total has one.
    const auto& nyaste = r[4];
    EXPECT_EQ(nyaste["pris_matr"], "1000,00");
    EXPECT_EQ(nyaste["pris_tid"], " ");
    EXPECT_EQ(nyaste["pris_bil"], "100,00");
    EXPECT_EQ(nyaste["pris_total"], "1 100,00");
    EXPECT_EQ(nyaste["pris_moms"], "275,00");
    EXPECT_EQ(r[1]["pris_matr"], "<null>");
}

// An order number that is empty or blank is no order: the store matches no row, not even a blank one.
TEST_F(Faktura, AnEmptyOrBlankOrderNumberStoresOnNoRow)
{
    // A row whose number is one blank exists, yet empty and blank numbers match it for neither
    // kind, and lagra still returns true.
    ordern_finns(" ");
    for (const QString nr : {"", " ", "   "}) {
        Orderbild o = grundorder();
        o.ordernummer = nr;
        o.materialrader = {matr("1", "Rör", "0", "1", "m", "1000")};
        EXPECT_TRUE(lagra(o));
        EXPECT_TRUE(lagra(o, invoicing::Fakturaslag::Kreditfaktura));
    }
    for (const auto& r : rader("FAKTURA")) {
        EXPECT_EQ(r["fakt_bet"], "<null>");
        EXPECT_EQ(r["pris_totplus"], "<null>");
    }
}

TEST_F(Faktura, ADueDateAfterTheCenturyIsStoredAsComputed)
{
    ordern_finns();
    Orderbild o = grundorder();
    o.fakt_dag = "2031-01-15";
    o.villkor = "30";
    invoicing::skriv_faktura(*skrivare, o, invoicing::las_dokumentindata(datamapp()), false, "Faktura");
    // 2031-01-15 plus 30 days is 2031-02-14: printed with a two-digit year, stored with four.
    EXPECT_TRUE(hitta("31-02-14"));
    ASSERT_TRUE(lagra(o));
    EXPECT_EQ(rader("FAKTURA")[0]["s_bet_dat"], "2031-02-14");
}

TEST_F(Faktura, AnOrderNeverSavedPrintsItsWholeFooterAndStoresNothing)
{
    // Only order 77 has a row. Order 12 prints in full, but storing finds no row, changes nothing
    // and still returns true.
    ordern_finns("77");
    invoicing::skriv_faktura(*skrivare, full_order(), invoicing::las_dokumentindata(datamapp()), false,
                             "Faktura");
    EXPECT_TRUE(hitta("Att betala"));
    EXPECT_TRUE(hitta("Storstad"));
    EXPECT_TRUE(lagra(full_order()));
    EXPECT_EQ(rader("FAKTURA")[0]["fakt_bet"], "<null>");
}

// --- Credit invoice ---

TEST_F(Faktura, ACreditInvoice)
{
    ordern_finns("12", {{"bet_in", "0"}});
    Orderbild o = grundorder();
    o.fnr = "1002";
    o.materialrader = {matr("1", "Rör", "0", "-1", "m", "1000")};
    o.tidrader = {tid("Montage", "-1", "0,48")};
    // Amounts: material −1 × 1000, time −1 × 0,48, car 10 × 10 = 100.
    o.bilrader = {bil("Bil", "10", "10")};
    invoicing::skriv_kreditfaktura(*skrivare, o, invoicing::las_dokumentindata(datamapp(), true), false,
                                   "123");

    EXPECT_TRUE(hitta("KreditFaktura"));
    EXPECT_FALSE(hitta("Arbetsbeskrivning"));
    const auto nr = hitta("Faktura nr:1002");
    ASSERT_TRUE(nr);
    // The credit invoice's head lines stand 2 mm higher than the invoice's, at 4, 9 and 14 mm.
    EXPECT_NEAR(nr->pos_mm.y(), 4, 1e-6);
    // A credit invoice is dated the day it prints, whatever the date of the invoice it credits.
    ASSERT_TRUE(hitta("Fakt Datum:2026-12-15"));
    EXPECT_NEAR(hitta("Fakt Datum:2026-12-15")->pos_mm.y(), 9, 1e-6);
    EXPECT_NEAR(hitta("Kundnummer:501")->pos_mm.y(), 14, 1e-6);
    const auto orderrad = hitta("Order:12 Datum:2026-11-20");
    ASSERT_TRUE(orderrad);
    EXPECT_NEAR(orderrad->pos_mm.y(), 45, 1e-6);
    // The reference to the credited invoice wraps at the blank after "faktura".
    EXPECT_TRUE(hitta("Kreditfaktura för faktura "));
    EXPECT_TRUE(hitta("med fakturanummer 123"));
    EXPECT_NEAR(hitta("Inloggad")->pos_mm.y(), 83, 1e-6); // whatever the order's own reference
    EXPECT_FALSE(hitta("Kalle"));
    // Printing a credit invoice leaves os.prn present and empty.
    EXPECT_EQ(las_fil(datafil("os.prn")), QByteArray());
    EXPECT_TRUE(QFile::exists(datafil("os.prn")));

    // Net -900,48, VAT -225,12, -1 125,60 to pay: rounded up in size to 1 126,00 by 0,40. Sections that
    // are not above 0 show no column.
    const QStringList tryckt = radtexter();
    // Only Bil, above 0, gets a section column, and the amount due to the customer stands unsigned
    // under "Er tillgodo".
    EXPECT_TRUE(tryckt.contains("Bil\tSumma\tMoms\tEr tillgodo")) << tryckt.join('\n').toStdString();
    EXPECT_TRUE(tryckt.contains("100,00\t-900,48\t-225,12\t0,40\t1 126,00"))
        << tryckt.join('\n').toStdString();
    const auto summa = hitta("Summa");
    ASSERT_TRUE(summa);
    // The credit footer sits 4 mm below the invoice's 232 and prints neither interest nor terms.
    EXPECT_NEAR(summa->pos_mm.y(), 236, 1e-6);
    EXPECT_TRUE(tryckt.contains("Rörfirman AB\tFax\tRegistreringsnr\tPostgiro"));
    EXPECT_NEAR(hitta("Rörfirman AB")->pos_mm.y(), 257, 1e-6);
    EXPECT_FALSE(borjar("Dröjsmålsränta"));
    EXPECT_FALSE(hitta("Villkor"));

    ASSERT_EQ(rader("FAKTURA")[0]["fakt_bet"], "<null>") << "printing stores nothing";
    ASSERT_TRUE(lagra(o, invoicing::Fakturaslag::Kreditfaktura));
    const auto r = rader("FAKTURA");
    // Stored values carry the sign, −1 126,00, dated the print day.
    EXPECT_EQ(r[0]["fakt_bet"], "-1 126,00");
    EXPECT_EQ(r[0]["pris_totplus"], "-1 126,00");
    EXPECT_EQ(r[0]["fakt_dag"], "2026-12-15");
    EXPECT_EQ(r[0]["s_bet_dat"], "2027-01-14") << "the terms count from the credit invoice's own date";
    EXPECT_EQ(r[0]["bet_in"], "0");
}

TEST_F(Faktura, ACreditInvoiceOfAPositiveOrder)
{
    Orderbild o = grundorder();
    o.materialrader = {matr("1", "Rör", "0", "1", "m", "1000")};
    invoicing::skriv_kreditfaktura(*skrivare, o, invoicing::las_dokumentindata(datamapp(), true), true,
                                   "123");
    EXPECT_TRUE(hitta("KreditFaktura Kopia"));
    // Material 1000 shows positive in its column while Summa and Moms are negated, and 1 250 is
    // credited.
    EXPECT_TRUE(radtexter().contains("1000,00\t-1 000,00\t-250,00\t1 250,00"));
}

// --- Cash receipt ---

TEST_F(Faktura, ACashReceipt)
{
    ordern_finns();
    Orderbild o = grundorder();
    o.monttill = "";
    o.beskrivning = "Akut reparation av läckande rör i tvättstugan";
    o.prisjobb.beskrivning = "Reparation";
    o.prisjobb.total = "79,38";
    o.prisjobb.moms = "19,85";
    o.prisjobb.totplus = "99,23";
    invoicing::skriv_kvitto(*skrivare, o, invoicing::las_dokumentindata(datamapp()), false);

    // The receipt prints its print date at 9 mm and the order's date after "Leverans beskrivning",
    // with no invoice number and no "Er referens".
    EXPECT_TRUE(hitta("Kvitto"));
    EXPECT_NEAR(hitta("Datum:2026-12-15")->pos_mm.y(), 9, 1e-6);
    EXPECT_TRUE(hitta("Leverans beskrivning"));
    EXPECT_TRUE(hitta(" Datum:2026-11-20"));
    EXPECT_FALSE(borjar("Faktura nr:"));
    EXPECT_FALSE(hitta("Er referens"));
    EXPECT_FALSE(hitta("Inloggad")); // the receipt prints the order's own reference, empty or not
    // With monttill empty, Vår Referens at 45 mm shows that empty reference, not inloggad_montor.
    EXPECT_NEAR(hitta("Vår Referens")->pos_mm.y(), 45, 1e-6);

    // The body begins below the description, which runs further down than the reference.
    ASSERT_TRUE(hitta("Akut reparation av läckande "));
    // The description wraps at the blank after "läckande", the 28th character.
    const auto sista_beskrivning = hitta("rör i tvättstugan");
    const auto rubrik = hitta("Art-nr");
    ASSERT_TRUE(sista_beskrivning && rubrik);
    EXPECT_GT(rubrik->pos_mm.y(), sista_beskrivning->pos_mm.y());
    // ... and below the title in the middle of the page, which stands at 95 mm in 18 pt.
    EXPECT_GE(rubrik->pos_mm.y() + 1e-6, 95 + 18 * 23 / 1440.0 * 25.4);

    const QStringList tryckt = radtexter();
    EXPECT_TRUE(tryckt.contains("Summa\tMoms\tAvr\tAtt betala"));
    // 79,38 + 19,85 = 99,23, paid as 99,00 with Avr 0,23.
    EXPECT_TRUE(tryckt.contains("79,38\t19,85\t0,23\t99,00"));
    // The receipt footer has its totals at 208 mm and its company block from 238 to 253 mm, headed
    // "MomsRegistreringsnr".
    EXPECT_NEAR(hitta("Att betala")->pos_mm.y(), 208, 1e-6);
    EXPECT_TRUE(tryckt.contains("Rörfirman AB\tFax\tMomsRegistreringsnr\tPostgiro"));
    EXPECT_NEAR(hitta("Rörfirman AB")->pos_mm.y(), 238, 1e-6);
    EXPECT_NEAR(hitta("Storstad")->pos_mm.y(), 253, 1e-6);
    EXPECT_TRUE(hitta("30 dagar netto"));
    EXPECT_FALSE(hitta("Oss tillhanda"));
    EXPECT_EQ(rader("FAKTURA")[0]["fakt_bet"], "<null>"); // the receipt stores nothing
}

TEST_F(Faktura, AnUnknownKindPrintsTheBodyWithoutAFooter)
{
    // skriv_dokumentkropp runs with no head before it, so the test sets millimetres and 10 pt
    // itself and ends the document so the job can be read.
    skrivare->satt_skala(output::Skala::Millimeter);
    skrivare->satt_fontstorlek(10);
    // A kind other than those the other tests print gives the body and no totals.
    invoicing::skriv_dokumentkropp(*skrivare, full_order(), invoicing::las_dokumentindata(datamapp()),
                                   "MATR");
    skrivare->avsluta_dokument();
    EXPECT_TRUE(hitta(" 1234"));
    EXPECT_FALSE(hitta("Summa"));
}

} // namespace
