/*
 * Unit tests of the catalogue helpers that need no window. They cover the R price list article row
 * and its price columns, main groups and subgroups read from rkod.dat, and the per-subgroup
 * article list with its text filter. They also cover finding an article's line in rkat.txt through
 * rkat.tx1 and reading its picture pages, PDF reader page arguments, rfab.dat catalogue lines, and
 * the choice of Ror price file from index records. Inputs are built in memory with rpris_rad,
 * som_fil and dos. The exception is the Katalograd fixture, which writes rkat.txt and rkat.tx1
 * into the installation's data folder so that hitta_katalograd can read them by path.
 */
#include "pricelists/katalog.h"
#include "pricelists/indexering.h"

#include "pricelists/syntetiska_prislistor.h"

#include "support/installation.h"

#include <gtest/gtest.h>

using namespace pricelists;
using testsupport::dos;

namespace
{

// An R price line with price 2 given as kronor and öre columns.
QByteArray rrad(const QByteArray& rsk, const QString& text, qint64 utore, const QByteArray& kategori = "1234",
                const QByteArray& enhet = "ST")
{
    // Price 1 is fixed at 10,00, so only price 2 varies between cases.
    Prisartikel a;
    a.rsk = rsk;
    a.beskrivning = dos(text);
    a.enhet = enhet;
    a.pris = common::Belopp::fran_ore(1000);
    a.utpris = common::Belopp::fran_ore(utore);
    a.grupp = kategori;
    return rpris_rad(a);
}

struct Prisfall {
    qint64 ore;
    QString exmoms;
    QString inkmoms;
};

void PrintTo(const Prisfall& f, std::ostream* os)
{
    *os << f.ore << " ore";
}

class ArtikelPris : public ::testing::TestWithParam<Prisfall>
{
};

TEST_P(ArtikelPris, ListsPriceTwoAndWithVatInColumnsOfTen)
{
    const Prisfall& p = GetParam();
    // The row is the RSK and two blanks, then price 2 and price 2 with VAT, each in ten characters
    // with a blank between, then the unit, three blanks and the description in 26.
    const QString post = rkatalog_artikelpost(rrad("1234567", QStringLiteral("Rör Å"), p.ore));
    EXPECT_EQ(post, QStringLiteral("1234567  ") + p.exmoms.leftJustified(10) + " " +
                        p.inkmoms.leftJustified(10) + " ST   " + QStringLiteral("Rör Å").leftJustified(26));
}

// 1250 öre is 12,50, and 12,50 × 1.25 = 15,625, rounded to 15,63. 99999999 öre is 999 999,99,
// exactly ten characters, while its VAT price 1 249 999,99 is cut to "1 249 999,".
INSTANTIATE_TEST_SUITE_P(Priser, ArtikelPris,
                         ::testing::Values(Prisfall{1205, "12,05", "15,06"}, Prisfall{1250, "12,50", "15,63"},
                                           Prisfall{99999999, "999 999,99", "1 249 999,"},
                                           Prisfall{0, "0,00", "0,00"}),
                         [](const auto& info) { return "Ore" + std::to_string(info.param.ore); });

TEST(Katalog, ColumnIsPaddedOrCut)
{
    // Shorter text is padded with blanks to ten characters; longer text is cut at ten.
    EXPECT_EQ(katalogkolumn("12,05"), "12,05     ");
    EXPECT_EQ(katalogkolumn("1 234 567,89"), "1 234 567,");
}

TEST(Katalog, MainGroupsAndSubgroupsOfRkod)
{
    const QByteArray rkod = testsupport::som_fil(
        {dos("1000 Rör och rördelar"), "1010 Kopparr" + dos("ö") + "r", "1010 Kopparr" + dos("ö") + "r",
         "1020 Plast", "2000 Ventiler", "3000 Tom grupp", "2010 Kulventiler"});
    // Main groups are the lines whose code ends in 000, kept even when, like 3000, they have no
    // subgroups.
    EXPECT_EQ(rkod_huvudgrupper(rkod),
              (QStringList{"1000 Rör och rördelar", "2000 Ventiler", "3000 Tom grupp"}));
    // The group's own line is left out, and the repeated line gives one item; a blank goes in after
    // column 4.
    EXPECT_EQ(rkod_undergrupper(rkod, "1000 Rör och rördelar"),
              (QStringList{"1010  Kopparrör", "1020  Plast"}));
    // 2010 comes last in the file yet falls under 2000, so a subgroup is matched by its code, not
    // by the main-group line above it.
    EXPECT_EQ(rkod_undergrupper(rkod, "2000 Ventiler"), QStringList{"2010  Kulventiler"});
    // A main group without subgroups gives an empty list.
    EXPECT_TRUE(rkod_undergrupper(rkod, "3000 Tom grupp").isEmpty());
}

TEST(Katalog, ArticlesOfTheSubgroupOnlyAndTheFilter)
{
    const QByteArray fil = testsupport::som_fil({rrad("1012000", "KOPPARROR 15", 1205, "1010"),
                                                 rrad("1099999", "ANNAN", 500, "1020"),
                                                 rrad("1013000", "koppar boj", 8000, "1010")});
    // Only lines of group 1010 are kept, in file order; 1099999 belongs to 1020.
    const QStringList artiklar = rkatalog_artiklar(fil, "1010");
    ASSERT_EQ(artiklar.size(), 2);
    EXPECT_TRUE(artiklar[0].startsWith("1012000"));
    EXPECT_TRUE(artiklar[1].startsWith("1013000"));
    // The whole item is searched, without regard to case; "12" finds the RSK and the price.
    EXPECT_EQ(filtrera_artiklar(artiklar, "12"), QStringList{artiklar[0]});
    // "KOPPAR" also finds the lowercase "koppar boj".
    EXPECT_EQ(filtrera_artiklar(artiklar, "KOPPAR"), artiklar);
    EXPECT_EQ(filtrera_artiklar(artiklar, "80,00"), QStringList{artiklar[1]});
    // An empty filter keeps every item.
    EXPECT_EQ(filtrera_artiklar(artiklar, ""), artiklar);
}

class Katalograd : public testsupport::Installation
{
protected:
    // rkat.txt: `fore` other lines of group 10 before the article's line, which carries the page fields.
    void skriv_rkat(int fore)
    {
        std::vector<QByteArray> rader{"0900000 annan grupp"};
        // The index position lies 300 bytes after the group's first line, where reading begins.
        const qint64 start = rader[0].size() + 2 + 300 + 1;
        for (int i = 0; i < fore; ++i) {
            rader.push_back("10" + QByteArray::number(10000 + i) + " annat");
        }
        QByteArray rad = "1012345";
        rad = rad.leftJustified(21, ' ') + QByteArray("\\KAT\\").leftJustified(24, ' ') +
              QByteArray("TAPPV").leftJustified(8, ' ');
        rad = rad.leftJustified(59, ' ') + "00120034" + QByteArray("0000").repeated(8);
        rader.push_back(rad);
        testsupport::skriv_bytes(datafil("rkat.txt"), testsupport::som_fil(rader));
        // Group 09 starts at byte 1 and group 10 at start.
        testsupport::skriv_bytes(datafil("rkat.tx1"),
                                 testsupport::som_fil({"09 1", "10 " + QByteArray::number(start)}));
    }
    // The search key is a list item as the catalogue shows it, RSK first; the line found starts
    // with that RSK.
    QString sok() { return hitta_katalograd(datafil("rkat.tx1"), datafil("rkat.txt"), "1012345  12,00"); }
};

TEST_F(Katalograd, FoundWithin301LinesAndItsPagesRead)
{
    // Three hundred other lines come first, so the article is the 301st line read from where group
    // 10 opens.
    skriv_rkat(300);
    const QString rad = sok();
    ASSERT_TRUE(rad.startsWith("1012345"));
    // Ten four-digit fields from column 60: 0012 and 0034 give 12 and 34, and the eight 0000
    // fields give 0.
    const std::array<int, 10> sidor = bildsidor(rad);
    EXPECT_EQ(sidor[0], 12);
    EXPECT_EQ(sidor[1], 34);
    for (int k = 2; k < 10; ++k) {
        EXPECT_EQ(sidor[k], 0);
    }
    // The folder and file name sit at zero-based columns 21 and 45.
    EXPECT_EQ(rad.mid(21, 24).trimmed(), "\\KAT\\");
    EXPECT_EQ(rad.mid(45, 8).trimmed(), "TAPPV");
}

TEST_F(Katalograd, GivesUpAfterThe301stOtherLine)
{
    skriv_rkat(301);
    // One more line pushes the article past the 301 lines read, and the search returns a null
    // string.
    EXPECT_EQ(sok(), QString());
}

// The index points at the block after the line that opens a main group; the group's first article lies
// before it and is found all the same.
TEST_F(Katalograd, TheFirstArticleOfAGroupIsFoundFromTheWrittenIndex)
{
    std::vector<QByteArray> rader;
    for (int i = 0; i < 40; ++i)
        rader.push_back("10" + QByteArray::number(10000 + i) + " grupp tio");
    QByteArray forsta = "1100001";
    forsta = forsta.leftJustified(59, ' ') + "0007" + QByteArray("0000").repeated(9);
    rader.push_back(forsta);
    for (int i = 2; i < 30; ++i)
        rader.push_back("11" + QByteArray::number(10000 + i) + " grupp elva");
    const QByteArray txt = testsupport::som_fil(rader);
    // skriv_rkat_tx1 builds the index from the catalogue text itself.
    const QByteArray tx1 = skriv_rkat_tx1(txt);
    ASSERT_TRUE(tx1.contains("11 "));
    // The position is past the group's first line.
    const qint64 p = tx1.mid(tx1.indexOf("11 ") + 3).trimmed().toLongLong();
    // The position is one-based, hence p - 1 against the zero-based offset of the group's first
    // line.
    ASSERT_GT(p - 1, txt.indexOf("1100001"));
    testsupport::skriv_bytes(datafil("rkat.txt"), txt);
    testsupport::skriv_bytes(datafil("rkat.tx1"), tx1);

    const QString rad = hitta_katalograd(datafil("rkat.tx1"), datafil("rkat.txt"), "1100001  5,00");
    ASSERT_TRUE(rad.startsWith("1100001"));
    // Its first page field, 0007, reads as 7.
    EXPECT_EQ(bildsidor(rad)[0], 7);
}

TEST(Katalog, PageArgumentOnlyForKnownReaders)
{
    // The reader is recognised by its file name, so a full path works; okular takes -p, evince -i
    // and zathura -P before the file, while mupdf takes the page after it.
    EXPECT_EQ(sidargument("/usr/bin/okular", "/k/a.pdf", 12), (QStringList{"-p", "12", "/k/a.pdf"}));
    EXPECT_EQ(sidargument("evince", "/k/a.pdf", 3), (QStringList{"-i", "3", "/k/a.pdf"}));
    EXPECT_EQ(sidargument("zathura", "/k/a.pdf", 3), (QStringList{"-P", "3", "/k/a.pdf"}));
    EXPECT_EQ(sidargument("mupdf", "/k/a.pdf", 3), (QStringList{"/k/a.pdf", "3"}));
    // An unknown reader gives an empty list.
    EXPECT_TRUE(sidargument("C:\\ACROBAT3\\READER\\ACRORD32.EXE", "/k/a.pdf", 3).isEmpty());
}

TEST(Katalog, RfabLinesNameCatalogues)
{
    QByteArray rad = QByteArray("042Tapp AB").leftJustified(35, ' ') +
                     QByteArray("\\TAPP\\").leftJustified(24, ' ') + "TAPPKAT12";
    const QByteArray rfab = testsupport::som_fil({rad, "043Utan katalog"});
    // The second argument is the width of the file-name field: 9 keeps TAPPKAT12 and 8 cuts it to
    // TAPPKAT1; the short 043 line with no folder or file gives no entry.
    const auto f9 = las_rfab(rfab, 9);
    ASSERT_EQ(f9.size(), 1u);
    // The three leading digits 042 read as 42.
    EXPECT_EQ(f9[0].nummer, 42);
    EXPECT_EQ(f9[0].namn.trimmed(), "Tapp AB");
    EXPECT_EQ(f9[0].mapp, "\\TAPP\\");
    EXPECT_EQ(f9[0].fil, "TAPPKAT12");
    EXPECT_EQ(las_rfab(rfab, 8)[0].fil, "TAPPKAT1");
}

TEST(Katalog, IndexRecordThatCoversTheRskWins)
{
    const std::vector<Rorpost> index{Rorpost::ny("1000000", "1999999", 1000, "c:\\data\\Ror01.dat"),
                                     Rorpost::ny("2000000", "2999999", 5000, "c:\\data\\Ror02.dat"),
                                     Rorpost::ny("3000000", "3999999", 9000, "c:\\data\\Ror03.dat")};
    // 3500000 lies in the third record, and reading starts 127 bytes before its position: 9000 -
    // 127 = 8873.
    const Rprisplats mitt = hitta_rprisplats(index, "3500000");
    // Only the file name is kept, without the folder.
    EXPECT_EQ(mitt.prisfil, "Ror03.dat");
    EXPECT_EQ(mitt.start, 9000 - 127);
    EXPECT_EQ(hitta_rprisplats(index, "2999999").prisfil, "Ror02.dat"); // the last RSK counts
    // The first block of a file starts before byte 128: it is read from the file's start.
    const std::vector<Rorpost> forsta{Rorpost::ny("1000000", "1999999", 16, "c:\\data\\Ror01.dat")};
    // 16 - 127 would fall before the file, so start is 1.
    EXPECT_EQ(hitta_rprisplats(forsta, "1500000").start, 1);
    const Rprisplats ingen = hitta_rprisplats(index, "4000000");
    // With no covering record, the file name is the lowercase ror01.dat and start stays below 1.
    EXPECT_EQ(ingen.prisfil, "ror01.dat");
    EXPECT_LT(ingen.start, 1);
}

} // namespace
