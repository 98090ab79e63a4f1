/*
 * Checks Databas and Recordset against single files in a temporary directory. Creating and opening
 * must leave foreign or damaged files untouched, and the schema must read back with its types,
 * sizes and per-table indexes. Values are set field by field, and rows are walked, found, deleted
 * and numbered, under unique and primary keys. Transactions are checked, including ones cut short
 * by a full disk, along with the build-once path of oppna_eller_skapa and files left in SQLite's
 * write-ahead mode. Several tests write the file from outside Databas, with bare SQLite calls or
 * forked processes, so each expectation is about what a fresh open finds.
 */
#include "datastore/databas.h"

#include "support/liten_disk.h"
#include "support/printto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>

using namespace datastore;

namespace
{

class DatabasTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString fil(const QString& namn) const { return dir.filePath(namn); }

    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // The index "deb" on kundnummer has both flags set, and the key tests below rely on it
    // refusing duplicate and missing kundnummer.
    std::unique_ptr<Databas> ny_med_kund()
    {
        auto db = Databas::skapa(fil("faktura.mdb"));
        EXPECT_TRUE(db);
        EXPECT_TRUE(db->skapa_tabell(
            "kund", {text_falt("kundnummer", 6), text_falt("debiteras", 36), text_falt("villkor", 3)},
            {Indexdef{"deb", "kundnummer", true, true}}));
        return db;
    }

    // A failing ASSERT here ends only this helper; its message names the row.
    static void lagg_till(Recordset& rs, const QString& nr, const QString& namn)
    {
        rs.add_new();
        rs.satt("kundnummer", nr);
        rs.satt("debiteras", namn);
        ASSERT_TRUE(rs.update()) << nr.toStdString();
    }

    // Walks from the first row and leaves rs at eof.
    static QStringList alla(Recordset& rs, const QString& falt)
    {
        QStringList ut;
        for (rs.move_first(); !rs.eof(); rs.move_next())
            ut << rs.text(falt);
        return ut;
    }
};

// A file that cannot be opened reads as an empty array, so a missing file compares like an empty
// one.
QByteArray las(const QString& fil)
{
    QFile f(fil);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// WriteOnly truncates, so data replaces any earlier content whole.
void skriv(const QString& fil, const QByteArray& data)
{
    QFile f(fil);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}

TEST_F(DatabasTest, CreateFailsWhenTheFileExistsInAnyLetterCase)
{
    // The three names differ only in letter case. The second create is refused with the exact
    // name, the third with lower case, and an open with mixed case still finds the file.
    ASSERT_TRUE(Databas::skapa(fil("RAPP.MDB")));
    EXPECT_FALSE(Databas::skapa(fil("RAPP.MDB")));
    EXPECT_FALSE(Databas::skapa(fil("rapp.mdb")));
    EXPECT_TRUE(Databas::oppna(fil("Rapp.mdb")));
}

TEST_F(DatabasTest, OpenNeverCreatesAndRefusesForeignFilesUntouched)
{
    // An open of a missing name fails and must not leave a file behind.
    EXPECT_FALSE(Databas::oppna(fil("saknas.mdb")));
    EXPECT_FALSE(QFile::exists(fil("saknas.mdb")));

    // Opening bytes of another database format followed by filler.
    const QByteArray access = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, 'x');
    struct Fall {
        const char* namn;
        QByteArray data;
    };
    auto db = Databas::skapa(fil("egen.mdb"));
    db->skapa_tabell("t", {text_falt("a", 5)});
    db.reset();
    // A real file of ours, with a table, as the source of the cut copies.
    const QByteArray egen = las(fil("egen.mdb"));
    // 60 and 100 bytes cut our own file inside, or just at the end of, SQLite's 100-byte header,
    // so the file has no pages.
    const Fall fall[] = {
        {"access.mdb", access},
        {"tom.mdb", QByteArray()},
        {"kort.mdb", egen.left(60)},
        {"halv.mdb", egen.left(100)},
    };
    for (const auto& f : fall) {
        skriv(fil(f.namn), f.data);
        EXPECT_FALSE(Databas::oppna(fil(f.namn))) << f.namn;
        // Refused files must stay byte for byte as they were.
        EXPECT_EQ(las(fil(f.namn)), f.data) << f.namn;
    }
    // A plain SQLite file that some other program made is not ours either.
    ASSERT_TRUE(QFile::copy(fil("egen.mdb"), fil("annan.mdb")));
    {
        QFile f(fil("annan.mdb"));
        f.open(QIODevice::ReadWrite);
        // Offset 68 of an SQLite header is the application id; zeroing it leaves a valid SQLite
        // file that is still refused.
        f.seek(68);
        f.write(QByteArray(4, '\0'));
    }
    EXPECT_FALSE(Databas::oppna(fil("annan.mdb")));
}

TEST_F(DatabasTest, SchemaIsReadBackWithJetTypesSizesAndPerTableIndexNames)
{
    auto db = Databas::skapa(fil("faktura.mdb"));
    // Both tables get an index named "order". SQLite keeps index names in one namespace per
    // database, so the names must come back per table.
    ASSERT_TRUE(db->skapa_tabell("FAKT", {text_falt("forder", 30), long_falt("idx", true)},
                                 {Indexdef{"order", "forder", false, false}}));
    ASSERT_TRUE(db->skapa_tabell("TIDOBIL",
                                 {text_falt("order", 10), falt_av_typ("sk_göras", Falttyp::Date),
                                  falt_av_typ("timmpris", Falttyp::Currency),
                                  falt_av_typ("tbdatum", Falttyp::Boolean), long_falt("antal")},
                                 {Indexdef{"order", "order", false, false}}));
    // "fakt" clashes with "FAKT".
    EXPECT_FALSE(db->skapa_tabell("fakt", {text_falt("x", 1)})) << "table names ignore case";
    db.reset();

    // Reopened under an upper-case file name.
    auto igen = Databas::oppna(fil("FAKTURA.MDB"));
    ASSERT_TRUE(igen);
    EXPECT_EQ(igen->tabeller(), QStringList({"FAKT", "TIDOBIL"}));
    EXPECT_EQ(igen->falt("tidobil"),
              (QList<Faltdef>{text_falt("order", 10), falt_av_typ("sk_göras", Falttyp::Date),
                              falt_av_typ("timmpris", Falttyp::Currency),
                              falt_av_typ("tbdatum", Falttyp::Boolean), long_falt("antal")}));
    // The auto-increment flag of idx survives the reopen.
    EXPECT_EQ(igen->falt("fakt").at(1), long_falt("idx", true));
    EXPECT_EQ(igen->index("FAKT"), QList<Indexdef>({Indexdef{"order", "forder", false, false}}));
    EXPECT_EQ(igen->index("TIDOBIL"), QList<Indexdef>({Indexdef{"order", "order", false, false}}));
    // Field names match ignoring case, non-ASCII letters included.
    EXPECT_TRUE(igen->har_falt("TIDOBIL", "SK_GÖRAS"));
    // idx belongs to FAKT, not to TIDOBIL.
    EXPECT_FALSE(igen->har_falt("TIDOBIL", "idx"));
}

TEST_F(DatabasTest, AFieldThatRefusesItsValueFailsAloneAndTheRowIsStillWritten)
{
    auto db = Databas::skapa(fil("faktura.cfg"));
    ASSERT_TRUE(db->skapa_tabell("firma", {text_falt("fnamn", 255), text_falt("dranta", 2),
                                           falt_av_typ("dag", Falttyp::Date), text_falt("referens", 35)}));
    // Table names ignore case here too.
    auto rs = db->oppna_tabell("Firma");
    ASSERT_TRUE(rs);
    rs->add_new();
    struct Fall {
        const char* falt;
        QVariant varde;
        bool godtas;
    };
    const Fall fall[] = {
        {"fnamn", "Rörfirman AB", true}, {"dranta", "ränta", false}, // longer than its field
        {"referens", "", false},                                     // empty text
        {"dag", "igår", false},                                      // not a date
        {"dag", "1998-1-1", true},       {"saknas", "x", false},     // no such field
    };
    // Each satt is judged alone; a refused value does not spoil the others already set.
    for (const auto& f : fall)
        EXPECT_EQ(rs->satt(f.falt, f.varde), f.godtas) << f.falt << " " << f.varde.toString().toStdString();
    // The row is still written with the accepted fields, and the refused ones read back as Null.
    ASSERT_TRUE(rs->update());
    rs->move_first();
    EXPECT_EQ(rs->text("fnamn"), "Rörfirman AB");
    EXPECT_TRUE(rs->ar_null("dranta"));
    EXPECT_TRUE(rs->ar_null("referens"));
    // "1998-1-1" is stored as a date and read back with two-digit month and day.
    EXPECT_EQ(rs->text("dag"), "1998-01-01");
    // An unknown field gives an empty optional, not a Null value.
    EXPECT_FALSE(rs->varde("saknas"));
}

TEST_F(DatabasTest, ValuesOfEachTypeReadBackAsTheProgramWroteThem)
{
    auto db = Databas::skapa(fil("t.mdb"));
    ASSERT_TRUE(db->skapa_tabell("t", {falt_av_typ("d", Falttyp::Date), falt_av_typ("c", Falttyp::Currency),
                                       long_falt("l"), falt_av_typ("b", Falttyp::Boolean)}));
    auto rs = db->oppna_tabell("t");
    struct Fall {
        const char* falt;
        QVariant in;
        QString ut;
    };
    // A date with midnight time reads back as the date alone, and a time alone stays a time.
    // Currency takes a comma and blank grouping, so "-1 234,5678" reads back as "-1234,5678" with
    // all four decimals. true reads back as "True".
    const Fall fall[] = {
        {"d", "12:30:00", "12:30:00"},
        {"d", "2026-12-15 08:05:00", "2026-12-15 08:05:00"},
        {"d", "1998-1-1 00:00:00", "1998-01-01"},
        {"c", "350", "350"},
        {"c", "12,5", "12,5"},
        {"c", "-1 234,5678", "-1234,5678"},
        {"l", "12", "12"},
        {"b", true, "True"},
    };
    // Each case gets a new row, read back through move_last.
    for (const auto& f : fall) {
        rs->add_new();
        ASSERT_TRUE(rs->satt(f.falt, f.in)) << f.falt;
        ASSERT_TRUE(rs->update());
        rs->move_last();
        EXPECT_EQ(rs->text(f.falt), f.ut) << f.falt;
    }
    // Invalid inputs on a pending row: text for currency and for a long, and 30 February, which
    // does not exist.
    rs->add_new();
    EXPECT_FALSE(rs->satt("c", "tio"));
    EXPECT_FALSE(rs->satt("l", "x"));
    EXPECT_FALSE(rs->satt("d", "2026-02-30"));
}

TEST_F(DatabasTest, EditOrAddWithoutUpdateIsDiscardedByAMove)
{
    auto db = ny_med_kund();
    auto rs = db->oppna_tabell("kund");
    lagg_till(*rs, "1", "Anna");
    lagg_till(*rs, "2", "Bo");

    rs->move_first();
    // The pending edit is visible through text before any update.
    rs->edit();
    rs->satt("debiteras", "Ändrad");
    EXPECT_EQ(rs->text("debiteras"), "Ändrad");
    // Moving discards the edit.
    rs->move_next();
    // Left pending without update, and then discarded by the move below.
    rs->add_new();
    rs->satt("kundnummer", "3");
    rs->move_first();
    EXPECT_EQ(alla(*rs, "debiteras"), QStringList({"Anna", "Bo"}));
    // A fresh recordset confirms that nothing of either reached the file.
    EXPECT_EQ(alla(*db->oppna_tabell("kund"), "debiteras"), QStringList({"Anna", "Bo"}));
}

TEST_F(DatabasTest, AnEmptyTableHasNoFieldToReadAndBothEnds)
{
    auto db = ny_med_kund();
    auto rs = db->oppna_tabell("kund");
    // On an empty table bof and eof are both true at once.
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    EXPECT_TRUE(rs->tom());
    EXPECT_FALSE(rs->varde("kundnummer"));
    EXPECT_FALSE(rs->move_next());
    EXPECT_FALSE(rs->edit());
}

TEST_F(DatabasTest, RowsComeBackInTheOrderAddedAcrossDeletesAndWalkBothWays)
{
    auto db = ny_med_kund();
    auto rs = db->oppna_tabell("kund");
    // Inserted as 5, 3, 9, 1; despite the unique index on kundnummer, rows read back in the order
    // added.
    for (const char* nr : {"5", "3", "9", "1"})
        lagg_till(*rs, nr, QString("K%1").arg(nr));
    rs->find_first("kundnummer", "9");
    ASSERT_TRUE(rs->radera());
    EXPECT_FALSE(rs->varde("kundnummer")) << "a deleted row has no fields";
    // From a deleted row, move_next lands on the row after it, "1".
    rs->move_next();
    EXPECT_EQ(rs->text("kundnummer"), "1");
    // The new row goes to the end, after "1".
    lagg_till(*rs, "7", "K7");

    EXPECT_EQ(alla(*db->oppna_tabell("kund"), "kundnummer"), QStringList({"5", "3", "1", "7"}));

    QStringList bakat;
    auto rs2 = db->oppna_tabell("kund");
    // Walks backwards until bof.
    for (rs2->move_last(); !rs2->bof(); rs2->move_previous())
        bakat << rs2->text("kundnummer");
    EXPECT_EQ(bakat, QStringList({"7", "1", "3", "5"}));
    // At bof there is nothing before, so the move fails.
    EXPECT_FALSE(rs2->move_previous());
}

TEST_F(DatabasTest, AutoIncrementNumbersAreNeverReused)
{
    auto db = Databas::skapa(fil("faktura.mdb"));
    ASSERT_TRUE(db->skapa_tabell("FAKT", {text_falt("forder", 30), long_falt("idx", true)}));
    auto rs = db->oppna_tabell("FAKT");
    QList<qint64> id;
    for (int i = 0; i < 3; ++i) {
        rs->add_new();
        rs->satt("forder", "100");
        ASSERT_TRUE(rs->update());
        // senaste_id gives the number the engine gave the row just written.
        id << rs->senaste_id();
    }
    EXPECT_EQ(id, QList<qint64>({1, 2, 3}));
    rs->move_last();
    EXPECT_EQ(rs->varde("idx")->toLongLong(), 3);
    // The auto-increment field cannot be set by hand.
    EXPECT_FALSE(rs->satt("idx", 99)) << "the engine numbers the field";
    // Deletes the row numbered 3; the next row gets 4, not 3 again.
    rs->radera();
    rs->add_new();
    rs->satt("forder", "101");
    rs->update();
    EXPECT_EQ(rs->senaste_id(), 4);
    // Goes back to the row just added.
    ASSERT_TRUE(rs->ga_till_senast_andrad());
    EXPECT_EQ(rs->text("forder"), "101");
}

TEST_F(DatabasTest, AnAutoIncrementFieldAddedLaterNumbersTheExistingRowsInOrder)
{
    auto db = Databas::skapa(fil("faktura.mdb"));
    ASSERT_TRUE(db->skapa_tabell("TIDOBIL", {text_falt("order", 10)}));
    auto rs = db->oppna_tabell("TIDOBIL");
    // The order values 30, 10, 20 are not sorted, so the numbering below follows row order and not
    // value.
    for (const char* o : {"30", "10", "20"}) {
        rs->add_new();
        rs->satt("order", o);
        rs->update();
    }
    ASSERT_TRUE(db->lagg_till_falt("TIDOBIL", long_falt("idx1", true)));
    // A name that differs only in letter case clashes with idx1.
    EXPECT_FALSE(db->lagg_till_falt("tidobil", text_falt("IDX1", 5)));
    // Reopened so the recordset sees the new field.
    rs = db->oppna_tabell("TIDOBIL");
    EXPECT_EQ(alla(*rs, "idx1"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(alla(*rs, "order"), QStringList({"30", "10", "20"}));
    rs->add_new();
    rs->satt("order", "40");
    rs->update();
    // Numbering goes on from 3.
    EXPECT_EQ(rs->senaste_id(), 4);
}

TEST_F(DatabasTest, FindComparesTheValueAsAValueIgnoringCase)
{
    auto db = ny_med_kund();
    auto rs = db->oppna_tabell("kund");
    lagg_till(*rs, "1", "O'Hara");
    // A value that looks like an SQL fragment is stored as plain text.
    lagg_till(*rs, "2", "x' OR 'a'='a");
    lagg_till(*rs, "3", "Åsa Öberg");
    lagg_till(*rs, "4", "o'hara");

    // Both "O'Hara" and "o'hara" match, since case is ignored.
    EXPECT_TRUE(rs->find_first("debiteras", "O'Hara"));
    EXPECT_EQ(rs->text("kundnummer"), "1");
    EXPECT_TRUE(rs->find_next("debiteras", "O'Hara"));
    EXPECT_EQ(rs->text("kundnummer"), "4");
    EXPECT_FALSE(rs->find_next("debiteras", "O'Hara"));
    EXPECT_TRUE(rs->no_match());
    // After the failed find_next the position stays on row 4.
    EXPECT_EQ(rs->text("kundnummer"), "4") << "a failed find keeps the position";

    // Taken literally, the fragment matches no row.
    EXPECT_FALSE(rs->find_first("debiteras", "' OR '1'='1"));
    // Case is ignored for Å and Ö too.
    EXPECT_TRUE(rs->find_first("debiteras", "ÅSA ÖBERG"));
    EXPECT_EQ(rs->text("kundnummer"), "3");
    // A find on an unknown field fails.
    EXPECT_FALSE(rs->find_first("saknas", "1"));
}

TEST_F(DatabasTest, AUniqueIndexRefusesADuplicateAndKeepsThePendingRowUntilAMove)
{
    auto db = ny_med_kund();
    auto rs = db->oppna_tabell("kund");
    lagg_till(*rs, "100", "Anna");
    rs->add_new();
    rs->satt("kundnummer", "100");
    rs->satt("debiteras", "Bo");
    // A second "100" is refused by the unique index.
    EXPECT_FALSE(rs->update());
    // The refused row is still pending and can be fixed and written.
    EXPECT_TRUE(rs->satt("kundnummer", "101"));
    EXPECT_TRUE(rs->update());
    // Seven characters exceed the six of kundnummer.
    EXPECT_FALSE(rs->satt("kundnummer", "1234567")) << "kundnummer holds at most six";
    // Only Anna and the fixed Bo were written.
    EXPECT_EQ(alla(*rs, "debiteras"), QStringList({"Anna", "Bo"}));
}

// A primary key refuses a row without its value, as a new row or an edit, also when the value was
// refused by its field; a unique index alone takes any number of rows without one.
TEST_F(DatabasTest, APrimaryKeyRefusesARowWithoutItsValue)
{
    auto db = ny_med_kund();
    // kod has a unique index without a primary key, so rows may leave it empty.
    ASSERT_TRUE(db->skapa_tabell("ort", {text_falt("namn", 6), text_falt("kod", 3)},
                                 {Indexdef{"kod", "kod", false, true}}));
    auto kund = db->oppna_tabell("kund");
    lagg_till(*kund, "1", "Anna");
    struct Fall {
        const char* namn;
        std::function<void(Recordset&)> rad;
    };
    const Fall fall[] = {
        {"the key never set", [](Recordset& rs) { rs.satt("debiteras", "Bo"); }},
        {"the key set to Null", [](Recordset& rs) { rs.satt_null("kundnummer"); }},
        {"the key refused as too long", [](Recordset& rs) { rs.satt("kundnummer", "1234567"); }},
    };
    // Each case starts a new row with debiteras set, and update must refuse it with Vagrad.
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        kund->add_new();
        kund->satt("debiteras", "Utan nummer");
        f.rad(*kund);
        // Cleared so that senaste_fel reports this update alone.
        nollstall_fel();
        EXPECT_FALSE(kund->update());
        EXPECT_EQ(senaste_fel(), Fel::Vagrad);
    }
    kund->move_first();
    // An edit of Anna that sets the key to Null is refused.
    ASSERT_TRUE(kund->edit());
    kund->satt_null("kundnummer");
    EXPECT_FALSE(kund->update()) << "an edit cannot take the key away";
    // The move discards the refused edit, and the next edit starts from the stored row.
    kund->move_first();
    ASSERT_TRUE(kund->edit());
    kund->satt("debiteras", "Anna B");
    EXPECT_TRUE(kund->update()) << "an edit that leaves the key alone keeps it";
    EXPECT_EQ(alla(*db->oppna_tabell("kund"), "kundnummer"), QStringList({"1"}));
    EXPECT_EQ(alla(*db->oppna_tabell("kund"), "debiteras"), QStringList({"Anna B"}));

    // Read again from the file by a connection of its own, the rule holds and a refusal inside a
    // transaction leaves the rest to commit.
    db.reset();
    auto igen = Databas::oppna(fil("faktura.mdb"));
    ASSERT_TRUE(igen);
    EXPECT_TRUE(igen->i_transaktion([&] {
        auto rs = igen->oppna_tabell("KUND");
        rs->add_new();
        rs->satt("debiteras", "Utan nummer");
        // A refused row inside the transaction does not stop the rest from committing.
        EXPECT_FALSE(rs->update());
        // add_new in lagg_till replaces the refused pending row.
        lagg_till(*rs, "2", "Bo");
        auto ort = igen->oppna_tabell("ort");
        // Two rows without kod are both accepted, since a unique index alone takes any number of
        // rows with no value.
        for (const char* namn : {"Umeå", "Luleå"}) {
            ort->add_new();
            ort->satt("namn", QString::fromUtf8(namn));
            EXPECT_TRUE(ort->update()) << namn;
        }
        return true;
    }));
    EXPECT_EQ(alla(*igen->oppna_tabell("kund"), "kundnummer"), QStringList({"1", "2"}));
    EXPECT_EQ(alla(*igen->oppna_tabell("ort"), "namn"), QStringList({"Umeå", "Luleå"}));
}

TEST_F(DatabasTest, ATransactionThatFailsLeavesNothingWritten)
{
    auto db = ny_med_kund();
    // The work returns false, so "Anna" is rolled back.
    const bool ok = db->i_transaktion([&] {
        auto rs = db->oppna_tabell("kund");
        lagg_till(*rs, "1", "Anna");
        return false;
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(db->oppna_tabell("kund")->tom());
    // A later transaction on the same database commits normally.
    EXPECT_TRUE(db->i_transaktion([&] {
        auto rs = db->oppna_tabell("kund");
        lagg_till(*rs, "2", "Bo");
        return true;
    }));
    EXPECT_EQ(alla(*db->oppna_tabell("kund"), "kundnummer"), QStringList({"2"}));
}

// A transaction on a disk that fills up while it writes: SQLite then rolls it back by itself, at a write
// part-way or at the commit. Nothing of it is stored, later writes of the same work are not stored on
// their own, and the reason stays "full" whatever the work itself answers.
struct FullDiskFall {
    // The test's name suffix.
    const char* namn;
    bool nya_rader; // add rows (the file grows at the commit) or change every row (the journal grows)
    // Bytes left free on the small disk before the work starts.
    qint64 ledigt;
};

void PrintTo(const FullDiskFall& fall, std::ostream* os)
{
    *os << fall.namn;
}

class FullDiskTransaktion : public DatabasTest, public ::testing::WithParamInterface<FullDiskFall>
{
};

TEST_P(FullDiskTransaktion, StoresNothingAndKeepsItsReason)
{
    // 1500 rows with long names, enough that a second round does not fit in the free space of any
    // case.
    constexpr int kRader = 1500;
    // A 2 MiB disk under the test directory; the test is skipped where it cannot be mounted.
    testsupport::LitenDisk disk(dir.path(), 2 * 1024 * 1024);
    if (!disk.monterad())
        GTEST_SKIP() << disk.fel().toStdString();
    auto db = ny_med_kund();
    // Fills the table while there is room, before the disk is filled.
    ASSERT_TRUE(db->i_transaktion([&] {
        auto rs = db->oppna_tabell("kund");
        for (int i = 0; i < kRader; ++i)
            lagg_till(*rs, QString::number(i), QString("Kund %1 med ett långt namn").arg(i));
        return true;
    }));
    // What must still be stored after the failed transaction.
    const QStringList fore = alla(*db->oppna_tabell("kund"), "debiteras");
    // Leaves the case's `ledigt` bytes free.
    ASSERT_TRUE(disk.fyll(GetParam().ledigt));

    auto arbete = [&] {
        auto rs = db->oppna_tabell("kund");
        if (GetParam().nya_rader) {
            for (int i = 0; i < kRader; ++i) {
                rs->add_new();
                // "n" plus the index is at most five characters ("n1499"), within kundnummer's
                // six, and never clashes with the first round's "0" to "1499".
                rs->satt("kundnummer", "n" + QString::number(i));
                rs->satt("debiteras", QString("Ny kund %1 med ett långt namn").arg(i));
                rs->update();
            }
        } else {
            // Edits every row, so the journal grows instead of the file.
            for (rs->move_first(); !rs->eof(); rs->move_next()) {
                rs->edit();
                rs->satt("debiteras", "Ändrad " + rs->text("kundnummer"));
                rs->update();
            }
        }
        return true; // the transaction itself must know that it failed
    };
    nollstall_fel();
    // The work ignores each update's result, so the failure must come from the transaction itself.
    EXPECT_FALSE(db->i_transaktion(arbete));
    EXPECT_EQ(senaste_fel(), Fel::Full);
    db.reset();
    // Reopened, so that the check reads what is on disk.
    db = Databas::oppna(fil("faktura.mdb"));
    ASSERT_TRUE(db);
    EXPECT_EQ(alla(*db->oppna_tabell("kund"), "debiteras"), fore);

    // With room again, the same work must commit in full.
    disk.tom();
    EXPECT_TRUE(db->i_transaktion(arbete));
    const QStringList efter = alla(*db->oppna_tabell("kund"), "debiteras");
    // Adding doubles the rows to 3000, and changing keeps 1500.
    ASSERT_EQ(efter.size(), GetParam().nya_rader ? 2 * kRader : kRader);
    // The last row is the last one added, or the last one changed.
    EXPECT_EQ(efter.last(), GetParam().nya_rader ? QString("Ny kund %1 med ett långt namn").arg(kRader - 1)
                                                 : QString("Ändrad %1").arg(kRader - 1));
}

// Changes with no room or little room, and additions with more room, so that the disk fills at
// different points.
INSTANTIATE_TEST_SUITE_P(Fall, FullDiskTransaktion,
                         ::testing::Values(FullDiskFall{"ChangeWithNoRoom", false, 0},
                                           FullDiskFall{"ChangeWith16KB", false, 16 * 1024},
                                           FullDiskFall{"ChangeWith40KB", false, 40 * 1024},
                                           FullDiskFall{"AddWith16KB", true, 16 * 1024},
                                           FullDiskFall{"AddWith48KB", true, 48 * 1024},
                                           FullDiskFall{"AddWith96KB", true, 96 * 1024}),
                         [](const auto& info) { return std::string(info.param.namn); });

TEST_F(DatabasTest, ARowRefusedByAUniqueIndexInsideATransactionLeavesTheRestToCommit)
{
    auto db = ny_med_kund();
    EXPECT_TRUE(db->i_transaktion([&] {
        auto rs = db->oppna_tabell("kund");
        lagg_till(*rs, "1", "Anna");
        rs->add_new();
        rs->satt("kundnummer", "1");
        // The duplicate is refused inside the transaction while Anna's row stays pending for the
        // commit.
        EXPECT_FALSE(rs->update());
        lagg_till(*rs, "2", "Bo");
        return true;
    }));
    EXPECT_EQ(alla(*db->oppna_tabell("kund"), "debiteras"), QStringList({"Anna", "Bo"}));
}

// --- A file made in place by whoever finds it missing ---

bool bygg_kund(Databas& db)
{
    // Returns skapa_tabell's result, so a failed table makes the build fail.
    return db.skapa_tabell("kund", {text_falt("kundnummer", 6), text_falt("debiteras", 36)});
}

TEST_F(DatabasTest, OpenOrCreateBuildsAMissingOrEmptyFileOnceAndLeavesAForeignOne)
{
    const struct {
        const char* namn;
        // nullopt means no file exists before the call.
        std::optional<QByteArray> fore; // nullopt: no file
        bool oppnad;
    } fall[] = {
        {"saknas.mdb", std::nullopt, true},
        {"tom.mdb", QByteArray(), true},
        {"access.mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2000, 'x'), false},
        {"text.mdb", QByteArray("not a database"), false},
    };
    for (const auto& f : fall) {
        if (f.fore)
            skriv(fil(f.namn), *f.fore);
        int byggen = 0;
        // Counts how often the build runs.
        const auto bygg = [&](Databas& db) {
            ++byggen;
            return bygg_kund(db);
        };
        const auto db = Databas::oppna_eller_skapa(fil(f.namn), bygg);
        EXPECT_EQ(bool(db), f.oppnad) << f.namn;
        if (!f.oppnad) {
            // A foreign file stays byte for byte as it was, and the build never runs.
            EXPECT_EQ(las(fil(f.namn)), *f.fore) << f.namn;
            EXPECT_EQ(byggen, 0) << f.namn;
            continue;
        }
        EXPECT_EQ(db->tabeller(), QStringList{"kund"}) << f.namn;
        // The second call opens the built file without building it again.
        EXPECT_TRUE(Databas::oppna_eller_skapa(fil(f.namn), bygg)) << f.namn;
        EXPECT_EQ(byggen, 1) << f.namn << ": a built file is built no second time";
        // No journal is left beside a built file.
        EXPECT_FALSE(QFile::exists(fil(f.namn) + "-journal")) << f.namn;
    }
}

// A build that fails stores nothing: the file stays empty and the next one builds it.
TEST_F(DatabasTest, OpenOrCreateWhoseBuildFailsLeavesTheFileToTheNext)
{
    // The build makes the table and then reports failure.
    EXPECT_FALSE(Databas::oppna_eller_skapa(fil("RAPP.MDB"), [](Databas& db) {
        bygg_kund(db);
        return false;
    }));
    // The file is left in place, empty, rather than removed.
    EXPECT_EQ(QFileInfo(fil("RAPP.MDB")).size(), 0);
    // The next caller finds the empty file and builds it.
    const auto db = Databas::oppna_eller_skapa(fil("RAPP.MDB"), bygg_kund);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->tabeller(), QStringList{"kund"});
}

// A creator killed in the middle of its build, after part of the file was written: the next open
// finds the file half-made beside its journal, SQLite puts it back to empty, and the file is built.
TEST_F(DatabasTest, OpenOrCreateAfterACreatorWasKilledWhileBuilding)
{
    const QString rapp = fil("RAPP.MDB");
    const pid_t barn = fork();
    // The child builds, writes rows until part of the build reaches the file, and then kills
    // itself.
    if (barn == 0) {
        Databas::oppna_eller_skapa(rapp, [&](Databas& db) {
            if (!bygg_kund(db))
                _exit(1);
            // Rows until the build no longer fits SQLite's cache and some of it reaches the file.
            const auto rs = db.oppna_tabell("kund");
            // Stops as soon as the file on disk grows past 0 bytes, with a cap of 200000 rows.
            for (int i = 0; QFileInfo(rapp).size() == 0 && i < 200000; ++i) {
                rs->add_new();
                // i % 100000 keeps kundnummer to at most five digits, within its six.
                rs->satt("kundnummer", QString::number(i % 100000));
                rs->satt("debiteras", QString(36, QChar(u'a' + i % 26)));
                rs->update();
            }
            // SIGKILL gives no rollback and no close, so the half-written file and its journal
            // stay behind.
            kill(getpid(), SIGKILL);
            return true;
        });
        // Reached only if the build did not run or did not kill the child.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(barn, &status, 0), barn);
    // The child must have died by the signal, not by an exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(QFileInfo(rapp).size(), 0) << "the build reached the file before the kill";
    ASSERT_TRUE(QFile::exists(rapp + "-journal"));

    int byggen = 0;
    // The next open must put the file back to empty and build it exactly once.
    const auto db = Databas::oppna_eller_skapa(rapp, [&](Databas& d) {
        ++byggen;
        return bygg_kund(d);
    });
    ASSERT_TRUE(db);
    EXPECT_EQ(byggen, 1);
    EXPECT_EQ(db->tabeller(), QStringList{"kund"});
    // None of the killed build's rows remain.
    EXPECT_TRUE(db->oppna_tabell("kund")->tom());
}

// --- Write-ahead mode ---

// Puts the file in write-ahead mode as another tool does, and adds a row that stays in the -wal file: the
// tool's connection is never closed (it ends with its process), so nothing is copied back into the file.
// With `halla`, the tool keeps the file open until the pipe closes.
pid_t annat_verktyg_i_wal(const QString& sokvag, int* halla = nullptr)
{
    // klar carries the child's ready byte to the parent; slut holds the child until the parent
    // closes its end.
    int klar[2], slut[2];
    if (pipe(klar) != 0 || pipe(slut) != 0)
        return -1;
    const pid_t barn = fork();
    if (barn == 0) {
        // Unused ends are closed, so the child's read of slut sees end-of-file once the parent's
        // write end closes.
        close(klar[0]);
        close(slut[1]);
        sqlite3* db = nullptr;
        // wal_autocheckpoint = 0 keeps the committed row in the -wal file instead of copying it
        // back at commit.
        const bool ok = sqlite3_open(QFile::encodeName(sokvag).constData(), &db) == SQLITE_OK &&
                        sqlite3_exec(db,
                                     "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                                     "INSERT INTO kund (kundnummer, debiteras) VALUES ('9', 'I loggen')",
                                     nullptr, nullptr, nullptr) == SQLITE_OK;
        char c = ok ? '1' : '0';
        (void)!write(klar[1], &c, 1);
        (void)!read(slut[0], &c, 1);
        _exit(0);
    }
    close(klar[1]);
    close(slut[0]);
    char c = 0;
    // Success only if the child sent '1' after its statements.
    const bool ok = read(klar[0], &c, 1) == 1 && c == '1';
    close(klar[0]);
    // With halla the caller owns the write end of slut, and must close it and wait for the child.
    if (halla)
        *halla = slut[1];
    else
        close(slut[1]);
    // Without halla the child was already released above, and is reaped here.
    if (!halla) {
        int status = 0;
        waitpid(barn, &status, 0);
    }
    return ok ? barn : -1;
}

// Byte 18 of an SQLite header is the file-format write version: 1 for a rollback journal, 2 for
// write-ahead mode.
char skrivversion(const QString& sokvag)
{
    return las(sokvag).at(18);
}

TEST_F(DatabasTest, AFileInWriteAheadModeIsPutBackWithItsRowsWhenNobodyElseHasIt)
{
    {
        auto db = ny_med_kund();
        // The block releases the Databas, so the file is closed before the tool opens it.
        lagg_till(*db->oppna_tabell("kund"), "1", "Anna");
    }
    // The tool has exited, leaving the file in write-ahead mode with its row only in the -wal
    // file.
    ASSERT_GT(annat_verktyg_i_wal(fil("faktura.mdb")), 0);
    ASSERT_EQ(skrivversion(fil("faktura.mdb")), 2);
    ASSERT_GT(QFileInfo(fil("faktura.mdb-wal")).size(), 0) << "the tool's row is in the -wal file";

    auto db = Databas::oppna(fil("faktura.mdb"));
    ASSERT_TRUE(db);
    EXPECT_EQ(alla(*db->oppna_tabell("kund"), "debiteras"), QStringList({"Anna", "I loggen"}));
    lagg_till(*db->oppna_tabell("kund"), "2", "Bo");
    // Once released, the file must be back in rollback mode with no -wal or -shm beside it.
    db.reset();
    EXPECT_EQ(skrivversion(fil("faktura.mdb")), 1);
    EXPECT_FALSE(QFile::exists(fil("faktura.mdb-wal")));
    EXPECT_FALSE(QFile::exists(fil("faktura.mdb-shm")));
    // Read as a file alone, it holds every row.
    sqlite3* s = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(fil("faktura.mdb")).constData(), &s, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(s, "SELECT count(*) FROM kund", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 3);
    sqlite3_finalize(st);
    sqlite3_close(s);
}

// While the other program still has the file open in that mode, it is refused and nothing is written;
// once it lets go, the next open puts it back. Also a connection our own process made by other means.
TEST_F(DatabasTest, AFileInWriteAheadModeThatAnotherProgramHoldsIsRefusedUntilItLetsGo)
{
    // The returned Databas is dropped at once, so only the file remains.
    ny_med_kund();
    for (const bool annan_process : {true, false}) {
        SCOPED_TRACE(annan_process ? "another process" : "another connection of this process");
        int halla = -1;
        pid_t barn = -1;
        sqlite3* egen = nullptr;
        if (annan_process) {
            barn = annat_verktyg_i_wal(fil("faktura.mdb"), &halla);
            ASSERT_GT(barn, 0);
        } else {
            // A bare connection of this same process holds the file in write-ahead mode.
            ASSERT_EQ(sqlite3_open(QFile::encodeName(fil("faktura.mdb")).constData(), &egen), SQLITE_OK);
            // In use: its mode set and a row read, as a program that works on the file has.
            ASSERT_EQ(sqlite3_exec(egen, "PRAGMA journal_mode = WAL; SELECT count(*) FROM kund", nullptr,
                                   nullptr, nullptr),
                      SQLITE_OK);
        }
        // The header must show write-ahead mode before the refused open.
        ASSERT_EQ(skrivversion(fil("faktura.mdb")), 2);

        nollstall_fel();
        EXPECT_FALSE(Databas::oppna(fil("faktura.mdb")));
        EXPECT_EQ(senaste_fel(), Fel::Wal);
        // The refused open must not change the header.
        EXPECT_EQ(skrivversion(fil("faktura.mdb")), 2);

        if (annan_process) {
            // Closing the write end lets the tool's child exit; it is then reaped.
            close(halla);
            int status = 0;
            waitpid(barn, &status, 0);
        } else {
            sqlite3_close(egen);
        }
        const auto db = Databas::oppna(fil("faktura.mdb"));
        ASSERT_TRUE(db);
        // With the other holder gone, the open puts the file back to rollback mode.
        EXPECT_EQ(skrivversion(fil("faktura.mdb")), 1);
    }
}

} // namespace
