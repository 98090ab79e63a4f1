// The order on screen as a value: what the three windows hold, read out and shown again.

#include "orderfonster.h"

#include "orders/orderbild.h"
#include "orders/summor.h"

using namespace ordertest;
using orders::Orderbild;
using orders::PrisjobbPaSkarm;

namespace
{

class OrderbildTest : public OrderFonster
{
protected:
    // An order with every kind of field, as a user would leave it: two material lines, a time line, a car
    // line, an agreed price and state "klar att fakturera".
    Orderbild exempel()
    {
        Orderbild b;
        b.debdatum = "2024-01-02";
        b.ordernummer = "120";
        b.kundnummer = "7";
        b.arbetsadress = "Storgatan 1";
        b.bestallare = "Åsa";
        b.telefon = "555";
        b.portkod = "1234";
        b.fnr = "0012";
        b.fakt_dag = "2024-02-01";
        b.beskrivning = "Byta kran\noch packning";
        b.info = "Hund";
        b.monttill = "Olle";
        b.ej_klar = "2";
        b.debiteras = "Örjan AB";
        b.co = "c/o Berg";
        b.debadress = "Box 5";
        b.debpostnummer = "123 45";
        b.debort = "Öby";
        b.kundtelefon = "08-1";
        b.mrabb = "10";
        b.trabb = "5";
        b.brabb = "0";
        b.villkor = "30";
        b.prisjobb = {"Fast pris", "100,00", "20,00",  "30,00",
                      "37,50",     "150,00", "187,50", PrisjobbPaSkarm::Val::Ja};
        b.materialrader = {
            {"1234567", "RÖRBÖJ", "10,00", "Pris", "3", "st", "25,00", " 57", "0", "8,00", "?"},
            {"7654321", "Ventil", "40,00", "Pris", "1", "st", "0", "0", "10", "35,00", "A"}};
        b.tidrader = {{"Normaltid", "2,5", "450", " 3", "tim", "Olle", "Normaltid"}};
        b.bilrader = {{"Bil", "1", "250", " 4", "st", "Bil"}};
        b.arbetsdatum = "2024-01-03";
        b.prisfaktor = "140";
        b.inloggad_montor = "Olle";
        return b;
    }
};

TEST_F(OrderbildTest, WhatIsShownReadsBackWholeAndReplacesTheOrderBefore)
{
    const Orderbild b = exempel();
    f7().visa(b);
    EXPECT_EQ(f7().orderbild(), b);
    // The boxes and lists hold the value itself.
    EXPECT_EQ(f7().Text6->text(), "Örjan AB");
    EXPECT_TRUE(f7().Option2->isChecked());
    EXPECT_TRUE(f7().Option4->isChecked());
    EXPECT_EQ(f23().Text7->text(), "187,50");
    EXPECT_EQ(f1().antal_materialrader(), 2);
    EXPECT_EQ(f1().materialrad(0).fbeskr, "RÖRBÖJ");
    EXPECT_EQ(poster(f7().List3), QStringList{"Normaltid"});

    // A second order replaces every line and the state, not adds to them.
    Orderbild annan;
    annan.ordernummer = "121";
    annan.ej_klar = "";
    annan.prisjobb.val = PrisjobbPaSkarm::Val::Nej;
    annan.tidrader = {{"Övertid", "1", "600", "", "tim", "Kalle", "Övertid"}};
    f7().visa(annan);
    EXPECT_EQ(f7().orderbild(), annan);
    EXPECT_EQ(f1().antal_materialrader(), 0);
    EXPECT_FALSE(f7().Option1->isChecked() || f7().Option2->isChecked() || f7().Option3->isChecked());
}

TEST_F(OrderbildTest, ALoadedOrderIsTheValueOfItsStoredRows)
{
    lagg_in("FAKTURA",
            {{"ordernummer", "30"}, {"kundnummer", "9"}, {"arbetsadress", "Ågatan 2"}, {"ej_klar", "3"}});
    lagg_in("kund", {{"kundnummer", "9"}, {"debiteras", "Bo"}, {"mrabb", "5"}});
    lagg_in("fakt",
            {{"forder", "30"}, {"fartnr", "111"}, {"fbeskr", "Rör"}, {"fantal", "2"}, {"fpris", "12,5"}});
    f7().Text2->setText("30");
    f7().las_order();

    const Orderbild b = f7().orderbild();
    EXPECT_EQ(b.ordernummer, "30");
    EXPECT_EQ(b.kundnummer, "9");
    EXPECT_EQ(b.arbetsadress, "Ågatan 2");
    EXPECT_EQ(b.ej_klar, "3");
    EXPECT_EQ(b.debiteras, "Bo");
    EXPECT_EQ(b.mrabb, "5");
    ASSERT_EQ(b.materialrader.size(), 1);
    EXPECT_EQ(b.materialrader[0].fartnr, "111");
    EXPECT_EQ(b.materialrader[0].fpris, "12,5");
    EXPECT_TRUE(orders::ar_lagrad(b.materialrader[0].idx));
}

TEST_F(OrderbildTest, TheTotalsOfTheValueAreTheTotalsTheWindowsShow)
{
    Orderbild b = exempel();
    b.prisjobb.totplus = "0,00"; // computed from the lines, not the agreed price
    f7().visa(b);
    f7().uppdatera_summor();
    const orders::Summor s = orders::berakna_ordersummor(b);
    EXPECT_EQ(s.order.TID, f7().Label40->text());
    EXPECT_EQ(s.order.BIL, f7().Label41->text());
    EXPECT_EQ(s.order.TOTAL, f7().Label35->text());
    EXPECT_EQ(s.material.netto_utpris, f1().Label19->text());
    // 2,5 x 450 less 5 %; 250; material 3 x 25 and 40 x 140 % less 10 %, then less 10 % for the customer.
    EXPECT_EQ(s.order.TID, "1 068,75");
    EXPECT_EQ(s.order.BIL, "250,00");
    EXPECT_EQ(s.order.MATR, "112,86");
    EXPECT_EQ(s.order.MOMS, "357,90");
    EXPECT_EQ(s.order.TOTAL, "1 790,00");
    EXPECT_EQ(orders::berakna_ordersummor(orders::summaunderlag(b)).order, s.order);
}

} // namespace
