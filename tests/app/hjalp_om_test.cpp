/*
 * Tests the help viewer and the About box. The help tests point the data store at the test's data
 * folder, then check four things: the help file is read from that folder; the window most recently
 * passed to forbered_hjalp owns the help; a missing or foreign file shows the viewer's own notice
 * and no message box; and the program's help file is written only when none is there. The About
 * tests check the box's texts and closing. They also check that System Info starts whatever a
 * registry, kept as plattform.ini in the Windows folder, names, and shows a message when nothing
 * can be started.
 */
#include "apptest.h"

#include "app/frmabout.h"
#include "app/hjalp.h"
#include "app/hjalpvisare.h"
#include "app/register.h"
#include "datastore/datamapp.h"
#include "platform/kodning.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace
{

class Hjalp : public apptest::Starttest
{
protected:
    // Only the data folder is set here, so these tests read and write help files without starting
    // the program.
    void SetUp() override { datastore::satt_datamapp(datamapp()); }
};

TEST_F(Hjalp, TheHelpFileIsLookedForInTheDataFolder)
{
    // The data folder on a server: another folder than the program's.
    ASSERT_TRUE(platform::skriv_textfil(datafil("VEXMOR.HLP"),
                                        {"<html><body><h1>Vexmora</h1><p>Orderfönstret</p></body></html>"}));
    // forbered_hjalp records the window, and hjalpfonster then returns that same pointer.
    QWidget fonster;
    app::forbered_hjalp(&fonster);
    EXPECT_EQ(app::hjalpfonster(), &fonster);

    app::visa_hjalpinnehall();

    ASSERT_TRUE(forms().hjalpvisare_finns());
    app::Hjalpvisare& v = forms().hjalpvisare();
    EXPECT_TRUE(v.isVisible());
    // The path is resolved before comparing, so the viewer's file must be the one in the data
    // folder and not a copy in the program folder.
    EXPECT_EQ(platform::los_sokvag(v.fil()), datafil("VEXMOR.HLP"));
    EXPECT_TRUE(v.Text->toPlainText().contains(QStringLiteral("Orderfönstret")));
    // The file's HTML is rendered: its text shows, but its tags do not.
    EXPECT_FALSE(v.Text->toPlainText().contains(QStringLiteral("<h1>")));

    app::stang_hjalp();
    EXPECT_FALSE(v.isVisible());
    // Closing hides the viewer and raises no message.
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// A second set-up replaces the first, and closing still reaches the viewer that the latest owner
// opened.
TEST_F(Hjalp, TheLatestSetUpOwnsTheHelp)
{
    QWidget order, material;
    app::forbered_hjalp(&order);
    app::forbered_hjalp(&material);
    EXPECT_EQ(app::hjalpfonster(), &material);
    app::visa_hjalpinnehall();
    app::stang_hjalp();
    EXPECT_FALSE(forms().hjalpvisare().isVisible());
}

TEST_F(Hjalp, AMissingOrForeignHelpFileShowsTheViewersNoticeAndNoMessage)
{
    // No help file was written in this fixture, so the viewer shows its notice instead of failing.
    app::visa_hjalpinnehall();
    EXPECT_TRUE(forms().hjalpvisare().Text->toPlainText().contains(QStringLiteral("kan inte visas")));

    // A foreign file of eight raw bytes gives the same notice, again without a message box.
    skriv_fil(datafil("VEXMOR.HLP"), QByteArray("?_\x03\x00\x10\x00\x00\x00", 8));
    app::visa_hjalpinnehall();
    EXPECT_TRUE(forms().hjalpvisare().Text->toPlainText().contains(QStringLiteral("kan inte visas")));
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // Closing help that was never opened does nothing.
    forms().stang_alla();
    app::stang_hjalp();
    // stang_hjalp must not create the viewer just to close it.
    EXPECT_FALSE(forms().hjalpvisare_finns());
}

TEST_F(Hjalp, TheProgramsOwnHelpFileIsWrittenOnceAndKept)
{
    // Returns true both when it writes the file and, below, when it finds one already there.
    ASSERT_TRUE(app::skriv_hjalpfil_om_den_saknas());
    const QByteArray skriven = las_fil(datafil("VEXMOR.HLP"));
    EXPECT_TRUE(skriven.startsWith("<html>"));
    EXPECT_TRUE(skriven.contains("Orderf\xf6nstret")) << "Windows-1252, like the other text files";

    // Any existing file, even one that is not HTML, counts as present and is left untouched.
    skriv_fil(datafil("VEXMOR.HLP"), "Egen hjälp");
    ASSERT_TRUE(app::skriv_hjalpfil_om_den_saknas());
    EXPECT_EQ(las_fil(datafil("VEXMOR.HLP")), QByteArray("Egen hjälp"));
    app::visa_hjalpinnehall();
    // The viewer reads each byte as one character, as with Windows-1252, so a letter stored as two
    // bytes comes back as two characters.
    EXPECT_EQ(forms().hjalpvisare().Text->toPlainText(), QString::fromLatin1("Egen hj\xc3\xa4lp"));
}

// --- The About box and the system information ---

class Om : public apptest::Starttest
{
protected:
    // The registry is emulated by this file in the Windows folder, which GetKeyValue reads.
    void skriv_register(const QByteArray& text)
    {
        skriv_fil(windowsmapp() + QStringLiteral("/plattform.ini"), text);
    }
    QString msinfo() const { return programmapp() + QStringLiteral("/msinfo"); }
};

TEST_F(Om, TheBoxShowsTitleAndVersion)
{
    // The version label reads "Om" followed by the version, and OK is the default button, so Enter
    // closes the box.
    app::frmAbout& f = forms().frmabout();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Om Vexmora"));
    EXPECT_EQ(f.lblTitle->text(), QStringLiteral("Vexmora"));
    EXPECT_EQ(f.lblVersion->text(), QStringLiteral("Om 1.0.0"));
    EXPECT_EQ(f.cmdSysInfo->text(), QStringLiteral("&System Info..."));
    EXPECT_TRUE(f.cmdOK->isDefault());

    f.cmdOK_Click();
    EXPECT_FALSE(forms().frmabout_finns());
    // Rejecting, the Escape path, also leaves no form behind.
    forms().frmabout().reject(); // Escape
    EXPECT_FALSE(forms().frmabout_finns());
}

struct Sysinfofall {
    const char* beskrivning;
    QByteArray register_;
    bool msinfo32_finns;
    bool start_lyckas;
    QStringList startade; // "" stands for the MSINFO32.EXE of the test
    bool meddelande;
};

TEST_F(Om, SystemInformationStartsWhatTheRegistryNames)
{
    // The folder that the second registry key names and that MSINFO32.EXE is looked for in.
    const QString lage = programmapp() + QStringLiteral("/verktyg");
    ASSERT_TRUE(QDir().mkpath(lage));
    // The first key gives the program's full path in its PATH value, which is started as written.
    const QByteArray forsta =
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=/usr/bin/hardinfo\n";
    const QByteArray andra =
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\nMSINFO=" + lage.toUtf8() + "\n";
    const std::vector<Sysinfofall> fall = {
        {"neither key", "", false, true, {}, true},
        {"the first key", forsta, false, true, {"/usr/bin/hardinfo"}, false},
        {"the first key, the program does not start", forsta, false, false, {"/usr/bin/hardinfo"}, true},
        {"only the second key, no MSINFO32.EXE", andra, false, true, {}, true},
        {"only the second key, MSINFO32.EXE there", andra, true, true, {""}, false},
        {"the first key under another root",
         "[HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=x\n",
         false,
         true,
         {},
         true},
        {"the key without the value",
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nANNAT=x\n",
         false,
         true,
         {},
         true},
    };
    // Each case resets the registry file, the shell's record and result, and the dialogs, so no
    // case sees another's leftovers.
    for (const auto& f : fall) {
        SCOPED_TRACE(f.beskrivning);
        skriv_register(f.register_);
        // Both spellings are removed, so only the lowercase file written below can be found.
        QFile::remove(lage + QStringLiteral("/MSINFO32.EXE"));
        if (f.msinfo32_finns)
            skriv_fil(lage + QStringLiteral("/msinfo32.exe"), "MZ");
        else
            QFile::remove(lage + QStringLiteral("/msinfo32.exe"));
        skal().rensa();
        // Decides whether the emulated shell reports a successful start. In the third case the
        // start is still tried, and its failure gives the message.
        skal().resultat = f.start_lyckas;
        dialoger().rensa();

        forms().frmabout().cmdSysInfo_Click();

        QStringList vantade;
        for (const QString& p : f.startade)
            vantade << (p.isEmpty() ? lage + QStringLiteral("/msinfo32.exe") : p);
        // A key under HKEY_CURRENT_USER, or a key without PATH, starts nothing and only shows the
        // message.
        EXPECT_EQ(skal().program(), vantade);
        EXPECT_EQ(dialoger().texter(),
                  f.meddelande ? QStringList{QStringLiteral("System Information Is Unavailable At This Time")}
                               : QStringList{});
    }
}

TEST_F(Om, TheRegistryIsOnlyRead)
{
    // The section path and value name are matched regardless of case, and the value is trimmed:
    // "Värde " becomes "Värde".
    const QByteArray text = "; registret\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\nNamn = Värde \n";
    skriv_register(text);
    QString varde;
    EXPECT_TRUE(app::GetKeyValue(app::Registerrot::HKEY_LOCAL_MACHINE, QStringLiteral("software\\test"),
                                 QStringLiteral("NAMN"), varde));
    EXPECT_EQ(varde, QStringLiteral("Värde"));
    EXPECT_FALSE(app::GetKeyValue(app::Registerrot::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Test"),
                                  QStringLiteral("Saknas"), varde));
    // A value that is not found leaves the out parameter empty.
    EXPECT_EQ(varde, QString());
    // Reading leaves the file byte for byte as written.
    EXPECT_EQ(las_fil(windowsmapp() + QStringLiteral("/plattform.ini")), text);
}

} // namespace
