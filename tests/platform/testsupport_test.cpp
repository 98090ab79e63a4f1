#include "support/installation.h"

#include "platform/kodning.h"

#include <QDate>

#include <gtest/gtest.h>

namespace
{

using testsupport::Installation;

TEST(PrintTo, QtValuesPrintAsText)
{
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("Åsa")), "\"Åsa\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{"a", "ö"}), "{ \"a\", \"ö\" }");
    EXPECT_EQ(::testing::PrintToString(QByteArray("A\xE5\r\n")), "\"A\\xE5\\x0D\\x0A\"");
    EXPECT_EQ(::testing::PrintToString(QDate(2024, 3, 1)), "2024-03-01");
}

using Faktura = Installation;

TEST_F(Faktura, IniNamesTheDataFolder)
{
    skriv_faktura_ini();
    EXPECT_EQ(platform::las_textfil(windowsmapp() + QStringLiteral("\\FAKTURA.INI")),
              QStringList{QStringLiteral("Path=") + datamapp()});
    skriv_faktura_ini({"Path=c:\\gammal", "CD=d:", "Acrobat="});
    EXPECT_EQ(las_fil(windowsmapp() + QStringLiteral("/faktura.ini")),
              "Path=c:\\gammal\r\nCD=d:\r\nAcrobat=\r\n");
}

} // namespace
