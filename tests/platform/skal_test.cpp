/*
 * Checks the program's shell, which opens addresses and files and starts programs: the recording
 * shell the fixture installs gets every call with its arguments and returns its `resultat`, and
 * the desktop shell refuses unsuitable addresses and missing files before anything is opened.
 */
#include "platform/skal.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using testsupport::Installation;
using testsupport::Skalanrop;

using Skal = Installation;

TEST_F(Skal, TheInstalledShellGetsEveryCall)
{
    EXPECT_TRUE(platform::oppna_adress(QStringLiteral("mailto:info@firma.se")));
    EXPECT_TRUE(platform::oppna_fil(QStringLiteral("c:\\faktura\\hjalp.pdf")));
    // From here on the recording shell reports failure, so starta_program returns false.
    skal().resultat = false;
    EXPECT_FALSE(platform::starta_program(QStringLiteral("acroread"), {QStringLiteral("d:\\kat\\a.pdf")}));

    // The calls are kept in the order made, so the program start is the third entry.
    ASSERT_EQ(skal().anrop().size(), 3u);
    EXPECT_EQ(skal().anrop()[2].typ, Skalanrop::Typ::Program);
    EXPECT_EQ(skal().anrop()[2].argument, QStringList{"d:\\kat\\a.pdf"});
    EXPECT_EQ(skal().adresser(), QStringList{"mailto:info@firma.se"});
    EXPECT_EQ(skal().filer(), QStringList{"c:\\faktura\\hjalp.pdf"});
    EXPECT_EQ(skal().program(), QStringList{"acroread"});
}

// The desktop shell refuses, before anything is opened, what is no web or mail address and a file that
// is not there; neither reaches the desktop.
TEST_F(Skal, TheDesktopShellOpensOnlyWebAndMailAddresses)
{
    // Installing nullptr puts the desktop shell in place and hands back the recording one, which
    // is reinstalled at the end.
    auto inspelat = platform::installera_skal(nullptr);
    auto& desktop = platform::skal();
    EXPECT_FALSE(desktop.oppna_adress(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(desktop.oppna_adress(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(desktop.oppna_adress(QString()));
    EXPECT_FALSE(desktop.oppna_fil(datafil(QStringLiteral("saknas.pdf"))));
    // Putting the recording shell back makes platform::skal() the fixture's shell again for the
    // rest of the fixture.
    platform::installera_skal(std::move(inspelat));
    EXPECT_EQ(&platform::skal(), &skal());
}

} // namespace
