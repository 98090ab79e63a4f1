/*
 * Tests the upgrades that bring older databases to the current layout. Fields missing from a table
 * are added after the existing ones with their own types, rows keep their values, settings fields
 * get first values only once, printjust gets one row of zeros when it has none, and the trim
 * indexes are made. Old databases are built with bygg_gammal_databas from the current layout minus
 * named fields, using falt_utom. Each case runs ordinary starts and compares layouts, rows or
 * whole snapshots, so a repeated start that changes anything shows. Foreign, cut or read-only
 * files must stay byte for byte, and the log must tell a no-op from a failure.
 */
#include "datastore/uppgradering.h"

#include "databaser_hjalp.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

using namespace datastore;
using namespace databastest;

namespace
{

class Uppgradering : public Databastest
{
protected:
    static const QList<Tabelldef>& order() { return orderdatabasens_tabeller(); }
    static const QList<Tabelldef>& installning() { return installningsdatabasens_tabeller(); }

    static QString layout(const QString& fil, const QString& tabell)
    {
        const auto db = Databas::oppna(fil);
        // A file that does not open reads as "(no database)", so the mismatch shows in the
        // comparison output.
        return db ? beskriv(db->falt(tabell)) : QString("(no database)");
    }

    static QStringList tabeller(const QString& fil)
    {
        const auto db = Databas::oppna(fil);
        // An empty list when the file does not open.
        return db ? db->tabeller() : QStringList();
    }

    void andra(const QString& fil, const QString& tabell, const Rad& rad)
    {
        const auto db = Databas::oppna(fil);
        const auto rs = db->oppna_tabell(tabell);
        // The row changed is whichever row the recordset is on when opened.
        ASSERT_TRUE(rs->edit());
        for (const auto& [falt, varde] : rad)
            ASSERT_TRUE(rs->satt(falt, varde)) << falt.toStdString();
        ASSERT_TRUE(rs->update());
    }

    // Every row of before still there, its values unchanged, the new fields after them.
    static void rader_behallna(const QStringList& fore, const QStringList& efter, const char* tabell)
    {
        // ASSERT ends only this helper, so with a wrong row count the loop below never indexes
        // past the end of efter.
        ASSERT_EQ(efter.size(), fore.size()) << tabell;
        for (qsizetype i = 0; i < fore.size(); ++i)
            EXPECT_TRUE(efter[i].startsWith(fore[i] + ", ")) << tabell << ": " << efter[i].toStdString();
    }
};

// An order database of an older version: FAKTURA without the agreed-price, credit and export fields,
// TIDOBIL without its line id and export reference, FAKT without the export reference, montor without
// passwords; holding rows.
std::vector<GammalTabell> gammal_orderdatabas()
{
    // Each entry gives a table name, the current fields without those named, and rows as
    // field/value pairs; fnr, knr, onr and timmar are not built, and kund keeps all its fields.
    const auto& o = orderdatabasens_tabeller();
    return {
        {"FAKT",
         falt_utom(o, "FAKT", {"exref"}),
         {{{"forder", "101"}, {"fbeskr", "Blandare"}, {"fantal", "1"}}}},
        {"FAKTURA",
         falt_utom(o, "FAKTURA",
                   {"pris_tid", "pris_bil", "pris_matr", "pris_moms", "pris_total", "pris_totplus",
                    "pris_beskr", "pris_yn", "monttill", "exto", "kred1", "Kred2", "exref"}),
         {{{"ordernummer", "101"}, {"kundnummer", "7"}, {"sk_göras", "1999-03-04 10:30:00"}},
          {{"ordernummer", "102"}, {"arbetsadress", "Storgatan 1"}, {"fakt_dag", "1999-05-06"}}}},
        {"kund", falt_utom(o, "kund", {}), {{{"kundnummer", "7"}, {"debiteras", "Åsa Öberg"}}}},
        {"montor", falt_utom(o, "montor", {"password"}), {{{"montor", "Kalle"}}}},
        {"TIDOBIL",
         falt_utom(o, "TIDOBIL", {"idx1", "exref"}),
         {{{"order", "101"}, {"antal", "8"}}, {{"order", "101"}, {"antal", "2"}}, {{"order", "102"}}}},
    };
}

} // namespace

TEST_F(Uppgradering, NewDatabasesGainOnlyTheRowOfPrintOffsets)
{
    ASSERT_TRUE(skapa_orderdatabas(orderfil()));
    ASSERT_TRUE(skapa_installningsdatabas(datamapp()));
    const QString ny_order = ogonblicksbild(orderfil());
    // Not const, because replace() rewrites it in place below.
    QString ny_installning = ogonblicksbild(installningsfil());

    {
        const auto db = Databas::oppna(orderfil());
        // A freshly built order database already has every trim index.
        for (const auto& t : trimindexen())
            EXPECT_TRUE(har_index_enligt(*db, t)) << t.tabell.toStdString() << "." << t.falt.toStdString();
    }
    kor_vanlig_start();

    EXPECT_EQ(ogonblicksbild(orderfil()), ny_order) << "Kred2 counts as kred2, the dates keep their type";
    // The settings database changes only by the one printjust row of zeros, which appears under
    // the table's line in the snapshot.
    EXPECT_EQ(ogonblicksbild(installningsfil()),
              ny_installning.replace("[printjust] höger T4, vänster T4, upp T4, ner T4",
                                     "[printjust] höger T4, vänster T4, upp T4, ner T4\n"
                                     "  höger=0, vänster=0, upp=0, ner=0"));
}

TEST_F(Uppgradering, AnOldOrderDatabaseGainsTheFieldsWithTheirOwnTypesAndKeepsItsRows)
{
    bygg_gammal_databas(orderfil(), gammal_orderdatabas());
    const QString gammal_faktura = layout(orderfil(), "FAKTURA");
    const QStringList fakt = rader(orderfil(), "FAKT"), faktura = rader(orderfil(), "FAKTURA"),
                      tidobil = rader(orderfil(), "TIDOBIL"), montor = rader(orderfil(), "montor");

    // Run alone first, to show that it adds exactly the eight agreed-price fields in this order
    // and touches no other table.
    uppgradera_prisfalt();
    EXPECT_EQ(layout(orderfil(), "FAKTURA"),
              gammal_faktura + ", pris_tid T14, pris_bil T14, pris_matr T14, pris_moms T14, pris_total T14, "
                               "pris_totplus T14, pris_beskr T200, pris_yn T1");
    EXPECT_EQ(layout(orderfil(), "montor"), "montor T36") << "only the agreed-price fields";

    // The full upgrade then adds the rest; Kred2 from the layout arrives as kred2.
    uppgradera_databaser();
    EXPECT_EQ(layout(orderfil(), "FAKTURA"),
              gammal_faktura + ", pris_tid T14, pris_bil T14, pris_matr T14, pris_moms T14, pris_total T14, "
                               "pris_totplus T14, pris_beskr T200, pris_yn T1, monttill T200, exto T36, "
                               "kred1 T10, kred2 T10, exref T35");
    EXPECT_EQ(layout(orderfil(), "FAKT"), beskriv(falt_utom(order(), "FAKT", {"exref"})) + ", exref T35");
    EXPECT_EQ(layout(orderfil(), "TIDOBIL"),
              beskriv(falt_utom(order(), "TIDOBIL", {"idx1", "exref"})) + ", idx1 Long auto, exref T35");
    EXPECT_EQ(layout(orderfil(), "montor"), "montor T36, password T36");
    EXPECT_EQ(tabeller(orderfil()), QStringList({"FAKT", "FAKTURA", "kund", "montor", "TIDOBIL"}))
        << "the missing tables stay missing";

    // Rows keep their values, with the new fields appended.
    rader_behallna(fakt, rader(orderfil(), "FAKT"), "FAKT");
    rader_behallna(faktura, rader(orderfil(), "FAKTURA"), "FAKTURA");
    rader_behallna(tidobil, rader(orderfil(), "TIDOBIL"), "TIDOBIL");
    rader_behallna(montor, rader(orderfil(), "montor"), "montor");
    // A date-time value keeps its time part.
    EXPECT_TRUE(rader(orderfil(), "FAKTURA").at(0).contains("sk_göras=1999-03-04 10:30:00, "));
    {
        // An order's rows are found through the indexes on their trimmed order number.
        const auto db = Databas::oppna(orderfil());
        for (const auto& t : trimindexen())
            EXPECT_TRUE(har_index_enligt(*db, t)) << t.tabell.toStdString() << "." << t.falt.toStdString();
    }

    // The line ids number the existing lines in order, and a new line goes on from there.
    QStringList id;
    for (const auto& rad : rader(orderfil(), "TIDOBIL"))
        id << rad.section(", ", -2, -1);
    EXPECT_EQ(id, QStringList({"idx1=1, exref=<null>", "idx1=2, exref=<null>", "idx1=3, exref=<null>"}));
    lagg_in_tidobil_platshallare();
    EXPECT_TRUE(rader(orderfil(), "TIDOBIL").at(3).endsWith("idx1=4, exref=<null>"));

    // A second ordinary start must find nothing to do, so the snapshot stays equal.
    const QString uppgraderad = ogonblicksbild(orderfil());
    kor_vanlig_start();
    EXPECT_EQ(ogonblicksbild(orderfil()), uppgraderad);
}

TEST_F(Uppgradering, AnOldSettingsDatabaseGainsTheFieldsAndTheirFirstValuesOnlyOnce)
{
    // Five firma fields are dropped, each one with a first value the upgrade is to set.
    const auto falt = falt_utom(installning(), "firma", {"logo", "logox", "cddrive", "acrobat", "logoy"});
    bygg_gammal_databas(
        installningsfil(),
        {{"firma", falt, {{{"fnamn", "Rör AB"}, {"logo3", "rad.bmp"}}, {{"fnamn", "Andra raden"}}}}});
    const QStringList fore = rader(installningsfil(), "firma");

    kor_vanlig_start();

    EXPECT_EQ(layout(installningsfil(), "firma"),
              beskriv(falt) + ", logo T200, logox T10, cddrive T2, acrobat T200, logoy T10");
    const QStringList efter = rader(installningsfil(), "firma");
    ASSERT_EQ(efter.size(), 2);
    // Only the first row gets first values, such as logo=test.bmp and cddrive=c:; the second row's
    // new fields stay Null.
    EXPECT_EQ(efter[0], fore[0] + ", logo=test.bmp, logox=2, cddrive=c:, "
                                  "acrobat=C:\\ACROBAT3\\READER\\ACRORD32.EXE, logoy=2");
    EXPECT_EQ(efter[1],
              fore[1] + ", logo=<null>, logox=<null>, cddrive=<null>, acrobat=<null>, logoy=<null>");
    // printjust, absent from this old file, is made and given its row of zeros.
    EXPECT_EQ(rader(installningsfil(), "printjust"), QStringList({"höger=0, vänster=0, upp=0, ner=0"}));

    // What the user set afterwards is kept by every later start.
    andra(installningsfil(), "firma",
          {{"logo", "firma.bmp"},
           {"logox", "5"},
           {"cddrive", "d:"},
           {"acrobat", "/usr/bin/evince"},
           {"logoy", "7"}});
    const QString anvandarens = ogonblicksbild(installningsfil());
    // Two starts, so a step that wrote the first values again on any later start would show.
    kor_vanlig_start();
    kor_vanlig_start();
    EXPECT_EQ(ogonblicksbild(installningsfil()), anvandarens);
}

TEST_F(Uppgradering, AFirmaTableWithoutRowsGetsTheFieldsButNoValue)
{
    const auto falt = falt_utom(installning(), "firma", {"logox", "logoy"});
    bygg_gammal_databas(installningsfil(), {{"firma", falt, {}}});
    // With no row, there is nothing to give a first value to, and no row is made.
    kor_vanlig_start();
    EXPECT_EQ(layout(installningsfil(), "firma"), beskriv(falt) + ", logox T10, logoy T10");
    EXPECT_TRUE(rader(installningsfil(), "firma").isEmpty());
}

TEST_F(Uppgradering, ThePrintOffsetsGetOneRowOfZerosAndUserOffsetsAreKept)
{
    const auto printjust = hitta_tabelldef(installning(), "printjust")->falt;
    const Rad nollor{{"höger", "0"}, {"vänster", "0"}, {"upp", "0"}, {"ner", "0"}};
    // Cases: no table, an empty table, one row of user values, and two rows; only a table without
    // rows gets the zero row.
    const struct {
        const char* namn;
        std::vector<GammalTabell> tabeller;
        QStringList efter;
    } fall[] = {
        {"no table",
         {{"firma", falt_utom(installning(), "firma", {}), {}}},
         {"höger=0, vänster=0, upp=0, ner=0"}},
        {"no row", {{"printjust", printjust, {}}}, {"höger=0, vänster=0, upp=0, ner=0"}},
        {"user offsets",
         {{"printjust", printjust, {{{"höger", "12"}, {"vänster", "-3"}, {"upp", "4"}, {"ner", "5"}}}}},
         {"höger=12, vänster=-3, upp=4, ner=5"}},
        {"two rows",
         {{"printjust", printjust, {nollor, {{"höger", "1"}}}}},
         {"höger=0, vänster=0, upp=0, ner=0", "höger=1, vänster=<null>, upp=<null>, ner=<null>"}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        QFile::remove(installningsfil());
        bygg_gammal_databas(installningsfil(), f.tabeller);
        // Three starts, so a step that added a zero row on every start would show as extra rows.
        for (int start = 0; start < 3; ++start)
            kor_vanlig_start();
        // The layout is the same whether the table was made now or was there already.
        EXPECT_EQ(layout(installningsfil(), "printjust"), "höger T4, vänster T4, upp T4, ner T4");
        EXPECT_EQ(rader(installningsfil(), "printjust"), f.efter);
    }
}

TEST_F(Uppgradering, AnOrderDatabaseWithoutFittersGetsTheFourFakturaFieldsAndNoFitterTable)
{
    const struct {
        const char* namn;
        QStringList utan;
        const char* tillagda;
    } fall[] = {
        {"none of them",
         {"montor", "sk_göras", "sk_göras_diff", "sk_göras_dat"},
         "montor T36, sk_göras T36, sk_göras_diff T36, sk_göras_dat T36"},
        // A field that is there keeps its type; only the missing ones come.
        {"dates present", {"montor", "sk_göras_dat"}, "montor T36, sk_göras_dat T36"},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        QFile::remove(orderfil());
        // FAKTURA alone, built without montor and the named fields; the fitter table is never
        // made.
        const auto falt = falt_utom(order(), "FAKTURA", f.utan);
        bygg_gammal_databas(orderfil(), {{"FAKTURA", falt, {{{"ordernummer", "5"}}}}});

        kor_vanlig_start();
        // Missing fields arrive as T36 text after the existing ones, in the order montor,
        // sk_göras, sk_göras_diff, sk_göras_dat.
        EXPECT_EQ(layout(orderfil(), "FAKTURA"), beskriv(falt) + ", " + f.tillagda);
        EXPECT_EQ(tabeller(orderfil()), QStringList({"FAKTURA"}));

        // A second start must change nothing.
        const QString efter = ogonblicksbild(orderfil());
        kor_vanlig_start();
        EXPECT_EQ(ogonblicksbild(orderfil()), efter);
    }
}

// The log lines of the database layer while `steg` runs, as "warning: ..." and "info: ...".
QStringList loggrader(const std::function<void()>& steg)
{
    // A static pointer, because the handler is a captureless lambda passed as a plain function
    // pointer; it points at this call's list only while steg runs.
    static QStringList* fangade = nullptr;
    QStringList rader;
    fangade = &rader;
    const QtMessageHandler forra =
        qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext& sammanhang, const QString& text) {
            // Only messages of the vexmora.datastore category are kept; all others are dropped
            // here, not passed on to the previous handler.
            if (QLatin1String(sammanhang.category) != QLatin1String("vexmora.datastore"))
                return;
            // Warnings are tagged "warning: "; every other message type, including debug and
            // critical, is tagged "info: ".
            fangade->append((typ == QtWarningMsg ? QStringLiteral("warning: ") : QStringLiteral("info: ")) +
                            text);
        });
    steg();
    // The previous handler is put back and the pointer cleared, so no later message reaches the
    // local list once it is returned.
    qInstallMessageHandler(forra);
    fangade = nullptr;
    return rader;
}

TEST_F(Uppgradering, TheLogTellsAnUpgradeWithNothingToDoFromAFailure)
{
    // A first start upgrades before its databases exist: nothing to do, and no warning.
    const QStringList forsta = loggrader([this] { kor_forsta_start(); });
    // No warning at all during the first start.
    EXPECT_TRUE(forsta.filter(QStringLiteral("warning: ")).isEmpty()) << forsta.join('\n').toStdString();
    EXPECT_FALSE(forsta.filter(QStringLiteral("Nothing to upgrade:")).isEmpty())
        << forsta.join('\n').toStdString();

    const QStringList vanlig = loggrader([this] { kor_vanlig_start(); });
    EXPECT_TRUE(vanlig.filter(QStringLiteral("warning: ")).isEmpty()) << vanlig.join('\n').toStdString();
    // An ordinary start on current databases logs "up to date" and no warning.
    EXPECT_FALSE(vanlig.filter(QStringLiteral("up to date")).isEmpty()) << vanlig.join('\n').toStdString();

    // A file that is no database of ours is a real failure.
    skriv_fil(orderfil(), QByteArray(4000, '\x11'));
    const QStringList trasig = loggrader([this] { kor_vanlig_start(); });
    // Filler bytes in place of the order database must give a warning beginning "No upgrade of".
    EXPECT_FALSE(trasig.filter(QStringLiteral("warning: No upgrade of")).isEmpty())
        << trasig.join('\n').toStdString();
}

TEST_F(Uppgradering, FilesThatAreNotOursAreLeftByteForByte)
{
    ASSERT_TRUE(skapa_installningsdatabas(datamapp()));
    // The valid settings file's bytes are kept to cut from; the file is removed so that only each
    // case's bytes are there.
    const QByteArray egen = las_fil(installningsfil());
    QFile::remove(installningsfil());
    const QByteArray access =
        QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4000, '\x11');
    // A foreign header, an empty file, the first 4096 bytes, and all but the last 4096 bytes.
    for (const QByteArray& data : {access, QByteArray(), egen.left(4096), egen.left(egen.size() - 4096)}) {
        skriv_fil(installningsfil(), data);
        skriv_fil(orderfil(), data);
        kor_vanlig_start();
        EXPECT_EQ(las_fil(installningsfil()), data);
        EXPECT_EQ(las_fil(orderfil()), data);
        // Both files remain, with no journal or other file beside them.
        EXPECT_EQ(QDir(datamapp()).entryList(QDir::Files), QStringList({"faktura.cfg", "faktura.mdb"}));
    }
}

TEST_F(Uppgradering, AReadOnlyDataFolderLeavesTheDatabasesAsTheyWere)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only files";
    bygg_gammal_databas(orderfil(), gammal_orderdatabas());
    // {{}} is one row with no values set, so the upgrade has a row to give first values to.
    bygg_gammal_databas(installningsfil(), {{"firma", falt_utom(installning(), "firma", {"logox"}), {{}}}});
    const QByteArray order_fore = las_fil(orderfil()), installning_fore = las_fil(installningsfil());
    const auto las = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(orderfil(), las);
    QFile::setPermissions(installningsfil(), las);
    // The files are readable only, and the folder is readable and enterable but not writable, so
    // neither the files nor a journal beside them can be written.
    QFile::setPermissions(datamapp(), las | QFile::ExeOwner);

    kor_vanlig_start();

    // Write permission is restored before the checks, so a failed expectation still leaves the
    // folder removable.
    QFile::setPermissions(datamapp(), las | QFile::ExeOwner | QFile::WriteOwner);
    EXPECT_EQ(las_fil(orderfil()), order_fore);
    EXPECT_EQ(las_fil(installningsfil()), installning_fore);
}

// A copy that broke off inside the last page of the file still opens today, and the next write fills the
// page up again; the database layer is to refuse such a file as it refuses shorter cuts.
TEST_F(Uppgradering, AFileCutInsideItsLastPageIsLeftByteForByte)
{
    // A first start gives complete, seeded files to cut from.
    kor_forsta_start();
    const QByteArray order = las_fil(orderfil());
    const QByteArray installning = las_fil(installningsfil());
    for (const QString& fil : {orderfil(), installningsfil()})
        QFile::remove(fil);
    // 512 bytes is less than the 4096 used as a page elsewhere, so the cut lies inside the last
    // page.
    skriv_fil(orderfil(), order.left(order.size() - 512));
    skriv_fil(installningsfil(), installning.left(installning.size() - 512));

    // Every step that writes during a start runs against the cut files: seeding, placeholders,
    // zero rows and the ordinary upgrade.
    fyll_startvarden(datamapp());
    lagg_in_tidobil_platshallare();
    lagg_in_nollposter();
    kor_vanlig_start();

    EXPECT_EQ(las_fil(orderfil()), order.left(order.size() - 512));
    EXPECT_EQ(las_fil(installningsfil()), installning.left(installning.size() - 512));
}
