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
    sqlite3* ra = nullptr;
    sqlite3_open(QFile::encodeName(dir.filePath("faktura.mdb")).constData(), &ra);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        ra, "EXPLAIN QUERY PLAN SELECT rowid FROM \"fakt\" WHERE trim(\"forder\") = ?1 ORDER BY rowid", -1,
        &st, nullptr);
    QString plan;
    while (sqlite3_step(st) == SQLITE_ROW)
        plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + ";";
    sqlite3_finalize(st);
    sqlite3_close(ra);
    EXPECT_TRUE(plan.contains("USING INDEX")) << plan.toStdString();
}

} // namespace
