// A save that cannot store the order: what the user is told, what stays on screen and what is stored. And
// a save killed part-way: each order is in the database whole or not at all.

#include "orderfonster.h"

#include "common/klocka.h"
#include "datastore/databas.h"
#include "orders/orderlager.h"
#include "platform/logg.h"

#include "support/liten_disk.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>

#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ordertest;
using platform::Svar;

namespace
{

// Another installation's hold on the file: an exclusive lock (nobody else reads or writes) or a reserved
// one (others read, nobody else writes), until the object is gone.
class Las
{
public:
    Las(const QString& fil, const char* begin)
    {
        sqlite3_open(QFile::encodeName(fil).constData(), &m_db);
        EXPECT_EQ(sqlite3_exec(m_db, begin, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~Las()
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }

private:
    sqlite3* m_db = nullptr;
};

class Sparfel : public OrderFonster
{
protected:
    Sparfel() { common::stall_klocka(QDateTime(QDate(2024, 4, 3), QTime(9, 0))); }

    void skriv_order(const QString& nummer, int material = 2)
    {
        f7().Text2->setText(nummer);
        f7().Text3->setText("7");
        f7().Text4->setText("Storgatan 1");
        f7().Text6->setText("Åsa Öberg AB");
        for (int i = 0; i < material; ++i)
            f1().lagg_till_materialrad({"1234567", "Rör " + QString::number(i), "10,00", "Pris", "2", "STK",
                                        "12,50", "0", "0", "0,00", "?"});
    }

    // Checks that nothing of the order was stored and that it is on screen as typed, with no line taken
    // for stored, and that the user got the one message and no clear question.
    void kontrollera_kvar_pa_skarmen(const QString& nummer, const QString& meddelande)
    {
        const auto texter = dialoger().texter();
        ASSERT_EQ(texter.size(), 1) << texter.join(" | ").toStdString();
        EXPECT_TRUE(texter[0].startsWith(meddelande)) << texter[0].toStdString();
        EXPECT_EQ(dialoger().meddelanden().back().titel, "Spara");
        EXPECT_EQ(f7().Text2->text(), nummer);
        EXPECT_EQ(f7().Text4->text(), "Storgatan 1");
        ASSERT_EQ(f1().antal_materialrader(), 2);
        EXPECT_FALSE(orders::ar_lagrad(f1().materialrad(0).idx));
        EXPECT_TRUE(rader("FAKTURA").empty());
        EXPECT_TRUE(rader("kund").empty());
        EXPECT_TRUE(rader("fakt").empty());
    }
};

TEST_F(Sparfel, ALockedDatabaseIsReportedAsBusyAndTheOrderStaysOnScreen)
{
    platform::starta_loggning();
    skriv_order("100");
    {
        Las las(orderfil(), "BEGIN EXCLUSIVE");
        f7().Spara_Click();
    }
    qInstallMessageHandler(nullptr);
    kontrollera_kvar_pa_skarmen("100", "Ordern kunde inte sparas: databasen används av någon annan");
    const QString logg = QString::fromUtf8(las_fil(windowsmapp() + "/vexmora.log"));
    EXPECT_TRUE(logg.contains("is busy")) << logg.toStdString();
    EXPECT_FALSE(logg.contains("not a database of this program")) << logg.toStdString();

    // Once the other installation lets go, the same order saves whole.
    dialoger().rensa();
    dialoger().svara(Svar::Nej);
    f7().Spara_Click();
    EXPECT_EQ(rader("FAKTURA").size(), 1u);
    EXPECT_EQ(rader("fakt").size(), 2u);
    EXPECT_TRUE(orders::ar_lagrad(f1().materialrad(0).idx));
}

TEST_F(Sparfel, AFullDiskStoresNothingOfTheOrder)
{
    skriv_order("101");
    const auto forra_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit forra{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &forra), 0);
    rlimit liten = forra;
    liten.rlim_cur = 1024; // the journal's first page already passes it
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &liten), 0);
    f7().Spara_Click();
    setrlimit(RLIMIT_FSIZE, &forra);
    std::signal(SIGXFSZ, forra_signal);
    kontrollera_kvar_pa_skarmen("101", "Ordern kunde inte sparas: disken är full");
}

// The data folder on a disk that fills up part-way through a save of many lines: at the order's header,
// among the lines, or at the commit, as the free space gives. Whatever the point, the order is stored whole
// or not at all, the user is told the disk is full, and a save after space is freed stores each line once.
class FullDisk : public Sparfel, public ::testing::WithParamInterface<qint64>
{
};

TEST_P(FullDisk, ASaveOfManyLinesIsStoredWholeOrNotAtAllAndOnceAfterSpaceIsFreed)
{
    constexpr int kRader = 200;
    testsupport::LitenDisk disk(datamapp(), 4 * 1024 * 1024);
    if (!disk.monterad())
        GTEST_SKIP() << disk.fel().toStdString();
    ASSERT_TRUE(disk.fel().isEmpty()) << disk.fel().toStdString();
    skriv_order("300", kRader);
    ASSERT_TRUE(disk.fyll(GetParam()));

    dialoger().svara(Svar::Nej);
    f7().Spara_Click();
    const bool sparad = !dialoger().texter().isEmpty() && dialoger().texter()[0].startsWith(" Vill du rensa");
    if (!sparad) {
        dialoger().glom_svar();
        ASSERT_EQ(dialoger().texter().size(), 1) << dialoger().texter().join(" | ").toStdString();
        EXPECT_TRUE(dialoger().texter()[0].startsWith("Ordern kunde inte sparas: disken är full"))
            << dialoger().texter()[0].toStdString();
        EXPECT_TRUE(rader("FAKTURA").empty());
        EXPECT_TRUE(rader("kund").empty());
        EXPECT_EQ(rader("fakt").size(), 0u) << "lines stored without their order";
        for (int i = 0; i < kRader; ++i)
            ASSERT_FALSE(orders::ar_lagrad(f1().materialrad(i).idx)) << "line " << i;
    }

    disk.tom();
    dialoger().rensa();
    dialoger().svara(Svar::Nej);
    f7().Spara_Click();
    EXPECT_EQ(rader("FAKTURA").size(), 1u);
    EXPECT_EQ(rader("kund").size(), 1u);
    const auto fakt = rader("fakt");
    EXPECT_EQ(fakt.size(), size_t(kRader));
    QSet<QString> id;
    for (int i = 0; i < kRader; ++i) {
        const QString idx = f1().materialrad(i).idx;
        EXPECT_TRUE(orders::ar_lagrad(idx)) << "line " << i;
        id.insert(idx);
    }
    EXPECT_EQ(id.size(), kRader);
}

// Bytes left free on the disk.
INSTANTIATE_TEST_SUITE_P(Ledigt, FullDisk,
                         ::testing::Values(0, 8 * 1024, 24 * 1024, 32 * 1024, 40 * 1024, 48 * 1024, 64 * 1024,
                                           96 * 1024, 160 * 1024),
                         [](const auto& info) { return std::to_string(info.param / 1024) + "KB"; });

TEST_F(Sparfel, AReadOnlyFolderStoresNothingOfTheOrder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file modes do not bind the superuser";
    skriv_order("102");
    QFile::setPermissions(datamapp(), QFile::ReadOwner | QFile::ExeOwner);
    f7().Spara_Click();
    QFile::setPermissions(datamapp(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    kontrollera_kvar_pa_skarmen("102", "Ordern kunde inte sparas: databasen eller dess mapp");
}

// A database that lacks a table the save writes stores nothing: no header without its lines, and no
// question whether to clear an order that was not saved.
TEST_F(Sparfel, ADatabaseWithoutATableOfTheSaveStoresNothing)
{
    for (const char* tabell : {"fakt", "kund", "FAKTURA"}) {
        ASSERT_TRUE(QFile::remove(orderfil()));
        ASSERT_TRUE(datastore::skapa_orderdatabas(orderfil()));
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(orderfil()).constData(), &db);
        const QByteArray sql = QByteArray("DROP TABLE ") + tabell;
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << tabell;
        sqlite3_close(db);
        dialoger().rensa();
        f1().rensa_materialrader();
        skriv_order("103");
        f7().Spara_Click();
        const auto texter = dialoger().texter();
        ASSERT_EQ(texter.size(), 1) << tabell << ": " << texter.join(" | ").toStdString();
        EXPECT_TRUE(texter[0].startsWith("Ordern kunde inte sparas")) << texter[0].toStdString();
        for (const char* kvar : {"FAKTURA", "kund", "fakt"})
            if (qstrcmp(kvar, tabell) != 0)
                EXPECT_TRUE(rader(kvar).empty()) << tabell << " missing, " << kvar << " written";
        EXPECT_FALSE(orders::ar_lagrad(f1().materialrad(0).idx));
    }
}

TEST_F(Sparfel, NyOrderAndNyKundWithoutANumberLeaveTheBoxEmpty)
{
    f7().Text2->setText("55");
    f7().Text3->setText("9");
    f7().Label42->setText("Olle");
    {
        Las las(orderfil(), "BEGIN IMMEDIATE");
        dialoger().svara(Svar::Nej); // keep the order on screen as the copy
        f7().Ny_order_Click();
        f7().Ny_kund_Click();
    }
    EXPECT_EQ(f7().Text2->text(), "");
    EXPECT_EQ(f7().Text3->text(), "");
    const auto texter = dialoger().texter();
    ASSERT_EQ(texter.size(), 3) << texter.join(" | ").toStdString();
    // The database is held by another installation, and the user is told so.
    EXPECT_EQ(texter[1],
              "Det gick inte att ta ett nytt ordernummer: databasen är upptagen av en annan dator.\n"
              "Försök igen om en stund.");
    EXPECT_EQ(texter[2],
              "Det gick inte att ta ett nytt kundnummer: databasen är upptagen av en annan dator.\n"
              "Försök igen om en stund.");
    EXPECT_EQ(rader("onr")[0]["onr"], "1");

    // A save now asks for the number instead of overwriting order 55.
    f7().Spara_Click();
    EXPECT_EQ(dialoger().texter().last(), "Du har glömt att fylla i ordernummer");
}

// How many rows of fakt belong to the order; -1 when it has no order row.
int lagrade_rader(const QString& nummer)
{
    const auto lager = orders::Orderlager::oppna();
    if (!lager)
        return -2;
    const auto order = lager->orderrad(nummer);
    const auto fakt = lager->materialrader(nummer);
    if (!order || !fakt)
        return -2;
    if (order->tom())
        return fakt->tom() ? -1 : -3;
    int antal = 0;
    for (fakt->move_first(); !fakt->eof(); fakt->move_next())
        ++antal;
    return antal;
}

// A way in to the save of the order on screen: the menu's save (F9), and the planned-job menu, which saves
// the order before its window opens. Each ends true when the order was saved.
struct Sparvag {
    const char* namn;
    std::function<bool()> spara;
};

void PrintTo(const Sparvag& v, std::ostream* os)
{
    *os << v.namn;
}

class SparningDodad : public Sparfel, public ::testing::WithParamInterface<Sparvag>
{
};

// A save killed at a random point. VEXMORA_DODA sets the number of kills (200 for the full run).
TEST_P(SparningDodad, ASaveKilledPartWayLeavesEachOrderWholeOrAbsent)
{
    constexpr int kRader = 200;
    const int varv =
        qEnvironmentVariableIsSet("VEXMORA_DODA") ? qEnvironmentVariableIntValue("VEXMORA_DODA") : 12;
    skriv_order("0", kRader);

    // The child saves the order and ends; the parent lets it run for `mikrosekunder` and kills it.
    auto spara_i_barn = [&](const QString& nummer, qint64 mikrosekunder) {
        f7().Text2->setText(nummer);
        const pid_t barn = fork();
        if (barn == 0) {
            _exit(GetParam().spara() ? 0 : 1);
        }
        if (mikrosekunder >= 0) {
            usleep(useconds_t(mikrosekunder));
            kill(barn, SIGKILL);
        }
        int status = 0;
        waitpid(barn, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };

    QElapsedTimer klocka;
    klocka.start();
    ASSERT_TRUE(spara_i_barn("1", -1));
    const qint64 en_sparning = qMax<qint64>(klocka.nsecsElapsed() / 1000, 1000);
    ASSERT_EQ(lagrade_rader("1"), kRader);

    int hela = 0, inga = 0;
    for (int i = 0; i < varv; ++i) {
        const QString nummer = QString::number(1000 + i);
        spara_i_barn(nummer, QRandomGenerator::global()->bounded(en_sparning * 3 / 2));
        const int lagrat = lagrade_rader(nummer);
        ASSERT_TRUE(lagrat == kRader || lagrat == -1) << "order " << nummer.toStdString() << ": " << lagrat;
        (lagrat == kRader ? hela : inga)++;
    }
    std::cout << GetParam().namn << ": saves killed: " << varv << ", whole " << hela << ", absent " << inga
              << ", one save took " << en_sparning << " us\n";
}

INSTANTIATE_TEST_SUITE_P(
    Vagar, SparningDodad,
    ::testing::Values(Sparvag{"F9",
                              [] { return forms().form7().spara_hela_ordern() == datastore::Fel::Inget; }},
                      Sparvag{"SkaGoras",
                              [] {
                                  forms().form7().skgöras1_Click();
                                  return forms().form14_finns();
                              }}),
    [](const ::testing::TestParamInfo<Sparvag>& info) { return std::string(info.param.namn); });

} // namespace
