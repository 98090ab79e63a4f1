// Reading only the rows that match: the selections by trimmed field and by value, and the trim index.

#include "datastore/databas.h"

#include "support/printto.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace datastore;

namespace
{

class UrvalTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<Databas> db;

    UrvalTest()
    {
        db = Databas::skapa(dir.filePath("faktura.mdb"));
        EXPECT_TRUE(db->skapa_tabell(
            "fakt", {text_falt("forder", 30), text_falt("fbeskr", 35), long_falt("idx", true)}));
        EXPECT_TRUE(db->skapa_tabell("kund", {text_falt("kundnummer", 6), text_falt("debiteras", 36)}));
    }

    void rad(const QString& tabell, const QString& a, const QString& b)
    {
        const auto rs = db->oppna_tabell(tabell);
        rs->add_new();
        rs->satt(db->falt(tabell)[0].namn, a);
        rs->satt(db->falt(tabell)[1].namn, b);
        ASSERT_TRUE(rs->update());
    }

    // SQLite's plan for a query on the file, as a plain connection sees it (the search's function stands
    // in, matching nothing).
    QString fragans_plan(const char* sql) const
    {
        sqlite3* ra = nullptr;
        sqlite3_open(QFile::encodeName(dir.filePath("faktura.mdb")).constData(), &ra);
        sqlite3_create_function_v2(
            ra, "vx_innehaller_versalt", 2, SQLITE_UTF8, nullptr,
            [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int(c, 0); }, nullptr, nullptr,
            nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(ra, (QByteArray("EXPLAIN QUERY PLAN ") + sql).constData(), -1, &st, nullptr);
        QString plan;
        while (sqlite3_step(st) == SQLITE_ROW)
            plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + ";";
        sqlite3_finalize(st);
        sqlite3_close(ra);
        return plan;
    }

    // The second field of each row, newest first, as a walk from the last row reads them.
    static QStringList nyast_forst(Recordset& rs)
    {
        QStringList ut;
        for (rs.move_last(); !rs.bof(); rs.move_previous())
            ut << rs.text("fbeskr") + rs.text("debiteras");
        return ut;
    }
};

TEST_F(UrvalTest, TheTrimmedFieldEqualsTheValueWithLetterCaseAndOnlyBlanksTrimmed)
{
    rad("fakt", "12", "a");
    rad("fakt", " 12 ", "b");
    rad("fakt", "120", "c");
    rad("fakt", "12\t", "d");
    rad("fakt", "A1", "e");
    rad("fakt", "13", "f");
    rad("fakt", "12", "g");
    const struct {
        const char* varde;
        QStringList rader;
    } fall[] = {{"12", {"g", "b", "a"}}, {"a1", {}}, {"A1", {"e"}}, {"12\t", {"d"}}, {"99", {}}};
    for (const auto& f : fall) {
        const auto rs = db->oppna_urval("FAKT", "FORDER", f.varde);
        ASSERT_TRUE(rs);
        EXPECT_EQ(nyast_forst(*rs), f.rader) << f.varde;
        EXPECT_EQ(rs->tom(), f.rader.isEmpty());
    }
    // Positioned on the newest row, which reads whole.
    const auto rs = db->oppna_urval("fakt", "forder", "12");
    EXPECT_EQ(rs->text("fbeskr"), "g");
    EXPECT_EQ(rs->varde("idx"), QVariant(qlonglong(7)));
    EXPECT_FALSE(db->oppna_urval("saknas", "forder", "12"));
    EXPECT_FALSE(db->oppna_urval("fakt", "saknas", "12"));
}

TEST_F(UrvalTest, AsAValueTheFieldComparesAsAFindDoes)
{
    rad("kund", "ab1", "a");
    rad("kund", "AB1", "b");
    rad("kund", "ab1 ", "c");
    rad("kund", "Åb", "d");
    rad("kund", "åB", "e");
    for (const auto& [varde, forst] : std::vector<std::pair<QString, QString>>{{"Ab1", "a"}, {"åb", "d"}}) {
        const auto rs = db->oppna_urval("kund", "kundnummer", varde, Jamforelse::SomVarde);
        ASSERT_TRUE(rs);
        const auto hitta = db->oppna_tabell("kund");
        ASSERT_TRUE(hitta->find_first("kundnummer", varde));
        rs->move_first();
        EXPECT_EQ(rs->text("debiteras"), hitta->text("debiteras"));
        EXPECT_EQ(rs->text("debiteras"), forst);
    }
}

TEST_F(UrvalTest, RowsWrittenThroughASelectionAndByOthersReadAsTheyAreNow)
{
    rad("fakt", "5", "a");
    const auto rs = db->oppna_urval("fakt", "forder", "5");
    // An edit through the selection.
    rs->edit();
    rs->satt("fbeskr", "ändrad");
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(rs->text("fbeskr"), "ändrad");
    // A row added through it joins it, newest.
    rs->add_new();
    rs->satt("forder", "5");
    rs->satt("fbeskr", "ny");
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(nyast_forst(*rs), (QStringList{"ny", "ändrad"}));
    // A row deleted by another connection reads as gone.
    const auto annan = Databas::oppna(dir.filePath("faktura.mdb"));
    const auto egen = annan->oppna_urval("fakt", "forder", "5");
    ASSERT_TRUE(egen->radera());
    rs->move_last();
    EXPECT_FALSE(rs->varde("fbeskr"));
    rs->move_first();
    EXPECT_EQ(rs->text("fbeskr"), "ändrad");
}

TEST_F(UrvalTest, TheTrimIndexAnswersTheSelection)
{
    EXPECT_FALSE(db->har_trimindex("fakt", "forder"));
    ASSERT_TRUE(db->skapa_trimindex("FAKT", "Forder"));
    EXPECT_TRUE(db->har_trimindex("fakt", "forder"));
    EXPECT_TRUE(db->skapa_trimindex("fakt", "forder")); // already there
    EXPECT_TRUE(db->index("fakt").isEmpty());
    EXPECT_FALSE(db->skapa_trimindex("fakt", "saknas"));

    // SQLite's plan for the selection's query searches the index instead of scanning the table.
    const QString plan =
        fragans_plan("SELECT rowid FROM \"fakt\" WHERE trim(\"forder\") = ?1 ORDER BY rowid");
    EXPECT_TRUE(plan.contains("USING INDEX")) << plan.toStdString();
}

// The fields a search reads, of the rows its comparison takes, oldest first.
TEST_F(UrvalTest, ReadingAFewFieldsOfTheRowsThatCompare)
{
    const QStringList namn{"Storgatan 1", " STORGATAN 2 ", "östra vägen", "ÖSTRA torg", "Straße 5", "straSSe",
                           "Gatan",       "gatan ",        "ıi",          "12",         " 12 ",     "120"};
    for (int i = 0; i < namn.size(); ++i)
        rad("kund", QString::number(i), namn[i]);
    {
        const auto rs = db->oppna_tabell("kund");
        rs->add_new();
        rs->satt("kundnummer", "n"); // no name: Null
        ASSERT_TRUE(rs->update());
    }
    const auto las = [&](const std::optional<Urval>& urval) {
        QStringList ut;
        const auto rader = db->las_texter("kund", {"kundnummer", "debiteras"}, urval);
        EXPECT_TRUE(rader);
        for (const auto& r : rader.value_or(std::vector<Radtexter>{}))
            ut << r[0].value_or("<null>") + "=" + r[1].value_or("<null>");
        return ut;
    };
    // Every part a user might type: the comparison is the window's own, upper-cased as Qt does it, plain
    // ASCII or not, so the rule is checked against that directly.
    for (const QString del : {"storgatan", "ÖSTRA", "östra", "", " ", "gatan ", "SS", "ß", "STRASSE", "I",
                              "ı", "12", " 12", "x"}) {
        QStringList vantat;
        for (int i = 0; i < namn.size(); ++i)
            if (namn[i].toUpper().contains(del.toUpper()))
                vantat << QString::number(i) + "=" + namn[i];
        EXPECT_EQ(las(Urval{"debiteras", del, Jamforelse::InnehallerVersalt}), vantat) << del.toStdString();
    }
    const struct {
        Jamforelse jamforelse;
        const char* varde;
        QStringList vantat;
    } fall[] = {
        {Jamforelse::Exakt, "gatan", {}},
        {Jamforelse::Exakt, "Gatan", {"6=Gatan"}},
        {Jamforelse::Exakt, "12", {"9=12"}},
        {Jamforelse::Trimmad, "12", {"9=12", "10= 12 "}},
        {Jamforelse::Trimmad, "STORGATAN 2", {"1= STORGATAN 2 "}},
        {Jamforelse::SomVarde, "GATAN", {"6=Gatan"}},
    };
    for (const auto& f : fall)
        EXPECT_EQ(las(Urval{"debiteras", f.varde, f.jamforelse}), f.vantat) << f.varde;
    EXPECT_EQ(las(std::nullopt).size(), namn.size() + 1);
    EXPECT_EQ(las(std::nullopt).last(), "n=<null>");
    EXPECT_FALSE(db->las_texter("kund", {"saknas"}));
    EXPECT_FALSE(db->las_texter("saknas", {"debiteras"}));
    EXPECT_FALSE(db->las_texter("kund", {"debiteras"}, Urval{"saknas", "x"}));
}

TEST_F(UrvalTest, APartIsSearchedOnTheSearchIndexNotTheRows)
{
    EXPECT_FALSE(db->har_sokindex("kund", "debiteras"));
    ASSERT_TRUE(db->skapa_sokindex("KUND", "Debiteras"));
    EXPECT_TRUE(db->har_sokindex("kund", "debiteras"));
    EXPECT_TRUE(db->skapa_sokindex("kund", "debiteras")); // already there
    EXPECT_FALSE(db->har_trimindex("kund", "debiteras"));
    EXPECT_TRUE(db->index("kund").isEmpty());
    EXPECT_FALSE(db->skapa_sokindex("kund", "saknas"));

    const QString plan =
        fragans_plan("SELECT rowid FROM \"kund\" WHERE vx_innehaller_versalt(\"debiteras\", ?1)");
    EXPECT_TRUE(plan.contains("COVERING INDEX")) << plan.toStdString();
}

} // namespace
