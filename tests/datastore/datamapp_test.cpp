/*
 * Tests how the data folder is chosen from faktura.ini, how the ini's three lines are rewritten,
 * and how the data folder, CD drive and reader windows store their choices. The Starttest fixture
 * supplies the program, Windows and data folders and the file and dialog helpers. Datamapp adds
 * the ini path and a builder for candidate folders, and Sokvagsfonster first starts an installed
 * program. Each test writes faktura.ini before calling las_datamapp or opening a form, because
 * both read it then. It then compares the ini lines, the chosen folder, the firma fields and the
 * dialogs.
 */
#include "app/apptest.h"

#include "platform/filsystemlistor.h"
#include "datastore/firmafalt.h"
#include "app/form17.h"
#include "app/form19.h"
#include "app/form20.h"
#include "datastore/datamapp.h"
#include "datastore/inifil.h"
#include "datastore/skapa_databaser.h"
#include "platform/enheter.h"
#include "platform/kodning.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

// The Windows form of a folder, as the path windows show and write it (drive c is the root folder).
QString win(const QString& mapp)
{
    // The copy is needed because replace changes its string in place and mapp is const; for
    // example "/t/data/a0" becomes "c:\t\data\a0".
    return QStringLiteral("c:") + QString(mapp).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

class Datamapp : public apptest::Starttest
{
protected:
    QString ini() const { return windowsmapp() + QStringLiteral("/faktura.ini"); }
    // A missing file reads as the single line "<missing>", so comparing it with expected lines
    // fails visibly instead of matching an empty list.
    QStringList ini_rader() const { return platform::las_textfil(ini()).value_or(QStringList{"<missing>"}); }

    // A folder under the data folder, holding an order database when asked.
    QString mapp(const QString& namn, bool med_databas)
    {
        // The order database written here is only the text "x", so the cases depend on the file
        // being in the folder, not on its content.
        const QString m = datamapp() + QLatin1Char('/') + namn;
        EXPECT_TRUE(QDir().mkpath(m));
        if (med_databas)
            skriv_fil(m + QStringLiteral("/faktura.mdb"), "x");
        return m;
    }
};

// One case for choosing the data folder: the ini lines built from folders a and b, which of the
// two hold an order database, and which folder should win.
struct Mappfall {
    const char* beskrivning;
    std::function<QStringList(const QString& a, const QString& b)> rader; // folders a and b both exist
    bool a_har_databas;
    bool b_har_databas;
    // The folder datamapp() should end up as: the program folder, a or b.
    enum { Program, A, B } vantat;
};

// The ini's last Path line decides; if its folder has no order database, the program folder is
// used even when an earlier Path line's folder has one ("A then B, only A has the database").
TEST_F(Datamapp, TheLastPathLineCountsWhenItsFolderHoldsTheOrderDatabase)
{
    // A 100000-character line: before the Path line it leaves a to win, and as the last Path value
    // it sends the choice back to the program folder.
    const QString lang(100000, QLatin1Char('x'));
    const std::vector<Mappfall> fall = {
        {"one Path line, database there", [](auto a, auto) { return QStringList{"Path=" + a}; }, true, false,
         Mappfall::A},
        {"one Path line, no database there", [](auto a, auto) { return QStringList{"Path=" + a}; }, false,
         false, Mappfall::Program},
        {"A then B, B has the database",
         [](auto a, auto b) {
             return QStringList{"Path=" + a, "Path=" + b};
         },
         true, true, Mappfall::B},
        {"A then B, only A has the database",
         [](auto a, auto b) {
             return QStringList{"Path=" + a, "Path=" + b};
         },
         true, false, Mappfall::Program},
        {"lower-case path= is no Path line", [](auto a, auto) { return QStringList{"path=" + a}; }, true,
         false, Mappfall::Program},
        {"a blank before the key is no Path line", [](auto a, auto) { return QStringList{" Path=" + a}; },
         true, false, Mappfall::Program},
        {"garbage around the Path line",
         [](auto a, auto) {
             return QStringList{"\x01\x02 skräp", "=", "Path", "CD=d:", "Path=" + a, "[sektion]"};
         },
         true, false, Mappfall::A},
        {"a very long line before the Path line",
         [lang](auto a, auto) {
             return QStringList{lang, "Path=" + a};
         },
         true, false, Mappfall::A},
        {"a very long Path line last",
         [lang](auto a, auto) {
             return QStringList{"Path=" + a, "Path=" + lang};
         },
         true, false, Mappfall::Program},
        {"a Path to a missing folder", [](auto a, auto) { return QStringList{"Path=" + a + "/saknas"}; },
         true, false, Mappfall::Program},
        {"no Path line",
         [](auto, auto) {
             return QStringList{"CD=d:", "Acrobat=c:\\x.exe"};
         },
         true, false, Mappfall::Program},
        {"an empty Path", [](auto, auto) { return QStringList{"Path="}; }, true, false, Mappfall::Program},
        {"a Path with a drive letter and backslashes",
         [](auto a, auto) { return QStringList{"Path=" + win(a)}; }, true, false, Mappfall::A},
        {"an empty file", [](auto, auto) { return QStringList{}; }, true, false, Mappfall::Program},
    };

    // The counter gives each case its own folders a0, b0, a1, b1 and so on, so a database left by
    // an earlier case cannot make a later case's folder qualify.
    int n = 0;
    for (const auto& f : fall) {
        SCOPED_TRACE(f.beskrivning);
        const QString a = mapp(QStringLiteral("a%1").arg(n), f.a_har_databas);
        const QString b = mapp(QStringLiteral("b%1").arg(n), f.b_har_databas);
        ++n;
        const QStringList rader = f.rader(a, b);
        skriv_faktura_ini(rader);

        datastore::las_datamapp();

        const QStringList ut = ini_rader();
        // Reading must leave faktura.ini line for line as written, whichever folder is chosen.
        EXPECT_EQ(ut, rader) << "faktura.ini is only read";
        switch (f.vantat) {
        case Mappfall::Program:
            EXPECT_EQ(datastore::datamapp(), programmapp());
            break;
        case Mappfall::A:
            // Case A goes through los_sokvag because the chosen folder can come back in its
            // Windows form, as in the drive-letter case; B and the program folder are compared as
            // they are.
            EXPECT_EQ(platform::los_sokvag(datastore::datamapp()), a);
            break;
        case Mappfall::B:
            EXPECT_EQ(datastore::datamapp(), b);
            break;
        }
    }
}

// Without faktura.ini, reading writes one Path line holding the program folder; the Windows folder
// is then reported with a trailing backslash.
TEST_F(Datamapp, AMissingIniIsCreatedWithTheProgramFolder)
{
    datastore::las_datamapp();
    EXPECT_EQ(ini_rader(), QStringList({QStringLiteral("Path=") + programmapp()}));
    EXPECT_EQ(datastore::datamapp(), programmapp());
    EXPECT_EQ(datastore::hamta_windowsmapp(), windowsmapp() + QLatin1Char('\\'));
}

// One rewrite: the old ini lines, the change (an empty optional keeps the old value), and the
// three lines expected.
struct Omskrivningsfall {
    const char* beskrivning;
    QStringList gamla;
    datastore::Iniandring andring;
    QStringList nya;
};

// The output is always Path, CD and Acrobat in that order. In the second case the last "Path=" and
// "CD=" lines win ("Path=c:\sist", "CD=f: sist"), lower-case keys and other lines are dropped, and
// only Acrobat is new. An empty but set value, as in the last case, still writes "Acrobat=", while
// an unset key with no old line becomes "".
TEST(Faktura_ini, TheWindowsRewriteThreeLinesKeepingUnchangedLinesWhole)
{
    const std::vector<Omskrivningsfall> fall = {
        {"the data folder window",
         {"Path=c:\\gammal", "CD=e: [CD] extra", "Acrobat=c:\\a b\\läs.exe"},
         {.path = "c:\\ny", .cd = {}, .acrobat = {}},
         {"Path=c:\\ny", "CD=e: [CD] extra", "Acrobat=c:\\a b\\läs.exe"}},
        {"last lines count, lower-case and other lines are dropped",
         {"path=c:\\liten", "CD=d:", "Skräp", "Path=c:\\först", "CD=f: sist", "Path=c:\\sist",
          "cd=g:", "[x]"},
         {.path = {}, .cd = {}, .acrobat = "c:\\läsare.exe"},
         {"Path=c:\\sist", "CD=f: sist", "Acrobat=c:\\läsare.exe"}},
        {"keys the old file lacks become empty lines",
         {"Path=c:\\data"},
         {.path = {}, .cd = "e:", .acrobat = {}},
         {"Path=c:\\data", "CD=e:", ""}},
        {"no old file", {}, {.path = {}, .cd = "e:", .acrobat = {}}, {"", "CD=e:", ""}},
        {"an empty new value still writes its key",
         {"Acrobat=x"},
         {.path = {}, .cd = {}, .acrobat = ""},
         {"", "", "Acrobat="}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.beskrivning);
        EXPECT_EQ(datastore::nya_iniraderna(f.gamla, f.andring), f.nya);
    }
}

// --- The path windows ---

class Sokvagsfonster : public Datamapp
{
protected:
    // Every window test starts from an installed program whose data folder is the program folder,
    // so a change in the folder can only come from the window.
    void SetUp() override
    {
        starta_installerad();
        ASSERT_EQ(datastore::datamapp(), programmapp());
    }
};

// The lower-case path line and "Annat" vanish on saving, the CD line with its extra text is kept
// whole, and the new Path is in Windows form.
TEST_F(Sokvagsfonster, DataFolderWindowWritesAFolderThatHoldsTheOrderDatabase)
{
    const QString server = mapp(QStringLiteral("server"), true);
    skriv_faktura_ini(
        {"path=c:\\liten", "Path=" + programmapp(), "CD=e: [CD] text", "Annat", "Acrobat=c:\\läs.exe"});
    app::Form17& f = forms().form17();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Sökväg Nätverk"));
    EXPECT_EQ(f.Label1->text(), programmapp());
    EXPECT_EQ(f.Dir1->path(), win(programmapp()));

    // Setting the path does not update the label; the change handler is called by hand, as a
    // user's click would.
    ASSERT_TRUE(f.Dir1->satt_path(server));
    f.Dir1_Change();
    EXPECT_EQ(f.Label1->text(), win(server));
    f.Command1_Click();

    EXPECT_EQ(ini_rader(), QStringList({"Path=" + win(server), "CD=e: [CD] text", "Acrobat=c:\\läs.exe"}));
    EXPECT_EQ(dialoger().texter(),
              QStringList({QStringLiteral("Starta om programmet för att ändrigen ska fungera!")}));
    EXPECT_FALSE(forms().form17_finns());
    // The running program keeps its folder; the next start takes the new one.
    EXPECT_EQ(datastore::datamapp(), programmapp());
    datastore::las_datamapp();
    EXPECT_EQ(platform::los_sokvag(datastore::datamapp()), server);
}

// A highlighted but unopened row is what Command1 saves, while Dir1's path stays on the data
// folder.
TEST_F(Sokvagsfonster, DataFolderWindowTakesTheHighlightedEntry)
{
    const QString server = mapp(QStringLiteral("server"), true);
    app::Form17& f = forms().form17();
    ASSERT_TRUE(f.Dir1->satt_path(datamapp()));
    const int i = f.Dir1->poster().indexOf(win(server));
    ASSERT_GE(i, 0) << f.Dir1->poster().join(", ").toStdString();
    f.Dir1->setCurrentRow(i);
    EXPECT_EQ(f.Dir1->path(), win(datamapp())) << "highlighting opens nothing";

    f.Command1_Click();

    EXPECT_EQ(ini_rader().value(0), "Path=" + win(server));
}

// A folder with no order database closes the window without writing the ini or showing a dialog;
// Command2 in a newly opened window leaves the ini as it was too.
TEST_F(Sokvagsfonster, DataFolderWindowRefusesAFolderWithoutDatabaseSilently)
{
    const QString tom = mapp(QStringLiteral("tom"), false);
    const QStringList fore = ini_rader();
    app::Form17& f = forms().form17();
    ASSERT_TRUE(f.Dir1->satt_path(tom));
    f.Command1_Click();
    EXPECT_EQ(ini_rader(), fore);
    EXPECT_TRUE(dialoger().texter().isEmpty());
    EXPECT_FALSE(forms().form17_finns());

    forms().form17().Command2_Click();
    EXPECT_EQ(ini_rader(), fore);
}

// The label shows the ini's Path as written, while the folder list opens at the process's current
// folder because that Path does not exist.
TEST_F(Sokvagsfonster, DataFolderWindowStaysWhereItOpenedForAMissingFolder)
{
    skriv_faktura_ini({QStringLiteral("Path=c:\\finns\\inte")});
    app::Form17& f = forms().form17();
    EXPECT_EQ(f.Label1->text(), QStringLiteral("c:\\finns\\inte"));
    EXPECT_EQ(f.Dir1->path(), win(QDir::currentPath()));
}

// satt_enhet maps drive e to a test folder, so choosing "e:" moves both the list and the label to
// its root, and paths below that folder are shown as "e:\sub".
TEST_F(Sokvagsfonster, ChoosingADriveMovesTheFolderList)
{
    const QString cd = mapp(QStringLiteral("cdrom"), false);
    ASSERT_TRUE(platform::satt_enhet(QLatin1Char('e'), cd));
    app::Form17& f = forms().form17();
    ASSERT_TRUE(f.Drive1->satt_drive(QStringLiteral("e:")));
    EXPECT_EQ(f.Dir1->path(), QStringLiteral("e:\\"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("e:\\"));
    EXPECT_EQ(platform::windows_sokvag(cd + QStringLiteral("/sub")), QStringLiteral("e:\\sub"));
}

// Removing the ini and reading again gives the one-line ini of a fresh start. On saving, only the
// drive letter "e:" is kept from "e: [KATALOG]", both in the ini's CD line and in the cddrive
// field. The missing Acrobat line becomes "".
TEST_F(Sokvagsfonster, CdWindowStoresTheDriveLetterInBothPlaces)
{
    ASSERT_TRUE(QFile::remove(ini()));
    datastore::las_datamapp(); // as a start with faktura.ini missing does
    ASSERT_TRUE(platform::satt_enhet(QLatin1Char('e'), mapp(QStringLiteral("cd"), false)));

    app::Form20& f = forms().form20();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("CD Enhet"));
    EXPECT_EQ(f.Label1->text(), QString()) << "a new installation has no CD drive yet";
    ASSERT_TRUE(f.Drive1->satt_drive(QStringLiteral("e")));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("e:"));
    // The drive list gives a volume name after the letter on some drives.
    f.Label1->setText(QStringLiteral("e: [KATALOG]"));
    f.Command1_Click();

    EXPECT_EQ(ini_rader(), QStringList({"Path=" + programmapp(), "CD=e:", ""}));
    EXPECT_EQ(datastore::las_firmafalt(QStringLiteral("cddrive")), QStringLiteral("e:"));
    EXPECT_FALSE(forms().form20_finns());
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // A newly opened CD window shows the stored drive.
    EXPECT_EQ(forms().form20().Label1->text(), QStringLiteral("e:"));
}

// With faktura.cfg deleted from the program folder, saving still puts "CD=d:" as the ini's second
// line.
TEST_F(Sokvagsfonster, CdWindowWithoutSettingsDatabaseStillWritesTheIni)
{
    ASSERT_TRUE(QFile::remove(programfil("faktura.cfg")));
    app::Form20& f = forms().form20();
    f.Label1->setText(QStringLiteral("d:"));
    f.Command1_Click();
    EXPECT_EQ(ini_rader().value(1), QStringLiteral("CD=d:"));
}

// The file list is expected to hold only SETUP.EXE and the executable visa-pdf, not the text file
// or the subfolder. The window opens in the folder of the Acrobat line's path.
TEST_F(Sokvagsfonster, ReaderWindowListsProgramsAndStoresTheChosenOne)
{
    const QString lasare = mapp(QStringLiteral("läsare"), false);
    skriv_fil(lasare + QStringLiteral("/visa-pdf"), "#!/bin/sh\n");
    QFile::setPermissions(lasare + QStringLiteral("/visa-pdf"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    skriv_fil(lasare + QStringLiteral("/SETUP.EXE"), "MZ");
    skriv_fil(lasare + QStringLiteral("/läsmig.txt"), "text");
    QDir().mkpath(lasare + QStringLiteral("/undermapp"));
    skriv_faktura_ini({"Path=" + programmapp(), "CD=e: x", "Acrobat=" + win(lasare) + "\\gammal.exe"});

    app::Form19& f = forms().form19();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Acrobat Läsare"));
    // A new installation's firma row has no reader; the Acrobat line stands in.
    EXPECT_EQ(f.Text2->text(), win(lasare) + QStringLiteral("\\gammal.exe"));
    EXPECT_EQ(f.Dir1->path(), win(lasare));
    // The expected list is in this order: SETUP.EXE, then visa-pdf.
    EXPECT_EQ(apptest::poster(*f.File1),
              QStringList({QStringLiteral("SETUP.EXE"), QStringLiteral("visa-pdf")}));

    ASSERT_TRUE(f.File1->valj_fil(QStringLiteral("visa-pdf")));
    f.File1_Click();
    EXPECT_EQ(f.Text2->text(), win(lasare) + QStringLiteral("\\visa-pdf"));
    f.Command1_Click();

    EXPECT_EQ(ini_rader(),
              QStringList({"Path=" + programmapp(), "CD=e: x", "Acrobat=" + win(lasare) + "\\visa-pdf"}));
    EXPECT_EQ(datastore::las_firmafalt(QStringLiteral("acrobat")),
              win(lasare) + QStringLiteral("\\visa-pdf"));
    EXPECT_FALSE(forms().form19_finns());

    // Next time the stored reader shows.
    skriv_faktura_ini({QStringLiteral("Acrobat=c:\\annan.exe")});
    // Once a reader is stored in the firma row, it is shown instead of the ini's Acrobat line.
    EXPECT_EQ(forms().form19().Text2->text(), win(lasare) + QStringLiteral("\\visa-pdf"));
}

// An Acrobat value with no backslash gives no folder to open, so the list stays at the current
// folder while the text shows the value unchanged.
TEST_F(Sokvagsfonster, ReaderWindowWithoutBackslashInTheAcrobatLineStaysWhereItOpened)
{
    skriv_faktura_ini({QStringLiteral("Acrobat=acrord32")});
    app::Form19& f = forms().form19();
    EXPECT_EQ(f.Dir1->path(), win(QDir::currentPath()));
    EXPECT_EQ(f.Text2->text(), QStringLiteral("acrord32"));
}

} // namespace
