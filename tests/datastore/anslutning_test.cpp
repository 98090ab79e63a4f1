// Opens of a file one after another share a connection: each open still sees the file as it is now, whoever
// changed or replaced it in between, and two databases open at once never share a transaction.

#include "datastore/databas.h"

#include "support/annan_process.h"
#include "support/printto.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

using namespace datastore;

namespace
{

// Each test gets its own temporary directory. The helpers write either through Databas or, with
// kor_sqlite, through a bare SQLite connection that stands for another program.
class Anslutningar : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    QString fil(const QString& namn) const { return dir.filePath(namn); }

    // Makes the file with a kund table of one six-character field and one row; an ASSERT failing
    // here ends only this helper, not the test.
    void ny_databas(const QString& namn, const QString& varde)
    {
        auto db = Databas::skapa(fil(namn));
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->skapa_tabell("kund", {text_falt("kundnummer", 6)}));
        lagg_till(*db, varde);
    }

    static void lagg_till(Databas& db, const QString& varde)
    {
        auto rs = db.oppna_tabell("kund");
        rs->add_new();
        rs->satt("kundnummer", varde);
        ASSERT_TRUE(rs->update());
    }

    // A missing table shows up as "<no table>" in the compared list instead of a null recordset
    // being used.
    static QStringList kunder(Databas& db)
    {
        QStringList ut;
        auto rs = db.oppna_tabell("kund");
        if (!rs)
            return {"<no table>"};
        for (rs->move_first(); !rs->eof(); rs->move_next())
            ut << rs->text("kundnummer");
        return ut;
    }

    // Opens, runs every statement of `sql`, and closes, so the change is committed and no
    // connection of it stays open once the test goes on.
    void kor_sqlite(const QString& namn, const char* sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(fil(namn)).constData(), &db), SQLITE_OK);
        char* fel = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &fel), SQLITE_OK) << (fel ? fel : "");
        sqlite3_free(fel);
        sqlite3_close(db);
    }
};

// The first open is closed before the outside change, so the second open must see a table, a field
// and a row its earlier read did not have.
TEST_F(Anslutningar, AnOpenSeesTablesFieldsAndRowsAnotherProgramAddedSinceTheLastOpen)
{
    ny_databas("faktura.mdb", "1");
    {
        auto db = Databas::oppna(fil("faktura.mdb"));
        EXPECT_EQ(kunder(*db), QStringList({"1"}));
    }
    kor_sqlite("faktura.mdb", "ALTER TABLE kund ADD COLUMN villkor \"TEXT(3)\";"
                              "CREATE TABLE montor (montor \"TEXT(36)\");"
                              "INSERT INTO kund (kundnummer, villkor) VALUES ('2', '30');");
    auto db = Databas::oppna(fil("faktura.mdb"));
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->har_tabell("montor"));
    ASSERT_TRUE(db->har_falt("kund", "villkor"));
    EXPECT_EQ(kunder(*db), QStringList({"1", "2"}));
    auto rs = db->oppna_tabell("kund");
    // The last row is the one the bare connection inserted, with its value in the new field.
    rs->move_last();
    EXPECT_EQ(rs->text("villkor"), "30");
}

// A program that put the file in write-ahead mode keeps its changes beside the file, which itself stays as
// it was. A connection of ours that waits for the file is not used on it: while that program has it open
// the file is refused, and once it lets go the file is put back with the field it added.
TEST_F(Anslutningar, AFieldAddedBesideAFileInWriteAheadModeIsSeen)
{
    ny_databas("faktura.mdb", "1");
    EXPECT_EQ(kunder(*Databas::oppna(fil("faktura.mdb"))), QStringList({"1"}));
    sqlite3* annan = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(fil("faktura.mdb")).constData(), &annan), SQLITE_OK);
    const auto kor = [&](const char* sql) {
        char* fel = nullptr;
        EXPECT_EQ(sqlite3_exec(annan, sql, nullptr, nullptr, &fel), SQLITE_OK) << (fel ? fel : "");
        sqlite3_free(fel);
    };
    kor("PRAGMA journal_mode = WAL");
    // Taken after the switch to write-ahead mode, so that only the later ALTER and INSERT are
    // compared.
    const qint64 storlek = QFileInfo(fil("faktura.mdb")).size();
    kor("ALTER TABLE kund ADD COLUMN villkor \"TEXT(3)\"; INSERT INTO kund (kundnummer, villkor) VALUES "
        "('2', "
        "'30')");
    EXPECT_EQ(QFileInfo(fil("faktura.mdb")).size(), storlek) << "the change went beside the file";
    // Cleared so that senaste_fel reports this open alone.
    nollstall_fel();
    EXPECT_FALSE(Databas::oppna(fil("faktura.mdb")));
    EXPECT_EQ(senaste_fel(), Fel::Wal);
    // That program lets go of the file; only after this may an open of ours take it.
    sqlite3_close(annan);
    auto db = Databas::oppna(fil("faktura.mdb"));
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->har_falt("kund", "villkor"));
    EXPECT_EQ(kunder(*db), QStringList({"1", "2"}));
}

TEST_F(Anslutningar, AFileReplacedUnderItsNameIsReadAsTheNewFile)
{
    ny_databas("faktura.mdb", "gammal");
    ny_databas("ny.mdb", "ny");
    EXPECT_EQ(kunder(*Databas::oppna(fil("faktura.mdb"))), QStringList({"gammal"}));

    // Removing and renaming gives the name a different file from the one the earlier open read.
    ASSERT_TRUE(QFile::remove(fil("faktura.mdb")));
    ASSERT_TRUE(QFile::rename(fil("ny.mdb"), fil("faktura.mdb")));
    auto db = Databas::oppna(fil("faktura.mdb"));
    ASSERT_TRUE(db);
    EXPECT_EQ(kunder(*db), QStringList({"ny"}));
    // No Databas of ours holds the file while it is overwritten in place.
    db.reset();

    // Overwritten in place by a file that is not ours.
    {
        QFile f(fil("faktura.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes that are not an SQLite header.
        f.write(QByteArray(4096, 'x'));
    }
    EXPECT_FALSE(Databas::oppna(fil("faktura.mdb")));

    // Replaced by an SQLite file of another program.
    ASSERT_TRUE(QFile::remove(fil("faktura.mdb")));
    // A valid SQLite file with a kund table that a bare connection made, not Databas.
    kor_sqlite("faktura.mdb", "CREATE TABLE kund (kundnummer TEXT)");
    EXPECT_FALSE(Databas::oppna(fil("faktura.mdb")));
}

TEST_F(Anslutningar, TwoDatabasesOpenAtOnceDoNotShareATransaction)
{
    ny_databas("faktura.mdb", "1");
    auto forsta = Databas::oppna(fil("faktura.mdb"));
    QStringList under;
    // The work returns false, so i_transaktion rolls back the added "2" and returns false itself.
    EXPECT_FALSE(forsta->i_transaktion([&] {
        lagg_till(*forsta, "2");
        // Opened while forsta's transaction is still open; it must not join that transaction.
        auto andra = Databas::oppna(fil("faktura.mdb"));
        under = kunder(*andra);
        return false;
    }));
    EXPECT_EQ(under, QStringList({"1"})) << "the other connection sees only what was committed";
    EXPECT_EQ(kunder(*Databas::oppna(fil("faktura.mdb"))), QStringList({"1"}));
}

// Another installation, a process of its own, that adds a customer when told to and answers with
// SQLite's result code.
class AnnanInstallation
{
public:
    // The parent returns at once, also when fork fails and m_barn stays -1. The child blocks on
    // m_ga until skriv sends a byte, so the file need not exist yet when this is constructed. The
    // busy timeout of 300 ms lets the child wait briefly for a lock before giving up with
    // SQLITE_BUSY. The child leaves with _exit, so none of its copy of the test's objects is
    // destroyed there.
    explicit AnnanInstallation(const QString& fil)
    {
        // If either pipe cannot be made, no child is started and startad reports false.
        if (::pipe(m_ga) != 0 || ::pipe(m_svar) != 0)
            return;
        m_barn = ::fork();
        if (m_barn != 0)
            return;
        char c = 0;
        if (::read(m_ga[0], &c, 1) != 1)
            ::_exit(1);
        sqlite3* db = nullptr;
        int rc = sqlite3_open(QFile::encodeName(fil).constData(), &db);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, 300);
            rc =
                sqlite3_exec(db, "INSERT INTO kund (kundnummer) VALUES ('andra')", nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
        ::_exit(::write(m_svar[1], &rc, sizeof rc) == sizeof rc ? 0 : 1);
    }
    // Kills the child if it is still waiting, and reaps it so no zombie is left.
    ~AnnanInstallation()
    {
        if (m_barn > 0) {
            ::kill(m_barn, SIGKILL);
            ::waitpid(m_barn, nullptr, 0);
        }
    }

    bool startad() const { return m_barn > 0; }

    // Lets the other installation write, and waits for its result.
    int skriv()
    {
        int rc = -1;
        const char c = 'x';
        // -1 stands for a failed pipe step; SQLite result codes are never negative.
        if (::write(m_ga[1], &c, 1) != 1 || ::read(m_svar[0], &rc, sizeof rc) != sizeof rc)
            return -1;
        return rc;
    }

private:
    // Pipe from parent to child, carrying the go signal.
    int m_ga[2] = {-1, -1};
    // Pipe from child to parent, carrying the SQLite result code.
    int m_svar[2] = {-1, -1};
    pid_t m_barn = -1;
};

TEST_F(Anslutningar, AnOpenInsideAWriteTransactionKeepsItFromAnotherInstallation)
{
    // Forked before the file or any connection of ours exists, so the child inherits no open
    // database.
    AnnanInstallation annan(fil("faktura.mdb"));
    ASSERT_TRUE(annan.startad());
    ny_databas("faktura.mdb", "1");
    auto db = Databas::oppna(fil("faktura.mdb"));
    int annans_svar = -1;
    const bool sparat = db->i_transaktion([&] {
        lagg_till(*db, "2");
        // Opening the same file inside the transaction must still succeed.
        EXPECT_TRUE(Databas::oppna(fil("faktura.mdb"))) << "the same file opened again meanwhile";
        // The other installation tries to write while our write transaction is still open.
        annans_svar = annan.skriv();
        return true;
    });
    EXPECT_TRUE(sparat);
    // The mask keeps the primary result code out of an extended one.
    EXPECT_EQ(annans_svar & 0xff, SQLITE_BUSY) << "the other installation wrote inside our transaction";
    // Released before the check, so the final open reads what was committed.
    db.reset();
    EXPECT_EQ(kunder(*Databas::oppna(fil("faktura.mdb"))), QStringList({"1", "2"}));
}

// A backup copied over the file in place while our connection waits, as a restore does: byte for byte,
// same name and same file, perhaps with the backup's times put back, perhaps saved to at once by a
// third installation, which gives the file the change counter our connection last read.
struct Aterstallning {
    // Also the generated test name, via the name generator of INSTANTIATE_TEST_SUITE_P.
    const char* namn;
    bool tider_tillbaka;
    bool tredje_sparar;
};

void PrintTo(const Aterstallning& fall, std::ostream* os)
{
    *os << fall.namn;
}

// The fixture's files and helpers, with one Aterstallning per instance.
class EfterAterstallning : public Anslutningar, public ::testing::WithParamInterface<Aterstallning>
{
};

TEST_P(EfterAterstallning, AWaitingConnectionReadsTheRestoredFileAndWritesOverNothing)
{
    ny_databas("faktura.mdb", "1");
    const QString faktura = fil("faktura.mdb");
    // The backup is taken while the file holds only "1".
    const QByteArray kopia = [&] {
        QFile f(faktura);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QDateTime kopians_tid = QFileInfo(faktura).lastModified();
    {
        // Our connection reads the file after "2" was added, then the Databas is released while
        // the connection waits.
        auto db = Databas::oppna(faktura);
        lagg_till(*db, "2");
        EXPECT_EQ(kunder(*db), QStringList({"1", "2"}));
    }

    // Opened ReadWrite without Truncate, so the same file is overwritten in place. resize cuts
    // anything past the backup's length, and the backup's modification time is put back only when
    // tider_tillbaka is set.
    ASSERT_TRUE(testsupport::i_annan_process([&] {
        QFile f(faktura);
        if (!f.open(QIODevice::ReadWrite) || f.write(kopia) != kopia.size() || !f.resize(kopia.size()))
            return false;
        return !GetParam().tider_tillbaka || f.setFileTime(kopians_tid, QFileDevice::FileModificationTime);
    }));
    QStringList vantat{"1"};
    // A third installation saves "tredje" into the restored file before our connection opens it
    // again.
    if (GetParam().tredje_sparar) {
        ASSERT_TRUE(testsupport::i_annan_process([&] {
            auto db = Databas::oppna(faktura);
            auto rs = db ? db->oppna_tabell("kund") : nullptr;
            return rs && rs->add_new() && rs->satt("kundnummer", "tredje") && rs->update();
        }));
        vantat << "tredje";
    }

    // The open must read the restored file: "2" is gone and only what the restore and any third
    // save left remains.
    auto db = Databas::oppna(faktura);
    ASSERT_TRUE(db);
    EXPECT_EQ(kunder(*db), vantat);
    // This write must not build on what the connection read before the restore.
    lagg_till(*db, "4");
    db.reset();
    vantat << "4";
    QStringList lagrat;
    // Read-only integrity check from another process. hel becomes true only when the check's
    // single result row is "ok", and it stays false if the open fails.
    ASSERT_TRUE(testsupport::i_annan_process([&] {
        sqlite3* raw = nullptr;
        bool hel = false;
        if (sqlite3_open_v2(QFile::encodeName(faktura).constData(), &raw, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK)
            sqlite3_exec(
                raw, "PRAGMA integrity_check",
                [](void* ut, int, char** v, char**) {
                    *static_cast<bool*>(ut) = v[0] && std::strcmp(v[0], "ok") == 0;
                    return 0;
                },
                &hel, nullptr);
        sqlite3_close(raw);
        return hel;
    })) << "the file is damaged";
    EXPECT_EQ(kunder(*Databas::oppna(faktura)), vantat);
}

// Every combination of putting the times back and a third save.
INSTANTIATE_TEST_SUITE_P(Fall, EfterAterstallning,
                         ::testing::Values(Aterstallning{"Restore", false, false},
                                           Aterstallning{"RestoreWithItsTimesPutBack", true, false},
                                           Aterstallning{"RestoreAndAThirdSaves", false, true},
                                           Aterstallning{"RestoreWithItsTimesPutBackAndAThirdSaves", true,
                                                         true}),
                         [](const auto& info) { return std::string(info.param.namn); });

TEST_F(Anslutningar, AFileMadeReadOnlyAfterAnOpenRefusesWrites)
{
    // The superuser is not bound by file mode bits, so the refusal cannot be shown.
    if (geteuid() == 0)
        GTEST_SKIP() << "file modes do not bind the superuser";
    ny_databas("faktura.mdb", "1");
    EXPECT_EQ(kunder(*Databas::oppna(fil("faktura.mdb"))), QStringList({"1"}));
    // The file is made owner-read-only only after an earlier open, so our waiting connection is
    // not the one the mode change blocks.
    ASSERT_TRUE(QFile::setPermissions(fil("faktura.mdb"), QFile::ReadOwner));
    // The open itself still succeeds; only the write must be refused.
    auto db = Databas::oppna(fil("faktura.mdb"));
    ASSERT_TRUE(db);
    nollstall_fel();
    auto rs = db->oppna_tabell("kund");
    rs->add_new();
    rs->satt("kundnummer", "2");
    EXPECT_FALSE(rs->update());
    EXPECT_EQ(senaste_fel(), Fel::Skrivskyddad);
    // Both are released before the mode is restored, so the next open starts from the writable
    // file.
    db.reset();
    rs.reset();
    QFile::setPermissions(fil("faktura.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    // With write access back, writing works again and "3" follows "1".
    auto igen = Databas::oppna(fil("faktura.mdb"));
    lagg_till(*igen, "3");
    EXPECT_EQ(kunder(*igen), QStringList({"1", "3"}));
}

} // namespace
