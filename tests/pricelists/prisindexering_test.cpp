// The indexing run over a data folder: which files each pass writes from which input, what a second run
// changes, what a missing source leaves alone, and the progress it reports.

#include "pricelists/prisindexering.h"

#include "pricelists/syntetiska_prislistor.h"

#include "support/installation.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace pricelists;
using testsupport::skriv_bytes;
using testsupport::som_fil;
using testsupport::syntetiska_artiklar;

namespace
{

class Indexeringskorning : public testsupport::Installation
{
protected:
    // The stored names differ in case from the files that skriv_alla writes, so the run must find
    // each file whatever its case.
    Indexeringskorning()
    {
        Filnamnspost post;
        post.satt_falt(1, "Ekmarkgr.dat");
        post.satt_falt(2, "Dahlpris.txt");
        post.satt_falt(4, "Ahlsell2.TXT");
        skriv_filnamn_cfg(datamapp(), post);
    }

    // Builds one price file: an optional first line, such as the R list's heading, then one line
    // per synthetic article in the format that rad gives.
    QByteArray prisfil(int antal, const char* kalla, QByteArray (*rad)(const Prisartikel&),
                       const QByteArray& forsta = {})
    {
        std::vector<QByteArray> rader;
        if (!forsta.isEmpty())
            rader.push_back(forsta);
        for (const auto& a : syntetiska_artiklar(antal, kalla))
            rader.push_back(rad(a));
        return som_fil(rader);
    }

    // Price files of every source, with lower-case names where the stored names differ in case.
    void skriv_alla(int antal)
    {
        skriv_bytes(datafil("ekmarkgr.dat"), prisfil(antal, "EKMARK", ekmark_rad));
        skriv_bytes(datafil("Dahlpris.txt"), prisfil(antal, "DAHL", dahl_grupprad));
        skriv_bytes(datafil("ROR01.DAT"), prisfil(antal, "RPRIS", rpris_rad, " R-PRISLISTAN"));
        skriv_bytes(datafil("Ror02.dat"), prisfil(antal, "RPRIS2", rpris_rad));
        skriv_bytes(datafil("ahlsell2.txt"), prisfil(antal, "AHLSELL", ahlsell_rad));
        skriv_bytes(datafil("GGPRIS.TXT"), prisfil(antal, "GG", gg_rad));
    }

    QByteArray las(const QString& namn) { return las_fil(datafil(namn)); }

    // Dahl lines in the discount groups 111111 and 222222, apart from the R categories 1234 and 5678.
    static QByteArray dahl_grupprad(const Prisartikel& a)
    {
        // Group 1234 becomes 111111 and every other group becomes 222222, so Dahl group files
        // never share a name with R category files.
        Prisartikel b = a;
        b.grupp = a.grupp == "1234" ? "111111" : "222222";
        return dahl_rad(b);
    }
};

TEST_F(Indexeringskorning, EveryPassWritesItsFilesFromItsInput)
{
    skriv_alla(450);
    const QByteArray rkat = "01 Rör" + QByteArray(51, ' ') + "12\r\n";
    skriv_bytes(datafil("rkat.dat"), rkat);

    indexera_prislistor(datamapp());

    // Each output is compared with the formatting function applied to its expected input, so this
    // checks which input feeds which output, not the formats.
    const QByteArray ekmark = las("ekmarkgr.dat");
    EXPECT_EQ(las("ekmark2.dat"), skriv_ekmark2(ekmark));
    EXPECT_EQ(las("ekmark.idx"), skriv_ekmark_idx(ekmark));
    // ekmarkl.idx comes from the written ekmark2.dat, not from the source file.
    EXPECT_EQ(las("ekmarkl.idx"), skriv_ekmarkl_idx(skriv_ekmark2(ekmark)));
    EXPECT_EQ(las("pdsvfp6.idx"), indexera_dahl(las("Dahlpris.txt")).pdsvfp6);
    // The Ror01 records come before the Ror02 records, numbered 1 and 2. Each carries a backslash
    // path with the name spelled Ror01.dat, even though ROR01.DAT is the case on disk.
    EXPECT_EQ(las("rorpris.idx"), indexera_ror(las("ROR01.DAT"), 1, datamapp() + "\\Ror01.dat").poster +
                                      indexera_ror(las("Ror02.dat"), 2, datamapp() + "\\Ror02.dat").poster);
    EXPECT_EQ(las("ahlsell.idx"), indexera_ahlsell(las("ahlsell2.txt")).idx);
    EXPECT_EQ(las("ahlsell2.idx"), indexera_ahlsell(las("ahlsell2.txt")).idx2);
    EXPECT_EQ(las("GG.idx"), skriv_gg_idx(las("GGPRIS.TXT")));
    EXPECT_EQ(las("rkat.txt"), skriv_rkat_txt(rkat));
    EXPECT_EQ(las("rkat.tx1"), skriv_rkat_tx1(skriv_rkat_txt(rkat)));

    // Group files: every Dahl line under its discount group, every R line under its category.
    for (const auto& g : indexera_dahl(las("Dahlpris.txt")).grupper)
        EXPECT_EQ(las("data/" + g.namn), g.rader) << g.namn.toStdString();
    // The path argument does not affect the group lines. Each category file holds Ror01's lines
    // before Ror02's, which needs both lists to give the same categories in the same order.
    const auto r1 = indexera_ror(las("ROR01.DAT"), 1, "x").grupper;
    const auto r2 = indexera_ror(las("Ror02.dat"), 2, "x").grupper;
    ASSERT_EQ(r1.size(), r2.size());
    for (size_t i = 0; i < r1.size(); ++i)
        EXPECT_EQ(las("data/" + r1[i].namn), r1[i].rader + r2[i].rader);
}

TEST_F(Indexeringskorning, ASecondRunChangesTheIndexesNotButGrowsTheGroupsNoCodeFileNames)
{
    skriv_alla(300);
    // Dahlkod.txt names the Dahl group 111111 (columns 11-16); rkod.dat names the R category 1234.
    skriv_bytes(datafil("Dahlkod.txt"), "          111111VVS\r\n");
    skriv_bytes(datafil("rkod.dat"), "1234VVS\r\n");

    indexera_prislistor(datamapp());
    const QStringList index = {"ekmark2.dat", "ekmark.idx",  "ekmarkl.idx",  "pdsvfp6.idx",
                               "rorpris.idx", "ahlsell.idx", "ahlsell2.idx", "GG.idx"};
    std::vector<QByteArray> forsta;
    for (const QString& f : index)
        forsta.push_back(las(f));
    const QByteArray dahl1 = las("data/111111");
    const QByteArray dahl2 = las("data/222222");
    const QByteArray r1234 = las("data/1234");
    const QByteArray r5678 = las("data/5678");
    // The doubling checks further down would pass on empty files, so these must hold content.
    ASSERT_FALSE(dahl1.isEmpty());
    ASSERT_FALSE(dahl2.isEmpty());
    ASSERT_FALSE(r5678.isEmpty());

    // Nothing changes between the runs. The index files must come out byte for byte equal, while
    // group files that no code file empties are appended to.
    indexera_prislistor(datamapp());
    for (int i = 0; i < index.size(); ++i)
        EXPECT_EQ(las(index[i]), forsta[i]) << index[i].toStdString();
    EXPECT_EQ(las("data/5678"), r5678 + r5678) << "no code file names it";
    EXPECT_EQ(las("data/1234"), r1234) << "rkod.dat empties it before each R file";
    EXPECT_EQ(las("data/111111"), dahl1) << "Dahlkod.txt empties it first";
    EXPECT_EQ(las("data/222222"), dahl2 + dahl2);
}

TEST_F(Indexeringskorning, AMissingSourceKeepsItsOldFilesButRorprisIsMadeAnew)
{
    // These old files stand in for earlier output, and no price file exists for any source.
    for (const char* f : {"ekmark.idx", "pdsvfp6.idx", "ahlsell.idx", "GG.idx", "rkat.txt", "rorpris.idx"})
        skriv_bytes(datafil(f), "gammal\r\n");

    indexera_prislistor(datamapp());

    for (const char* f : {"ekmark.idx", "pdsvfp6.idx", "ahlsell.idx", "GG.idx"})
        EXPECT_EQ(las(f), QByteArray("gammal\r\n")) << f;
    EXPECT_EQ(las("rkat.tx1"), skriv_rkat_tx1("gammal\r\n")) << "rkat.txt is input of its own pass";
    EXPECT_TRUE(QFile::exists(datafil("rorpris.idx")));
    EXPECT_TRUE(las("rorpris.idx").isEmpty());
    EXPECT_TRUE(QDir(datafil("data")).exists());
}

TEST_F(Indexeringskorning, NoFileNamesFileMeansNoNamedSource)
{
    // ekmarkgr.dat matches the standard field 1 name, yet nothing is indexed. Without filnamn.cfg
    // the run does not fall back to the defaults.
    QFile::remove(datafil("filnamn.cfg"));
    skriv_alla(10);
    indexera_prislistor(datamapp());
    EXPECT_FALSE(QFile::exists(datafil("ekmark.idx")));
    EXPECT_FALSE(QFile::exists(datafil("pdsvfp6.idx")));
    EXPECT_FALSE(QFile::exists(datafil("ahlsell.idx")));
    EXPECT_TRUE(QFile::exists(datafil("GG.idx"))) << "GGPRIS.TXT has a fixed name";
}

TEST_F(Indexeringskorning, ProgressCountsHundredthsPerPass)
{
    skriv_bytes(datafil("ekmarkgr.dat"), prisfil(400, "EKMARK", ekmark_rad));
    skriv_bytes(datafil("Dahlpris.txt"), prisfil(400, "DAHL", dahl_rad));
    std::vector<std::pair<QString, int>> visat;
    int rader = 0;
    Indexeringsvisning v;
    v.visa = [&](const QString& t, int p) { visat.emplace_back(t, p); };
    // visa receives each progress text with its step, and efter_rad counts the lines read.
    v.efter_rad = [&] { ++rader; };

    indexera_prislistor(datamapp(), v);

    // 25 readings of 400 lines, then ekmark.idx (400), ekmarkl.idx (ekmark2.dat, 400), Dahl (400).
    EXPECT_EQ(rader, 25 * 400 + 400 + 400 + 400);
    // Four passes, each counting from 1 to 100 with one step at a time.
    ASSERT_EQ(visat.size(), 400u);
    for (size_t i = 0; i < visat.size(); ++i)
        EXPECT_EQ(visat[i].second, int(i % 100) + 1) << i;
    EXPECT_EQ(visat[0].first, "Sorterar nu sökning för Ekmarks eget Nr 1% Klart. Just nu processas A-XXXX");
    EXPECT_EQ(visat[99].first,
              "Sorterar nu sökning för Ekmarks eget Nr 100% Klart. Just nu processas Z-XXXX");
    EXPECT_EQ(visat[100].first, "Processar nu :" + datamapp() + "\\Ekmarkgr.dat 5 Artiklar 1% Klart");
    // The article count shown at 100% is one more than the 400 lines of the input.
    EXPECT_EQ(visat[299].first, "Processar nu : Ekmark2.dat 401 Artiklar 100% Klart");
    EXPECT_EQ(visat[399].first, "Processar nu :" + datamapp() + "\\Dahlpris.txt 401 Artiklar 100% Klart");
}

TEST(Procentraknare, OneStepPerLineWhenTheNextHundredthIsPassed)
{
    struct Fall {
        qint64 storlek;
        std::vector<qint64> positioner;
        std::vector<int> visat;
    };
    const Fall fall[] = {
        {1000, {5, 10, 15, 30, 1000}, {0, 1, 0, 2, 3}}, // a long line passes many hundredths, one step shown
        {100, {1, 2, 3}, {1, 2, 3}},
        {0, {0, 10}, {0, 0}}, // an empty input shows nothing
    };
    for (const Fall& f : fall) {
        // passera returns 0 until the next hundredth of storlek is reached, and then the next step
        // number. Steps advance by one per call, so for 1000 bytes, position 30 passes 2% and 3%
        // but shows 2, and the end shows 3.
        Procentraknare r(f.storlek);
        for (size_t i = 0; i < f.positioner.size(); ++i)
            EXPECT_EQ(r.passera(f.positioner[i]), f.visat[i]) << f.storlek << " at " << f.positioner[i];
    }
}

} // namespace
