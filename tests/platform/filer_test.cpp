/*
 * Tests how los_sokvag turns a Windows-style name into a path on disk, whatever its separators,
 * drive letter or case: each part is matched against the folder's real entries. Tests how sokvag
 * joins a folder and a name in the same way. Tests how a Mappminne lets each folder listing be
 * reused while it lives. The Filer fixture creates RAPP.mdb and Utskrifter/Faktura 12.pdf in the
 * data folder before every test, so the cases have a known spelling on disk.
 */
#include "platform/filer.h"

#include "platform/enheter.h"

#include "support/installation.h"

#include <QDir>

#include <gtest/gtest.h>

namespace
{

using testsupport::Installation;

class Filer : public Installation
{
protected:
    Filer()
    {
        skriv_fil(datafil(QStringLiteral("RAPP.mdb")), "x");
        skriv_fil(datafil(QStringLiteral("Utskrifter/Faktura 12.pdf")), "x");
    }
};

TEST_F(Filer, EachPartMatchesWithoutRegardToCase)
{
    const QString rapp = datafil(QStringLiteral("RAPP.mdb"));
    const QString faktura = datafil(QStringLiteral("Utskrifter/Faktura 12.pdf"));
    // Each case resolves to the spelling on disk. Mixed separators, a doubled backslash, "." and
    // ".." parts resolve like a plain path. A trailing backslash gives the folder itself, without
    // a slash.
    const struct {
        QString namn;
        QString vantat;
    } fall[] = {
        {datamapp() + QStringLiteral("\\RAPP.MDB"), rapp},
        {datamapp() + QStringLiteral("\\RAPP.mdb"), rapp},
        {datamapp() + QStringLiteral("\\rapp.mdb"), rapp},
        {datamapp() + QStringLiteral("/rapp.MDB"), rapp},
        // the program upper-cases the folders it builds names from
        {datamapp().toUpper() + QStringLiteral("\\RAPP.MDB"), rapp},
        {datamapp() + QStringLiteral("\\utskrifter\\FAKTURA 12.PDF"), faktura},
        {datamapp() + QStringLiteral("\\\\.\\utskrifter\\..\\rapp.mdb"), rapp},
        {datamapp() + QStringLiteral("\\utskrifter\\"), datafil(QStringLiteral("Utskrifter"))},
    };
    for (const auto& f : fall) {
        EXPECT_EQ(platform::los_sokvag(f.namn), f.vantat) << f.namn.toStdString();
    }
}

// Parts found on disk still take the disk spelling, so UTSKRIFTER becomes Utskrifter. The first
// missing part, and every part after it, keep the case they were given.
TEST_F(Filer, AMissingPartKeepsTheSpellingGiven)
{
    EXPECT_EQ(platform::los_sokvag(datamapp().toUpper() + QStringLiteral("\\Ny.MDB")),
              datafil(QStringLiteral("Ny.MDB")));
    EXPECT_EQ(platform::los_sokvag(datamapp() + QStringLiteral("\\UTSKRIFTER\\Ny Mapp\\Sida.TXT")),
              datafil(QStringLiteral("Utskrifter/Ny Mapp/Sida.TXT")));
}

// With both rapp.mdb and RAPP.mdb present, each spelling resolves to its own file and not to the
// other.
TEST_F(Filer, AnExactMatchWinsOverAnotherCase)
{
    skriv_fil(datafil(QStringLiteral("rapp.mdb")), "y");
    EXPECT_EQ(platform::los_sokvag(datamapp() + QStringLiteral("\\rapp.mdb")),
              datafil(QStringLiteral("rapp.mdb")));
    EXPECT_EQ(platform::los_sokvag(datamapp() + QStringLiteral("\\RAPP.mdb")),
              datafil(QStringLiteral("RAPP.mdb")));
}

// While a folder memory lives, each folder is listed once: the names resolve as without it, a name handed
// out for a new file keeps its spelling for a later name in another case, and a file that another program
// adds meanwhile is not seen under another case.
TEST_F(Filer, AFolderMemoryListsEachFolderOnce)
{
    // The memory only has an effect while this object is in scope. Lookups made with it give the
    // same answers as without it.
    const platform::Mappminne minne;
    EXPECT_EQ(platform::los_sokvag(datamapp() + QStringLiteral("\\rapp.MDB")),
              datafil(QStringLiteral("RAPP.mdb")));
    EXPECT_EQ(platform::los_sokvag(datamapp() + QStringLiteral("\\UTSKRIFTER\\faktura 12.PDF")),
              datafil(QStringLiteral("Utskrifter/Faktura 12.pdf")));

    // Grupp does not exist yet, so it is handed out as given. Once it is written, later names in
    // other cases resolve to that spelling.
    const QString ny = platform::sokvag(datamapp(), QStringLiteral("Grupp"));
    EXPECT_EQ(ny, datafil(QStringLiteral("Grupp")));
    skriv_fil(ny, "1");
    EXPECT_EQ(platform::sokvag(datamapp(), QStringLiteral("GRUPP")), ny);
    EXPECT_EQ(platform::sokvag(datamapp(), QStringLiteral("grupp")), ny);

    // Utanfor.txt appears after the folder was listed. UTANFOR.TXT therefore finds no match and
    // keeps its own spelling.
    skriv_fil(datafil(QStringLiteral("Utanfor.txt")), "x");
    EXPECT_EQ(platform::sokvag(datamapp(), QStringLiteral("UTANFOR.TXT")),
              datafil(QStringLiteral("UTANFOR.TXT")));
    // An exact name is always found.
    EXPECT_EQ(platform::sokvag(datamapp(), QStringLiteral("Utanfor.txt")),
              datafil(QStringLiteral("Utanfor.txt")));
}

// The memory ends with the inner block, so the later lookup sees Senare.txt, which was written
// afterwards.
TEST_F(Filer, WithoutAFolderMemoryEveryNameSeesTheFolderAsItIs)
{
    {
        const platform::Mappminne minne;
        platform::sokvag(datamapp(), QStringLiteral("rapp.mdb"));
    }
    skriv_fil(datafil(QStringLiteral("Senare.txt")), "x");
    EXPECT_EQ(platform::sokvag(datamapp(), QStringLiteral("SENARE.TXT")),
              datafil(QStringLiteral("Senare.txt")));
}

TEST_F(Filer, DriveLettersMapThroughTheDriveMap)
{
    // Mapping d to the data folder makes "D:\" names resolve inside it. A bare "d:" gives the
    // folder itself.
    ASSERT_TRUE(platform::satt_enhet(QLatin1Char('d'), datamapp()));
    EXPECT_EQ(platform::los_sokvag(QStringLiteral("D:\\rapp.mdb")), datafil(QStringLiteral("RAPP.mdb")));
    EXPECT_EQ(platform::los_sokvag(QStringLiteral("d:")), datamapp());
    // Since c is the root, "c:" plus the data folder written with backslashes names the same file
    // as the plain path.
    EXPECT_EQ(platform::los_sokvag(QStringLiteral("c:") +
                                   datamapp().replace(QLatin1Char('/'), QLatin1Char('\\')) +
                                   QStringLiteral("\\rapp.mdb")),
              datafil(QStringLiteral("RAPP.mdb")));
    EXPECT_EQ(platform::los_sokvag(QStringLiteral("C:\\")), QStringLiteral("/"));
    // An unmapped drive gives an empty string, and fil_finns is false for it.
    EXPECT_EQ(platform::los_sokvag(QStringLiteral("q:\\rapp.mdb")), QString())
        << "an unmapped drive names nothing";
    EXPECT_FALSE(platform::fil_finns(QStringLiteral("q:\\rapp.mdb")));
}

// A relative name starts in QDir::currentPath. The old current folder is restored at the end,
// because EXPECT does not stop the test.
TEST_F(Filer, RelativeNamesStartInTheCurrentFolder)
{
    const QString forra = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(datamapp()));
    EXPECT_EQ(platform::los_sokvag(QStringLiteral("utskrifter\\..\\Rapp.Mdb")),
              datafil(QStringLiteral("RAPP.mdb")));
    QDir::setCurrent(forra);
}

// fil_finns is false for a folder, for a missing file and for an empty name. mapp_finns is true
// for a folder.
TEST_F(Filer, FilFinnsSokvagAndMappFinns)
{
    EXPECT_TRUE(platform::fil_finns(datamapp() + QStringLiteral("\\rapp.MDB")));
    EXPECT_FALSE(platform::fil_finns(datamapp() + QStringLiteral("\\utskrifter")));
    EXPECT_TRUE(platform::mapp_finns(datamapp() + QStringLiteral("\\utskrifter")));
    EXPECT_FALSE(platform::fil_finns(datamapp() + QStringLiteral("\\saknas.mdb")));
    EXPECT_FALSE(platform::fil_finns(QString()));

    EXPECT_EQ(platform::sokvag(datamapp(), QStringLiteral("rapp.mdb")), datafil(QStringLiteral("RAPP.mdb")));
    // a folder stored with its backslash gives a double one, which names the same file
    EXPECT_EQ(platform::sokvag(datamapp() + QStringLiteral("\\"), QStringLiteral("rapp.mdb")),
              datafil(QStringLiteral("RAPP.mdb")));
    // A missing name keeps the spelling given to sokvag.
    EXPECT_EQ(platform::sokvag(datamapp(), QStringLiteral("faktura.mdb")),
              datafil(QStringLiteral("faktura.mdb")));
}

} // namespace
