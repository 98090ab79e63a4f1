/*
 * Tests the invoice journal (table FAKT in RAPP.MDB) and the month extract (same table in
 * MRAPP.MDB), both written under the data folder. The Journaltest fixture fixes the clock and
 * fills one order and its totals. spara writes them through spara_journalrad, and journal() and
 * extrakt() read the rows back, with Null shown as "<null>". The tests cover creating the journal,
 * overwriting or adding rows by invoice number, adding indexes to an older file, signs, due dates
 * and refused values. They also cover deleting rows, leaving unwritable files alone, two processes
 * creating the journal at once, and choosing which orders the month extract takes.
 */
#include "invoicing/journal.h"

#include "common/klocka.h"
#include "datastore/schema.h"
#include "datastore/uppgradering.h"
#include "orders/orderbild.h"
#include "orders/orderfonster.h"
#include "orders/summor.h"
#include "support/annan_process.h"
#include "support/mapp_utan_lankar.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using Rad = QMap<QString, QString>;

class Journaltest : public ordertest::OrderFonster
{
protected:
    Journaltest()
    {
        // The clock is fixed so DATUM and BDATUM can be predicted: with terms "30", 2002-01-20
        // plus 30 days gives a BDATUM of 2002-02-19.
        common::stall_klocka(QDateTime(QDate(2002, 1, 20), QTime(12, 0)));
        order.fnr = "17";
        order.arbetsadress = "Storgatan 1";
        order.debiteras = "Åsa Öberg";
        order.villkor = "30";
        // The values go in the order TID, BIL, MATR, TOTAL_EX, MOMS, TOTAL, as the first test's
        // expected row shows. The journal stores them without group spaces or trailing zero
        // decimals, so "1 400,00" becomes "1400".
        summor = {"500,00", "100,00", "1 400,00", "2 000,00", "500,00", "2 500,00"};
    }

    // Both readers take FAKT from a file in the data folder: the journal and the month extract
    // only differ in the file they read.
    std::vector<Rad> journal() { return rader("FAKT", datafil("RAPP.MDB")); }
    std::vector<Rad> extrakt() { return rader("FAKT", datafil("MRAPP.MDB")); }

    // "+" is the ordinary invoice; the sign tests pass "-" for a credit invoice.
    void spara(const QString& tecken = "+")
    {
        invoicing::spara_journalrad(order, summor, datamapp(), tecken);
    }

    orders::Orderbild order;
    orders::Ordersummor summor;
};

TEST_F(Journaltest, FirstRowCreatesTheJournalWithItsTwelveFields)
{
    ASSERT_FALSE(QFile::exists(datafil("RAPP.MDB")));
    spara();
    const auto db = datastore::Databas::oppna(datafil("rapp.mdb"));
    ASSERT_TRUE(db);
    EXPECT_EQ(db->tabeller(), QStringList{"FAKT"});
    EXPECT_EQ(db->falt("FAKT"), datastore::journaltabellen().falt);
    // The table is created with no declared index; the two lookups checked next are separate kinds
    // of index that the journal adds on its own.
    EXPECT_TRUE(db->index("FAKT").isEmpty());
    EXPECT_TRUE(db->har_trimindex("FAKT", "ORDERNR")) << "an invoice's row is found through it";
    EXPECT_TRUE(db->har_talindex("FAKT", "FAKTNR")) << "the report's first page is read through it";
    const auto j = journal();
    ASSERT_EQ(j.size(), 1u);
    // FAKTNR and ORDERNR both take order.fnr, and KUND comes from order.debiteras unchanged.
    EXPECT_EQ(j[0], (Rad{{"ORDERNR", "17"},
                         {"ORDER", "Storgatan 1"},
                         {"TID", "500"},
                         {"BIL", "100"},
                         {"MATR", "1400"},
                         {"TOTAL_EX", "2000"},
                         {"MOMS", "500"},
                         {"TOTAL", "2500"},
                         {"FAKTNR", "17"},
                         {"DATUM", "2002-01-20"},
                         {"BDATUM", "2002-02-19"},
                         {"KUND", "Åsa Öberg"}}));
}

TEST_F(Journaltest, SameInvoiceNumberOverwritesItsRowAnotherAddsOne)
{
    spara();
    order.fnr = "18";
    spara();
    order.fnr = "17";
    // Both the total and the clock change, so the overwritten row must take the new values rather
    // than keep the old ones.
    summor.TOTAL = "3 000,50";
    common::stall_klocka(QDateTime(QDate(2002, 2, 1), QTime(12, 0)));
    spara();
    const auto j = journal();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["ORDERNR"], "17");
    // "3 000,50" is stored as "3000,5": the group space and the trailing zero are dropped.
    EXPECT_EQ(j[0]["TOTAL"], "3000,5");
    EXPECT_EQ(j[0]["DATUM"], "2002-02-01");
    // 2002-02-01 plus 30 days is 2002-03-03, because February 2002 has 28 days. The overwritten
    // row stays first, in its old place.
    EXPECT_EQ(j[0]["BDATUM"], "2002-03-03");
    EXPECT_EQ(j[1]["ORDERNR"], "18");
    EXPECT_EQ(j[1]["TOTAL"], "2500");

    // The number is matched exactly: " 17" is another invoice.
    order.fnr = " 17";
    spara();
    EXPECT_EQ(journal().size(), 3u);
}

// A journal made before the index on its invoice numbers gains it at start-up, and keeps its rows.
TEST_F(Journaltest, AnOlderJournalGainsItsIndexAtStartUp)
{
    {
        // The journal is built by hand from the schema without its two indexes, so it looks like a
        // file from before they existed.
        const auto db = datastore::Databas::skapa(datafil("RAPP.MDB"));
        ASSERT_TRUE(db);
        const auto& t = datastore::journaltabellen();
        ASSERT_TRUE(db->skapa_tabell(t.namn, t.falt, t.index));
        ASSERT_FALSE(db->har_trimindex("FAKT", "ORDERNR"));
        ASSERT_FALSE(db->har_talindex("FAKT", "FAKTNR"));
    }
    // Saving must still work on the old file before the upgrade has run.
    spara();
    // lagg_till_trimindex adds both the trimmed ORDERNR index and the numeric FAKTNR index, as the
    // next two checks require.
    datastore::lagg_till_trimindex();
    EXPECT_TRUE(datastore::Databas::oppna(datafil("RAPP.MDB"))->har_trimindex("FAKT", "ORDERNR"));
    EXPECT_TRUE(datastore::Databas::oppna(datafil("RAPP.MDB"))->har_talindex("FAKT", "FAKTNR"));
    ASSERT_EQ(journal().size(), 1u);
    // After the upgrade, a save under the same number still overwrites the row, so the count stays
    // at 1.
    spara();
    EXPECT_EQ(journal().size(), 1u);
}

// One sign case: the document's sign, the totals given, and the totals expected in the journal.
struct Teckenfall {
    const char* tecken;
    const char *netto, *moms, *total;
    const char *ut_netto, *ut_moms, *ut_total;
};

class Teckentest : public Journaltest, public ::testing::WithParamInterface<Teckenfall>
{
};

// A credit invoice stores its totals negative; its part totals keep their sign.
TEST_P(Teckentest, TotalsGetTheSignOfTheDocument)
{
    const auto& f = GetParam();
    summor.TOTAL_EX = f.netto;
    summor.MOMS = f.moms;
    summor.TOTAL = f.total;
    summor.MATR = "100,00";
    // With "-", all three totals come out negative whatever sign they were given. With "+", they
    // keep the sign they were given.
    spara(f.tecken);
    // A reprint under the same number gives the same row.
    spara(f.tecken);
    const auto j = journal();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0]["TOTAL_EX"], f.ut_netto);
    EXPECT_EQ(j[0]["MOMS"], f.ut_moms);
    EXPECT_EQ(j[0]["TOTAL"], f.ut_total);
    // MATR is a part total, so it is not affected by the document's sign.
    EXPECT_EQ(j[0]["MATR"], "100");
}

INSTANTIATE_TEST_SUITE_P(
    Tecken, Teckentest,
    ::testing::Values(Teckenfall{"-", "100,00", "25,00", "125,00", "-100", "-25", "-125"},
                      Teckenfall{"-", "-100,00", "-25,00", "-125,00", "-100", "-25", "-125"},
                      Teckenfall{"-", "0,00", "1 234,56", "1 235,00", "0", "-1234,56", "-1235"},
                      Teckenfall{"+", "100,00", "25,00", "125,00", "100", "25", "125"},
                      Teckenfall{"+", "-100,00", "-25,00", "-125,00", "-100", "-25", "-125"}));

// The due date is today plus the number at the start of the terms; terms with no usable number, or
// 0, give today.
TEST_F(Journaltest, DueDateIsTodayPlusTheTermsPrefix)
{
    const std::pair<const char*, const char*> fall[] = {{"30", "2002-02-19"},
                                                        {"", "2002-01-20"},
                                                        {"10 dagar", "2002-01-30"},
                                                        {"abc", "2002-01-20"},
                                                        {"0", "2002-01-20"}};
    // Each round overwrites the same row (number 17), so journal()[0] always holds the latest
    // round.
    for (const auto& [villkor, bdatum] : fall) {
        order.villkor = villkor;
        spara();
        // "10 dagar" gives 2002-01-30, because its leading 10 is read as days; "abc" and "" give
        // 2002-01-20.
        EXPECT_EQ(journal()[0]["BDATUM"], bdatum) << villkor;
    }
}

// An overwritten row keeps nothing of the old one: a value its field refuses is stored as Null.
TEST_F(Journaltest, RefusedValuesAreStoredAsNullAlsoOnAnOverwrittenRow)
{
    spara();
    summor.TID = "nil";
    summor.MOMS = "";
    // The ORDER field refuses a 37-character address, so Null is stored instead of a cut-down
    // copy.
    order.arbetsadress = QString(37, 'x');
    order.debiteras = "";
    spara();
    const auto j = journal();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0]["TID"], "<null>");
    EXPECT_EQ(j[0]["MOMS"], "<null>");
    EXPECT_EQ(j[0]["ORDER"], "<null>");
    EXPECT_EQ(j[0]["KUND"], "<null>");
    // BIL is 100 because it was written again from summor, not because it was kept from the old
    // row.
    EXPECT_EQ(j[0]["BIL"], "100");
}

TEST_F(Journaltest, EmptyInvoiceNumberNeverMatchesARow)
{
    // An empty number is stored as Null and matches nothing, so each save adds a row.
    order.fnr = "";
    spara();
    spara();
    const auto j = journal();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["ORDERNR"], "<null>");
}

// radera_journalrad trims the number it is given. It returns false for an unknown number and for
// one that is blank after trimming.
TEST_F(Journaltest, DeletesTheRowWithTheTrimmedNumber)
{
    spara();
    order.fnr = "18";
    spara();
    EXPECT_FALSE(invoicing::radera_journalrad(datamapp(), "19"));
    EXPECT_FALSE(invoicing::radera_journalrad(datamapp(), "  "));
    EXPECT_TRUE(invoicing::radera_journalrad(datamapp(), " 17 "));
    const auto j = journal();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0]["ORDERNR"], "18");
}

TEST_F(Journaltest, UnwritableJournalLeavesNoTraceAndNoMessage)
{
    // If the file is not a database, spara leaves its bytes as they were and shows no dialog.
    skriv_fil(datafil("RAPP.MDB"), "not a database");
    spara();
    EXPECT_EQ(las_fil(datafil("RAPP.MDB")), QByteArray("not a database"));
    EXPECT_TRUE(dialoger().meddelanden().empty());
}

// Two installations invoice their first orders at once, in two processes: the journal either of them finds
// is whole, so both rows are in it, and nothing made on the way is left beside it. The same on a share
// that can neither rename without replacing nor link.
class Journalskapande : public Journaltest, public ::testing::WithParamInterface<bool>
{
protected:
    // When the parameter is true, the data folder acts like the share that cannot rename without
    // replacing and cannot link.
    Journalskapande() : utan_lankar(GetParam()) {}
    testsupport::MappUtanLankar utan_lankar;
};

TEST_P(Journalskapande, TwoInstallationsCreatingTheJournalAtOnceBothWriteTheirRows)
{
    // The race is repeated 30 times to make it more likely that both creations overlap at least
    // once.
    for (int varv = 0; varv < 30; ++varv) {
        QFile::remove(datafil("RAPP.MDB"));
        int start[2];
        // The pipe is a start signal: the child blocks on read until the parent writes, so both
        // processes save at about the same time.
        ASSERT_EQ(pipe(start), 0);
        const pid_t barn = fork();
        // The child saves order B and exits 0 only if it got the signal and the save succeeded.
        // _exit skips the exit handlers of the forked copy.
        if (barn == 0) {
            char c;
            close(start[1]);
            const bool ok = read(start[0], &c, 1) == 1;
            order.fnr = "B";
            _exit(ok && invoicing::spara_journalrad(order, summor, datamapp(), "+") ? 0 : 1);
        }
        close(start[0]);
        order.fnr = "A";
        // The child is released right before the parent's own save of order A.
        ASSERT_EQ(write(start[1], "x", 1), 1);
        close(start[1]);
        const bool foralder = invoicing::spara_journalrad(order, summor, datamapp(), "+");
        int status = 0;
        // The parent waits for the child before checking, so both rows have had time to land.
        waitpid(barn, &status, 0);
        EXPECT_TRUE(foralder) << "round " << varv;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << varv;
        QStringList nummer;
        for (const auto& r : journal())
            nummer << r["ORDERNR"];
        nummer.sort();
        ASSERT_EQ(nummer, (QStringList{"A", "B"})) << "round " << varv;
    }
    // Once all rounds are over, RAPP.MDB must be the only file matching RAPP.MDB* or *.ny, so
    // nothing made along the way is left behind.
    EXPECT_EQ(QDir(datamapp()).entryList({"RAPP.MDB*", "*.ny"}, QDir::Files), QStringList{"RAPP.MDB"});
}

// The stand-in fails the calls as such a share does, also in a forked installation.
TEST_P(Journalskapande, TheShareStandInFailsBothCalls)
{
    skriv_fil(datafil("a"), "a");
    const QByteArray fran = QFile::encodeName(datafil("a")), till = QFile::encodeName(datafil("b"));
    // forsok tries a no-replace rename and then a hard link from a to b, undoing whichever
    // succeeded so the next try starts from the same state.
    const auto forsok = [&] {
        errno = 0;
        const bool namnbyte = ::renameat2(AT_FDCWD, fran, AT_FDCWD, till, RENAME_NOREPLACE) == 0;
        // errno is read straight after each call, because the calls that follow can overwrite it.
        const int namnbytesfel = errno;
        if (namnbyte)
            ::rename(till, fran);
        const bool lank = ::link(fran, till) == 0;
        const int lankfel = errno;
        ::unlink(till);
        // On the share, the rename must fail with EINVAL and the link with EPERM; in a local
        // folder, both must succeed.
        return GetParam() ? !namnbyte && namnbytesfel == EINVAL && !lank && lankfel == EPERM
                          : namnbyte && lank;
    };
    EXPECT_TRUE(forsok());
    EXPECT_TRUE(testsupport::i_annan_process(forsok));
}

// The month extract is made by the same step, on the same shares.
TEST_P(Journalskapande, TheMonthExtractIsMadeWhereTheJournalIs)
{
    // The month argument counts from zero: year "2002" with month "1" takes February, so this
    // 2002-02-01 invoice is included.
    lagg_in("FAKTURA", {{"ordernummer", "100"}, {"fnr", "5"}, {"fakt_dag", QDate(2002, 2, 1)}});
    EXPECT_EQ(invoicing::bygg_manadsutdrag(datamapp(), "2002", "1"), invoicing::Manadsutdrag::Klart);
    const auto m = extrakt();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]["ORDERNR"], "100");
}

// A journal file left empty (its maker killed before it built the table) is built by the next invoice,
// and the one after writes into it.
TEST_P(Journalskapande, AnEmptyJournalLeftBehindIsBuiltByTheNextInvoice)
{
    // An empty file stands for a journal whose maker died before building the table.
    skriv_fil(datafil("RAPP.MDB"), "");
    EXPECT_TRUE(invoicing::spara_journalrad(order, summor, datamapp(), "+"));
    order.fnr = "18";
    EXPECT_TRUE(invoicing::spara_journalrad(order, summor, datamapp(), "+"));
    ASSERT_EQ(journal().size(), 2u);
    // skapa_journaldatabas returns false once the journal exists.
    EXPECT_FALSE(invoicing::skapa_journaldatabas(datamapp())) << "the journal is there now";
}

INSTANTIATE_TEST_SUITE_P(Mappar, Journalskapande, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ShareWithoutLinks" : "LocalFolder"; });

class Manadstest : public Journaltest
{
protected:
    // Every order row has the same prices. pris_matr "nil" appears as Null in the extract, and
    // s_bet_dat becomes its BDATUM.
    void order_rad(const QString& ordernr, const QString& kundnr, const QVariant& fakt_dag,
                   const QString& fnr = "5")
    {
        lagg_in("FAKTURA", {{"ordernummer", ordernr},
                            {"kundnummer", kundnr},
                            {"arbetsadress", "Väg " + ordernr},
                            {"pris_tid", "10,50"},
                            {"pris_bil", "1 000,00"},
                            {"pris_matr", "nil"},
                            {"pris_total", "1 010,50"},
                            {"pris_moms", "252,63"},
                            {"pris_totplus", "1 263,00"},
                            {"fnr", fnr},
                            {"fakt_dag", fakt_dag},
                            {"s_bet_dat", "2002-03-01"}});
    }
};

TEST_F(Manadstest, CopiesTheOrdersInvoicedInTheMonth)
{
    lagg_in("kund", {{"kundnummer", "7"}, {"debiteras", "Kund Sju"}});
    // The customer number " 7 " still finds Kund Sju, so the number is trimmed before the customer
    // lookup.
    order_rad("100", " 7 ", QDate(2002, 2, 1), "5");
    order_rad("101", "8", QDate(2002, 2, 28), "6");
    // These three rows fall outside February 2002: 31 January, the year before, and a Null date.
    order_rad("100k", "7", QDate(2002, 1, 31));
    order_rad("102", "7", QDate(2001, 2, 10));
    order_rad("103", "7", QVariant());
    invoicing::bygg_manadsutdrag(datamapp(), "2002", "1");
    const auto m = extrakt();
    ASSERT_EQ(m.size(), 2u);
    // Copied prices lose their trailing zeros the same way journal rows do: "10,50" becomes "10,5"
    // and "1 263,00" becomes "1263".
    EXPECT_EQ(m[0], (Rad{{"ORDERNR", "100"},
                         {"ORDER", "Väg 100"},
                         {"TID", "10,5"},
                         {"BIL", "1000"},
                         {"MATR", "<null>"},
                         {"TOTAL_EX", "1010,5"},
                         {"MOMS", "252,63"},
                         {"TOTAL", "1263"},
                         {"FAKTNR", "5"},
                         {"DATUM", "2002-02-01"},
                         {"BDATUM", "2002-03-01"},
                         {"KUND", "Kund Sju"}}));
    // A customer number that is not in kund leaves KUND empty.
    EXPECT_EQ(m[1]["ORDERNR"], "101");
    EXPECT_EQ(m[1]["KUND"], "<null>");

    // The next month asked for replaces the extract.
    invoicing::bygg_manadsutdrag(datamapp(), "2002", "0");
    const auto jan = extrakt();
    ASSERT_EQ(jan.size(), 1u);
    EXPECT_EQ(jan[0]["ORDERNR"], "100k");
}

// Invoice dates as another program may have stored them, past the program's own date check: the
// month takes exactly the ones that read as a date in it, whatever they begin with.
TEST_F(Manadstest, TakesTheDatesThatReadAsADayOfTheMonthAsStored)
{
    const struct {
        const char* lagrat; // as stored; nullptr for Null
        bool i_manaden;
    } fall[] = {
        {"2002-02-01", true},
        {"2002-2-28", true},
        {"2002-02-05 23:59:59", true},
        {"  2002-02-06\t", true},
        {"\xC2\xA0"
         "2002-02-07",
         true}, // a no-break space before
        {"2002-02-08 24:00:00", false},
        {"2002-02-30", false},
        {"2002-03-01", false},
        {"2001-02-01", false},
        {"02002-02-01", false},
        {"2002/02/01", false},
        {"2002-02-01x", false},
        {"\xD9\xA2\xD9\xA0\xD9\xA0\xD9\xA2-02-01", false}, // the year in Arabic-Indic digits
        {"", false},
        {nullptr, false},
    };
    int nummer = 0;
    for (const auto& f : fall)
        order_rad(QString::number(++nummer), "7", QDate(2002, 2, 1));
    sqlite3* db = nullptr;
    // The order file is opened directly with SQLite so the stored date can be any text, a Null or
    // a number.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(datafil("faktura.mdb")).constData(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "UPDATE FAKTURA SET fakt_dag = ?1 WHERE ordernummer = ?2", -1, &s, nullptr),
        SQLITE_OK);
    QStringList vantat;
    nummer = 0;
    for (const auto& f : fall) {
        const QByteArray nr = QByteArray::number(++nummer);
        // A nullptr case binds Null instead of text.
        if (f.lagrat)
            sqlite3_bind_text(s, 1, f.lagrat, -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(s, 1);
        sqlite3_bind_text(s, 2, nr.constData(), -1, SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
        // Reset lets the one statement be reused; each round binds both parameters again.
        sqlite3_reset(s);
        if (f.i_manaden)
            vantat << QString::number(nummer);
    }
    // A whole number where a date belongs.
    EXPECT_EQ(sqlite3_exec(db, "UPDATE FAKTURA SET fakt_dag = 20020201 WHERE ordernummer = '1'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // Row 1 now holds the whole number 20020201 instead of a date, so it is not expected in the
    // month.
    vantat.removeOne("1");
    sqlite3_finalize(s);
    sqlite3_close(db);

    invoicing::bygg_manadsutdrag(datamapp(), "2002", "1");
    QStringList kopierade;
    for (const auto& r : extrakt())
        kopierade << r["ORDERNR"];
    // The extract keeps the orders in the order they were stored.
    EXPECT_EQ(kopierade, vantat);
}

// An order table that lacks a field the extract copies, as an older file may: that field stays empty.
TEST_F(Manadstest, AFieldTheOrdersLackLeavesItsColumnEmpty)
{
    lagg_in("kund", {{"kundnummer", "7"}, {"debiteras", "Kund Sju"}});
    order_rad("100", "7", QDate(2002, 2, 1));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(datafil("faktura.mdb")).constData(), &db), SQLITE_OK);
    // Dropping pris_moms imitates an older order file that lacks that field.
    EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE FAKTURA DROP COLUMN pris_moms", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    invoicing::bygg_manadsutdrag(datamapp(), "2002", "1");
    const auto m = extrakt();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]["MOMS"], "<null>");
    // The other fields are still copied when one column is missing.
    EXPECT_EQ(m[0]["TOTAL"], "1263");
    EXPECT_EQ(m[0]["KUND"], "Kund Sju");
}

TEST_F(Manadstest, AMonthWithoutInvoicesEmptiesTheExtractAndCreatesNone)
{
    order_rad("100", "7", QDate(2002, 2, 1));
    // Month "5" is June, which has no invoices, so no extract file is created when there was none.
    invoicing::bygg_manadsutdrag(datamapp(), "2002", "5");
    EXPECT_FALSE(QFile::exists(datafil("MRAPP.MDB")));
    invoicing::bygg_manadsutdrag(datamapp(), "2002", "1");
    EXPECT_EQ(extrakt().size(), 1u);
    // Once the file exists, an empty month empties it instead of deleting it.
    invoicing::bygg_manadsutdrag(datamapp(), "2002", "5");
    EXPECT_TRUE(QFile::exists(datafil("MRAPP.MDB")));
    EXPECT_TRUE(extrakt().empty());
}

TEST_F(Manadstest, UnreadableOrdersStillEmptyTheExtract)
{
    order_rad("100", "7", QDate(2002, 11, 5));
    ASSERT_EQ(invoicing::bygg_manadsutdrag(datamapp(), "2002", "10"), invoicing::Manadsutdrag::Klart);
    ASSERT_EQ(extrakt().size(), 1u);

    // The orders become unreadable; the extract is still emptied, and the result is
    // OrdrarnaOlasbara.
    skriv_fil(datafil("faktura.mdb"), "not a database");
    EXPECT_EQ(invoicing::bygg_manadsutdrag(datamapp(), "2002", "11"),
              invoicing::Manadsutdrag::OrdrarnaOlasbara);
    EXPECT_TRUE(QFile::exists(datafil("MRAPP.MDB")));
    EXPECT_TRUE(extrakt().empty()) << "November's rows must not pass for December's";
}

} // namespace
