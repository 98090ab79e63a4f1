// The material list: its three price modes, the own price and discounts, the downward rounding of the
// amount to pay, and the page break with its continuation page.

#include "utskriftstest.h"

#include "invoicing/dokument.h"
#include "invoicing/dokumentindata_las.h"
#include "output/skrivarhjalp.h"

#include <QImage>

using namespace utskriftstest;

namespace
{

// 230 twips, at 1440 twips and 25.4 mm to the inch, come to about 4.06 mm; the row positions below
// are checked against this step.
constexpr double kRadhojd_mm = 230 / (1440 / 25.4); // one 10 pt line of the recording printer

// Builds an item row as the recorder reports it: each part's x in mm and its text, joined by " |
// ". The name is filled to 31 characters, as the document prints it. The space after "15:" matches
// the space the document puts before the article number, so "100" gives "15: 100".
QString rad(const QString& nr, const QString& text, const QString& antal, const QString& apris,
            const QString& belopp)
{
    return QStringLiteral("15: %1 | 38:%2 | 110:%3 | 135:%4 | 165:%5")
        .arg(nr, text.leftJustified(31), antal, apris, belopp);
}

// The values of the totals row: Material, Summa, Moms, Avr, Att betala.
QStringList summarad(const InspelandeSkrivare& p, int sida)
{
    // Reads job 0 at y 256 mm, where the totals' values stand. A column with nothing printed there
    // gives an empty string, as the Material column of an empty list does.
    QStringList ut;
    for (double x : {15.0, 95.0, 120.0, 145.0, 165.0})
        ut << text_vid(p, 0, sida, x, 256);
    return ut;
}

// The lines of the list itself: texts at x 165 below the column heads and above the signature.
QStringList listrader(const InspelandeSkrivare& p, int sida)
{
    QStringList ut;
    for (const auto& r : p.rader(0, sida)) {
        // 101.5 mm is the rule under the column heads and 245 mm is the signature, so only the
        // body is searched. Keeping just the rows whose last part is at 165 mm, the amount column,
        // drops the texts of that area that end elsewhere.
        if (r.y_mm > 101.5 && r.y_mm < 245 && r.delar.last().pos.x() == 165)
            ut << r.text();
    }
    return ut;
}

// Adds nothing to Dokument; the tests use its p, its order and datamapp().
class Materiallista : public Dokument
{
};

// One price mode, passed as the last argument of skriv_materiallista, with the item rows and
// totals it must give.
struct Lage {
    int lage;
    QStringList rader;
    QStringList summor;
};

TEST_F(Materiallista, EachModePricesTheLinesFromItsOwnBasis)
{
    order.materialrader = {
        materialrad("100", "Rör", "2", "10,00", "0", "0", "st", "8,00"),
        materialrad("200", "Blandare", "10", "50,00", "100,00", "10", "st", "40,00"),
        materialrad("300", "Packning", "1", "5,00", "0", "0", "st", "0"),
    };
    // Mode 3 marks the purchase price up by 40 %, so 10,00 gives 14,00 and 5,00 gives 7,00. Mode
    // 11 takes the purchase price as it is, and mode 10 takes the eighth argument of materialrad
    // (8,00). The own-priced line is 10 × 100,00 less 10 %, which is 900,00 in every mode. In mode
    // 3: 28 + 900 + 7 = 935,00, VAT at 25 % is 233,75, the gross is 1 168,75, and 1 168,00 is paid
    // with 0,75 in Avr.
    const Lage fall[] = {
        {3,
         {rad("100", "Rör", "2st", "14,00", "28,00"), rad("200", "Blandare", "10st", "100,00", "900,00"),
          rad("300", "Packning", "1st", "7,00", "7,00")},
         {"935,00", "935,00", "233,75", "0,75", "1 168,00"}},
        {11,
         {rad("100", "Rör", "2st", "10,00", "20,00"), rad("200", "Blandare", "10st", "100,00", "900,00"),
          rad("300", "Packning", "1st", "5,00", "5,00")},
         {"925,00", "925,00", "231,25", "0,25", "1 156,00"}},
        // The discounted purchase price of 0 leaves the third line out.
        {10,
         {rad("100", "Rör", "2st", "8,00", "16,00"), rad("200", "Blandare", "10st", "100,00", "900,00")},
         {"916,00", "916,00", "229,00", "0,00", "1 145,00"}},
    };
    for (const Lage& f : fall) {
        SCOPED_TRACE(f.lage);
        // Clears what the previous case recorded, so that job 0 and page 0 belong to this case.
        p.rensa();
        invoicing::skriv_materiallista(p, order, invoicing::las_dokumentindata(datamapp()), false, f.lage);
        ASSERT_EQ(p.jobb().size(), 1);
        EXPECT_TRUE(p.jobb()[0].avslutat);
        ASSERT_EQ(p.jobb()[0].sidor.size(), 1);
        QStringList rader;
        // Item rows start with "15: " because of the space before the number; the heads row starts
        // with "15:Art-nr" and drops out.
        for (const QString& r : ::utskriftstest::rader(p, 0, 0)) {
            if (r.startsWith("15: "))
                rader << r;
        }
        EXPECT_EQ(rader, f.rader);
        // The own price's discount: 10 % of 1 000,00.
        EXPECT_EQ(rader_med(p, 0, 0, "38:Rabatt på enskilda artiklar har utgått med:"),
                  QStringList{"38:Rabatt på enskilda artiklar har utgått med: | 165:-100,00"});
        EXPECT_EQ(summarad(p, 0), f.summor);
    }
}

TEST_F(Materiallista, FirstPageHeadsRowsAndFooterStandWhereTheyBelong)
{
    order.materialrader = {materialrad("100", "Rör", "2", "10,00")};
    invoicing::skriv_materiallista(p, order, invoicing::las_dokumentindata(datamapp()), false, 3);

    EXPECT_EQ(text_vid(p, 0, 0, 75, 95), "Material"); // the head's title
    EXPECT_EQ(text_vid(p, 0, 0, 140, 1), "Sidan: 1 ");
    EXPECT_EQ(text_vid(p, 0, 0, 140, 4), "Utskrift-Datum:2026-03-04");
    EXPECT_EQ(rader_med(p, 0, 0, "15:Art-nr"),
              QStringList{"15:Art-nr | 38:Benämning | 110:Antal | 135:A Pris | 165:Belopp"});
    // The test takes the first rule to be the heads' rule and the second to be the rule that
    // closes the list.
    const QList<Op> r = linjer(p, 0, 0);
    ASSERT_GE(r.size(), 1);
    EXPECT_EQ(r[0].pos, QPointF(15, 101.5));
    EXPECT_EQ(r[0].slut, QPointF(200, 101.5));
    // The first row stands 1 mm below the rule, the rule after the lines under the row.
    const auto rader = p.rader(0, 0);
    const auto forsta = std::find_if(rader.begin(), rader.end(),
                                     [](const auto& rad) { return rad.text().startsWith(" 100"); });
    ASSERT_NE(forsta, rader.end());
    EXPECT_NEAR(forsta->y_mm, 102.5, 1e-9);
    ASSERT_GE(r.size(), 2);
    // 102.5 plus about 4.06 gives about 106.56 mm, the rule that closes a one-row list.
    EXPECT_NEAR(r[1].pos.y(), 102.5 + kRadhojd_mm, 1e-9);

    // On a last page, the signature stands at 245 mm, then the totals, then the company block in
    // two columns at 15 and 75 mm, from 265 mm down in 3 mm steps.
    EXPECT_EQ(text_vid(p, 0, 0, 15, 245), "Underskrift");
    EXPECT_EQ(rader_med(p, 0, 0, "15:Material"),
              QStringList{"15:Material | 95:Summa | 120:Moms | 145:Avr | 165:Att betala"});
    EXPECT_EQ(rader_med(p, 0, 0, "15:Adress"), QStringList{"15:Adress | 75:Fax"});
    EXPECT_EQ(text_vid(p, 0, 0, 15, 265), "Rörfirman AB");
    EXPECT_EQ(text_vid(p, 0, 0, 75, 265), "08-124");
    EXPECT_EQ(text_vid(p, 0, 0, 15, 268), "Verkstadsgatan 1");
    EXPECT_EQ(text_vid(p, 0, 0, 75, 268), "Telefon");
    EXPECT_EQ(text_vid(p, 0, 0, 15, 271), "123 45");
    EXPECT_EQ(text_vid(p, 0, 0, 75, 271), "08-123");
    EXPECT_EQ(text_vid(p, 0, 0, 15, 274), "Storstad");
}

TEST_F(Materiallista, CustomerDiscountGivesItsRowAndTheNetMaterial)
{
    // 5 % of 1 000,00 gives the -50,00 row and a Material of 950,00. VAT of 237,50 makes 1 187,50,
    // which is paid as 1 187,00 with 0,50 in Avr. Because the line discount is 0, no own-price
    // discount row is printed.
    order.mrabb = "5";
    order.materialrader = {materialrad("1", "Panna", "1", "1000,00", "0", "0", "st")};
    invoicing::skriv_materiallista(p, order, invoicing::las_dokumentindata(datamapp()), false, 11);

    EXPECT_EQ(rader_med(p, 0, 0, "38:Varav Material-Rabatt 5,00%:"),
              QStringList{"38:Varav Material-Rabatt 5,00%: | 165:-50,00"});
    EXPECT_TRUE(rader_med(p, 0, 0, "38:Rabatt på enskilda artiklar har utgått med:").isEmpty());
    EXPECT_EQ(summarad(p, 0), (QStringList{"950,00", "950,00", "237,50", "0,50", "1 187,00"}));
}

TEST_F(Materiallista, TheAmountToPayIsRoundedDownByItsSize)
{
    struct Fall {
        const char* pris; // one line of quantity 1 in mode 11
        QStringList summor;
    };
    // 949,64 plus 25 % VAT is 1 187,05, which is cut to 1 187,00 with 0,05 in Avr. 1 000,00 plus
    // VAT is exactly 1 250,00. The Material column shows 1000,00 without the thousands space that
    // the other columns use.
    const Fall fall[] = {
        {"949,64", {"949,64", "949,64", "237,41", "0,05", "1 187,00"}},
        {"1000", {"1000,00", "1 000,00", "250,00", "0,00", "1 250,00"}},
        // A negative total keeps its sign and loses its öre: -10,30 gives -10,00.
        {"-8,24", {"-8,24", "-8,24", "-2,06", "0,30", "-10,00"}},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.pris);
        p.rensa();
        order.materialrader = {materialrad("1", "Rad", "1", f.pris)};
        invoicing::skriv_materiallista(p, order, invoicing::las_dokumentindata(datamapp()), false, 11);
        EXPECT_EQ(summarad(p, 0), f.summor);
    }
}

TEST_F(Materiallista, ColumnsCutAndFillTheirTexts)
{
    order.materialrader = {
        materialrad("1", "Ett mycket långt namn på en artikel", "3", "1,00", "0", "0", "m"),
        materialrad("2", "Utan enhet", "1", "1,00", "0", "0", ""),
        materialrad("3", "Lång enhet", "1", "1,00", "0", "0", "meter"),
        materialrad("4", "Inget antal", "0", "1,00", "0", "0", "st"),
        materialrad("5", "Eget pris, inget antal", "0", "0", "12,00", "0", "st"),
    };
    invoicing::skriv_materiallista(p, order, invoicing::las_dokumentindata(datamapp()), false, 11);
    EXPECT_EQ(listrader(p, 0), (QStringList{
                                   " 1\tEtt mycket långt namn på en art\t3m \t1,00\t3,00",
                                   " 2\tUtan enhet                     \t1St\t1,00\t1,00",
                                   " 3\tLång enhet                     \t1met\t1,00\t1,00",
                               }));
}

TEST_F(Materiallista, FortyLinesRunOverTwoPages)
{
    // In mode 11 each line is 10,00, so the totals on the last page are 40 × 10,00 = 400,00, with
    // VAT of 100,00 and 500,00 to pay.
    for (int i = 1; i <= 40; ++i)
        order.materialrader << materialrad(QString::number(i), "Rad", "1", "10,00");
    invoicing::skriv_materiallista(p, order, invoicing::las_dokumentindata(datamapp()), false, 11);

    ASSERT_EQ(p.jobb().size(), 1);
    ASSERT_EQ(p.jobb()[0].sidor.size(), 2);
    // Rows stand one line plus 1 mm apart from 102.5 mm: the 26th would start below 225 mm.
    const QStringList forsta = listrader(p, 0);
    ASSERT_EQ(forsta.size(), 25);
    EXPECT_TRUE(forsta.last().startsWith(" 25\t"));
    const QList<Op> regler1 = linjer(p, 0, 0);
    ASSERT_EQ(regler1.size(), 2);
    // 101.5 + 25 × about 5.06 mm gives about 227.9 mm, the rule that closes the 25th row.
    EXPECT_NEAR(regler1[1].pos.y(), 101.5 + 25 * (kRadhojd_mm + 1), 1e-9);
    EXPECT_EQ(regler1[1].pos.x(), 15);
    EXPECT_EQ(regler1[1].slut.x(), 200);
    // A page that continues has no signature and no totals; its company block moves up to start at
    // 255 mm and runs in 5 mm steps.
    EXPECT_EQ(text_vid(p, 0, 0, 15, 255), "Adress");
    EXPECT_EQ(text_vid(p, 0, 0, 15, 260), "Rörfirman AB");
    EXPECT_EQ(text_vid(p, 0, 0, 75, 270), "08-123");
    EXPECT_EQ(text_vid(p, 0, 0, 15, 275), "Storstad");
    EXPECT_EQ(text_vid(p, 0, 0, 15, 245), "");

    // The continuation page repeats the page number, date and order number at x 140 mm, 5 mm
    // apart, and then the column heads.
    EXPECT_EQ(text_vid(p, 0, 1, 140, 1), "Sidan: 2 ");
    EXPECT_EQ(text_vid(p, 0, 1, 140, 6), "Datum     :2026-03-04");
    EXPECT_EQ(text_vid(p, 0, 1, 140, 11), "OrderNr   :4711");
    EXPECT_EQ(rader_med(p, 0, 1, "15:Art-nr"),
              QStringList{"15:Art-nr | 38:Benämning | 110:Antal | 135:A Pris | 165:Belopp"});
    const QList<Op> regler2 = linjer(p, 0, 1);
    ASSERT_GE(regler2.size(), 1);
    // Its heads' rule is at about 103.06 mm, below the 101.5 mm of the first page.
    EXPECT_NEAR(regler2[0].pos.y(), 99 + kRadhojd_mm, 1e-9);
    const QStringList andra = listrader(p, 1);
    ASSERT_EQ(andra.size(), 15);
    EXPECT_TRUE(andra.first().startsWith(" 26\t"));
    for (const auto& r : p.rader(0, 1)) {
        if (r.text().startsWith(" 26\t"))
            EXPECT_NEAR(r.y_mm, 99 + kRadhojd_mm + 1, 1e-9); // 1 mm below the rule under the heads
    }
    // The totals on the last page cover all 40 lines, not only the 15 printed there.
    EXPECT_EQ(summarad(p, 1), (QStringList{"400,00", "400,00", "100,00", "0,00", "500,00"}));
}

TEST_F(Materiallista, ALineLeftOutStillBreaksAFullPage)
{
    // The 25 priced lines fill the first page. The 26th has price 0 in mode 11 and prints nothing,
    // yet a second page is started and carries only the totals: 250,00, VAT of 62,50, and 312,50
    // paid as 312,00 with 0,50 in Avr.
    for (int i = 1; i <= 25; ++i)
        order.materialrader << materialrad(QString::number(i), "Rad", "1", "10,00");
    order.materialrader << materialrad("26", "Utan pris", "1", "0");
    invoicing::skriv_materiallista(p, order, invoicing::las_dokumentindata(datamapp()), false, 11);

    ASSERT_EQ(p.jobb()[0].sidor.size(), 2);
    EXPECT_EQ(listrader(p, 0).size(), 25);
    EXPECT_TRUE(listrader(p, 1).isEmpty());
    EXPECT_EQ(summarad(p, 1), (QStringList{"250,00", "250,00", "62,50", "0,50", "312,00"}));
}

TEST_F(Materiallista, AnEmptyListPrintsHeadsFooterAndCompany)
{
    // With no lines, the Material column is empty and the other totals read 0,00.
    invoicing::skriv_materiallista(p, order, invoicing::las_dokumentindata(datamapp()), false, 3);

    ASSERT_EQ(p.jobb().size(), 1);
    ASSERT_EQ(p.jobb()[0].sidor.size(), 1);
    EXPECT_TRUE(listrader(p, 0).isEmpty());
    EXPECT_EQ(rader_med(p, 0, 0, "15:Art-nr").size(), 1);
    EXPECT_EQ(summarad(p, 0), (QStringList{"", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(text_vid(p, 0, 0, 15, 265), "Rörfirman AB");
    // The column heads' rule, the signature line and the totals' rule.
    EXPECT_EQ(linjer(p, 0, 0).size(), 3);
}

TEST_F(Materiallista, AMissingPrisCfgIsWrittenWith140)
{
    // Once pris.cfg is removed, skriv_materiallista writes it back with 140 and a CRLF, and mode 3
    // then marks 10,00 up to 14,00.
    QFile::remove(datafil("pris.cfg"));
    order.materialrader = {materialrad("1", "Rad", "1", "10,00")};
    invoicing::skriv_materiallista(p, order, invoicing::las_dokumentindata(datamapp()), false, 3);
    EXPECT_EQ(las_fil(datafil("pris.cfg")), QByteArray("140\r\n"));
    EXPECT_EQ(listrader(p, 0), QStringList{" 1\tRad                            \t1st\t14,00\t14,00"});
}

TEST_F(Materiallista, AContinuationPageGetsTheChosenLogo)
{
    // A 40 × 20 image is saved as BMP and named by the logo field, with funamn set to 2.
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(datafil("logo.bmp")));
    ASSERT_TRUE(datastore::skriv_firmafalt("funamn", "2"));
    ASSERT_TRUE(datastore::skriv_firmafalt("logo", datafil("logo.bmp")));
    // 30 lines in mode 11 run to two pages, so there is a continuation page to carry the logo.
    for (int i = 1; i <= 30; ++i)
        order.materialrader << materialrad(QString::number(i), "Rad", "1", "10,00");

    // The document goes to a recorder installed through Installerad rather than to the fixture's
    // p; bilder(0, 1) then lists the images of page 2.
    Installerad<InspelandeSkrivare> skrivaren(std::make_unique<InspelandeSkrivare>());
    invoicing::skriv_materiallista(*skrivaren, order, invoicing::las_dokumentindata(datamapp()), false, 11);

    ASSERT_EQ(skrivaren->jobb().size(), 1);
    ASSERT_EQ(skrivaren->jobb()[0].sidor.size(), 2);
    const QList<Op> logor = skrivaren->bilder(0, 1);
    ASSERT_EQ(logor.size(), 1);
    // Half an inch from the corner of an 8.5 by 11 inch page centred on the printable area.
    const QSizeF yta = output::Sidformat::a4().yta_twips() / 1440;
    EXPECT_NEAR(logor[0].pos_mm.x(), (0.5 - (8.5 - yta.width()) / 2) * 25.4, 0.01);
    EXPECT_NEAR(logor[0].pos_mm.y(), (0.5 - (11 - yta.height()) / 2) * 25.4, 0.01);
    // The 40 × 20 image is drawn 3.5 inches wide and 1 inch high, about 88.9 by 25.4 mm,
    // regardless of its own proportions.
    EXPECT_NEAR(logor[0].slut_mm.x() - logor[0].pos_mm.x(), 3.5 * 25.4, 0.2);
    EXPECT_NEAR(logor[0].slut_mm.y() - logor[0].pos_mm.y(), 25.4, 0.01);
    EXPECT_EQ(text_vid(*skrivaren, 0, 1, 140, 11), "OrderNr   :4711");
}

} // namespace
