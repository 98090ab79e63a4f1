/*
 * Checks where the program finds its folders and user name: the Windows folder and the program
 * folder come from VEXMORA_WINDOWS and VEXMORA_PROGRAM, with fallbacks to a folder under HOME and
 * to the executable's folder, and the user name comes from USER, then LOGNAME, then the account.
 * Miljo changes one environment variable for a scope and restores it, so each case sees only the
 * variables it sets.
 */
#include "platform/mappar.h"

#include "support/installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{

using testsupport::Installation;

// Sets an environment variable for one scope and puts the old value back.
class Miljo
{
public:
    // Records whether the variable was set, and its old value, before changing it; with `satt`
    // false the variable is removed instead of set.
    Miljo(const char* namn, const QByteArray& varde, bool satt = true)
        : namn_(namn), var_satt_(qEnvironmentVariableIsSet(namn)), forra_(qgetenv(namn))
    {
        if (satt) {
            qputenv(namn, varde);
        } else {
            qunsetenv(namn);
        }
    }
    // Restores the state read in the constructor: the old value if there was one, otherwise no
    // variable at all, even when the old value was empty.
    ~Miljo()
    {
        if (var_satt_) {
            qputenv(namn_, forra_);
        } else {
            qunsetenv(namn_);
        }
    }

private:
    const char* namn_;
    bool var_satt_;
    QByteArray forra_;
};

using Mappar = Installation;

TEST_F(Mappar, WindowsfoldernIsTheVariableAndIsCreatedWhenMissing)
{
    // Inside the installation fixture the function gives the same folder that the fixture set up.
    EXPECT_EQ(platform::windowsmapp(), windowsmapp());

    const QString ny = windowsmapp() + QStringLiteral("/inte/skapad");
    // The folder named here does not exist yet; windowsmapp() is expected to create it.
    Miljo m("VEXMORA_WINDOWS", ny.toUtf8());
    EXPECT_EQ(platform::windowsmapp(), ny);
    EXPECT_TRUE(QFileInfo(ny).isDir());
}

TEST_F(Mappar, WindowsfoldernDefaultsToConfigInHome)
{
    Miljo hem("HOME", datamapp().toUtf8());
    // With VEXMORA_WINDOWS unset and HOME pointing at the data folder, the fallback is
    // .config/vexmora under it, and it is created.
    Miljo ingen("VEXMORA_WINDOWS", {}, false);
    EXPECT_EQ(platform::windowsmapp(), datamapp() + QStringLiteral("/.config/vexmora"));
    EXPECT_TRUE(QFileInfo(datamapp() + QStringLiteral("/.config/vexmora")).isDir());
}

TEST_F(Mappar, ProgramfolderIsTheVariableElseTheExecutablesFolder)
{
    EXPECT_EQ(platform::programmapp(), programmapp());

    Miljo ingen("VEXMORA_PROGRAM", {}, false);
    EXPECT_EQ(platform::programmapp(), QCoreApplication::applicationDirPath());
}

TEST(WindowsAnvandare, IsUserElseLognameElseTheAccountName)
{
    {
        Miljo m("USER", "montor1");
        EXPECT_EQ(platform::windows_anvandare(), QStringLiteral("montor1"));
    }
    // USER stays unset for the rest of the test, so LOGNAME is the next source and, after that,
    // the account itself.
    Miljo utan("USER", {}, false);
    {
        Miljo m("LOGNAME", "montor2");
        EXPECT_EQ(platform::windows_anvandare(), QStringLiteral("montor2"));
    }
    Miljo inget("LOGNAME", {}, false);
    EXPECT_FALSE(platform::windows_anvandare().isEmpty());
}

} // namespace
