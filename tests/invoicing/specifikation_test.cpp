// The time-and-material sheet: its first page, the material, time and car rows with their
// discounts, the totals with their rounding sign, and the page breaks.

#include "utskriftstest.h"

#include "invoicing/dokument.h"
#include "invoicing/dokumentindata_las.h"

using namespace utskriftstest;

namespace
{

// 230 / 1440 inch is about 0.16 in; this sheet's positions are in inches, not mm.
constexpr double kRad_tum = 230.0 / 1440; // one 10 pt line of the recording printer

// Works like the material list's row helper but with x in inches; art carries its own leading
// space, as in " 100".
QString rad(const QString& art, const QString& text, const QString& antal, const QString& apris,
            const QString& belopp)
{
    return QStringLiteral("0.6:%1 | 1.52:%2 | 4.4:%3 | 5.4:%4 | 6.6:%5")
        .arg(art, text.leftJustified(31), antal, apris, belopp);
}

orders::Tidrad tidrad(const QString& text, const QString& antal, const QString& pris, const QString& montor)
{
    orders::Tidrad t;
    t.radtext = text;
    t.antal = antal;
    t.timpris = pris;
    t.enhet = "tim";
    t.montor = montor;
    return t;
}

orders::Bilrad bilrad(const QString& text, const QString& antal, const QString& pris)
{
    orders::Bilrad b;
    b.radtext = text;
    b.antal = antal;
    b.bilpris = pris;
    b.enhet = "km";
    return b;
}

// The values of the totals row: Matr, Tid, Bil, Summa, Moms, Avr, Att betala.
QStringList summarad(const InspelandeSkrivare& p, int sida)
{
    QStringList ut;
    // Reads the seven totals at y 9.48 in. An empty string stands for a column left blank, as Matr
    // and Tid are when there are only car lines.
    for (double x : {0.6, 1.8, 2.8, 3.8, 4.8, 5.8, 6.6})
        ut << text_vid(p, 0, sida, x, 9.48);
    return ut;
}

// The rows of the body: lines with a text at 6.6 from the column heads' rule down to the totals' labels.
QStringList kroppsrader(const InspelandeSkrivare& p, int sida)
{
    QStringList ut;
    for (const auto& r : p.rader(0, sida)) {
        const double y = r.y_mm / 25.4;
        // 4.1 sits just above the heads' rule at 4.14, and 9.29 sits above the totals' labels.
        // Requiring the last part at 6.6, the amount column, keeps the item, discount, time and
        // car rows.
        if (y < 4.1 || y > 9.29 || r.delar.last().pos.x() != 6.6)
            continue;
        QStringList celler;
        for (const Op& op : r.delar)
            celler << cell(op);
        ut << celler.join(QStringLiteral(" | "));
    }
    return ut;
}

class Specifikation : public Dokument
{
};

TEST_F(Specifikation, FirstPageCarriesCustomerDescriptionAndTheLoggedInFitter)
{
    order.co = "Fastighetsbolaget";
    order.arbetsadress = "Bygatan 9";
    order.bestallare = "Greta";
    order.monttill = "Någon annan";
    order.beskrivning = "Byte av blandare i kök";
    invoicing::skriv_tid_och_materialspec(p, order, invoicing::las_dokumentindata(datamapp()), false);

    ASSERT_EQ(p.jobb().size(), 1);
    EXPECT_TRUE(p.jobb()[0].avslutat);
    ASSERT_EQ(p.jobb()[0].sidor.size(), 1);
    EXPECT_EQ(text_vid(p, 0, 0, 75, 95), "Matr/Tid"); // the head's title
    EXPECT_EQ(text_vid(p, 0, 0, 5.3, 0.04), "Sidan: 1 ");
    EXPECT_EQ(text_vid(p, 0, 0, 5.3, 0.21), "Utskrift-Datum:2026-03-04");
    // One step of the customer block is 12 × 23 / 1440, about 0.19 in.
    const double rad12 = 12 * 23.0 / 1440;
    EXPECT_EQ(text_vid(p, 0, 0, 4.2, 1.4), "Kund Kundsson");
    EXPECT_EQ(text_vid(p, 0, 0, 4.2, 1.4 + rad12), "Fastighetsbolaget");
    EXPECT_EQ(text_vid(p, 0, 0, 4.2, 1.4 + 2 * rad12), "Gatan 2");
    EXPECT_EQ(text_vid(p, 0, 0, 4.2, 1.4 + 3 * rad12), "111 22 Byn");
    EXPECT_EQ(text_vid(p, 0, 0, 0.6, 1.8), "Arbetsbeskrivning");
    // The order number stands 14 × 23 / 1440, about 0.22 in, below the description's title.
    EXPECT_EQ(text_vid(p, 0, 0, 0.6, 1.8 + 14 * 23.0 / 1440), "OrderNr:4711");
    EXPECT_EQ(text_vid(p, 0, 0, 4.2, 2.83), "Leveransadress");
    EXPECT_EQ(text_vid(p, 0, 0, 4.2, 3.0), "Bygatan 9");
    // The reference shows the fixture's logged-in fitter, not the monttill set above.
    EXPECT_EQ(text_vid(p, 0, 0, 4.2, 3.2), "Vår Referens");
    EXPECT_EQ(text_vid(p, 0, 0, 4.2, 3.37), "Anna Berg");
    EXPECT_EQ(text_vid(p, 0, 0, 4.2, 3.5), "Er referens");
    EXPECT_EQ(text_vid(p, 0, 0, 4.2, 3.67), "Greta");
    EXPECT_EQ(rader_med(p, 0, 0, "0.6:Art-nr"),
              QStringList{"0.6:Art-nr | 1.52:Benämning | 4.4:Antal | 5.4:A Pris | 6.6:Belopp"});
    // The description, wrapped at 25 characters, starts on the line below the order number.
    bool beskrivning = false;
    for (const Op& op : p.texter(0, 0))
        beskrivning |= op.text.startsWith("Byte av blandare");
    EXPECT_TRUE(beskrivning);
    // The company block stands at 0.6 and 3.0 in, from 9.84 in down in 0.18 in steps.
    EXPECT_EQ(text_vid(p, 0, 0, 0.6, 9.84), "Adress");
    EXPECT_EQ(text_vid(p, 0, 0, 0.6, 10.02), "Rörfirman AB");
    EXPECT_EQ(text_vid(p, 0, 0, 3.0, 10.02), "08-124");
    EXPECT_EQ(text_vid(p, 0, 0, 0.6, 10.2), "Verkstadsgatan 1");
    EXPECT_EQ(text_vid(p, 0, 0, 3.0, 10.38), "08-123");
    EXPECT_EQ(text_vid(p, 0, 0, 0.6, 10.56), "Storstad");
}

TEST_F(Specifikation, ACoThatBeginsWithAQuestionMarkIsLeftOut)
{
    order.co = "?okänd";
    invoicing::skriv_tid_och_materialspec(p, order, invoicing::las_dokumentindata(datamapp()), false);
    // The "?" co is dropped, so the street moves up into its line, one step below the name.
    EXPECT_EQ(text_vid(p, 0, 0, 4.2, 1.4 + 12 * 23.0 / 1440), "Gatan 2");
}

TEST_F(Specifikation, RowsDiscountsAndTotalsOfAllThreeKinds)
{
    // Material: 2 × 100,00 own price less 10 % gives 180,00, with a -20,00 row for that discount.
    // 3 × 50,00 shows 70,00 each, for 210,00. The unpriced line is left out, and 500,00 shows as
    // 700,00. The sum of 1 090,00, less the 10 % customer discount of 109,00, gives 981,00. Time:
    // 2,5 × 412,50 = 1 031,25; the fitter's initials, in upper case, stand as the article number,
    // and a 0-hour row still prints. Car: 10 × 20,00 = 200,00, less 5 %, gives 190,00.
    order.mrabb = "10";
    order.trabb = "0";
    order.brabb = "5";
    order.materialrader = {
        materialrad("100", "Blandare", "2", "0", "100,00", "10", "st"),
        materialrad("200", "Rör", "3", "50,00", "0", "0", "m"),
        materialrad("300", "Utan pris", "1", "0", "0", "0", ""),
        materialrad("400", "Panna", "1", "500,00", "0", "0", ""),
    };
    order.tidrader = {tidrad("Normaltid", "2,5", "412,50", "anna maria berg"),
                      tidrad("Restid", "0", "300,00", "Bo")};
    order.bilrader = {bilrad("Bil", "10", "20,00")};
    // An agreed price is not what this sheet shows.
    order.prisjobb.val = orders::PrisjobbPaSkarm::Val::Ja;
    order.prisjobb.totplus = "99,00";
    invoicing::skriv_tid_och_materialspec(p, order, invoicing::las_dokumentindata(datamapp()), false);

    ASSERT_EQ(p.jobb()[0].sidor.size(), 1);
    EXPECT_EQ(
        kroppsrader(p, 0),
        (QStringList{
            rad(" 100", "Blandare", "2st", "100,00", "180,00"),
            rad(" 200", "Rör", "3m ", "70,00", "210,00"),
            rad(" 400", "Panna", "1St", "700,00", "700,00"),
            "1.52:Varav Material-Rabatt 10,00%: | 6.6:-109,00",
            "1.52:Rabatt på enskilda artiklar har utgått med: | 6.6:-20,00",
            rad(" AMB", "Normaltid", "2,5tim", "412,50", "1 031,25"),
            rad(" B", "Restid", "0tim", "300,00", "0,00"),
            QString("1.52:%1 | 4.4:10km | 5.4:20,00 | 6.6:200,00").arg(QString("Bil").leftJustified(31)),
            "1.52:Varav Rabatt på Bilsersättning 5,00%:  | 6.6:-10,00",
        }));
    // 981,00 + 1 031,25 + 190,00 = 2 202,25; with VAT 2 752,8125, to pay 2 753,00.
    EXPECT_EQ(summarad(p, 0),
              (QStringList{"981,00", "1031,25", "190,00", "2 202,25", "550,56", "0,19", "2 753,00"}));
    EXPECT_EQ(rader_med(p, 0, 0, "0.6:Matr"),
              QStringList{"0.6:Matr | 1.8:Tid | 2.8:Bil | 3.8:Summa | 4.8:Moms | 5.8:Avr | 6.6:Att betala"});

    // The rules: under the heads; under the material, under its discount rows; under the time; under the
    // car lines and their discount; the totals' two.
    QList<double> hojder;
    for (const Op& l : linjer(p, 0, 0))
        hojder << std::round(l.pos.y() * 1000) / 1000;
    const double r0 = 4.14;
    // efter(n) is the rule after n body rows, each one line high with no gap, so efter(3) is 4.14
    // + 3 × 0.16, about 4.62 in. Rounding to thousandths lets the drawn and expected heights
    // compare exactly.
    auto efter = [&](int rader) { return std::round((r0 + rader * kRad_tum) * 1000) / 1000; };
    EXPECT_EQ(hojder, (QList<double>{4.14, efter(3), efter(5), efter(7), efter(8), efter(9), 9.02, 9.76}));
    const QList<Op> l = linjer(p, 0, 0);
    EXPECT_EQ(l[6].slut.x(), 7.8);
    EXPECT_EQ(l[7].slut.x(), 8.0);
}

TEST_F(Specifikation, OnlyCarLinesLeaveMaterialAndTimeEmpty)
{
    // With only car lines, Matr and Tid print blank. 1 000,00 plus VAT is exactly 1 250,00, and
    // Avr shows -0,00.
    order.bilrader = {bilrad("Bil", "1", "1000")};
    invoicing::skriv_tid_och_materialspec(p, order, invoicing::las_dokumentindata(datamapp()), false);
    EXPECT_EQ(summarad(p, 0), (QStringList{"", "", "1 000,00", "1 000,00", "250,00", "-0,00", "1 250,00"}));
}

TEST_F(Specifikation, AvrShowsWhichWayTheAmountWent)
{
    struct Fall {
        const char* netto;
        const char* avr;
        const char* att_betala;
    };
    // The gross is the net plus 25 % VAT, rounded to the nearest krona. Avr is positive when the
    // amount went up, and negative, even at zero, when it went down or stayed. 987,52 gives 1
    // 234,40, paid as 1 234,00 with Avr -0,40; 987,68 gives 1 234,60, paid as 1 235,00 with Avr
    // 0,40.
    const Fall fall[] = {
        {"987,52", "-0,40", "1 234,00"},
        {"987,68", "0,40", "1 235,00"},
        {"987,96", "0,05", "1 235,00"},
        {"987,20", "-0,00", "1 234,00"},
        {"0", "-0,00", "0,00"},
        // A negative gross whose öre are dropped went up; one taken a krona further from zero went down.
        {"-987,52", "0,40", "-1 234,00"},
        {"-987,68", "-0,40", "-1 235,00"},
        {"-987,96", "-0,05", "-1 235,00"},
        {"-987,20", "-0,00", "-1 234,00"},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.netto);
        p.rensa();
        order.bilrader = {bilrad("Bil", "1", f.netto)};
        invoicing::skriv_tid_och_materialspec(p, order, invoicing::las_dokumentindata(datamapp()), false);
        const QStringList s = summarad(p, 0);
        ASSERT_EQ(s.size(), 7);
        EXPECT_EQ(s[5], f.avr);
        EXPECT_EQ(s[6], f.att_betala);
    }
}

TEST_F(Specifikation, FortyMaterialLinesBreakThePageWithAContinuationHead)
{
    // Each line carries an own price of 10,00, so page 2's Matr is 40 × 10,00 = 400,00, covering
    // every line.
    for (int i = 1; i <= 40; ++i)
        order.materialrader << materialrad(QString::number(i), "Rad", "1", "0", "10,00");
    invoicing::skriv_tid_och_materialspec(p, order, invoicing::las_dokumentindata(datamapp()), false);

    ASSERT_EQ(p.jobb()[0].sidor.size(), 2);
    // From 4.14 in, one line a row: the 32nd would start below 9.0 in.
    const QStringList forsta = kroppsrader(p, 0);
    ASSERT_EQ(forsta.size(), 31);
    EXPECT_TRUE(forsta.last().startsWith("0.6: 31 |"));
    // A page that continues has blank totals, and its company block sits lower, from 10.24 in down
    // in 0.12 in steps.
    EXPECT_EQ(text_vid(p, 0, 0, 0.6, 10.24), "Adress");
    EXPECT_EQ(text_vid(p, 0, 0, 0.6, 10.36), "Rörfirman AB");
    EXPECT_EQ(text_vid(p, 0, 0, 3.0, 10.6), "08-123");
    EXPECT_EQ(text_vid(p, 0, 0, 0.6, 10.72), "Storstad");
    EXPECT_TRUE(summarad(p, 0).join("").isEmpty());

    // The continuation head sits at x 5.6 in, against 5.3 in on the first page, with 0.12 in
    // between its lines.
    EXPECT_EQ(text_vid(p, 0, 1, 5.6, 0.04), "Sidan: 2 ");
    EXPECT_EQ(text_vid(p, 0, 1, 5.6, 0.16), "Datum     :2026-03-04");
    EXPECT_EQ(text_vid(p, 0, 1, 5.6, 0.28), "OrderNr   :4711");
    EXPECT_EQ(rader_med(p, 0, 1, "0.6:Art-nr").size(), 1);
    const QStringList andra = kroppsrader(p, 1);
    ASSERT_EQ(andra.size(), 9);
    EXPECT_TRUE(andra.first().startsWith("0.6: 32 |"));
    // The continuation's heads' rule is at 3.96 in plus one line, about 4.12 in.
    EXPECT_EQ(linjer(p, 0, 1).first().pos.y(), 3.96 + kRad_tum);
    EXPECT_EQ(summarad(p, 1)[0], "400,00");
}

TEST_F(Specifikation, TotalsNeverPrintOverRows)
{
    // 30 material rows and one time row make 31 rows, as many as the first page takes, so the rows
    // fit but the totals do not. The totals are 300,00 + 100,00 = 400,00, with VAT of 100,00 and
    // 500,00 paid with Avr -0,00.
    for (int i = 1; i <= 30; ++i)
        order.materialrader << materialrad(QString::number(i), "Rad", "1", "0", "10,00");
    order.tidrader = {tidrad("Normaltid", "1", "100", "Bo")};
    invoicing::skriv_tid_och_materialspec(p, order, invoicing::las_dokumentindata(datamapp()), false);

    // The time row ends below 9.02 in, so the totals go to a page of their own.
    ASSERT_EQ(p.jobb()[0].sidor.size(), 2);
    EXPECT_EQ(kroppsrader(p, 0).size(), 31);
    EXPECT_TRUE(summarad(p, 0).join("").isEmpty());
    EXPECT_TRUE(kroppsrader(p, 1).isEmpty());
    EXPECT_EQ(summarad(p, 1), (QStringList{"300,00", "100,00", "", "400,00", "100,00", "-0,00", "500,00"}));
}

TEST_F(Specifikation, TheLastCarLineStaysOnAFullPage)
{
    // 31 material rows fill the first page, yet a single car line still goes onto it as a 32nd
    // row, while the totals move to page 2.
    for (int i = 1; i <= 31; ++i)
        order.materialrader << materialrad(QString::number(i), "Rad", "1", "0", "10,00");
    order.bilrader = {bilrad("Bil", "1", "10")};
    invoicing::skriv_tid_och_materialspec(p, order, invoicing::las_dokumentindata(datamapp()), false);
    ASSERT_EQ(p.jobb()[0].sidor.size(), 2); // the totals still get their page
    EXPECT_EQ(kroppsrader(p, 0).size(), 32);
    EXPECT_TRUE(kroppsrader(p, 0).last().startsWith("1.52:Bil "));

    p.rensa();
    // With a second car line, both car lines move to page 2, and page 1 keeps its 31 material
    // rows.
    order.bilrader = {bilrad("Bil", "1", "10"), bilrad("Bil 2", "1", "10")};
    invoicing::skriv_tid_och_materialspec(p, order, invoicing::las_dokumentindata(datamapp()), false);
    ASSERT_EQ(p.jobb()[0].sidor.size(), 2);
    EXPECT_EQ(kroppsrader(p, 0).size(), 31);
    EXPECT_EQ(kroppsrader(p, 1).size(), 2);
}

} // namespace
