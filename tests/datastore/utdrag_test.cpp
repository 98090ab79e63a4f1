// Reading the fields of a table in one go: the same texts as a recordset reads, by row or by id.

#include "datastore/databas.h"

#include "support/printto.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace datastore;

namespace
{

class UtdragTest : public ::testing::Test
{
protected:
    // The temporary folder holds the database file; because it is declared before db, db is
    // destroyed first and the folder is removed last.
    QTemporaryDir dir;
    std::unique_ptr<Databas> db;
    // Same order as the columns of rader and the column indexes of the extract, so index 2 is the
    // Currency field and index 4 is the Boolean.
    const QStringList falt{"namn", "antal", "belopp", "dag", "klar"};

    UtdragTest()
    {
        // Each test starts from a new file with table T of five typed fields and the five rows
        // below.
        db = Databas::skapa(dir.filePath("t.mdb"));
        EXPECT_TRUE(db->skapa_tabell(
            "T", {text_falt("namn", 20), long_falt("antal"), falt_av_typ("belopp", Falttyp::Currency),
                  falt_av_typ("dag", Falttyp::Date), falt_av_typ("klar", Falttyp::Boolean)}));
        // Each row as set through a recordset; nullptr leaves the field Null.
        const char* rader[][5] = {
            {"Åsa Öberg", "12", "1234,5", "2002-01-20", "1"},
            {"Bo  ", "-7", "-0,0001", "2002-02-01 12:30:00", "0"},
            {nullptr, nullptr, nullptr, nullptr, nullptr},
            {"Bo", "0", "0", "12:30:00", "1"},
            {"x", "2147483647", "-92233720368,4775", "1998-1-1", nullptr},
        };
        const auto rs = db->oppna_tabell("T");
        // Rows get their ids in insertion order, 1 to 5, which the id checks in the tests rely on.
        for (const auto& rad : rader) {
            rs->add_new();
            // Every field but klar is set as UTF-8 text and left to the recordset to convert; klar
            // gets a bool that is true only for "1".
            for (int i = 0; i < 5; ++i)
                if (rad[i])
                    rs->satt(falt[i],
                             i == 4 ? QVariant(QString(rad[i]) == "1") : QVariant(QString::fromUtf8(rad[i])));
            EXPECT_TRUE(rs->update());
        }
    }

    // The rows as a recordset reads them: nullopt for Null.
    std::vector<std::vector<std::optional<QString>>> som_recordset()
    {
        // One inner vector per row in move_first order, one entry per field in falt order, so it
        // lines up with the extract's row and column indexes.
        std::vector<std::vector<std::optional<QString>>> ut;
        const auto rs = db->oppna_tabell("T");
        for (rs->move_first(); !rs->eof(); rs->move_next()) {
            ut.emplace_back();
            for (const auto& f : falt)
                ut.back().push_back(rs->ar_null(f) ? std::nullopt : std::optional(rs->varde(f)->toString()));
        }
        return ut;
    }
};

TEST_F(UtdragTest, EveryTypeReadsAsTheRecordsetReadsIt)
{
    // The table is asked for as "t", so a table name is found regardless of case.
    const auto u = db->las_utdrag("t", falt);
    ASSERT_TRUE(u);
    const auto vantat = som_recordset();
    ASSERT_EQ(u->antal(), qsizetype(vantat.size()));
    ASSERT_EQ(u->faltantal(), 5);
    for (qsizetype r = 0; r < u->antal(); ++r) {
        // Without ids, the extract's row ids run from 1 upward in table order.
        EXPECT_EQ(u->radid(r), r + 1);
        for (int f = 0; f < 5; ++f)
            EXPECT_EQ(u->text(r, f), vantat[size_t(r)][size_t(f)]) << r << " " << f;
    }
    // Amounts come as integers in ten-thousandths: 1234,5 becomes 12345000, and -0,0001 becomes
    // -1.
    EXPECT_EQ(u->valuta(0, 2), 12345000);
    EXPECT_EQ(u->valuta(1, 2), -1);
    EXPECT_EQ(u->valuta(2, 2), std::nullopt);
    // valuta gives nullopt both for a Null amount and for a field that is not Currency.
    EXPECT_EQ(u->valuta(0, 1), std::nullopt) << "a Long is no amount";
    // textbytes gives the UTF-8 bytes of a text field exactly as stored, keeping trailing blanks;
    // it gives nullopt for Null and for a non-text field.
    EXPECT_EQ(u->textbytes(0, 0), std::optional<std::string_view>("Åsa Öberg"));
    EXPECT_EQ(u->textbytes(1, 0), std::optional<std::string_view>("Bo  "));
    EXPECT_EQ(u->textbytes(2, 0), std::nullopt);
    EXPECT_EQ(u->textbytes(0, 1), std::nullopt);
}

TEST_F(UtdragTest, ByIdInTheOrderGivenAndMissingIdsAsNullRows)
{
    // Field names are matched regardless of case and the columns follow the list given. Rows
    // follow the ids given, so id 1 is read twice and the unknown id 99 still takes a row.
    const auto u = db->las_utdrag("T", {"BELOPP", "namn"}, {5, 1, 99, 1});
    ASSERT_TRUE(u);
    ASSERT_EQ(u->antal(), 4);
    // Row 0 is id 5, and column 0 is belopp because it is listed first.
    EXPECT_EQ(u->text(0, 0), "-92233720368,4775");
    EXPECT_EQ(u->text(1, 1), "Åsa Öberg");
    // A missing id gives row id 0 and Null in every column.
    EXPECT_EQ(u->radid(2), 0);
    EXPECT_EQ(u->text(2, 0), std::nullopt);
    EXPECT_EQ(u->text(2, 1), std::nullopt);
    EXPECT_EQ(u->text(3, 0), "1234,5");
}

TEST_F(UtdragTest, AMissingTableOrFieldReadsNothing)
{
    // A missing table, or any missing field even alongside good ones, gives no extract, with or
    // without ids.
    EXPECT_FALSE(db->las_utdrag("saknas", {"namn"}));
    EXPECT_FALSE(db->las_utdrag("T", {"namn", "saknas"}));
    EXPECT_FALSE(db->las_utdrag("T", {"saknas"}, {1}));
    // With no fields the extract still lists every row id.
    const auto bara_id = db->las_utdrag("T", {});
    ASSERT_TRUE(bara_id);
    EXPECT_EQ(bara_id->antal(), 5);
    EXPECT_EQ(bara_id->radid(4), 5);
}

// Rows read in one go stay as they were read: later writes and a deleted file leave them alone.
TEST_F(UtdragTest, AnExtractKeepsWhatWasRead)
{
    auto u = db->las_utdrag("T", {"namn"});
    ASSERT_TRUE(u);
    // namn is changed through a separate recordset after the extract was taken.
    const auto rs = db->oppna_tabell("T");
    rs->edit();
    rs->satt("namn", "Ändrad");
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(u->text(0, 0), "Åsa Öberg");
}

} // namespace
