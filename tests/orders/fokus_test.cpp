// The keyboard comes back to the order window when a window opened from it closes, so that its menus and
// shortcuts work at once.

#include "orderfonster.h"
#include "support/vanta.h"

#include "orders/form12.h"
#include "orders/form16.h"

#include <QMenu>
#include <QWindow>

using namespace ordertest;

namespace
{

class Fokus : public OrderFonster
{
protected:
    Fokus() { skriv_fil(datafil("pris.cfg"), "140\r\n"); }
};

TEST_F(Fokus, TheOrderWindowHasTheKeyboardAgainWhenAWindowOpenedFromItCloses)
{
    lagg_in("montor", {{"montor", "Åsa"}});
    lagg_in("timmar", {{"timtyp", "Montage"}, {"typtb", "1"}});
    const struct {
        const char* namn;
        void (orders::Form7::*oppna)();
        QWidget* (*fonster)();
    } fall[] = {
        {"the time book", &orders::Form7::Tidbok_Click,
         [] { return static_cast<QWidget*>(&forms().form12()); }},
        {"Addera tid", &orders::Form7::List1_DblClick,
         [] { return static_cast<QWidget*>(&forms().form16()); }},
        {"the agreed price", &orders::Form7::pris_Click,
         [] { return static_cast<QWidget*>(&forms().form23()); }},
    };
    visa_aktivt();
    for (const auto& c : fall) {
        SCOPED_TRACE(c.namn);
        (f7().*c.oppna)();
        QWidget* barn = c.fonster();
        barn->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(barn));

        barn->close();
        EXPECT_EVENTUALLY_TRUE(f7().isActiveWindow());
    }
}

// After the time book closes, Alt+K opens the "&Konfigurera" menu; it types no "k" into a box.
TEST_F(Fokus, AltKOpensItsMenuAfterTheTimeBookCloses)
{
    visa_aktivt();
    f7().Combo2->setFocus();
    f7().Tidbok_Click();
    forms().form12().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forms().form12()));
    forms().form12().close();
    EXPECT_EVENTUALLY_TRUE(f7().isActiveWindow());

    QTest::keyClick(f7().windowHandle(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EVENTUALLY_TRUE(f7().mnuKonfigurera->isVisible());
    EXPECT_EQ(f7().Combo2->text(), "");
    f7().mnuKonfigurera->hide();
}

} // namespace
