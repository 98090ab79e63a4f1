#include "platform/smafonster.h"

#include "support/vanta.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace
{

class Smafonster : public ::testing::Test
{
protected:
    Smafonster()
    {
        platform::hall_smafonster_ovanfor();
        for (QMainWindow* w : {&order, &material}) {
            w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            w->resize(800, 600);
        }
        platform::gor_till_smafonster(import);
        import.resize(300, 200);
    }

    static void aktivera(QWidget& w)
    {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    static QWindow* agare(const QWidget& w) { return w.windowHandle()->transientParent(); }

    QMainWindow order, material;
    QWidget import;
};

// A small window lies above the window it is opened from, whichever of the two big windows that is, and
// follows the window it is opened from again when it is shown again.
TEST_F(Smafonster, ASmallWindowBelongsToTheWindowItIsOpenedFrom)
{
    EXPECT_EQ(import.windowType(), Qt::Tool);
    aktivera(order);
    aktivera(material);
    import.show();
    ASSERT_TRUE(import.windowHandle());
    EXPECT_EQ(agare(import), material.windowHandle());

    import.hide();
    aktivera(order);
    import.show();
    EXPECT_EQ(agare(import), order.windowHandle());
}

// The two big windows cover each other whole: a small window on screen goes with the user from one to the
// other, so that a click on either leaves it above.
TEST_F(Smafonster, ASmallWindowGoesWithTheUserToTheOtherBigWindow)
{
    aktivera(order);
    import.show();
    ASSERT_TRUE(import.windowHandle());
    aktivera(material);
    EXPECT_EQ(agare(import), material.windowHandle());
    aktivera(order);
    EXPECT_EQ(agare(import), order.windowHandle());

    // A small window on another small one stays with that one.
    QWidget namn;
    platform::gor_till_smafonster(namn);
    namn.show();
    namn.windowHandle()->setTransientParent(import.windowHandle());
    aktivera(material);
    EXPECT_EQ(agare(namn), import.windowHandle());
    EXPECT_EQ(agare(import), material.windowHandle());
}

// Right after a message box no window is active: the window active before the box is the owner.
TEST_F(Smafonster, AfterAMessageBoxTheWindowBeforeItIsTheOwner)
{
    aktivera(material);
    {
        QMessageBox box(QMessageBox::Information, "Vexmora", "Importerat", QMessageBox::Ok, &material);
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    }
    import.show();
    ASSERT_TRUE(import.windowHandle());
    EXPECT_EQ(agare(import), material.windowHandle());
}

// A small window whose owner goes away (the first start's hour types window, shown over the login window,
// which closes at the login) comes to lie above the window that is there then.
TEST_F(Smafonster, ASmallWindowWhoseOwnerGoesBelongsToTheWindowThereThen)
{
    QWidget inloggning;
    platform::gor_till_smafonster(inloggning);
    aktivera(inloggning);
    import.show();
    ASSERT_TRUE(import.windowHandle());
    EXPECT_EQ(agare(import), inloggning.windowHandle());

    aktivera(order);
    inloggning.hide();
    EXPECT_EVENTUALLY_TRUE(import.isVisible() && agare(import) == order.windowHandle());
}

} // namespace
