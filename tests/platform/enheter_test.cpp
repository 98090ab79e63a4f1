/*
 * Tests the drive map: with no plattform.ini only c is known, and it maps to the root. Other
 * letters come from the [Enheter] section of plattform.ini in the fixture's Windows folder.
 * Setting a drive or any other value rewrites that file in place and keeps its unrelated lines.
 */
#include "platform/enheter.h"

#include "platform/plattform.h"

#include "support/installation.h"

#include <gtest/gtest.h>

namespace
{

using testsupport::Installation;

using Enheter = Installation;

TEST_F(Enheter, CIsTheRootAndOthersComeFromPlattformIni)
{
    EXPECT_EQ(platform::enhet_till_mapp(QLatin1Char('c')), QStringLiteral("/"));
    EXPECT_EQ(platform::enhet_till_mapp(QLatin1Char('d')), QString());
    EXPECT_EQ(platform::enheter(), QStringList{QStringLiteral("c:")});

    // The file mixes CRLF lines, a comment, spaces around key and value, a trailing slash,
    // upper-case keys and a later section. The checks show that section and key match without
    // regard to case, that the spaces and the trailing slash are dropped, and that a key under
    // [annat] is no drive.
    skriv_fil(
        windowsmapp() + QStringLiteral("/plattform.ini"),
        "; kartan över enheter\r\n[Enheter]\r\n E = /media/usb/ \r\nd:=/media/cdrom\r\n[annat]\r\nf=/x\r\n");
    EXPECT_EQ(platform::enhet_till_mapp(QLatin1Char('D')), QStringLiteral("/media/cdrom"));
    EXPECT_EQ(platform::enhet_till_mapp(QLatin1Char('e')), QStringLiteral("/media/usb"));
    EXPECT_EQ(platform::enhet_till_mapp(QLatin1Char('f')), QString()) << "another section";
    EXPECT_EQ(platform::enhet_till_mapp(QLatin1Char('1')), QString());
    // The list holds lower-case letters with a colon, in alphabetical order, with c first.
    EXPECT_EQ(platform::enheter(), (QStringList{"c:", "d:", "e:"}));
}

TEST_F(Enheter, CanBeMovedAndSettingKeepsTheOtherLines)
{
    skriv_fil(windowsmapp() + QStringLiteral("/plattform.ini"),
              "# egen rad\n[enheter]\nd=/gammal\n\n[register]\nx=1\n");
    ASSERT_TRUE(platform::satt_enhet(QLatin1Char('D'), QStringLiteral("/ny")));
    ASSERT_TRUE(platform::satt_enhet(QLatin1Char('c'), datamapp()));
    ASSERT_TRUE(platform::satt_plattform_varde(QStringLiteral("hjalp"), QStringLiteral("visare"),
                                               QStringLiteral("/usr/bin/läsare")));

    // The existing d line is changed in place. The new c line goes after the section's last entry,
    // before the blank line. A new section [hjalp] is added at the end of the file.
    EXPECT_EQ(las_fil(windowsmapp() + QStringLiteral("/plattform.ini")),
              ("# egen rad\n[enheter]\nd=/ny\nc=" + datamapp() +
               "\n\n[register]\nx=1\n[hjalp]\nvisare=/usr/bin/läsare\n")
                  .toUtf8());
    EXPECT_EQ(platform::enhet_till_mapp(QLatin1Char('c')), datamapp());
    // A lookup matches the section and the key without regard to case.
    EXPECT_EQ(platform::plattform_varde(QStringLiteral("REGISTER"), QStringLiteral("X")),
              QStringLiteral("1"));
    EXPECT_EQ(platform::plattform_varde(QStringLiteral("hjalp"), QStringLiteral("visare")),
              QStringLiteral("/usr/bin/läsare"));
}

} // namespace
