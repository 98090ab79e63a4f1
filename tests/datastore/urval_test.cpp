// Reading only the rows that match: the selections by trimmed field and by value, and the trim index.

#include "datastore/databas.h"

#include "support/innehallande.h"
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

// The index of three-letter pieces must give exactly the rows the comparison itself takes, whatever the
// texts hold and whoever wrote them.
class Delindex : public UrvalTest
{
protected:
    QStringList texter;

    // Rows of kund with these names (a null QString: no name), added in one transaction.
    void lagg_in(const QStringList& namn)
    {
        ASSERT_TRUE(db->i_transaktion([&] {
            const auto rs = db->oppna_tabell("kund");
            for (const QString& n : namn) {
                rs->add_new();
                rs->satt("kundnummer", QString::number(texter.size() % 100000));
                if (!n.isNull())
                    rs->satt("debiteras", n);
                if (!rs->update())
                    return false;
                texter << n;
            }
            return true;
        }));
    }

    QStringList funna(const QString& del)
    {
        return testsupport::las_innehallande(*db, "kund", "debiteras", del);
    }
    QStringList vantade(const QString& del) const { return testsupport::innehallande(texter, del); }

    // A plain SQLite connection of a program that knows nothing of the index.
    void ra_sql(const char* sql) const
    {
        sqlite3* ra = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath("faktura.mdb")).constData(), &ra), SQLITE_OK);
        char* fel = nullptr;
        EXPECT_EQ(sqlite3_exec(ra, sql, nullptr, nullptr, &fel), SQLITE_OK) << (fel ? fel : "");
        sqlite3_free(fel);
        sqlite3_close(ra);
    }

    void las_om_texter()
    {
        texter.clear();
        const auto rader = db->las_texter("kund", {"debiteras"});
        ASSERT_TRUE(rader);
        for (const auto& r : *rader)
            texter << (r[0] ? *r[0] : QString());
    }
};

TEST_F(Delindex, TheRowsOfEveryPartAreTheComparisonsOwn)
{
    // Rows written before the index are in it too.
    lagg_in({"Storgatan 1", " STORGATAN 2 ", "östra vägen", "ÖSTRA torg",   "Straße 5",     "straSSe 7",
             "ﬁskgränd",    "FIskgränd",     "Kıl",         "KIL",          "ſtora",        "µm-gatan",
             "ΜΜ-gatan",    "Ǆemal",         "დიდი",        "ᲓᲘᲓᲘ", "𐓘𐓙𐓚", "100%",
             "50_50",       "[A] gatan",     "\"Citat\" 3", "a*b?c",        "tab\tgatan",   "Åre",
             "åRE",         "ÿsta",          "Ÿsta",        "ab",           QString()});
    ASSERT_TRUE(db->skapa_delindex("KUND", "Debiteras"));
    EXPECT_TRUE(db->har_delindex("kund", "debiteras"));
    EXPECT_TRUE(db->skapa_delindex("kund", "debiteras")); // already there
    EXPECT_FALSE(db->skapa_delindex("kund", "saknas"));
    EXPECT_TRUE(db->index("kund").isEmpty());
    EXPECT_TRUE(db->falt("kund").size() == 2 && db->tabeller() == QStringList({"fakt", "kund"}));
    lagg_in({"Nygatan 9 STRASSE", "nyGATAN"});
    for (const QString del :
         {"storgatan", "ÖSTRA",     "östra vägen", "",          " ",      "ab",       "AB",   "gatan ",
          "SS",        "ß",         "STRASSE",     "strasse 5", "straße", "FIS",      "ﬁsk",  "KIL",
          "kıl",       "STORA",     "ſto",         "MM-",       "µm",     "μμ-gatan", "ǅem",  "DŽEMAL",
          "დიდ",       "ᲓᲘᲓ", "𐓀𐓁",    "𐓘𐓙",  "%",      "0%",       "100%", "_",
          "0_5",       "[A]",       "[a] g",       "\"cit",     "\"",     "a*b?",     "*",    "?c",
          "b\tg",      "\tga",      "åre",         "ÅRE",       "ÿst",    "ŸST",      "x",    "Okänd gata"})
        EXPECT_EQ(funna(del), vantade(del)) << del.toStdString();
}

// Each letter that a text may hold without being compared whole: a text of it is found by itself, in
// either case, through the index alone. A text with any other letter is compared whole.
TEST_F(Delindex, EveryLetterTheIndexAnswersForFindsItsText)
{
    ASSERT_TRUE(db->skapa_delindex("kund", "debiteras"));
    const auto udda = [](char32_t c) {
        return c == U'ß' || c == U'µ' || c == U'ı' || c == U'ŉ' || c == U'ſ';
    };
    QStringList vanliga, andra;
    for (char32_t c = 0x20; c <= 0x17e; ++c)
        if (c < 0x7f || c >= 0xa0)
            (udda(c) ? andra : vanliga) << "x" + QString::fromUcs4(&c, 1) + "y";
    for (const char32_t c :
         {U'\t', U'\u0180', U'\u0391', U'\u03b1', U'\u0414', U'\u10d0', U'\u1e9e', U'\ufb01', U'\U000104d8'})
        andra << "x" + QString::fromUcs4(&c, 1) + "y";
    lagg_in(vanliga + andra);
    const auto ra = [&](const char* sql) {
        sqlite3* rad = nullptr;
        sqlite3_open(QFile::encodeName(dir.filePath("faktura.mdb")).constData(), &rad);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(rad, sql, -1, &st, nullptr);
        qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(rad);
        return n;
    };
    EXPECT_EQ(ra("SELECT count(*) FROM _vx_del_kund_debiteras_udda"), andra.size());
    // With those texts removed (by hand, index and all) only the index's own answers are left.
    ra_sql("DELETE FROM kund WHERE rowid IN (SELECT rad FROM _vx_del_kund_debiteras_udda)");
    db = Databas::oppna(dir.filePath("faktura.mdb"));
    texter = vanliga;
    for (const QString& t : vanliga) {
        EXPECT_EQ(funna(t), vantade(t)) << t.toStdString();
        EXPECT_EQ(funna(t.toUpper()), vantade(t.toUpper())) << t.toStdString();
        EXPECT_EQ(funna(t.toLower()), vantade(t.toLower())) << t.toStdString();
    }
}

TEST_F(Delindex, EveryWriterKeepsItCurrent)
{
    ASSERT_TRUE(db->skapa_delindex("kund", "debiteras"));
    lagg_in({"Storgatan 1", "Lillgatan 2", "Straße 3", "Kvarngatan 4"});
    // Through the layer: a changed name, a changed other field, a removed row.
    {
        const auto rs = db->oppna_urval("kund", "debiteras", "Storgatan 1", Jamforelse::Exakt);
        rs->edit();
        rs->satt("debiteras", "Torggatan 1");
        ASSERT_TRUE(rs->update());
        const auto lill = db->oppna_urval("kund", "debiteras", "Lillgatan 2", Jamforelse::Exakt);
        lill->edit();
        lill->satt("kundnummer", "99");
        ASSERT_TRUE(lill->update());
        const auto kvarn = db->oppna_urval("kund", "debiteras", "Kvarngatan 4", Jamforelse::Exakt);
        ASSERT_TRUE(kvarn->radera());
    }
    // Through a plain connection of a program that knows nothing of the index.
    ra_sql(
        "INSERT INTO kund (kundnummer, debiteras) VALUES ('7', 'Ågatan 7'), ('8', 'STRASSE 8'), ('9', NULL);"
        "UPDATE kund SET debiteras = 'Lillgränd 2' WHERE debiteras = 'Lillgatan 2';"
        "UPDATE kund SET debiteras = 'Strasse 3' WHERE debiteras = 'Straße 3';"
        "UPDATE kund SET debiteras = 'Nollgatan' WHERE debiteras IS NULL;"
        "DELETE FROM kund WHERE debiteras = 'STRASSE 8';");
    db = Databas::oppna(dir.filePath("faktura.mdb"));
    las_om_texter();
    ASSERT_EQ(texter, (QStringList{"Torggatan 1", "Lillgränd 2", "Strasse 3", "Ågatan 7", "Nollgatan"}));
    for (const QString del : {"gatan", "storgatan", "torg", "lillgatan", "gränd", "straße", "STRASSE", "ågat",
                              "kvarn", "noll", "ss"})
        EXPECT_EQ(funna(del), vantade(del)) << del.toStdString();
}

// A part of three letters or more is read through the index: with its pieces removed (by hand) such a part
// finds nothing, while shorter parts, and every part once the index is gone, compare every row.
TEST_F(Delindex, APartOfThreeLettersIsReadThroughTheIndexAndEveryPartWithoutIt)
{
    lagg_in({"Storgatan 1", "ÖSTRA torg"});
    ASSERT_TRUE(db->skapa_delindex("kund", "debiteras"));
    ra_sql("DELETE FROM _vx_del_kund_debiteras");
    db = Databas::oppna(dir.filePath("faktura.mdb"));
    EXPECT_EQ(funna("gatan"), QStringList{});
    EXPECT_EQ(funna("ga"), QStringList{"Storgatan 1"});
    EXPECT_EQ(funna(""), texter);
    ra_sql("DROP TRIGGER _vx_del_kund_debiteras_ny");
    db = Databas::oppna(dir.filePath("faktura.mdb"));
    EXPECT_FALSE(db->har_delindex("kund", "debiteras"));
    EXPECT_EQ(funna("gatan"), QStringList{"Storgatan 1"});
    EXPECT_EQ(funna("östra"), QStringList{"ÖSTRA torg"});
    // Made again whole, from the rows as they are.
    ASSERT_TRUE(db->skapa_delindex("kund", "debiteras"));
    lagg_in({"Östra gatan"});
    EXPECT_EQ(funna("gatan"), (QStringList{"Storgatan 1", "Östra gatan"}));
    EXPECT_EQ(funna("östra"), (QStringList{"ÖSTRA torg", "Östra gatan"}));
}
