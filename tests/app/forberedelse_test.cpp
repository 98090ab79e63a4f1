// The first start of this version on a filled order database without the work address's index: the window
// that shows the order register being prepared, with its progress, and the start that goes on afterwards.

#include "apptest.h"

#include "app/forberedelse.h"

#include "support/avbruten_korning.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace
{

class Forberedelsetest : public apptest::Starttest
{
protected:
    // What was seen of the window while the start ran.
    struct Sett {
        QStringList texter;
        QList<int> varden;
    };

    void SetUp() override
    {
        starta_installerad();
        forms().stang_alla();
    }

    QString faktura() const { return programfil("faktura.mdb"); }

    // A filled file of the version before: n orders without the index of their work addresses.
    void fyll_utan_index(int n)
    {
        std::vector<apptest::Rad> rader;
        for (int i = 1; i <= n; ++i)
            rader.push_back({{"ordernummer", QString::number(i)},
                             {"kundnummer", QString::number(i % 50 + 1)},
                             {"arbetsadress", QString("Storgatan %1").arg(i)}});
        apptest::lagg_till_rader(faktura(), "FAKTURA", rader);
        sqlite3* ra = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(faktura()).constData(), &ra), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(ra,
                               "DROP TRIGGER _vx_del_FAKTURA_arbetsadress_ny;"
                               "DROP TRIGGER _vx_del_FAKTURA_arbetsadress_andrad;"
                               "DROP TRIGGER _vx_del_FAKTURA_arbetsadress_bort;"
                               "DROP TABLE _vx_del_FAKTURA_arbetsadress;"
                               "DROP TABLE _vx_del_FAKTURA_arbetsadress_udda;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(ra);
        ASSERT_FALSE(har_index());
    }

    bool har_index() const
    {
        const auto db = datastore::Databas::oppna(faktura());
        return db && db->har_delindex("FAKTURA", "arbetsadress");
    }

    static app::Forberedelse* fonstret()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<app::Forberedelse*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

    // Starts the program and notes what the window showed whenever events ran.
    Sett starta_och_se()
    {
        Sett sett;
        QTimer titta;
        QObject::connect(&titta, &QTimer::timeout, [&] {
            if (const auto* f = fonstret()) {
                const QString text = f->Label1->text() + " | " + f->Label2->text();
                if (sett.texter.isEmpty() || sett.texter.back() != text)
                    sett.texter << text;
                sett.varden << f->ProgressBar1->value();
                // The login takes no input while the register is being prepared.
                EXPECT_FALSE(splash().Command1->isVisible());
            }
        });
        titta.start(0);
        starta();
        return sett;
    }
};

TEST_F(Forberedelsetest, ALargeFileWithoutTheIndexShowsThePreparationWithItsProgress)
{
    fyll_utan_index(30000);
    const Sett sett = starta_och_se();
    ASSERT_FALSE(sett.varden.isEmpty()) << "the window was never shown";
    EXPECT_TRUE(sett.texter.front().startsWith("Orderregistret förbereds för sökning på "
                                               "arbetsplatsadress.\nDet görs en gång, efter uppdateringen av "
                                               "programmet. | "))
        << sett.texter.front().toStdString();
    EXPECT_TRUE(sett.texter.back().endsWith("30\u00a0001 av 30\u00a0001 ordrar klara"))
        << sett.texter.back().toStdString();
    EXPECT_TRUE(std::is_sorted(sett.varden.begin(), sett.varden.end()));
    EXPECT_LT(sett.varden.front(), 50);
    EXPECT_GT(sett.varden.back(), 50);
    // Gone once the index is whole, and the start-up ended with the login ready.
    EXPECT_EQ(fonstret(), nullptr);
    EXPECT_TRUE(har_index());
    EXPECT_TRUE(splash().Command1->isVisible());
    EXPECT_EQ(f7().List26->count(), 300);
}

TEST_F(Forberedelsetest, ASmallFileGetsItsIndexWithoutAWindow)
{
    fyll_utan_index(500);
    EXPECT_TRUE(starta_och_se().varden.isEmpty());
    EXPECT_TRUE(har_index());
    EXPECT_TRUE(splash().Command1->isVisible());
}

TEST_F(Forberedelsetest, AStartKilledDuringThePreparationGoesOnWithItNextTime)
{
    fyll_utan_index(30000);
    // Qt's drawing threads of this process are not in the child made by fork(), and a drawing there would
    // wait for them for ever: the child, which is only there to be killed, draws nothing.
    struct RitarInte : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            return e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest ||
                   e->type() == QEvent::Expose;
        }
    };
    const auto start = [&] {
        RitarInte ritar_inte;
        qApp->installEventFilter(&ritar_inte);
        starta();
    };
    const auto visar_framsteg = [] {
        const auto* f = fonstret();
        return f && f->ProgressBar1->value() > 0;
    };
    const bool dodad = testsupport::avbryt_mitt_i(start, visar_framsteg);
    ASSERT_TRUE(dodad);
    EXPECT_FALSE(har_index());
    const Sett sett = starta_och_se();
    ASSERT_FALSE(sett.varden.isEmpty());
    EXPECT_GT(sett.varden.front(), 0) << "the preparation began anew";
    EXPECT_TRUE(har_index());
    EXPECT_TRUE(splash().Command1->isVisible());
}

} // namespace
