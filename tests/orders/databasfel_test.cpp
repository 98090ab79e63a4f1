// How the order window tells the user of a database it cannot use now.

#include "orderfonster.h"

#include "orders/databasfel.h"

#include <QFile>

#include <sqlite3.h>

using namespace ordertest;

namespace
{

class Databasfel : public OrderFonster
{
};

// At start each database of the data folder that another program keeps in write-ahead mode and has open
// is named, one message each; one that nobody else has open is put back without a word.
TEST_F(Databasfel, AtStartADatabaseInWriteAheadModeThatAnotherProgramHoldsIsNamed)
{
    const auto i_wal = [](const QString& fil) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(fil).constData(), &db), SQLITE_OK);
        // In use: its mode set and a row read, as a program that works on the file has.
        EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL; SELECT count(*) FROM sqlite_master", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        return db;
    };
    sqlite3* haller = i_wal(orderfil());
    sqlite3_close(i_wal(datafil("faktura.cfg")));
    ASSERT_EQ(las_fil(datafil("faktura.cfg")).at(18), 2);

    orders::meddela_wal_vid_start({"faktura.mdb", "faktura.cfg", "saknas.mdb"});
    ASSERT_EQ(dialoger().meddelanden().size(), 1u);
    const auto& m = dialoger().meddelanden()[0];
    EXPECT_TRUE(m.text.startsWith("Databasen kan inte användas: databasen " + orderfil() +
                                  " är satt i WAL-läge av ett annat program, som har den öppen."))
        << m.text.toStdString();
    EXPECT_EQ(m.ikon, platform::Ikon::Kritisk);
    EXPECT_EQ(las_fil(orderfil()).at(18), 2) << "nothing is written in it";
    EXPECT_EQ(las_fil(datafil("faktura.cfg")).at(18), 1) << "put back: nobody else had it open";

    sqlite3_close(haller);
    dialoger().rensa();
    orders::meddela_wal_vid_start({"faktura.mdb", "faktura.cfg"});
    EXPECT_TRUE(dialoger().meddelanden().empty());
    EXPECT_EQ(las_fil(orderfil()).at(18), 1);
}

} // namespace
