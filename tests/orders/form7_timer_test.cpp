// The totals of the order on screen, as the timer shows them in the order window and the material window.

#include "orderfonster.h"

#include "common/klocka.h"

#include <QDir>
#include <QImage>

using namespace ordertest;

namespace
{

class Summor : public OrderFonster
{
protected:
    // Fixes the clock, sets the markup factor in Label39 to 140 and clears the three agreed
    // amounts in f23 to 0,00, so by default the order lines, not an agreed price, make up the
    // totals.
    Summor()
    {
        common::stall_klocka(QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
        f7().Label39->setText("140");
        f23().Text5->setText("0,00");
        f23().Text6->setText("0,00");
        f23().Text7->setText("0,00");
    }

    // Adds one material row with a fixed article and unit; only prices, quantity and discount
    // vary, and the defaults give no discount and a zero discounted purchase price.
    void material(const QString& fpris, const QString& inpris, const QString& antal,
                  const QString& rabatt = "0", const QString& inpris_rab = "0,00")
    {
        f1().lagg_till_materialrad(orders::Materialrad{"1234567", "Kopparrör 15 mm", inpris, "Pris", antal,
                                                       "M", fpris, "0", rabatt, inpris_rab, "?"});
    }

    // The grid row by row: Netto, Moms, Total, each "Ej Rabatterat", "Rabatterat", "Utpris".
    QStringList materialsummor()
    {
        auto& f = f1();
        return {f.Label21->text(), f.Label20->text(), f.Label19->text(), f.Label22->text(), f.Label24->text(),
                f.Label26->text(), f.Label23->text(), f.Label25->text(), f.Label27->text()};
    }

    // Time, car, net, VAT and total to pay, in that order; f7() is not const, hence the
    // const_cast.
    QStringList ordersummor() const
    {
        auto& f = const_cast<Summor*>(this)->f7();
        return {f.Label40->text(), f.Label41->text(), f.Label34->text(), f.Label33->text(),
                f.Label35->text()};
    }
};

TEST_F(Summor, TheTotalsFollowEveryChangeOfLinesAndDiscountsAtTheNextTick)
{
    // Before any line exists, every order and material total reads 0,00.
    f7().Timer1_Timer();
    EXPECT_EQ(ordersummor(), QStringList({"0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(materialsummor(), QStringList(9, "0,00"));

    f7().lagg_till_tidrad({"Montage ", "2", "400", "", "tim", "Åsa", "Montage"});
    f7().lagg_till_bilrad({"Bil ", "10", "18,50", "", "mil", "Bil"});
    material("100", "0", "2", "10");
    material("0,00", "10", "1");
    // Time 2 × 400 = 800, car 10 × 18,50 = 185, material 2 × 100 less 10 % = 180 plus the second
    // row's 10 at markup 140 = 14, so 194; VAT 294,75 is 25 % of 1 179 and the total 1 473,75 is
    // shown as 1 474,00.
    f7().Timer1_Timer();
    // 800 + 185 + 194
    EXPECT_EQ(ordersummor(), QStringList({"800,00", "185,00", "1 179,00", "294,75", "1 474,00"}));

    // Time falls from 800 to 720 and car from 185 to 148, matching 10 % and 20 %, and material
    // from 194 to 184,30, a factor 0,95; 1 052,30 gives VAT 263,08 and 1 315,375 is shown as 1
    // 315,00.
    f7().Text11->setText("5,5");
    f7().Text12->setText("10");
    f7().Text13->setText("20");
    f7().Timer1_Timer();
    // 720 + 148 + 184,30
    EXPECT_EQ(ordersummor(), QStringList({"720,00", "148,00", "1 052,30", "263,08", "1 315,00"}));
    EXPECT_EQ(materialsummor(),
              QStringList({"10,00", "10,00", "184,30", "2,50", "2,50", "46,08", "12,50", "12,50", "230,38"}));

    // Left are car 148 and the marked-up row at 14 × 0,95 = 13,30, which is also the material
    // window's net sale price in Label19.
    f1().ta_bort_materialrad(0);
    f7().ta_bort_tidrad(0);
    f7().Timer1_Timer();
    EXPECT_EQ(ordersummor(), QStringList({"0,00", "148,00", "161,30", "40,33", "202,00"}));
    EXPECT_EQ(f1().Label19->text(), "13,30");
}

TEST_F(Summor, AnAgreedPriceJobShowsTheAgreedAmountsWhileTheLinesStillCount)
{
    f7().lagg_till_tidrad({"Montage ", "3", "400", "", "tim", "Åsa", "Montage"});
    // With Text7 non-zero the totals show Text6 as net, Text5 as VAT and Text7 as total, while the
    // time line's 1 200 still shows in its own field.
    f23().Text5->setText("1 000,00");
    f23().Text6->setText("4 000,00");
    f23().Text7->setText("5 000,00");
    f7().Timer1_Timer();
    EXPECT_EQ(ordersummor(), QStringList({"1 200,00", "0,00", "4 000,00", "1 000,00", "5 000,00"}));

    // A clear puts "0,00" in the agreed amount to pay: the lines count again.
    f23().Text7->setText("0,00");
    f7().Timer1_Timer();
    EXPECT_EQ(ordersummor(), QStringList({"1 200,00", "0,00", "1 200,00", "300,00", "1 500,00"}));
}

TEST_F(Summor, AnEmptyMarkupFactorPricesDerivedLinesAtZero)
{
    // With an empty markup factor the row with only a purchase price counts as 0, so only the 25
    // of the priced row reaches the net total.
    f7().Label39->setText("");
    material("0", "10", "1");
    material("25", "0", "1");
    f7().Timer1_Timer();
    EXPECT_EQ(f7().Label34->text(), "25,00");
}

// Not a check: a picture of the order window with lines and totals, for a person to look at.
TEST_F(Summor, Skarmbild)
{
    f7().koppla_tid_och_bilrader();
    f7().Text2->setText("1001");
    f7().Text1->setText("2024-05-06");
    f7().Text10->setText("2024-05-06");
    f7().Text4->setText("Storgatan 12");
    f7().Text5->setText("Åsa Öberg");
    f7().Text3->setText("117");
    f7().Text6->setText("Brf Linden");
    f7().Text7->setText("Box 12");
    f7().Text8->setText("123 45");
    f7().Text9->setText("Storstad");
    f7().Text11->setText("5");
    f7().Text12->setText("10");
    f7().Text14->setText("Byte av blandare i kök och badrum.");
    f7().lagg_till_timtyp({"Montage", "420", "tim"});
    f7().lagg_till_timtyp({"Resa", "300", "tim"});
    f7().lagg_till_biltyp({"Bil", "18,50", "mil"});
    f7().lagg_till_tidrad({"Montage Mån 6/5", "3,5", "420", "1", "tim", "Åsa", "Montage"});
    f7().lagg_till_tidrad({"Resa Mån 6/5", "1", "300", "2", "tim", "Åsa", "Resa"});
    f7().lagg_till_bilrad({"Bil Mån 6/5", "12", "18,50", "3", "mil", "Bil"});
    material("1 245,00", "0", "2", "10");
    material("0,00", "86,40", "4");
    material("0,00", "12,10", "10", "0", "9,80");
    f7().resize(1280, 800);
    f7().show();
    f7().Timer1_Timer();
    f1().resize(900, 500);
    f1().show();
    // Both windows are saved as PNG files in the temporary folder; only that the saving succeeds
    // is checked.
    const QString mapp = QDir::tempPath();
    EXPECT_TRUE(f7().grab().save(mapp + "/vexmora_form7_summor.png"));
    EXPECT_TRUE(f1().grab().save(mapp + "/vexmora_form1_summor.png"));
}

} // namespace
