#include "apptest.h"

#include "app/avslut.h"
#include "app/form4.h"
#include "app/hjalp.h"
#include "app/hjalpvisare.h"
#include "common/datum.h"
#include "common/klocka.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "orders/form8.h"
#include "platform/kodning.h"

#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

using apptest::kolumn;
using apptest::poster;

namespace
{

class Start : public apptest::Starttest
{
};

TEST_F(Start, FirstStartInAFreshInstallation)
{
    starta();

    // The notice names the file where it lies on this machine.
    const QString cfg = programmapp() + QStringLiteral("/faktura.cfg");
    EXPECT_TRUE(QFileInfo(cfg).isFile());
    EXPECT_EQ(dialoger().texter(),
              QStringList({QStringLiteral("Programmet känner av att dina databaser saknas Dom kommer att "
                                          "installeras nu. "),
                           QStringLiteral("Din Databas, ") + cfg + QStringLiteral(", är nu färdig.")}));
    EXPECT_EQ(dialoger().meddelanden().front().titel, QString());

    // faktura.ini names the program folder, which became the data folder.
    EXPECT_EQ(platform::las_textfil(windowsmapp() + QStringLiteral("/faktura.ini")),
              QStringList({QStringLiteral("Path=") + programmapp()}));
    EXPECT_EQ(datastore::datamapp(), programmapp());
    EXPECT_EQ(f7().pah, programmapp());

    // The markers: newborn.zzz ends with the start, newborn.zz1 waits for the types window to close.
    EXPECT_FALSE(QFile::exists(programfil("newborn.zzz")));
    EXPECT_EQ(platform::las_textfil(programfil("newborn.zz1")), QStringList({QStringLiteral("x")}));

    EXPECT_EQ(platform::las_textfil(programfil("pris.cfg")), QStringList({QStringLiteral("140")}));
    EXPECT_EQ(f7().Label39->text(), QStringLiteral("140"));

    // The seed rows, the placeholder rows of step 18 among them.
    const QString mdb = programfil("faktura.mdb");
    EXPECT_EQ(kolumn(mdb, "montor", "montor"), QStringList({QStringLiteral("Ditt Namn")}));
    EXPECT_EQ(kolumn(mdb, "TIDOBIL", "idx"), QStringList({QStringLiteral("0")}));
    EXPECT_EQ(kolumn(mdb, "FAKTURA", "ordernummer"), QStringList({QStringLiteral("0")}));
    EXPECT_EQ(kolumn(mdb, "kund", "kundnummer"), QStringList({QStringLiteral("0")}));
    EXPECT_EQ(kolumn(programfil("faktura.cfg"), "firma", "fnamn"),
              QStringList({QStringLiteral("Ditt Företagsnamn")}));
    EXPECT_TRUE(QFile::exists(programfil("VEXMOR.HLP")));

    // The order window stays hidden behind the login window, which is ready for the Windows user.
    EXPECT_FALSE(f7().isVisible());
    EXPECT_TRUE(splash().isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{splash().Combo1, splash().Text1, splash().Label1,
                                                      splash().Command1, splash().Command2})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(splash().Combo1->text(), QStringLiteral("testaren"));
    EXPECT_EQ(poster(*splash().Combo1), QStringList({QStringLiteral("Ditt Namn")}));
    EXPECT_EQ(poster(*f7().Combo4), QStringList({QStringLiteral("Ditt Namn")}));

    // The types window comes up for the new installation.
    ASSERT_TRUE(forms().form8_finns());
    EXPECT_TRUE(forms().form8().isVisible());

    const QString idag = common::datum_text(common::idag());
    EXPECT_EQ(poster(*f7().List18), QStringList({QStringLiteral("23:59:59") + idag}));
    EXPECT_EQ(f7().Text1->text(), idag);
    EXPECT_EQ(f7().Text10->text(), idag);
    EXPECT_TRUE(f7().Timer1->isActive());
    EXPECT_EQ(f7().Timer1->interval(), 900);
    EXPECT_EQ(f7().windowTitle(), QStringLiteral("Order Underlag ßeta 1.0.0ß"));
    EXPECT_FALSE(f7().Label30->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(app::hjalpfonster(), &f7());
}

TEST_F(Start, SecondStartInstallsNothingAndOpensNoTypesWindow)
{
    starta();
    forms().stang_alla();
    dialoger().rensa();
    // The user's own markup factor stays.
    ASSERT_TRUE(platform::skriv_textfil(programfil("pris.cfg"), {QStringLiteral("125")}));

    starta();

    EXPECT_TRUE(dialoger().texter().isEmpty()) << dialoger().texter().join(" | ").toStdString();
    EXPECT_FALSE(forms().form8_finns());
    EXPECT_EQ(f7().Label39->text(), QStringLiteral("125"));
    EXPECT_EQ(kolumn(programfil("faktura.mdb"), "FAKTURA", "ordernummer"),
              QStringList({QStringLiteral("0")}));
    EXPECT_TRUE(QFile::exists(programfil("newborn.zz1")));
}

TEST_F(Start, AFirstStartBrokenOffBeforeItsEndIsFinishedNextTime)
{
    // What a first start leaves when it stops before its last step.
    datastore::satt_datamapp(programmapp());
    datastore::skapa_installningsdatabas(programmapp());
    datastore::skapa_orderdatabas(programmapp() + QStringLiteral("\\faktura.mdb"));
    ASSERT_TRUE(platform::skriv_textfil(programfil("newborn.zzz"), {QStringLiteral("x")}));
    dialoger().rensa();

    starta();

    EXPECT_TRUE(dialoger().texter().isEmpty()) << dialoger().texter().join(" | ").toStdString();
    EXPECT_TRUE(forms().form8_finns());
    EXPECT_FALSE(QFile::exists(programfil("newborn.zzz")));
    EXPECT_EQ(kolumn(programfil("faktura.mdb"), "kund", "kundnummer"), QStringList({QStringLiteral("0")}));
}

// An import killed while it unpacked left its folder in the data folder, or in its folder temp: it
// holds the lock file that no process holds any more and what was unpacked.
TEST_F(Start, UnpackFoldersOfAKilledImportAreRemoved)
{
    const QStringList kvar = {programfil(".uppackning-a1b2c3"), programfil("temp/.uppackning-d4e5f6")};
    for (const QString& mapp : kvar) {
        skriv_fil(mapp + "/.upptagen", {});
        skriv_fil(mapp + "/Ror01.dat", "halv");
    }
    skriv_fil(programfil("temp/annat.txt"), "kvar");

    starta();

    for (const QString& mapp : kvar)
        EXPECT_FALSE(QFile::exists(mapp)) << mapp.toStdString();
    EXPECT_TRUE(QFile::exists(programfil("temp/annat.txt")));
}

// --- The walk of FAKTURA: reminders from the newest 301 orders, recent addresses from the newest 300 ---

class Ordrar : public apptest::Starttest
{
protected:
    void SetUp() override
    {
        starta_installerad();
        forms().stang_alla();
        common::stall_klocka(QDateTime(QDate(2024, 5, 14), QTime(8, 0)));
    }

    // n orders, oldest first; `rad(i)` gives the fields of order i (1 = oldest).
    void skriv_ordrar(int n, const std::function<apptest::Rad(int)>& rad)
    {
        std::vector<apptest::Rad> rader;
        for (int i = 1; i <= n; ++i)
            rader.push_back(rad(i));
        apptest::lagg_till_rader(programfil("faktura.mdb"), "FAKTURA", rader);
    }

    static apptest::Rad order(int i, const QString& kund, const QString& adress, const QString& dag = {})
    {
        apptest::Rad r{{"ordernummer", QString::number(i)}, {"kundnummer", kund}, {"arbetsadress", adress}};
        if (!dag.isEmpty()) {
            r.push_back({"sk_göras_dat", dag});
            r.push_back({"sk_göras_diff", QStringLiteral("10:30:00")});
            r.push_back({"sk_göras", QStringLiteral("11:00:00")});
        }
        return r;
    }
};

TEST_F(Ordrar, RemindersComeFromTheNewest301RowsAndAddressesFromTheNewest300)
{
    // 400 orders after the placeholder; a reminder today in the 301st and in the 302nd newest row.
    skriv_ordrar(400, [](int i) {
        const int nyast = 401 - i; // 1 = the newest
        const QString dag = (nyast == 301 || nyast == 302) ? QStringLiteral("2024-05-14") : QString();
        return order(i, QString::number(i), QStringLiteral("Gatan ") + QString::number(i), dag);
    });

    starta();

    EXPECT_EQ(poster(*f7().List18),
              QStringList({QStringLiteral("23:59:592024-05-14"),
                           QStringLiteral("10:30:00  100 med arbetsplatsadress Gatan 100 Skall göras idag kl "
                                          "11:00:00. Vill du ta bort påminnelsen ?")}));
    ASSERT_EQ(f7().List26->antal(), 300);
    EXPECT_EQ(f7().List26->text(0), QStringLiteral("400   Gatan 400"));
    EXPECT_EQ(f7().List26->text(299), QStringLiteral("101   Gatan 101"));
    EXPECT_EQ(f7().List20->antal(), 300);
}

TEST_F(Ordrar, AWalkThatReachesTheFirstRowStopsThere)
{
    skriv_ordrar(2, [](int i) { return order(i, "5", "Väg " + QString::number(i), "2024-05-14"); });

    starta();

    // Both new orders and the placeholder order "0" (dated 1998) are walked.
    EXPECT_EQ(f7().List18->antal(), 3);
    EXPECT_EQ(poster(*f7().List26), QStringList({QStringLiteral("5     Väg 2"), QStringLiteral("0     0")}));
}

TEST_F(Ordrar, RecentAddressesSkipTheSameCustomerInARowAndCutNumbersToSix)
{
    // Newest first: 9, 7, 7, an unreadable number, 12345678.
    skriv_ordrar(5, [](int i) {
        switch (i) {
        case 1:
            return order(i, "12345678", "Långa vägen");
        case 2:
            return apptest::Rad{{"ordernummer", QStringLiteral("2")},
                                {"arbetsadress", QStringLiteral("Okänd")}};
        case 3:
            return order(i, "7", "Sjöv 1");
        case 4:
            return order(i, "7", "Sjöv 2");
        default:
            return order(i, "9", "Torget");
        }
    });

    starta();

    EXPECT_EQ(poster(*f7().List26),
              QStringList({QStringLiteral("9     Torget"), QStringLiteral("7     Sjöv 2"),
                           QStringLiteral("123456Långa vägen"), QStringLiteral("0     0")}));
}

TEST_F(Ordrar, AddressSuggestionsDropAnEntryEqualToTheOneBefore)
{
    // Newest first: "A1" and "a1" are two customers, but their entries read the same once upper-cased.
    skriv_ordrar(3, [](int i) {
        if (i == 1)
            return order(i, "8", "Torget");
        if (i == 2)
            return order(i, "a1", "sjövägen");
        return order(i, "A1", "SJÖVÄGEN");
    });

    starta();

    EXPECT_EQ(poster(*f7().List26),
              QStringList({QStringLiteral("A1    SJÖVÄGEN"), QStringLiteral("a1    sjövägen"),
                           QStringLiteral("8     Torget"), QStringLiteral("0     0")}));
    EXPECT_EQ(poster(*f7().List20), QStringList({QStringLiteral("0     0"), QStringLiteral("8     Torget"),
                                                 QStringLiteral("A1    SJÖVÄGEN")}));
}

TEST_F(Ordrar, CustomersTypesAndFittersFillTheirLists)
{
    const QString mdb = programfil("faktura.mdb");
    apptest::lagg_till_rader(mdb, "kund",
                             {{{"kundnummer", "12"}, {"debiteras", "Åsa Öberg"}},
                              {{"kundnummer", "123456"}, {"debiteras", "Bo AB"}}});
    apptest::lagg_till_rader(
        mdb, "timmar",
        {{{"timtyp", "Service"}, {"timpris", "450,00"}, {"typtb", "1"}, {"enhet", "tim"}},
         {{"timtyp", "Milersättning"}, {"timpris", "18,50"}, {"typtb", "2"}, {"enhet", "mil"}},
         {{"timtyp", "Övrigt"}, {"timpris", "1,00"}, {"typtb", "3"}, {"enhet", "st"}}});
    apptest::lagg_till_rader(mdb, "montor", {{{"montor", "Östen"}}, {{"montor", "anna"}}});

    starta();

    EXPECT_EQ(poster(*f7().List21), QStringList({QStringLiteral("0     0"), QStringLiteral("12    Åsa Öberg"),
                                                 QStringLiteral("123456Bo AB")}));
    EXPECT_EQ(poster(*f7().List1), QStringList({QStringLiteral("Service")}));
    EXPECT_EQ(poster(*f7().List7), QStringList({QStringLiteral("450,00")}));
    EXPECT_EQ(poster(*f7().List14), QStringList({QStringLiteral("tim")}));
    EXPECT_EQ(poster(*f7().List2), QStringList({QStringLiteral("Milersättning")}));
    EXPECT_EQ(poster(*f7().List8), QStringList({QStringLiteral("18,50")}));
    EXPECT_EQ(poster(*f7().List15), QStringList({QStringLiteral("mil")}));
    const QStringList montorer{QStringLiteral("anna"), QStringLiteral("Ditt Namn"), QStringLiteral("Östen")};
    EXPECT_EQ(poster(*f7().Combo4), montorer);
    EXPECT_EQ(poster(*splash().Combo1), montorer);
}

// The customers are read after the login takes input, a piece at a time while window events run. A handler
// that runs between two pieces finds the whole list, and the list is the one a read of every row in one
// step gives: the placeholder, then each customer in the order added, its number filled to 6.
TEST_F(Ordrar, TheCustomerListReadAfterTheLoginIsWholeForWhoeverReadsIt)
{
    QStringList vantat{QStringLiteral("0     0")};
    std::vector<apptest::Rad> kunder;
    for (int i = 1; i <= 5000; ++i) {
        const QString nummer = i % 997 == 0 ? QString::number(900000 + i) : QString::number(i);
        const QString namn =
            i % 500 == 0 ? QStringLiteral("Åsa Öberg %1").arg(i) : QStringLiteral("Kund %1").arg(i);
        if (i % 1001 == 0) {
            kunder.push_back({{"kundnummer", nummer}}); // no name
            vantat << nummer.leftJustified(6);
        } else {
            kunder.push_back({{"kundnummer", nummer}, {"debiteras", namn}});
            vantat << nummer.leftJustified(6) + namn;
        }
    }
    apptest::lagg_till_rader(programfil("faktura.mdb"), "kund", kunder);

    // The moment the login's password box shows, a handler waits for the first events to run.
    struct Lasare : QObject {
        QObject* ruta = nullptr;
        int lasta = -1;  // the list's items when the handler ran
        QStringList sag; // what it read
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == ruta && e->type() == QEvent::Show)
                QTimer::singleShot(0, this, [this] {
                    auto& lista = *forms().form7().List21;
                    lasta = lista.QListWidget::count();
                    sag = lista.alla_texter();
                });
            return false;
        }
    } lasare;
    lasare.ruta = splash().Text1;
    qApp->installEventFilter(&lasare);
    starta();
    qApp->removeEventFilter(&lasare);

    ASSERT_GE(lasare.lasta, 0) << "no events ran while the customers were read";
    EXPECT_LT(lasare.lasta, vantat.size()) << "the handler ran after the read";
    EXPECT_EQ(lasare.sag, vantat);
    EXPECT_EQ(poster(*f7().List21), vantat);
}

// "Avsluta" in the login while the customers are still read ends the program there: the read stops, no
// question comes any more (Qt would answer it for the user), nothing more is written, and the rest of a
// first start waits for the next start, as after one broken off.
TEST_F(Ordrar, AvslutaWhileTheCustomersAreReadEndsTheProgramThere)
{
    const QString mdb = programfil("faktura.mdb");
    std::vector<apptest::Rad> kunder;
    for (int i = 1; i <= 20000; ++i)
        kunder.push_back(
            {{"kundnummer", QString::number(i)}, {"debiteras", QStringLiteral("Kund %1").arg(i)}});
    apptest::lagg_till_rader(mdb, "kund", kunder);
    skriv_ordrar(1, [](int i) { return order(i, "7", "Gatan 7", "2024-05-14"); });
    common::stall_klocka(QDateTime(QDate(2024, 5, 14), QTime(11, 0)));
    ASSERT_TRUE(platform::skriv_textfil(programfil("newborn.zzz"), {QStringLiteral("x")}));
    const QStringList kundrader = kolumn(mdb, "kund", "kundnummer");
    const QStringList orderdagar = kolumn(mdb, "FAKTURA", "sk_göras_dat");
    ASSERT_TRUE(orderdagar.contains("2024-05-14"));
    dialoger().rensa();

    // The moment the password box shows, a tick finds the reminder due and the user chooses "Avsluta".
    struct Avslutare : QObject {
        QObject* ruta = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == ruta && e->type() == QEvent::Show)
                QTimer::singleShot(0, this, [] {
                    forms().form7().Timer1_Timer();
                    forms().frmsplash().Command2->click();
                });
            return false;
        }
    } avslutare;
    avslutare.ruta = splash().Text1;
    qApp->installEventFilter(&avslutare);
    app::starta_i_loopen([this] { starta(); });
    const int slut = QApplication::exec();
    qApp->removeEventFilter(&avslutare);
    QCoreApplication::processEvents(); // whatever the end left in the event queue

    EXPECT_EQ(slut, 0);
    EXPECT_LT(f7().List21->QListWidget::count(), kundrader.size()) << "the read went on after Avsluta";
    EXPECT_TRUE(dialoger().texter().isEmpty()) << dialoger().texter().join(" | ").toStdString();
    EXPECT_EQ(kolumn(mdb, "FAKTURA", "sk_göras_dat"), orderdagar);
    EXPECT_EQ(kolumn(mdb, "kund", "kundnummer"), kundrader);
    EXPECT_TRUE(QFile::exists(programfil("newborn.zzz")));
    EXPECT_FALSE(forms().form8_finns());
}

// As the start-up found them: a customer saved after the start is not in the list, neither when the save
// comes once the list is whole nor when it comes while the list is still being read; its name is then not
// taken for an existing customer's.
TEST_F(Ordrar, ACustomerSavedAfterTheStartIsNotInTheCustomerList)
{
    apptest::lagg_till_rader(programfil("faktura.mdb"), "kund",
                             {{{"kundnummer", "12"}, {"debiteras", "Tolv AB"}}});
    const auto spara_kund = [this](const QString& order, const QString& nummer, const QString& namn) {
        f7().Text2->setText(order);
        f7().Text3->setText(nummer);
        f7().Text6->setText(namn);
        dialoger().svara(platform::Svar::Ja);
        f7().Spara_Click();
    };
    struct Sparare : QObject {
        QObject* ruta = nullptr;
        std::function<void()> spara;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == ruta && e->type() == QEvent::Show)
                QTimer::singleShot(0, this, [this] { spara(); });
            return false;
        }
    } sparare;
    sparare.ruta = splash().Text1;
    sparare.spara = [&] { spara_kund("501", "901", "Ny under läsningen AB"); };
    qApp->installEventFilter(&sparare);
    starta();
    qApp->removeEventFilter(&sparare);
    spara_kund("502", "902", "Ny efter starten AB");

    const QStringList kundnummer = apptest::kolumn(programfil("faktura.mdb"), "kund", "kundnummer");
    EXPECT_TRUE(kundnummer.contains("901") && kundnummer.contains("902"))
        << kundnummer.join(',').toStdString();
    EXPECT_EQ(poster(*f7().List21),
              QStringList({QStringLiteral("0     0"), QStringLiteral("12    Tolv AB")}));

    dialoger().rensa();
    f7().rensa_falt_och_listor();
    f7().Text6->setText(QStringLiteral("Ny efter starten AB"));
    f7().Text6_LostFocus();
    EXPECT_TRUE(dialoger().texter().isEmpty()) << dialoger().texter().join('|').toStdString();
    f7().Text6->setText(QStringLiteral("tolv ab"));
    f7().Text6_LostFocus();
    EXPECT_EQ(dialoger().texter(), QStringList{QStringLiteral("Kund finns redan i databas")});
    EXPECT_EQ(f7().Text3->text(), QStringLiteral("12"));
}

// --- Bad files: the start goes on ---

TEST_F(Start, AnEmptyPrisCfgLeavesTheMarkupFactorEmpty)
{
    starta_installerad();
    forms().stang_alla();
    ASSERT_TRUE(platform::skriv_textfil(programfil("pris.cfg"), {}));

    starta();

    EXPECT_EQ(f7().Label39->text(), QString());
    EXPECT_TRUE(splash().Command1->isVisible());
}

TEST_F(Start, AMissingOrderDatabaseLeavesTheListsEmpty)
{
    starta_installerad();
    forms().stang_alla();
    ASSERT_TRUE(QFile::remove(programfil("faktura.mdb")));

    starta();

    EXPECT_TRUE(dialoger().texter().isEmpty());
    EXPECT_EQ(f7().List18->antal(), 1);
    EXPECT_EQ(f7().List21->antal(), 0);
    EXPECT_EQ(f7().Combo4->antal(), 0);
    EXPECT_EQ(splash().Combo1->text(), QStringLiteral("testaren"));
    EXPECT_TRUE(splash().Command1->isVisible());
    EXPECT_FALSE(QFile::exists(programfil("faktura.mdb")));
}

TEST_F(Start, AnOrderDatabaseThatIsNoDatabaseIsLeftAlone)
{
    starta_installerad();
    forms().stang_alla();
    skriv_fil(programfil("faktura.mdb"), "Standard Jet DB\0\0\0 not ours");

    starta();

    EXPECT_EQ(f7().List21->antal(), 0);
    EXPECT_EQ(las_fil(programfil("faktura.mdb")), QByteArray("Standard Jet DB\0\0\0 not ours"));
}

TEST_F(Start, UnloadClosesTheHelp)
{
    starta_installerad();
    app::visa_hjalpinnehall();
    ASSERT_TRUE(forms().hjalpvisare().isVisible());

    f7().Form_Unload();

    EXPECT_FALSE(forms().hjalpvisare().isVisible());
}

TEST_F(Start, LosenOpensThePasswordWindow)
{
    starta_installerad();
    f7().Losen->trigger();
    ASSERT_TRUE(forms().form4_finns());
    EXPECT_TRUE(forms().form4().isVisible());
    EXPECT_EQ(f7().Losen->text(), QStringLiteral("Ändra Lösenord"));
}

} // namespace

namespace
{

// A window the start-up shows and closes while no other window shows, as the first start's message boxes
// are, must not end the program, nor a window closed later: only the program's own end does.
TEST(StartILoopen, AWindowClosedDuringTheStartUpDoesNotEndTheProgram)
{
    bool startad = false;
    app::starta_i_loopen([&] {
        startad = true;
        QWidget ruta;
        ruta.show();
        QCoreApplication::processEvents();
        ruta.close();
        QCoreApplication::processEvents();
        QTimer::singleShot(20, [] {
            QWidget senare;
            senare.show();
            QCoreApplication::processEvents();
            senare.close();
            QCoreApplication::processEvents();
            QTimer::singleShot(20, [] { QCoreApplication::exit(7); });
        });
    });
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_TRUE(startad);
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
}

} // namespace
