// The cursor over a whole table: it reads the row ids a window at a time, so these walks cross the windows'
// edges in both directions while rows come and go.

#include "datastore/databas.h"

#include "support/printto.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace datastore;

namespace
{

// Several windows of row ids, read from either end.
constexpr int kRader = 700;

// Fixture for each test: a new database file in a temporary directory with one table, "rad",
// holding a text field nr and a Long field idx. Each test fills and walks it through recordsets.
class Markor : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<Databas> db;

    Markor()
    {
        // The file is created new, so each test starts with an empty table.
        db = Databas::skapa(dir.filePath("faktura.mdb"));
        EXPECT_TRUE(db->skapa_tabell("rad", {text_falt("nr", 10), long_falt("idx", true)}));
    }

    // Adds rows numbered 1 to antal in one transaction. The lambda returns false at the first
    // failed update, so i_transaktion fails and the ASSERT stops the test.
    void fyll(int antal)
    {
        ASSERT_TRUE(db->i_transaktion([&] {
            auto rs = db->oppna_tabell("rad");
            for (int i = 1; i <= antal; ++i) {
                rs->add_new();
                rs->satt("nr", QString::number(i));
                if (!rs->update())
                    return false;
            }
            return true;
        }));
    }

    // Deletes the rows of these numbers through a recordset of its own.
    void radera(std::initializer_list<int> nummer)
    {
        // find_first searches the whole table each time, so the numbers may come in any order.
        auto rs = db->oppna_tabell("rad");
        for (int nr : nummer) {
            ASSERT_TRUE(rs->find_first("nr", QString::number(nr))) << nr;
            ASSERT_TRUE(rs->radera());
        }
    }

    // Walks from the first row until eof and leaves the recordset past the end. On an empty table,
    // move_first fails and eof is already true, so the list is empty.
    static QStringList framat(Recordset& rs)
    {
        QStringList ut;
        for (rs.move_first(); !rs.eof(); rs.move_next())
            ut << rs.text("nr");
        return ut;
    }

    // The same walk backwards; it ends before the first row, at bof.
    static QStringList bakat(Recordset& rs)
    {
        QStringList ut;
        for (rs.move_last(); !rs.bof(); rs.move_previous())
            ut << rs.text("nr");
        return ut;
    }
};

// The numbers fran to till, inclusive, as text, keeping those med accepts; nummer(3, 6, odd) gives
// "3", "5".
QStringList nummer(
    int fran, int till, const std::function<bool(int)>& med = [](int) { return true; })
{
    QStringList ut;
    for (int i = fran; i <= till; ++i)
        if (med(i))
            ut << QString::number(i);
    return ut;
}

// Takes the list by value, so the caller's list keeps its order.
QStringList omvand(QStringList l)
{
    std::reverse(l.begin(), l.end());
    return l;
}

TEST_F(Markor, AnEmptyTableHasNeitherEndUntilARowIsAdded)
{
    auto rs = db->oppna_tabell("rad");
    EXPECT_TRUE(rs->tom());
    EXPECT_TRUE(rs->bof() && rs->eof());
    EXPECT_FALSE(rs->move_first());
    EXPECT_FALSE(rs->move_last());
    EXPECT_FALSE(rs->move_next());
    EXPECT_FALSE(rs->move_previous());
    EXPECT_FALSE(rs->find_first("nr", "1"));
    // With no row added or changed through this recordset, there is nothing to go back to.
    EXPECT_FALSE(rs->ga_till_senast_andrad());

    rs->add_new();
    rs->satt("nr", "1");
    ASSERT_TRUE(rs->update());
    EXPECT_FALSE(rs->tom());
    EXPECT_TRUE(rs->eof()) << "the position stays past the end";
    ASSERT_TRUE(rs->move_last());
    EXPECT_EQ(rs->text("nr"), "1");
    EXPECT_FALSE(rs->move_next());
    EXPECT_TRUE(rs->eof());
    ASSERT_TRUE(rs->move_previous());
    EXPECT_EQ(rs->text("nr"), "1");
    EXPECT_FALSE(rs->move_previous());
    EXPECT_TRUE(rs->bof());

    ASSERT_TRUE(rs->move_first());
    ASSERT_TRUE(rs->radera());
    EXPECT_TRUE(rs->tom());
    EXPECT_FALSE(rs->move_next());
    EXPECT_FALSE(rs->move_first());
}

TEST_F(Markor, WalksCrossTheWindowsBothWaysPastRowsDeletedEarlier)
{
    fyll(kRader);
    // Gaps at the start, across windows' edges and at the end.
    radera({1,   2,   60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,
            250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 699, 700});
    // 3 to 698 is 696 numbers; less the 11 of 60–70 and the 11 of 250–260, that leaves 674 rows.
    const QStringList alla = nummer(3, 698, [](int i) { return (i < 60 || i > 70) && (i < 250 || i > 260); });
    auto rs = db->oppna_tabell("rad");
    EXPECT_EQ(rs->text("nr"), "3") << "opened on the first row";
    EXPECT_EQ(framat(*rs), alla);
    EXPECT_EQ(bakat(*rs), omvand(alla));
    EXPECT_FALSE(rs->move_previous());

    // Turning back and forth inside and across the windows.
    ASSERT_TRUE(rs->find_first("nr", "600"));
    // 600 is the 576th row left, so 400 steps back land on the 176th. That is 57 rows for 3–59,
    // then the 119th from 71, which is 189. On the way the walk crosses the gap at 250–260.
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(rs->move_previous());
    EXPECT_EQ(rs->text("nr"), "189");
    // Forward from 189: 60 steps reach 249, the 61st jumps to 261, and nine more reach 270.
    for (int i = 0; i < 70; ++i)
        ASSERT_TRUE(rs->move_next());
    EXPECT_EQ(rs->text("nr"), "270");
    EXPECT_EQ(rs->varde("idx")->toLongLong(), 270);
    ASSERT_TRUE(rs->move_previous());
    EXPECT_EQ(rs->text("nr"), "269");

    // Rows 699 and 700 are gone, so 698 is the last row and nothing follows it.
    ASSERT_TRUE(rs->find_next("nr", "698"));
    EXPECT_FALSE(rs->move_next());
    EXPECT_TRUE(rs->eof());
    ASSERT_TRUE(rs->move_previous());
    EXPECT_EQ(rs->text("nr"), "698");
}

TEST_F(Markor, RowsAddedAndDeletedDuringAWalk)
{
    fyll(kRader);
    auto rs = db->oppna_tabell("rad");
    auto annan = db->oppna_tabell("rad");
    QStringList sedda;
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        // Row 20, deleted by the other recordset, reads as empty text, which toInt turns into 0.
        // The rows n1 to n3 do not parse either. tal keeps all of them out of the multiples-of-3
        // deletion.
        bool tal = false;
        const int nr = rs->text("nr").toInt(&tal);
        sedda << rs->text("nr");
        // Row 20 lies in the window being read, while row 650 lies far ahead.
        if (nr == 10) {
            // Another recordset deletes a row of the window being walked and one far ahead.
            ASSERT_TRUE(annan->find_first("nr", "20"));
            ASSERT_TRUE(annan->radera());
            ASSERT_TRUE(annan->find_first("nr", "650"));
            ASSERT_TRUE(annan->radera());
            annan->add_new();
            annan->satt("nr", "annan");
            ASSERT_TRUE(annan->update());
        }
        if (tal && nr % 3 == 0) {
            ASSERT_TRUE(rs->radera());
            EXPECT_FALSE(rs->varde("nr")) << "a deleted row has no fields";
        }
        if (nr == 300) {
            for (const char* ny : {"n1", "n2", "n3"}) {
                rs->add_new();
                rs->satt("nr", ny);
                ASSERT_TRUE(rs->update());
            }
            // Rows added through rs do not move it: the walk goes on from row 300 and later
            // reaches n1 to n3 at the end.
            EXPECT_EQ(rs->text("nr"), "") << "still on the deleted row 300";
        }
    }
    // The row deleted in the window already read is still visited, with no fields; the one deleted ahead
    // is not. The rows added through the walk come last; the other recordset's row is not in this one.
    QStringList vantat = nummer(1, kRader, [](int i) { return i != 650; });
    // Index 19 is row 20, visited with no fields.
    vantat[19] = "";
    vantat << "n1"
           << "n2"
           << "n3";
    EXPECT_EQ(sedda, vantat);

    // Rows this recordset deleted on the way, every third one, are gone from a second walk.
    // "annan" stays out because it was added through the other recordset.
    const QStringList tabellen = nummer(1, kRader, [](int i) { return i % 3 != 0 && i != 20 && i != 650; });
    const QStringList kvar = QStringList(tabellen) << "n1"
                                                   << "n2"
                                                   << "n3";
    EXPECT_EQ(framat(*rs), kvar);
    EXPECT_EQ(bakat(*rs), omvand(kvar));
    auto ny = db->oppna_tabell("rad");
    // A new recordset sees "annan" before n1 to n3, since it was added at row 10, before rs
    // reached row 300.
    EXPECT_EQ(framat(*ny), QStringList(tabellen) << "annan"
                                                 << "n1"
                                                 << "n2"
                                                 << "n3");
}

TEST_F(Markor, ManyRowsAddedThroughTheRecordsetWalkLikeTheTable)
{
    fyll(300);
    auto rs = db->oppna_tabell("rad");
    ASSERT_TRUE(db->i_transaktion([&] {
        for (int i = 301; i <= 1000; ++i) {
            rs->add_new();
            rs->satt("nr", QString::number(i));
            if (!rs->update())
                return false;
        }
        return true;
    }));
    EXPECT_EQ(rs->text("nr"), "1") << "the position stays on the first row";
    // Walking back first reaches the 700 rows added after rs was opened, starting from its last
    // window.
    EXPECT_EQ(bakat(*rs), omvand(nummer(1, 1000)));
    EXPECT_EQ(framat(*rs), nummer(1, 1000));

    // The row last added is found again wherever the walk went.
    ASSERT_TRUE(rs->move_first());
    EXPECT_EQ(rs->senaste_id(), 1000);
    // Until another row is changed, the row last added is the one returned to.
    ASSERT_TRUE(rs->ga_till_senast_andrad());
    EXPECT_EQ(rs->text("nr"), "1000");
    ASSERT_TRUE(rs->find_first("nr", "5"));
    ASSERT_TRUE(rs->edit());
    rs->satt("nr", "fem");
    ASSERT_TRUE(rs->update());
    rs->move_last();
    // After the edit of row 5, the last changed row is "fem", not 1000. move_previous then gives
    // 4, so the position is placed back in table order.
    ASSERT_TRUE(rs->ga_till_senast_andrad());
    EXPECT_EQ(rs->text("nr"), "fem");
    ASSERT_TRUE(rs->move_previous());
    EXPECT_EQ(rs->text("nr"), "4");
}

TEST_F(Markor, AClosedRecordsetHoldsOnlyWhatIsAddedAfterwards)
{
    fyll(300);
    auto rs = db->oppna_tabell("rad");
    // close drops the rows the recordset held; the table still has its 300 rows.
    rs->close();
    EXPECT_TRUE(rs->tom());
    EXPECT_FALSE(rs->move_last());
    EXPECT_FALSE(rs->find_first("nr", "1"));
    rs->add_new();
    rs->satt("nr", "efter");
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(framat(*rs), QStringList({"efter"}));
    // 300 rows plus the one added after the close.
    EXPECT_EQ(framat(*db->oppna_tabell("rad")).size(), 301);
}

} // namespace
