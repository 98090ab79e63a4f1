/*
 * Tests for the builders that read a price file's bytes and write its index files. For each
 * source, the index entries give the RSK number and file position of each sampled line. Dahl and
 * R-pris lines are also sorted into one file per group code, and the R-pris index is written as
 * fixed 96-byte Rorpost records. Inputs are built with fil_av from synthetic articles in each
 * source's line layout, and results are compared byte for byte. The last tests cover the progress
 * callback and the writing of group files, which must stay inside the data folder's data
 * subfolder.
 */
#include "pricelists/indexering.h"

#include "pricelists/kallfiler.h"
#include "pricelists/syntetiska_prislistor.h"

#include "support/installation.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{

using namespace pricelists;
using testsupport::som_fil;
using testsupport::syntetiska_artiklar;

// Takes antal synthetic articles for source kalla, formats each one with the given line formatter
// and joins the lines with som_fil.
template <typename F> QByteArray fil_av(int antal, const char* kalla, F rad)
{
    std::vector<QByteArray> rader;
    for (const auto& a : syntetiska_artiklar(antal, kalla)) {
        rader.push_back(rad(a));
    }
    return som_fil(rader);
}

// The synthetic lines have fixed lengths (EkmarkGrossisten 69 bytes, Dahl 61, R 64, Ahlsell 73, GG 53,
// each and CR LF), so every position below is the line count times the line's length, truncated to 128.

TEST(EkmarkIndex, OneLineAfterEvery199thLine)
{
    // 198 lines give no entry and 199 give one, so an entry appears only once the 199th line has
    // been read. 398 lines give two entries.
    EXPECT_EQ(skriv_ekmark_idx(fil_av(198, "E", ekmark_rad)), QByteArray());
    EXPECT_EQ(skriv_ekmark_idx(fil_av(199, "E", ekmark_rad)), QByteArray("2000594  13780\r\n"));
    EXPECT_EQ(skriv_ekmark_idx(fil_av(398, "E", ekmark_rad)),
              QByteArray("2000594  13780\r\n2001191  27860\r\n"));
}

TEST(EkmarkIndex, LetterGroupsWithoutWAndWithoutOtherCharacters)
{
    const auto rad = [](const char* rsk, const char* nr) {
        Prisartikel a;
        a.rsk = rsk;
        a.beskrivning = "X";
        a.eget_nr = nr;
        return ekmark_rad(a);
    };
    const QByteArray prisfil = som_fil(
        {rad("1000001", "C0001"), rad("1000002", "W0002"), rad("1000003", "A0003"), rad("1000004", "a0004"),
         rad("1000005", "C0005"), rad("1000006", "10006"), rad("1000007", "Z0007")});
    // skriv_ekmark2 keeps only lines whose own number starts with a capital letter other than W.
    // It groups them by letter (A, then C, then Z) and keeps file order within a letter. The lines
    // starting with W, with a lowercase a or with a digit are dropped.
    const QByteArray ekmark2 = skriv_ekmark2(prisfil);
    EXPECT_EQ(ekmark2, som_fil({rad("1000003", "A0003"), rad("1000001", "C0001"), rad("1000005", "C0005"),
                                rad("1000007", "Z0007")}));
    // After line 2 (142 bytes) and line 4 (284 bytes) of ekmark2.dat: 128 - 300 and 256 - 300.
    EXPECT_EQ(skriv_ekmarkl_idx(ekmark2), QByteArray("A  1\r\nC  -172\r\nZ  -44\r\n"));
}

TEST(DahlIndex, AfterThe2ndLineAndEvery300thAfterIt)
{
    EXPECT_EQ(indexera_dahl(fil_av(1, "D", dahl_rad)).pdsvfp6, QByteArray());
    EXPECT_EQ(indexera_dahl(fil_av(302, "D", dahl_rad)).pdsvfp6, QByteArray("2000003  0\r\n"));
    EXPECT_EQ(indexera_dahl(fil_av(303, "D", dahl_rad)).pdsvfp6,
              QByteArray("2000003  0\r\n2000906  19072\r\n"));
}

// Each group file takes its lines unchanged, and the groups appear in the order in which their
// code is first seen. c shares a's code, so its line joins a's file. The trailing "kort" has no
// group column and lands in a group with an empty name.
TEST(DahlIndex, EveryLineGoesUnchangedToTheFileOfItsGroup)
{
    Prisartikel a;
    a.rsk = "1000001";
    a.beskrivning = testsupport::dos("RÖR");
    a.grupp = "012345";
    Prisartikel b = a;
    b.rsk = "1000002";
    b.grupp = "AB";
    Prisartikel c = a;
    c.rsk = "1000003";
    const QByteArray prisfil = som_fil({dahl_rad(a), dahl_rad(b), dahl_rad(c)}) + "kort";
    const auto index = indexera_dahl(prisfil);
    ASSERT_EQ(index.grupper.size(), 3u);
    EXPECT_EQ(index.grupper[0].namn, QStringLiteral("012345"));
    EXPECT_EQ(index.grupper[0].rader, som_fil({dahl_rad(a), dahl_rad(c)}));
    EXPECT_EQ(index.grupper[1].namn, QStringLiteral("AB"));
    EXPECT_EQ(index.grupper[2].namn, QString()) << "a line too short for a group names no file";

    // dahlkod_grupper keeps repeats: 012345 appears twice. The five-digit 12345 comes back as
    // 012345, while the four-character 1234 stays as it is.
    EXPECT_EQ(dahlkod_grupper("          12345 Rör\r\n          012345Koppar\r\n          1234  Kort\r\n"),
              (QStringList{"012345", "012345", "1234"}));
}

// ror01 puts a one-line header before the articles. For file 1 the blocks are counted from the
// line after it. 300 articles fit one record starting at position 0. A 301st article opens a
// second record that covers that single line.
TEST(RorprisIndex, BlocksOf300LinesFromThe2ndLineOfRor01)
{
    const QString sokvag = QStringLiteral("c:\\data\\Ror01.dat");
    const auto ror01 = [&](int artiklar) { return " R-PRISLISTAN\r\n" + fil_av(artiklar, "R", rpris_rad); };
    const QByteArray ett_block = indexera_ror(ror01(300), 1, sokvag).poster;
    EXPECT_EQ(ett_block, Rorpost::ny("2000000", "2000897", 0, sokvag).post());

    const QByteArray tva_block = indexera_ror(ror01(301), 1, sokvag).poster;
    EXPECT_EQ(tva_block, Rorpost::ny("2000000", "2000897", 0, sokvag).post() +
                             Rorpost::ny("2000900", "2000900", 19840, sokvag).post());

    // The other files start their blocks at line 1; in Ror05.dat the last record ends at the
    // second-to-last line.
    EXPECT_EQ(indexera_ror(fil_av(301, "R", rpris_rad), 2, "Ror02.dat").poster,
              Rorpost::ny("2000000", "2000897", 0, "Ror02.dat").post() +
                  Rorpost::ny("2000900", "2000900", 19840, "Ror02.dat").post());
    EXPECT_EQ(indexera_ror(fil_av(301, "R", rpris_rad), 5, "Ror05.dat").poster,
              Rorpost::ny("2000000", "2000897", 0, "Ror05.dat").post() +
                  Rorpost::ny("2000900", "2000897", 19840, "Ror05.dat").post());
}

// 96 bytes in all: the first and last RSK numbers, 7 bytes each, then the start position
// left-justified in 10 bytes, then the path in 72 bytes (7 + 7 + 10 + 72 = 96).
TEST(RorprisIndex, RecordLayoutByteForByte)
{
    const Rorpost post = Rorpost::ny("1234567", "7654321", 19840, "c:\\vvs\\Ror01.dat");
    const QByteArray bytes = post.post();
    ASSERT_EQ(bytes.size(), 96);
    EXPECT_EQ(bytes, QByteArray("12345677654321") + "19840     " +
                         QByteArray("c:\\vvs\\Ror01.dat").leftJustified(72, ' '));
    // A 116-byte input, one record plus 20 bytes, still reads as two records.
    EXPECT_EQ(las_rorpris_idx(bytes + bytes.left(20)).size(), 2u);
    EXPECT_EQ(las_rorpris_idx(bytes).front(), post);
    // filnamn returns the part of the stored path after its last backslash.
    EXPECT_EQ(post.filnamn(), QStringLiteral("Ror01.dat"));
    EXPECT_EQ(post.startposition(), 19840);

    // A data folder whose path does not fit the field keeps the file name at the field's end.
    const QString lang =
        QStringLiteral("/home/") + QString(90, QLatin1Char('x')) + QStringLiteral("\\Ror03.dat");
    const Rorpost kapad = Rorpost::ny("1", "2", 0, lang);
    EXPECT_EQ(kapad.prisfil.size(), 72);
    EXPECT_EQ(kapad.filnamn(), QStringLiteral("Ror03.dat"));

    // A record nobody wrote (zero bytes) or a path ending in a folder name names no file.
    EXPECT_FALSE(las_rorpris_idx(QByteArray(96, '\0')).front().filnamn());
    EXPECT_FALSE(Rorpost::ny("1", "2", 0, "c:\\..\\..\\etc").filnamn());
}

// The " 101" and all-blank codes get no group file. Both copies of a's line go to 1012. The single
// 96-byte record still spans all four lines.
TEST(RorprisIndex, GroupFilesPerCategoryExceptBlankOnes)
{
    Prisartikel a;
    a.rsk = "1000001";
    a.beskrivning = "A";
    a.grupp = "1012";
    Prisartikel blank = a;
    blank.grupp = " 101";
    Prisartikel tom = a;
    tom.grupp = "    ";
    const auto index =
        indexera_ror(som_fil({rpris_rad(a), rpris_rad(blank), rpris_rad(tom), rpris_rad(a)}), 2, "x");
    ASSERT_EQ(index.grupper.size(), 1u);
    EXPECT_EQ(index.grupper[0].namn, QStringLiteral("1012"));
    EXPECT_EQ(index.grupper[0].rader, som_fil({rpris_rad(a), rpris_rad(a)}));
    EXPECT_EQ(index.poster.size(), 96) << "blank categories are still covered by the index";

    // rkod_grupper takes each line's first four characters and lists each code once, in order. The
    // code "10  " contains blanks and is skipped.
    EXPECT_EQ(rkod_grupper("1000VVS\r\n1010Rör\r\n1010Rör igen\r\n10  Huvud\r\n2000Värme\r\n"),
              (QStringList{"1000", "1010", "2000"}));
}

TEST(AhlsellIndex, FirstRskLineThenEvery200thAndTheOtherLinesApart)
{
    EXPECT_EQ(indexera_ahlsell(fil_av(200, "A", ahlsell_rad)).idx, QByteArray("2000000  1\r\n"));
    EXPECT_EQ(indexera_ahlsell(fil_av(201, "A", ahlsell_rad)).idx,
              QByteArray("2000000  1\r\n2000600  14676\r\n"));
    EXPECT_EQ(skriv_gg_idx(fil_av(200, "G", gg_rad)), QByteArray("2000000  1\r\n"));
    EXPECT_EQ(skriv_gg_idx(fil_av(201, "G", gg_rad)), QByteArray("2000000  1\r\n2000600  10708\r\n"));

    // 0123456 has six digits as a number, and a line without a blank in column 8 is no RSK line either.
    const QByteArray prisfil = "0123456 000010"
                               "00\r\n1234567 0000\r\n12345678\r\nUTAN RSK\r\n";
    const auto index = indexera_ahlsell(prisfil);
    EXPECT_EQ(index.idx, QByteArray("1234567  1\r\n"));
    // idx2 collects every line that is not an RSK line, unchanged and in order. That includes the
    // 0123456 line, whose number is taken as six digits.
    EXPECT_EQ(index.idx2, QByteArray("0123456 00001000\r\n12345678\r\nUTAN RSK\r\n"));
    EXPECT_EQ(skriv_gg_idx(prisfil), QByteArray("1234567  1\r\n"));
}

TEST(Katalogsidor, RkatTxtAndItsMainGroupIndex)
{
    // Builds a catalogue line with only the RSK column (1–7) and the page column (58–61) set.
    const auto rad = [](const char* rsk, const char* sida) {
        QByteArray r;
        satt_falt(r, {1, 7}, rsk);
        satt_falt(r, {58, 61}, sida);
        return r;
    };
    const QByteArray rkat_dat =
        som_fil({rad("1100001", "0012"), rad("1100002", "0000"), rad("1200001", "   7"),
                 rad("1100003", "0001"), rad("1300001", "x")});
    const QByteArray rkat_txt = skriv_rkat_txt(rkat_dat);
    // The lines with page 0000 and page x are left out. The blank-padded page 7 is kept.
    EXPECT_EQ(rkat_txt, som_fil({rad("1100001", "0012"), rad("1200001", "   7"), rad("1100003", "0001")}));
    // Lines of 61 bytes and CR LF: after line 1 63 bytes (block 0), after line 2 126 (block 0).
    EXPECT_EQ(skriv_rkat_tx1(rkat_txt), QByteArray("11 1\r\n11 0\r\n12 0\r\n"));
}

TEST(Framsteg, EveryLineIsReported)
{
    std::vector<std::pair<qint64, qint64>> anrop;
    // Each call reports the position just after a line's end and the number of lines read so far.
    // Here that is 3 after "a\r\n", 7 after "bb\r\n", and 8 for the final unterminated "c".
    skriv_ekmark_idx("a\r\nbb\r\nc",
                     [&](qint64 position, qint64 rader) { anrop.emplace_back(position, rader); });
    EXPECT_EQ(anrop, (std::vector<std::pair<qint64, qint64>>{{3, 1}, {7, 2}, {8, 3}}));

    int lasningar = 0;
    skriv_ekmark2("x\r\n", [&](char, qint64) { ++lasningar; });
    // skriv_ekmark2 goes through the source once per letter, so even a one-line file gives 25
    // readings.
    EXPECT_EQ(lasningar, 25) << "one reading for each letter A to Z but W";
}

class Gruppfiler : public testsupport::Installation
{
};

// Appending adds to an existing group file, and trailing blanks are cut from the name. Names
// containing "..", a slash or backslash, a leading slash, a NUL character, or nothing at all are
// refused by both functions, and nothing is written beside or above the data folder. With false,
// tom_gruppfil only empties a file that exists. With true, it also creates a missing one.
TEST_F(Gruppfiler, WrittenInTheFolderDataAndNeverOutsideIt)
{
    EXPECT_TRUE(lagg_till_gruppfil(datamapp(), "012345", "rad 1\r\n"));
    EXPECT_TRUE(lagg_till_gruppfil(datamapp(), "012345", "rad 2\r\n"));
    EXPECT_EQ(las_fil(datafil("data/012345")), QByteArray("rad 1\r\nrad 2\r\n"));
    EXPECT_TRUE(lagg_till_gruppfil(datamapp(), "AB  ", "x\r\n"));
    EXPECT_TRUE(QFileInfo::exists(datafil("data/AB"))) << "trailing blanks are no part of a file name";

    for (const QString& namn : {QStringLiteral("../ut"), QStringLiteral("..\\ut"), QStringLiteral(".."),
                                QStringLiteral("/tmp/ut"), QString::fromLatin1("ut\0x", 4), QString()}) {
        EXPECT_FALSE(lagg_till_gruppfil(datamapp(), namn, "x\r\n")) << namn.toStdString();
        EXPECT_FALSE(tom_gruppfil(datamapp(), namn, true)) << namn.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(datafil("ut")));
    EXPECT_FALSE(QFileInfo::exists(datamapp() + "/../ut"));

    EXPECT_TRUE(tom_gruppfil(datamapp(), "012345", false));
    EXPECT_EQ(las_fil(datafil("data/012345")), QByteArray());
    EXPECT_FALSE(tom_gruppfil(datamapp(), "999999", false)) << "only an existing file is emptied";
    EXPECT_FALSE(QFileInfo::exists(datafil("data/999999")));
    EXPECT_TRUE(tom_gruppfil(datamapp(), "1012", true));
    EXPECT_TRUE(QFileInfo::exists(datafil("data/1012")));
}

// The group name here comes from a Dahl line's group column rather than from a caller. The check
// is that such a name is refused too, and that the parent of the data folder still holds no files.
TEST_F(Gruppfiler, AGroupColumnThatPointsOutOfTheFolderIsRefused)
{
    Prisartikel a;
    a.rsk = "1000001";
    a.grupp = "../../";
    for (const auto& grupp : indexera_dahl(som_fil({dahl_rad(a)})).grupper) {
        EXPECT_FALSE(lagg_till_gruppfil(datamapp(), grupp.namn, grupp.rader));
    }
    EXPECT_EQ(QDir(datamapp() + "/..").entryList(QDir::Files), QStringList());
}

} // namespace
