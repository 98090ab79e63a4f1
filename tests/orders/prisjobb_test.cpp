// The agreed-price window: its arithmetic between the parts, the VAT, the total and the amount to pay, the
// keys that drop the parts, "Återgå", and the ways the order window opens it and switches the choice.

#include "orderfonster.h"
#include "support/vanta.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

using namespace ordertest;
using orders::Prisdel;
using orders::Prisjobbsbelopp;

namespace
{

// ---- The arithmetic ------------------------------------------------------------------------------------

struct Delfall {
    const char* namn;
    Prisjobbsbelopp fore;
    Prisdel lamnad;
    Prisjobbsbelopp efter;
};

void PrintTo(const Delfall& f, std::ostream* os)
{
    *os << f.namn;
}

class FranDelarna : public ::testing::TestWithParam<Delfall>
{
};

TEST_P(FranDelarna, TotalVatAndAmountToPayFollowTheParts)
{
    const Delfall& f = GetParam();
    EXPECT_EQ(orders::berakna_fran_delarna(f.fore, f.lamnad), f.efter);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Prisjobb, FranDelarna,
    ::testing::Values(
        Delfall{"TheThreeParts", {"100,00", "20,00", "30", "0,00", "0,00", "0,00"}, Prisdel::Material,
                {"100,00", "20,00", "30,00", "37,50", "150,00", "187,50"}},
        Delfall{"GroupsAndDecimalComma", {"1 000", "234,5", "0,00", "x", "x", "x"}, Prisdel::Bil,
                {"1 000", "234,50", "0,00", "308,63", "1 234,50", "1 543,13"}},
        // The amount to pay comes from the total as shown (10,56), the VAT from the sum itself.
        Delfall{"AmountToPayFromTheRoundedTotal", {"10,555", "0,00", "0,00", "", "", ""}, Prisdel::Tid,
                {"10,56", "0,00", "0,00", "2,64", "10,56", "13,20"}},
        Delfall{"APartThatIsNoNumberCountsAsZeroAndKeepsItsText", {"abc", "50", "0,00", "", "", ""},
                Prisdel::Tid, {"abc", "50", "0,00", "12,50", "50,00", "62,50"}},
        Delfall{"AllPartsZeroKeepTheTotals", {"0,00", "0", "0,00", "25,00", "100,00", "125,00"},
                Prisdel::Bil, {"0,00", "0,00", "0,00", "25,00", "100,00", "125,00"}},
        Delfall{"ANegativeSumKeepsTheTotalsButTheBoxIsReformatted", {"-50", "0,00", "0,00", "1", "2", "3"},
                Prisdel::Tid, {"-50,00", "0,00", "0,00", "1", "2", "3"}}),
    [](const auto& info) { return std::string(info.param.namn); });
// clang-format on

struct Totalfall {
    const char* namn;
    Prisjobbsbelopp fore;
    Prisjobbsbelopp efter;
};

void PrintTo(const Totalfall& f, std::ostream* os)
{
    *os << f.namn;
}

class FranTotal : public ::testing::TestWithParam<Totalfall>
{
};

TEST_P(FranTotal, VatAndAmountToPayFollowTheTotal)
{
    const Totalfall& f = GetParam();
    EXPECT_EQ(orders::berakna_fran_total(f.fore), f.efter);
}

INSTANTIATE_TEST_SUITE_P(
    Prisjobb, FranTotal,
    ::testing::Values(Totalfall{"Total200",
                                {"0,00", "0,00", "0,00", "0,00", "200", "0,00"},
                                {"0,00", "0,00", "0,00", "50,00", "200,00", "250,00"}},
                      // A typed VAT is overwritten: leaving "Moms" computes as leaving "Total".
                      Totalfall{"TypedVatGoesBack",
                                {"0,00", "0,00", "0,00", "99", "100,00", "125,00"},
                                {"0,00", "0,00", "0,00", "25,00", "100,00", "125,00"}},
                      Totalfall{"TotalThatIsNoNumber",
                                {"1", "2", "3", "9", "x", "9"},
                                {"1", "2", "3", "0,00", "x", "0,00"}},
                      Totalfall{"NegativeTotal",
                                {"0,00", "0,00", "0,00", "", "-1 000", ""},
                                {"0,00", "0,00", "0,00", "-250,00", "-1 000,00", "-1 250,00"}}),
    [](const auto& info) { return std::string(info.param.namn); });

class FranAttBetala : public ::testing::TestWithParam<Totalfall>
{
};

TEST_P(FranAttBetala, TotalAndVatAreTakenBackOutOfTheAmountToPay)
{
    const Totalfall& f = GetParam();
    EXPECT_EQ(orders::berakna_fran_att_betala(f.fore), f.efter);
}

INSTANTIATE_TEST_SUITE_P(
    Prisjobb, FranAttBetala,
    ::testing::Values(Totalfall{"Pay125",
                                {"0,00", "0,00", "0,00", "", "", "125"},
                                {"0,00", "0,00", "0,00", "25,00", "100,00", "125,00"}},
                      // The parts are not touched here.
                      Totalfall{"PartsStay",
                                {"10,00", "20,00", "30,00", "", "", "1 000"},
                                {"10,00", "20,00", "30,00", "200,00", "800,00", "1 000,00"}},
                      // 100 x 0,01 / 125 is 0,008 and 25 x 0,01 / 125 is 0,002, each rounded once.
                      Totalfall{"OneOre",
                                {"0,00", "0,00", "0,00", "", "", "0,01"},
                                {"0,00", "0,00", "0,00", "0,00", "0,01", "0,01"}},
                      Totalfall{"Credit",
                                {"0,00", "0,00", "0,00", "", "", "-125"},
                                {"0,00", "0,00", "0,00", "-25,00", "-100,00", "-125,00"}},
                      Totalfall{"NoNumber",
                                {"0,00", "0,00", "0,00", "7", "7", "abc"},
                                {"0,00", "0,00", "0,00", "0,00", "0,00", "abc"}}),
    [](const auto& info) { return std::string(info.param.namn); });

// ---- The window ----------------------------------------------------------------------------------------

class Prisjobbfonster : public OrderFonster
{
protected:
    QStringList belopp()
    {
        const Prisjobbsbelopp b = f23().belopp();
        return {b.tid, b.bil, b.matr, b.moms, b.total, b.totplus};
    }

    void aktivera(QWidget& fonster)
    {
        fonster.show();
        fonster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fonster));
    }
};

TEST_F(Prisjobbfonster, TheLoadFillsTheEmptyBoxes)
{
    EXPECT_EQ(f23().Text1->text(), "Pris enligt överenskommelse");
    EXPECT_EQ(belopp(), QStringList(6, "0,00"));
    EXPECT_EQ(f23().Command1->text(), "Återgå");
    EXPECT_TRUE(f23().windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(f23().windowFlags() & Qt::WindowCloseButtonHint);
}

// Leaving a box with Tab runs its handler: the parts give the total, and typing in "Att Betala" drops
// them again before the amount to pay is taken apart.
TEST_F(Prisjobbfonster, TabbingThroughTheBoxesComputesAsTheUserTypes)
{
    aktivera(f23());
    auto tab = [this] { QTest::keyClick(f23().windowHandle(), Qt::Key_Tab); };
    const std::pair<platform::Textruta*, const char*> delar[] = {
        {f23().Text2, "100"}, {f23().Text3, "20"}, {f23().Text4, "30"}};
    for (const auto& [ruta, text] : delar) {
        ruta->setFocus();
        ruta->selectAll();
        skriv(ruta, text);
        tab();
    }
    EXPECT_EVENTUALLY_EQ(belopp(), (QStringList{"100,00", "20,00", "30,00", "37,50", "150,00", "187,50"}));

    f23().Text7->setFocus();
    f23().Text7->selectAll();
    skriv(f23().Text7, "125");
    EXPECT_EQ(f23().Text2->text(), "0,00");
    EXPECT_EQ(f23().Text7->text(), "125"); // the key is typed as usual
    tab();
    EXPECT_EVENTUALLY_EQ(belopp(), (QStringList{"0,00", "0,00", "0,00", "25,00", "100,00", "125,00"}));
}

TEST_F(Prisjobbfonster, TypingInTheTotalDropsThePartsAndLeavingItComputesTheRest)
{
    f23().satt_belopp({"100,00", "20,00", "30,00", "37,50", "150,00", "187,50"});
    f23().Text6->selectAll();
    skriv(f23().Text6, "200");
    EXPECT_EQ(belopp(), (QStringList{"0,00", "0,00", "0,00", "37,50", "200", "187,50"}));
    f23().Text6_LostFocus();
    EXPECT_EQ(belopp(), (QStringList{"0,00", "0,00", "0,00", "50,00", "200,00", "250,00"}));

    // Typing in "Moms" drops nothing, and leaving it puts the VAT back at 25 % of the total.
    f23().satt_belopp({"80,00", "0,00", "20,00", "25,00", "100,00", "125,00"});
    f23().Text5->selectAll();
    skriv(f23().Text5, "99");
    EXPECT_EQ(f23().Text2->text(), "80,00");
    f23().Text5_LostFocus();
    EXPECT_EQ(belopp(), (QStringList{"80,00", "0,00", "20,00", "25,00", "100,00", "125,00"}));
}

struct Ateragafall {
    const char* namn;
    const char* att_betala;
    bool blir_nej;
};

void PrintTo(const Ateragafall& f, std::ostream* os)
{
    *os << f.namn;
}

class Aterga : public Prisjobbfonster, public ::testing::WithParamInterface<Ateragafall>
{
};

// Without an amount to pay the job becomes "Nej"; with one it becomes "Ja", also when the window was opened
// with "Nej" selected, so the save stores "y" and the next load keeps the price.
TEST_P(Aterga, TheAmountToPayDecidesTheChoice)
{
    const Ateragafall& f = GetParam();
    f7().Option5->setChecked(true);
    f7().Picture8->click();
    ASSERT_TRUE(f23().isVisible());
    ASSERT_TRUE(f7().Option5->isChecked());
    f23().Text1->setText("Byte av panna");
    f23().satt_belopp({"100,00", "20,00", "30,00", "37,50", "150,00", f.att_betala});

    f23().Command1->click();

    EXPECT_FALSE(f23().isVisible());
    EXPECT_TRUE(f7().isVisible());
    EXPECT_EQ(f7().Option5->isChecked(), f.blir_nej);
    EXPECT_EQ(f7().Option4->isChecked(), !f.blir_nej);
    if (f.blir_nej)
        EXPECT_EQ(belopp(), QStringList(6, "0,00"));
    else
        EXPECT_EQ(belopp(), (QStringList{"100,00", "20,00", "30,00", "37,50", "150,00", f.att_betala}));
    EXPECT_EQ(f23().Text1->text(), "Byte av panna");
}

INSTANTIATE_TEST_SUITE_P(Prisjobb, Aterga,
                         ::testing::Values(Ateragafall{"Zero", "0,00", true}, Ateragafall{"Empty", "", true},
                                           Ateragafall{"NoNumber", "abc", true},
                                           Ateragafall{"Amount", "187,50", false},
                                           Ateragafall{"Credit", "-187,50", false}),
                         [](const auto& info) { return std::string(info.param.namn); });

// An agreed price past the largest amount to pay is refused where it is typed: the box left reads 0,00
// again with the reason told, and the other amounts follow from that.
TEST_F(Prisjobbfonster, AnAmountPastTheLargestAmountToPayIsRefusedWhereTyped)
{
    const QString for_stort = "Beloppet är för stort! En order kan ge högst 99 999 999,00 kr att betala.";
    using orders::Form23;
    struct Fall {
        const char* namn;
        platform::Textruta* Form23::*ruta;
        void (Form23::*lamna)();
        const char* text;
        QStringList efter;
        bool vagras;
    };
    const Fall fall[] = {
        {"the amount to pay",
         &Form23::Text7,
         &Form23::Text7_LostFocus,
         "150000000",
         {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
         true},
        {"the largest amount to pay",
         &Form23::Text7,
         &Form23::Text7_LostFocus,
         "99999999",
         {"0,00", "0,00", "0,00", "19 999 999,80", "79 999 999,20", "99 999 999,00"},
         false},
        {"the total",
         &Form23::Text6,
         &Form23::Text6_LostFocus,
         "80000000",
         {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
         true},
        {"a part",
         &Form23::Text2,
         &Form23::Text2_LostFocus,
         "90000000",
         {"0,00", "20,00", "30,00", "12,50", "50,00", "62,50"},
         true},
        {"a part too large to be an amount",
         &Form23::Text3,
         &Form23::Text3_LostFocus,
         "1e30",
         {"100,00", "0,00", "30,00", "32,50", "130,00", "162,50"},
         true},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        f23().satt_belopp({"100,00", "20,00", "30,00", "37,50", "150,00", "187,50"});
        dialoger().rensa();
        platform::Textruta* ruta = f23().*f.ruta;
        ruta->selectAll();
        skriv(ruta, f.text);
        (f23().*f.lamna)();
        EXPECT_EQ(belopp(), f.efter);
        EXPECT_EQ(dialoger().texter(), f.vagras ? QStringList{for_stort} : QStringList{});
    }
}

TEST_F(Prisjobbfonster, NejClickedZeroesTheAmountsAndKeepsTheDescription)
{
    f7().Option4->setChecked(true);
    f23().Text1->setText("Byte av panna");
    f23().satt_belopp({"1", "2", "3", "4", "5", "6"});
    f7().Option5->click();
    EXPECT_EQ(belopp(), QStringList(6, "0,00"));
    EXPECT_EQ(f23().Text1->text(), "Byte av panna");

    // Code that selects "Nej" (a load) leaves the amounts it set.
    f7().Option4->setChecked(true);
    f23().satt_belopp({"1", "2", "3", "4", "5", "6"});
    f7().Option5->setChecked(true);
    EXPECT_EQ(f23().Text7->text(), "6");
}

TEST_F(Prisjobbfonster, TheMenuSelectsJaAndThePictureOnlyShows)
{
    f7().Option5->setChecked(true);
    f7().Picture8->click();
    EXPECT_TRUE(f23().isVisible());
    EXPECT_TRUE(f7().Option5->isChecked());

    // Already open: the menu still selects "Ja".
    f7().pris->trigger();
    EXPECT_TRUE(f23().isVisible());
    EXPECT_TRUE(f7().Option4->isChecked());
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Prisjobbfonster, JaLosingTheFocusShowsTheWindowWhateverIsSelected)
{
    visa_aktivt();
    f7().Option5->setChecked(true);
    f7().Option4->setFocus();
    ASSERT_TRUE(f7().Option4->hasFocus());
    QTest::keyClick(f7().windowHandle(), Qt::Key_Tab);
    EXPECT_EVENTUALLY_TRUE(f23().isVisible());
    EXPECT_TRUE(f7().Option5->isChecked());

    // The focus leaving for another window is no leaving of the option.
    f23().hide();
    aktivera(f7());
    f7().Option4->setFocus();
    aktivera(f1());
    QTest::qWait(20);
    EXPECT_FALSE(f23().isVisible());
}

// After the window hands back to the order window, the timer shows the agreed-price amounts as the order's
// totals while the amount to pay is not zero.
TEST_F(Prisjobbfonster, TheAmountToPayReplacesTheTotalsAtTheNextTick)
{
    f7().lagg_till_tidrad({"Montage ", "2", "400", "", "tim", "Åsa", "Montage"});
    f23().satt_belopp({"0,00", "0,00", "0,00", "", "", "5 000"});
    f23().Text7_LostFocus();
    f7().uppdatera_summor();
    EXPECT_EQ(f7().Label40->text(), "800,00");
    EXPECT_EQ(f7().Label34->text(), "4 000,00");
    EXPECT_EQ(f7().Label33->text(), "1 000,00");
    EXPECT_EQ(f7().Label35->text(), "5 000,00");
}

} // namespace
