/*
 * Tests the fixed-column helpers that the price files are read with. Fields are cut and written by
 * byte column, DOS letters are decoded, and a line reader works over a buffer or a file. The index
 * turns a key into an offset for that reader to start from. A Radlasare gives one line per nasta
 * call, and its position() then gives the offset just past that line's ending.
 */
#include "pricelists/prisfil.h"

#include "pricelists/syntetiska_prislistor.h"

#include "support/installation.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace pricelists;

// Reads lines until nasta gives nothing and copies each one so it outlives the reader. position()
// is read after each line, so each entry is the offset where the next line starts.
std::vector<QByteArray> alla_rader(Radlasare& lasare, std::vector<qint64>* positioner = nullptr)
{
    std::vector<QByteArray> rader;
    while (auto rad = lasare.nasta()) {
        rader.push_back(rad->toByteArray());
        if (positioner) {
            positioner->push_back(lasare.position());
        }
    }
    return rader;
}

// Columns are 1-based and inclusive, so {3, 4} covers the third and fourth byte. A range running
// past the end gives the bytes that are there, and one that starts past the end gives an empty
// field.
TEST(Kolumner, CutOnBytesAndShortLinesGiveShortFields)
{
    // "Å" in UTF-8 is two bytes: a column is a byte, never a character.
    const QByteArray rad = "AB\xC3\x85"
                           "CDE";
    EXPECT_EQ(falt(rad, {3, 4}), QByteArrayView("\xC3\x85"));
    EXPECT_EQ(falt(rad, {5, 10}), QByteArrayView("CDE"));
    EXPECT_TRUE(falt(rad, {8, 9}).isEmpty());
    EXPECT_TRUE(falt("", {1, 7}).isEmpty());
    EXPECT_EQ(falt_fran(rad, 6), QByteArrayView("DE"));
    EXPECT_TRUE(falt_fran(rad, 8).isEmpty());

    QByteArray ny;
    // The row is padded with blanks up to the field, and the value is written left-aligned and cut
    // to the width: {3, 5} is 3 bytes wide, so only "ABC" is kept.
    satt_falt(ny, {3, 5}, "ABCDEF");
    EXPECT_EQ(ny, QByteArray("  ABC"));
    // The value is right-aligned and the fill byte goes to its left: "12" in columns 6-9 becomes
    // "0012".
    satt_falt_hoger(ny, {6, 9}, "12", '0');
    EXPECT_EQ(ny, QByteArray("  ABC0012"));
    satt_falt(ny, {1, 2}, "x");
    EXPECT_EQ(ny, QByteArray("x ABC0012"));
}

TEST(Dosbokstaver, OnlyTheNamedLettersAreConverted)
{
    // The seven DOS letters, then the 1252 reading of a byte that is no DOS letter to the readers.
    const QByteArray falt = "\x99\x8E\x8F\x86\x84\x94\x82\x81\xE5";
    // dos_versaler converts only the three capitals, dos_svenska adds their lower case, and
    // dos_alla also converts 0x82. Any other byte keeps its 1252 reading, and 0x81 and 0x8F come
    // out as control codes.
    EXPECT_EQ(las_text(falt, dos_alla), QString::fromUtf8("ÖÄÅåäöé\xC2\x81å"));
    EXPECT_EQ(las_text(falt, dos_svenska), QString::fromUtf8("ÖÄÅåäö‚\xC2\x81å"));
    EXPECT_EQ(las_text(falt, dos_versaler), QString::fromUtf8("ÖÄÅ†„”‚\xC2\x81å"));
    EXPECT_EQ(las_text(falt), QString::fromUtf8("™Ž\xC2\x8F†„”‚\xC2\x81å"));
}

TEST(Radlasare, LineEndsAndALastLineWithoutOne)
{
    // Lone CR, lone LF and CR LF each end a line, so two CR LF in a row give one empty line. The
    // unterminated "sist" is still returned, at the buffer's end, 25.
    Radlasare lasare{QByteArray("ett\r\ntva\rtre\nfyra\r\n\r\nsist")};
    std::vector<qint64> positioner;
    EXPECT_EQ(alla_rader(lasare, &positioner),
              (std::vector<QByteArray>{"ett", "tva", "tre", "fyra", "", "sist"}));
    EXPECT_EQ(positioner, (std::vector<qint64>{5, 9, 13, 19, 21, 25}));
}

class RadlasareFil : public testsupport::Installation
{
};

TEST_F(RadlasareFil, ReadsFromAnOffsetAcrossBlocksAndStopsAtTheEnd)
{
    // A CR LF that straddles the 64 KB read block, and a line longer than one block.
    QByteArray bytes(65535, 'a');
    bytes += "\r\nkort\r\n";
    bytes += QByteArray(70000, 'b');
    bytes += "\r\nslut";
    testsupport::skriv_bytes(datafil("lang.txt"), bytes);

    Radlasare hela(datafil("lang.txt"), 0);
    std::vector<qint64> positioner;
    const auto rader = alla_rader(hela, &positioner);
    ASSERT_EQ(rader.size(), 4u);
    EXPECT_EQ(rader[0].size(), 65535);
    EXPECT_EQ(rader[1], QByteArray("kort"));
    EXPECT_EQ(rader[2].size(), 70000);
    EXPECT_EQ(rader[3], QByteArray("slut"));
    // Traced sums: 65535 + 2 = 65537, + 4 + 2 = 65543, + 70000 + 2 = 135545, + 4 = 135549. The CR
    // that ends one block and the LF that starts the next count as one ending.
    EXPECT_EQ(positioner, (std::vector<qint64>{65537, 65543, 135545, 135549}));

    // From inside a line: its rest is the first line read.
    Radlasare mitt(datafil("lang.txt"), 65539);
    // "kort" starts at 65537, so offset 65539 falls on its "r". The reader does not step back to
    // the start of the line.
    EXPECT_EQ(mitt.nasta().value_or(""), QByteArrayView("rt"));
    EXPECT_EQ(mitt.position(), 65543);

    Radlasare bortom(datafil("lang.txt"), 10'000'000);
    EXPECT_FALSE(bortom.nasta());
    Radlasare saknas(datafil("saknas.txt"), 0);
    EXPECT_FALSE(saknas.nasta());
}

TEST(Sokstart, LastIndexLineNotAboveTheKeyBacksOff300)
{
    // sokstart takes the last entry whose key is not above the search key. It backs its 1-based
    // position off by 300 and turns it into a 0-based offset, so 5000 - 300 - 1 = 4699. Results
    // below byte 1, and an empty index, clamp to 0.
    const std::vector<Indexpunkt> index = {{1000100, 200}, {1000200, 301}, {1000300, 5000}, {1000400, 9000}};
    const struct {
        double nyckel;
        qint64 offset;
    } fall[] = {
        {1000000, 0},    // before every line
        {1000150, 0},    // position 200: no backing off past the first byte, read from the start
        {1000250, 0},    // 301 - 300 = byte 1
        {1000300, 4699}, // 5000 - 300 = byte 4700
        {9999999, 8699},
    };
    for (const auto& f : fall) {
        EXPECT_EQ(sokstart(index, f.nyckel), f.offset) << f.nyckel;
    }
    EXPECT_EQ(sokstart({}, 1234567), 0);
}

// A position read from a damaged index can be any number; one that no file can hold, or one below the
// first byte, never becomes a wrong place to read from.
TEST_F(RadlasareFil, HugeAndNegativePositionsAreBadPositions)
{
    // Positions are parsed from column 10 as doubles, so a 42-digit number becomes about 8.9e40
    // rather than overflowing.
    const auto index = las_index("1000100  89000000000000000000000000000000000000000\r\n"
                                 "1000200  -89000000000000000000000000000000000000000\r\n"
                                 "1000300  " +
                                     QByteArray(400, '9') + "\r\n",
                                 {1, 7}, 10);
    ASSERT_EQ(index.size(), 3u);
    EXPECT_GT(index[0].position, 8e40);
    const struct {
        double position;
        bool giltig;
        qint64 offset;
    } fall[] = {
        {1, true, 0},
        {storsta_position, true, qint64(storsta_position) - 1},
        {storsta_position * 2, false, bortom_filslut},
        {index[0].position, false, bortom_filslut},
        {index[1].position, false, 0},
        {index[2].position, false, 0}, // too large to be read at all
        {0.5, false, 0},
        {-1, false, 0},
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
    };
    // giltig_position accepts only 1 up to storsta_position. offset_for sends larger values to
    // bortom_filslut, and values below 1 or NaN to 0.
    for (const auto& f : fall) {
        EXPECT_EQ(giltig_position(f.position), f.giltig) << f.position;
        EXPECT_EQ(offset_for(f.position), f.offset) << f.position;
    }
    EXPECT_EQ(sokstart(index, 1000150), bortom_filslut);
    EXPECT_EQ(sokstart(index, 1000250), 0);

    testsupport::skriv_bytes(datafil("pris.txt"), "1000100 rad\r\n");
    Radlasare bortom(datafil("pris.txt"), sokstart(index, 1000150));
    EXPECT_FALSE(bortom.nasta());
}

TEST(Sokstart, IndexLinesReadAsPrefixValues)
{
    // Each field is read as the number its leading characters form, after leading blanks. "12a"
    // gives 12, and a line with no number still gives a zero entry.
    const auto index = las_index("1000100  13780\r\n 12345   -44\r\nxyz\r\n1000200  12a", {1, 7}, 10);
    ASSERT_EQ(index.size(), 4u);
    EXPECT_EQ(index[0].rsk, 1000100);
    EXPECT_EQ(index[0].position, 13780);
    EXPECT_EQ(index[1].rsk, 12345);
    EXPECT_EQ(index[1].position, -44);
    EXPECT_EQ(index[2].rsk, 0);
    EXPECT_EQ(index[2].position, 0);
    EXPECT_EQ(index[3].position, 12);
}

TEST(Filnamn, NamesThatCouldLeadOutOfTheDataFolderAreRefused)
{
    const struct {
        const char* namn;
        bool godkant;
    } fall[] = {{"Ror01.dat", true}, {"012345", true}, {"AB 1", true},  {"a.b.c", true},
                {"", false},         {"   ", false},   {".", false},    {"..", false},
                {"../etc", false},   {"a/b", false},   {"a\\b", false}, {"x..y", false}};
    for (const auto& f : fall) {
        EXPECT_EQ(sakert_filnamn(QString::fromLatin1(f.namn)), f.godkant) << f.namn;
    }
    EXPECT_FALSE(sakert_filnamn(QString::fromLatin1("ab\0cd", 5)));
}

TEST(Blockposition, TruncatedToWholeBlocks)
{
    // Positions round down to a multiple of 128, so 14129 = 110 * 128 + 49 gives 14080.
    EXPECT_EQ(blockposition(0), 0);
    EXPECT_EQ(blockposition(127), 0);
    EXPECT_EQ(blockposition(128), 128);
    EXPECT_EQ(blockposition(14129), 14080);
}

} // namespace
