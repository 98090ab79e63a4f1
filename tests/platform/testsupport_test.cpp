/*
 * Checks the test support itself: gtest prints Qt strings, lists, byte arrays and dates as
 * readable text, the installation writes FAKTURA.INI naming the data folder, and the waiting
 * expectations poll until a queued change arrives or fail with an "after waiting" message.
 */
#include "support/installation.h"
#include "support/vanta.h"

#include "platform/kodning.h"

#include <QDate>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace
{

using testsupport::Installation;

TEST(PrintTo, QtValuesPrintAsText)
{
    // A QString prints quoted, with its non-ASCII letters kept as they are.
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("Åsa")), "\"Åsa\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{"a", "ö"}), "{ \"a\", \"ö\" }");
    // In a QByteArray, bytes outside printable ASCII print as \x and two upper case hex digits, so
    // \r becomes \x0D.
    EXPECT_EQ(::testing::PrintToString(QByteArray("A\xE5\r\n")), "\"A\\xE5\\x0D\\x0A\"");
    EXPECT_EQ(::testing::PrintToString(QDate(2024, 3, 1)), "2024-03-01");
}

using Faktura = Installation;

TEST_F(Faktura, IniNamesTheDataFolder)
{
    skriv_faktura_ini();
    // The file is read back through a Windows-style name, with a backslash and upper case, and
    // holds the single default line.
    EXPECT_EQ(platform::las_textfil(windowsmapp() + QStringLiteral("\\FAKTURA.INI")),
              QStringList{QStringLiteral("Path=") + datamapp()});
    skriv_faktura_ini({"Path=c:\\gammal", "CD=d:", "Acrobat="});
    // The given lines are written each ending in \r\n, and an empty value such as "Acrobat=" is
    // kept.
    EXPECT_EQ(las_fil(windowsmapp() + QStringLiteral("/faktura.ini")),
              "Path=c:\\gammal\r\nCD=d:\r\nAcrobat=\r\n");
}

// A waiting expectation lets a queued change happen, and a change that never comes fails the test itself.
TEST(Vanta, WaitsForAQueuedChangeAndFailsWhenItNeverComes)
{
    int varde = 0;
    // The change comes from a 20 ms timer, so it can only happen while the expectation lets events
    // run.
    QTimer::singleShot(20, [&] { varde = 7; });
    EXPECT_EVENTUALLY_EQ(varde, 7);
    QTimer::singleShot(20, [&] { varde = 8; });
    EXPECT_EVENTUALLY_TRUE(varde == 8);

    // The message of the failure must contain "after waiting", which shows that the expectation
    // failed only after its wait.
    EXPECT_NONFATAL_FAILURE(EXPECT_EVENTUALLY_EQ(varde, 9), "after waiting");
    EXPECT_NONFATAL_FAILURE(EXPECT_EVENTUALLY_TRUE(varde == 9), "after waiting");
}

} // namespace
