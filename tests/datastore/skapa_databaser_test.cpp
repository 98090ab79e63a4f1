/*
 * Tests the two database builders, skapa_orderdatabas and skapa_installningsdatabas. Each new file
 * must match the layout lists that the rest of the program reads: table order, fields, indexes,
 * and no rows. The settings builder reports one finished-message through the fixture's dialog
 * recorder and records the folder it was given as the data folder; the order builder reports
 * nothing. Cases cover folders named with a drive letter mapped through platform::satt_enhet,
 * unique against plain indexes, a value too long for its field, and files, folders or drives that
 * are already there, missing or read-only, where nothing may be written or reported.
 */
#include "datastore/skapa_databaser.h"

#include "databaser_hjalp.h"

#include "platform/enheter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace datastore;
using namespace databastest;

namespace
{

class SkapaDatabaser : public Databastest
{
protected:
    // The built database holds exactly the layout that the rest of the program reads.
    static void ar_som_layouten(const QString& fil, const QList<Tabelldef>& layout)
    {
        // ASSERT_TRUE returns only from this helper, so a file that fails to open skips the checks
        // below while the calling test goes on.
        const auto db = Databas::oppna(fil);
        ASSERT_TRUE(db) << fil.toStdString();
        QStringList namn;
        for (const auto& t : layout)
            namn << t.namn;
        // Comparing whole lists checks the table order as well as which tables are there.
        EXPECT_EQ(db->tabeller(), namn);
        for (const auto& t : layout) {
            // beskriv turns a field list into one string, so any difference in a name, type or
            // size shows as one readable mismatch naming the table.
            EXPECT_EQ(beskriv(db->falt(t.namn)), beskriv(t.falt)) << t.namn.toStdString();
            EXPECT_EQ(db->index(t.namn), t.index) << t.namn.toStdString();
            // A freshly built file must hold no rows in any table.
            EXPECT_TRUE(rader(fil, t.namn).isEmpty()) << t.namn.toStdString();
        }
    }

    // Adds a row and tells whether the update took it.
    bool lagg_till(const QString& fil, const QString& tabell, const Rad& rad)
    {
        const auto db = Databas::oppna(fil);
        const auto rs = db->oppna_tabell(tabell);
        rs->add_new();
        for (const auto& [falt, varde] : rad)
            rs->satt(falt, varde);
        // The result is update()'s own, so a refused row, such as a duplicate or too-long key,
        // shows as false rather than only as a missing row.
        return rs->update();
    }
};

} // namespace

TEST_F(SkapaDatabaser, ANewOrderDatabaseHasTheNineTablesAndNoMessage)
{
    // The folder is joined with a backslash, yet the file must appear at orderfil(), which the
    // next line checks.
    EXPECT_TRUE(skapa_orderdatabas(datamapp() + "\\faktura.mdb"));
    ASSERT_TRUE(QFileInfo(orderfil()).isFile());
    ar_som_layouten(orderfil(), orderdatabasens_tabeller());
    const auto db = Databas::oppna(orderfil());
    // The table list is also pinned literally, so a change to the layout list itself shows here.
    EXPECT_EQ(db->tabeller(),
              QStringList({"FAKT", "FAKTURA", "fnr", "knr", "onr", "kund", "montor", "TIDOBIL", "timmar"}));
    // The table is found by its lower-case name; field 34 keeps the capital K of Kred2.
    EXPECT_EQ(db->falt("faktura").size(), 39);
    EXPECT_EQ(db->falt("faktura").at(34).namn, "Kred2");
    // The order builder shows no message.
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(SkapaDatabaser, ANewSettingsDatabaseHasTheFiveTablesAndSaysSoOnce)
{
    // With the data folder cleared first, the builder itself must set it to the folder it was
    // given, as the next check shows.
    satt_datamapp("");
    EXPECT_TRUE(skapa_installningsdatabas(datamapp()));
    EXPECT_EQ(datastore::datamapp(), datamapp());
    ar_som_layouten(installningsfil(), installningsdatabasens_tabeller());
    // Exactly one message, so a builder that reported twice fails here.
    ASSERT_EQ(dialoger().meddelanden().size(), 1u);
    const auto& m = dialoger().meddelanden().front();
    // The file is named where it lies, in its letter case: upper-cased it would name another file.
    EXPECT_EQ(m.text, "Din Databas, " + datamapp() + "/faktura.cfg, är nu färdig.");
    EXPECT_TRUE(QFileInfo(datamapp() + "/faktura.cfg").isFile());
    // No title, and only an OK button.
    EXPECT_EQ(m.titel, "");
    EXPECT_EQ(m.knappar, platform::Knappar::Ok);
}

TEST_F(SkapaDatabaser, TheMessageNamesTheFileWhereItLiesOnThisMachine)
{
    // Drive c: stands for a folder of this installation, so that C:\DATA can be made.
    const QString c = windowsmapp() + "/c";
    // The two folders are spelt DATA and Data on disk while the cases type them otherwise, so the
    // message must use the spelling found on disk.
    ASSERT_TRUE(QDir().mkpath(c + "/DATA"));
    ASSERT_TRUE(QDir().mkpath(c + "/firma/Data"));
    ASSERT_TRUE(platform::satt_enhet('c', c));

    const struct {
        const char* mapp;
        const char* fil;
    } fall[] = {
        {"C:\\DATA", "/DATA/faktura.cfg"},
        {"c:\\firma\\data", "/firma/Data/faktura.cfg"},
    };
    for (const auto& f : fall) {
        // The recorder is cleared for each case, so each case's single message is checked alone.
        dialoger().rensa();
        EXPECT_TRUE(skapa_installningsdatabas(f.mapp)) << f.mapp;
        // Example: for c:\firma\data the message must name c + /firma/Data/faktura.cfg, with the
        // drive replaced by its folder, slashes for backslashes, and Data spelt as it lies.
        EXPECT_EQ(dialoger().texter(), QStringList({"Din Databas, " + c + f.fil + ", är nu färdig."}));
        EXPECT_TRUE(QFileInfo(c + f.fil).isFile()) << f.fil;
        // The data folder is kept exactly as typed, drive letter and backslashes included, not as
        // the resolved path.
        EXPECT_EQ(datastore::datamapp(), f.mapp);
    }
}

TEST_F(SkapaDatabaser, UniqueIndexesRefuseADuplicateAndTheOthersTakeIt)
{
    ASSERT_TRUE(skapa_orderdatabas(orderfil()));
    const struct {
        const char* tabell;
        const char* falt;
        bool unik;
    } fall[] = {
        {"kund", "kundnummer", true}, {"timmar", "timtyp", true},  {"FAKTURA", "ordernummer", false},
        {"FAKT", "forder", false},    {"TIDOBIL", "order", false},
    };
    // The first row with key 12 is always taken; an identical second row is refused only where the
    // field has a unique index, which leaves one row instead of two.
    for (const auto& f : fall) {
        EXPECT_TRUE(lagg_till(orderfil(), f.tabell, {{f.falt, "12"}})) << f.tabell;
        EXPECT_EQ(lagg_till(orderfil(), f.tabell, {{f.falt, "12"}}), !f.unik) << f.tabell;
        EXPECT_EQ(rader(orderfil(), f.tabell).size(), f.unik ? 1 : 2) << f.tabell;
    }
}

TEST_F(SkapaDatabaser, ATooLongValueFailsAloneAndTheRestOfTheRowIsStored)
{
    ASSERT_TRUE(skapa_installningsdatabas(datamapp()));
    ASSERT_TRUE(skapa_orderdatabas(orderfil()));
    // dranta cannot hold "ränta", so that field alone stays Null while fnamn and referens are
    // stored.
    lagg_till(installningsfil(), "firma",
              {{"fnamn", "Rör & Värme AB"}, {"dranta", "ränta"}, {"referens", "Åsa"}});
    const auto db = Databas::oppna(installningsfil());
    const auto rs = db->oppna_tabell("firma");
    ASSERT_FALSE(rs->tom());
    EXPECT_EQ(rs->text("fnamn"), "Rör & Värme AB");
    EXPECT_TRUE(rs->ar_null("dranta"));
    EXPECT_EQ(rs->text("referens"), "Åsa");

    // kund.kundnummer holds six characters and no more; being the table's key, a row without it is not
    // stored at all.
    EXPECT_FALSE(lagg_till(orderfil(), "kund", {{"kundnummer", "1234567"}, {"debiteras", "Sju"}}));
    EXPECT_TRUE(lagg_till(orderfil(), "kund", {{"kundnummer", "123456"}, {"debiteras", "Sex"}}));
    EXPECT_EQ(rader(orderfil(), "kund").size(), 1);
    // startsWith, because the remaining kund fields follow as Null.
    EXPECT_TRUE(rader(orderfil(), "kund").at(0).startsWith("kundnummer=123456, debiteras=Sex"));
}

TEST_F(SkapaDatabaser, AFileThatIsThereAlreadyIsLeftByteForByteAndNothingIsReportedDone)
{
    // A valid database of this program, but with its own one-table layout and one row.
    ASSERT_TRUE(Databas::skapa(datafil("egen.mdb")));
    {
        const auto db = Databas::oppna(datafil("egen.mdb"));
        ASSERT_TRUE(db->skapa_tabell("firma", {text_falt("fnamn", 255)}));
    }
    lagg_till(datafil("egen.mdb"), "firma", {{"fnamn", "Gamla AB"}});
    const QByteArray egen = las_fil(datafil("egen.mdb"));
    // A 20-byte header of another format followed by 4000 filler bytes.
    const QByteArray access =
        QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4000, '\x11');

    // Cases: a valid database with another layout, the same bytes under an upper-case name, a
    // foreign file, an empty file, and the first 1024 bytes of the valid one.
    const struct {
        const char* fil; // as it lies in the data folder
        QByteArray data;
    } fall[] = {
        {"faktura.cfg", egen},
        {"FAKTURA.CFG", egen},
        {"faktura.cfg", access},
        {"faktura.cfg", {}},
        {"faktura.cfg", egen.left(1024)},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.fil);
        const QString fil = datafil(f.fil);
        // The same bytes go to the settings file and to faktura.mdb, so both builders meet an
        // existing file in every case.
        skriv_fil(fil, f.data);
        skriv_fil(datafil("faktura.mdb"), f.data);
        dialoger().rensa();

        // Both builders must return false rather than overwrite or reuse what is there.
        EXPECT_FALSE(skapa_installningsdatabas(datamapp()));
        EXPECT_FALSE(skapa_orderdatabas(datamapp() + "\\faktura.mdb"));

        EXPECT_TRUE(dialoger().texter().isEmpty());
        EXPECT_EQ(las_fil(fil), f.data);
        EXPECT_EQ(las_fil(datafil("faktura.mdb")), f.data);
        // The three files are egen.mdb, the case's settings file and faktura.mdb; a leftover
        // journal or temporary file would raise the count.
        EXPECT_EQ(QDir(datamapp()).entryList(QDir::Files).size(), 3)
            << "no journal or second file left behind";
        // Removing the case's file keeps the count at three for the next case, which may use
        // another name.
        QFile::remove(fil);
    }
}

TEST_F(SkapaDatabaser, AMissingFolderOrDriveGetsNoDatabaseAndNoMessage)
{
    const QString saknas = datamapp() + "/saknas";
    // A missing subfolder, and a drive letter that stands for no folder.
    for (const QString& mapp : {saknas, QString("q:\\data")}) {
        EXPECT_FALSE(skapa_installningsdatabas(mapp));
        EXPECT_FALSE(skapa_orderdatabas(mapp + "\\faktura.mdb"));
    }
    // The builders must not create the missing folder either.
    EXPECT_FALSE(QFileInfo::exists(saknas));
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(SkapaDatabaser, AReadOnlyFolderGetsNoDatabaseAndNoMessage)
{
    // Root ignores the missing write permission, so this case cannot be shown then.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    const QString skrivskyddad = datamapp() + "/skyddad";
    ASSERT_TRUE(QDir().mkpath(skrivskyddad));
    QFile::setPermissions(skrivskyddad, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(skapa_installningsdatabas(skrivskyddad));
    EXPECT_FALSE(skapa_orderdatabas(skrivskyddad + "\\faktura.mdb"));
    // Not even a partial or temporary file may be left.
    EXPECT_TRUE(QDir(skrivskyddad).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(dialoger().texter().isEmpty());
    // Write permission is given back so the folder can be removed again afterwards.
    QFile::setPermissions(skrivskyddad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
