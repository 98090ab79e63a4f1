// The work address's piece index built a piece at a time on a filled order database that lacks it: other
// processes write between the pieces, a killed build goes on where it stopped, and searches find the same
// rows while it is part-way as once it is whole.

#include "datastore/databas.h"
#include "datastore/skapa_databaser.h"

#include "support/innehallande.h"
#include "support/printto.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <csignal>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace datastore;

namespace
{

constexpr char kFts[] = "_vx_del_FAKTURA_arbetsadress";
constexpr char kUdda[] = "_vx_del_FAKTURA_arbetsadress_udda";
constexpr char kBygge[] = "_vx_del_FAKTURA_arbetsadress_bygge";

// Enough rows for a build of several pieces.
constexpr int kRader = 24000;

class Delindexbygge : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    const QString fil = dir.filePath("faktura.mdb");
    QStringList adresser; // row i + 1's; a null QString where the row has none

    Delindexbygge()
    {
        EXPECT_TRUE(skapa_orderdatabas(fil));
        {
            const auto db = Databas::oppna(fil);
            EXPECT_TRUE(db && db->har_delindex("FAKTURA", "arbetsadress"));
            EXPECT_TRUE(db && db->i_transaktion([&] {
                const auto rs = db->oppna_tabell("FAKTURA");
                for (int i = 1; i <= kRader; ++i) {
                    rs->add_new();
                    rs->satt("ordernummer", QString::number(i));
                    if (!adress(i).isNull())
                        rs->satt("arbetsadress", adress(i));
                    if (!rs->update())
                        return false;
                    adresser << adress(i);
                }
                return true;
            }));
        }
        // A file of the version before: its rows without the index.
        ra_sql(
            "DROP TRIGGER _vx_del_FAKTURA_arbetsadress_ny; DROP TRIGGER _vx_del_FAKTURA_arbetsadress_andrad;"
            "DROP TRIGGER _vx_del_FAKTURA_arbetsadress_bort; DROP TABLE _vx_del_FAKTURA_arbetsadress;"
            "DROP TABLE _vx_del_FAKTURA_arbetsadress_udda;");
        EXPECT_FALSE(Databas::oppna(fil)->har_delindex("FAKTURA", "arbetsadress"));
    }

    // Plain addresses, a few whose letters the index cannot answer for ("ß", "ı"), and rows without one.
    static QString adress(int i)
    {
        if (i % 97 == 0)
            return QString();
        switch (i % 5) {
        case 0:
            return QString("Storgatan %1").arg(i);
        case 1:
            return QString("Östra vägen %1").arg(i % 1000);
        case 2:
            return i % 11 == 0 ? QString("Kirchstraße %1").arg(i) : QString("Kvarngränd %1 B").arg(i);
        case 3:
            return i % 13 == 0 ? QString("Kılıç yolu %1").arg(i) : QString("LILLGATAN %1").arg(i);
        default:
            return QString("Torget %1, port %2").arg(i % 300).arg(i % 7);
        }
    }

    sqlite3* ra_oppna() const
    {
        sqlite3* ra = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(fil).constData(), &ra), SQLITE_OK);
        sqlite3_busy_timeout(ra, 5000);
        return ra;
    }

    // Through a plain SQLite connection of a program that knows nothing of the index.
    void ra_sql(const QString& sql) const
    {
        sqlite3* ra = ra_oppna();
        char* fel = nullptr;
        EXPECT_EQ(sqlite3_exec(ra, sql.toUtf8().constData(), nullptr, nullptr, &fel), SQLITE_OK)
            << (fel ? fel : "");
        sqlite3_free(fel);
        sqlite3_close(ra);
    }

    // The first value of the statement; nullopt when it gives no row (a table that is not there).
    std::optional<qint64> ra_tal(const QString& sql) const
    {
        sqlite3* ra = ra_oppna();
        sqlite3_stmt* st = nullptr;
        std::optional<qint64> tal;
        if (sqlite3_prepare_v2(ra, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            tal = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(ra);
        return tal;
    }

    // Rows of the build's progress mark that are indexed; nullopt when no build is part-way.
    std::optional<qint64> klara() const { return ra_tal(QString("SELECT klara FROM %1").arg(kBygge)); }

    QStringList funna(Databas& db, const QString& del) const
    {
        return testsupport::las_innehallande(db, "FAKTURA", "arbetsadress", del);
    }
    QStringList vantade(const QString& del) const { return testsupport::innehallande(adresser, del); }

    static const QStringList& delar()
    {
        static const QStringList d{
            "storgatan 10",  "östra VÄGEN 99", "gränd 2",   "STRASSE", "straße 2", "kılıç", "KILIC",
            "lillgatan 239", "port 3",         "torget 29", "gatan",   "ga",       "",      "ingen sådan"};
        return d;
    }

    // Every search finds what comparing every row finds.
    void sok_som_rad_for_rad(const char* nar)
    {
        const auto db = Databas::oppna(fil);
        ASSERT_TRUE(db);
        for (const QString& del : delar())
            EXPECT_EQ(funna(*db, del), vantade(del)) << nar << ": " << del.toStdString();
    }

    // The index holds every row's address and no other, and lists the rows whose letters it cannot answer
    // for: those of "ß" and "ı".
    void indexet_ar_helt()
    {
        const auto db = Databas::oppna(fil);
        ASSERT_TRUE(db);
        EXPECT_TRUE(db->har_delindex("FAKTURA", "arbetsadress"));
        EXPECT_FALSE(db->bygger_delindex("FAKTURA", "arbetsadress"));
        EXPECT_EQ(klara(), std::nullopt);
        EXPECT_EQ(ra_tal(QString("SELECT count(*) FROM %1").arg(kFts)),
                  ra_tal("SELECT count(*) FROM FAKTURA WHERE arbetsadress IS NOT NULL"));
        EXPECT_EQ(
            ra_tal(QString("SELECT count(*) FROM FAKTURA f WHERE arbetsadress IS NOT NULL AND NOT EXISTS "
                           "(SELECT 1 FROM %1 x WHERE x.rowid = f.rowid AND x.t = f.arbetsadress)")
                       .arg(kFts)),
            0);
        qint64 udda = 0;
        for (const QString& a : adresser)
            udda += a.contains(u'ß') || a.contains(u'ı');
        EXPECT_EQ(ra_tal(QString("SELECT count(*) FROM %1").arg(kUdda)), udda);
        EXPECT_EQ(ra_tal(QString("SELECT count(*) FROM %1 u JOIN FAKTURA f ON f.rowid = u.rad WHERE "
                                 "f.arbetsadress GLOB '*[ßı]*'")
                             .arg(kUdda)),
                  udda);
        sok_som_rad_for_rad("whole");
    }

    // Waits for the child; true when it ended by itself with status 0.
    static bool slutade_val(pid_t barn)
    {
        int status = 0;
        return ::waitpid(barn, &status, 0) == barn && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // A process of its own that builds the index; `mellan` as the build's.
    pid_t bygg_i_annan_process(const Databas::Mellan_bitarna& mellan = {}) const
    {
        const pid_t barn = ::fork();
        if (barn == 0) {
            const auto db = Databas::oppna(fil);
            ::_exit(db && db->skapa_delindex("FAKTURA", "arbetsadress", mellan) ? 0 : 1);
        }
        return barn;
    }

    static bool vanta_pa(const std::function<bool()>& villkor, int ms = 20000)
    {
        for (int i = 0; i < ms && !villkor(); ++i)
            QThread::msleep(1);
        return villkor();
    }
};

TEST_F(Delindexbygge, AWholeBuildIndexesEveryRowInSeveralPieces)
{
    const auto db = Databas::oppna(fil);
    std::vector<Databas::Indexbygge> steg;
    ASSERT_TRUE(db->skapa_delindex("FAKTURA", "arbetsadress", [&](const Databas::Indexbygge& lage) {
        steg.push_back(lage);
        return true;
    }));
    ASSERT_GE(steg.size(), 3u);
    EXPECT_EQ(steg.front().klara, 0);
    for (const auto& s : steg)
        EXPECT_EQ(s.alla, kRader);
    for (size_t i = 1; i < steg.size(); ++i)
        EXPECT_GT(steg[i].klara, steg[i - 1].klara);
    EXPECT_EQ(steg.back().klara, kRader);
    indexet_ar_helt();
    // Whole, it is not built again.
    steg.clear();
    EXPECT_TRUE(Databas::oppna(fil)->skapa_delindex("FAKTURA", "arbetsadress", [&](const auto& lage) {
        steg.push_back(lage);
        return true;
    }));
    EXPECT_TRUE(steg.empty());
}

// Another installation reads and writes the file while the build runs: each of its writes gets the lock
// between two pieces, and each row it writes is in the index when the build is done.
TEST_F(Delindexbygge, AnotherProcessWritesBetweenThePiecesAndItsRowsAreIndexed)
{
    // Pieces that come slowly, so that this process has time between them to check that the build is still
    // part-way once each of its writes is stored.
    const pid_t barn = bygg_i_annan_process([](const Databas::Indexbygge&) {
        QThread::msleep(100);
        return true;
    });
    ASSERT_GT(barn, 0);
    ASSERT_TRUE(vanta_pa([&] { return klara().value_or(0) > 0; }));
    const auto pagar = [&] { return klara().has_value() && *klara() < kRader; };
    const auto db = Databas::oppna(fil);
    ASSERT_TRUE(db);
    struct Skrivning {
        const char* vad;
        std::function<bool()> skriv;
    };
    const auto andra = [&](int rad, const QString& ny) {
        const auto rs = db->oppna_urval("FAKTURA", "ordernummer", QString::number(rad), Jamforelse::Trimmad);
        if (!rs || rs->tom() || !rs->edit() || !rs->satt("arbetsadress", ny) || !rs->update())
            return false;
        adresser[rad - 1] = ny;
        return true;
    };
    const std::vector<Skrivning> skrivningar{
        {"a new order",
         [&] {
             const auto rs = db->oppna_tabell("FAKTURA");
             rs->add_new();
             rs->satt("ordernummer", QString::number(kRader + 1));
             rs->satt("arbetsadress", "Nybyggevägen 1");
             adresser << "Nybyggevägen 1";
             return rs->update();
         }},
        {"the first row, indexed already", [&] { return andra(1, "Ändrad väg 1"); }},
        {"the last row, not indexed yet", [&] { return andra(kRader - 1, "Sista gränd 5"); }},
        {"a row taken away",
         [&] {
             const auto rs = db->oppna_urval("FAKTURA", "ordernummer", "2", Jamforelse::Trimmad);
             if (!rs || rs->tom() || !rs->radera())
                 return false;
             adresser.removeAt(1);
             return true;
         }},
        {"the read of a row",
         [&] {
             const auto rs = db->oppna_urval("FAKTURA", "ordernummer", "17", Jamforelse::Trimmad);
             return rs && !rs->tom() && rs->text("arbetsadress") == adress(17);
         }},
    };
    for (const auto& s : skrivningar) {
        EXPECT_TRUE(s.skriv()) << s.vad;
        EXPECT_TRUE(pagar()) << s.vad << ": the build was not part-way once it was stored";
    }
    ASSERT_TRUE(slutade_val(barn));
    indexet_ar_helt();
    const auto efter = Databas::oppna(fil);
    for (const QString del : {"nybygge", "ändrad väg", "sista gränd", "östra vägen 2", "Kvarngränd 2 B"})
        EXPECT_EQ(funna(*efter, del), vantade(del)) << del.toStdString();
    EXPECT_EQ(funna(*efter, "Kvarngränd 2 B"), QStringList{});
}

// A build killed part-way, between two pieces or inside one, leaves every piece it stored; searches meanwhile
// compare every row and find the same rows; the next build goes on from there and ends whole.
TEST_F(Delindexbygge, AKilledBuildGoesOnWhereItStoppedAndSearchesMeanwhileFindTheSameRows)
{
    struct Fall {
        const char* namn;
        bool inuti_en_bit;
    };
    for (const Fall fall : {Fall{"between two pieces", false}, Fall{"inside a piece", true}}) {
        SCOPED_TRACE(fall.namn);
        pid_t barn = 0;
        if (!fall.inuti_en_bit) {
            int anrop = 0;
            barn = bygg_i_annan_process([&](const Databas::Indexbygge&) {
                if (++anrop == 4)
                    ::kill(::getpid(), SIGKILL);
                return true;
            });
            int status = 0;
            ASSERT_EQ(::waitpid(barn, &status, 0), barn);
            ASSERT_TRUE(WIFSIGNALED(status));
        } else {
            // Killed while a piece of some size is written: its journal is on disk, and the next one to
            // open the file undoes what the piece had written.
            barn = bygg_i_annan_process([](const Databas::Indexbygge&) { return true; });
            ASSERT_GT(barn, 0);
            const QString journal = fil + "-journal";
            const bool mitt_i =
                vanta_pa([&] { return klara().value_or(0) >= 3000 && QFileInfo::exists(journal); });
            ::kill(barn, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(barn, &status, 0), barn);
            ASSERT_TRUE(mitt_i);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the build ended before it was killed";
            EXPECT_GT(QFileInfo(journal).size(), 0);
        }
        const std::optional<qint64> lagrat = klara();
        ASSERT_TRUE(lagrat.has_value());
        ASSERT_GT(*lagrat, 0);
        ASSERT_LT(*lagrat, kRader);
        {
            const auto db = Databas::oppna(fil);
            EXPECT_FALSE(db->har_delindex("FAKTURA", "arbetsadress"));
            EXPECT_TRUE(db->bygger_delindex("FAKTURA", "arbetsadress"));
        }
        sok_som_rad_for_rad("part-way");
        std::optional<Databas::Indexbygge> forsta;
        ASSERT_TRUE(Databas::oppna(fil)->skapa_delindex("FAKTURA", "arbetsadress", [&](const auto& lage) {
            if (!forsta)
                forsta = lage;
            return true;
        }));
        ASSERT_TRUE(forsta);
        EXPECT_EQ(forsta->klara, *lagrat);
        EXPECT_EQ(forsta->alla, kRader);
        indexet_ar_helt();
        // The next round starts again from a file without the index.
        ra_sql("DROP TRIGGER _vx_del_FAKTURA_arbetsadress_ny; DROP TABLE _vx_del_FAKTURA_arbetsadress;");
        ASSERT_FALSE(Databas::oppna(fil)->har_delindex("FAKTURA", "arbetsadress"));
    }
}

TEST_F(Delindexbygge, ABuildStoppedByItsCallerGoesOnTheNextTime)
{
    int anrop = 0;
    EXPECT_FALSE(Databas::oppna(fil)->skapa_delindex("FAKTURA", "arbetsadress",
                                                     [&](const auto&) { return ++anrop < 3; }));
    ASSERT_TRUE(klara().has_value());
    EXPECT_GT(*klara(), 0);
    sok_som_rad_for_rad("stopped");
    EXPECT_TRUE(Databas::oppna(fil)->skapa_delindex("FAKTURA", "arbetsadress"));
    indexet_ar_helt();
}

// Two installations started at once both build: each takes the next piece, and the index ends whole once.
TEST_F(Delindexbygge, TwoProcessesBuildingAtOnceEndWithOneWholeIndex)
{
    const pid_t forsta = bygg_i_annan_process();
    const pid_t andra = bygg_i_annan_process();
    ASSERT_GT(forsta, 0);
    ASSERT_GT(andra, 0);
    EXPECT_TRUE(slutade_val(forsta));
    EXPECT_TRUE(slutade_val(andra));
    indexet_ar_helt();
}

} // namespace
