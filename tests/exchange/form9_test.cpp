// The exchange window: the export of the ready orders to exp.dat, the import of such a file from another
// installation, and the folder and mode controls.

#include "orders/orderfonster.h"

#include "datastore/firmafalt.h"
#include "exchange/form9.h"
#include "exchange/utbytesfil.h"
#include "platform/enheter.h"
#include "support/avbruten_korning.h"
#include "support/oforanderlig.h"

#include <QAction>
#include <QDir>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <vector>

using namespace ordertest;
using exchange::Postslag;

namespace
{

// Fixture for the exchange window. It stores the own-company reference that export writes as
// exref, makes a folder utbyte under the data folder and points the window's folder list at it, so
// exp.dat is written and read there.
class Utbyte : public OrderFonster
{
protected:
    Utbyte()
    {
        // This reference goes into every exported record as exref. An import compares its file's
        // sender with it to refuse this installation's own export.
        EXPECT_TRUE(datastore::skriv_firmafalt("referens", "Rörfirman AB"));
        mapp = datamapp() + "/utbyte";
        QDir().mkpath(mapp);
        // satt_path reports whether the folder could be set; without it every later export and
        // import would work in another folder.
        EXPECT_TRUE(f9().Dir1->satt_path(mapp));
    }

    exchange::Form9& f9() { return forms().form9(); }
    QString expfil() const { return mapp + "/exp.dat"; }

    // Export needs export mode first. Command4 only shows after Option2 is clicked, as the first
    // test checks.
    void exportera()
    {
        f9().Option2->click();
        f9().Command4_Click();
    }

    // Reads the whole exchange file and cuts it into fixed-length records, in file order.
    QList<QByteArray> poster() { return exchange::dela_poster(las_fil(expfil())); }

    // Fields are stored padded to their width, so the value is trimmed before it is compared.
    static QString falt(const QByteArray& post, Postslag slag, const char* namn)
    {
        return exchange::postfalt(post, slag, namn).trimmed();
    }

    // A second installation's data folder, made the program's data folder.
    void byt_till_mottagare()
    {
        // The receiver gets its own settings and order databases, so imports land in an
        // installation that holds none of the sender's rows. Passing mottagarfil to lagg_in and
        // rader reaches that database.
        const QString mottagare = datamapp() + "/mottagare";
        QDir().mkpath(mottagare);
        datastore::satt_datamapp(mottagare);
        ASSERT_TRUE(datastore::skapa_installningsdatabas(mottagare));
        ASSERT_TRUE(datastore::skapa_orderdatabas(mottagare + "/faktura.mdb"));
        mottagarfil = mottagare + "/faktura.mdb";
    }

    QString mapp;
    QString mottagarfil;
};

// Order 12 is ready with three material lines, one time line and one car line; order 13 is under way.
class UtbyteMedOrdrar : public Utbyte
{
protected:
    // Rows of orders 12 and 13 are interleaved, so the export must pick order 12's lines out of
    // each table rather than take a run of rows.
    UtbyteMedOrdrar()
    {
        // The header's own exref value is not what gets exported; the export writes the own
        // reference in its place. The CRLF in the description must survive the fixed-length
        // record.
        lagg_in("FAKTURA", {{"ordernummer", "12"},
                            {"kundnummer", "5"},
                            {"arbetsadress", "Åvägen 3"},
                            {"ej_klar", "2"},
                            {"beskrivning", "Byte av\r\nblandare"},
                            {"exref", "annan"}});
        lagg_in("FAKTURA", {{"ordernummer", "13"}, {"ej_klar", "1"}});
        lagg_in("fakt",
                {{"forder", "12"}, {"fantal", "123,25"}, {"fbeskr", QString(35, 'b')}, {"fpris", "10"}});
        lagg_in("fakt", {{"forder", "13"}, {"fantal", "1"}, {"fbeskr", "Inte med"}});
        lagg_in("TIDOBIL",
                {{"order", "12"}, {"typ", "1"}, {"timme", "Arbete"}, {"antal", "2"}, {"idx", "1"}});
        // "012" and "12 " are other spellings of order 12, which is why six records are expected
        // and not four.
        lagg_in("fakt", {{"forder", "012"}, {"fantal", "2"}, {"fbeskr", "Rör"}});
        lagg_in("TIDOBIL", {{"order", "13"}, {"typ", "1"}, {"antal", "5"}, {"idx", "2"}});
        lagg_in("fakt", {{"forder", "12 "}, {"fantal", "3"}, {"fbeskr", "Koppling"}});
        lagg_in("TIDOBIL", {{"order", "12"}, {"typ", "2"}, {"bilers", "Bil"}, {"antal", "30"}, {"idx", "3"}});
    }
};

// Starts in import mode: the file list and the import button Command5 are shown and the export
// button Command4 is hidden. Switching to export also hides the file list, and switching back
// shows it again.
TEST_F(Utbyte, TheWindowOpensInImportModeOnItsFolder)
{
    exchange::Form9& f = f9();
    EXPECT_EQ(f.windowTitle(), "Import Export");
    EXPECT_TRUE(f.Option1->isChecked());
    EXPECT_EQ(f.label2->text(), "ImportFil");
    EXPECT_FALSE(f.Command5->isHidden());
    EXPECT_TRUE(f.Command4->isHidden());
    EXPECT_EQ(f.File1->pattern(), "exp.dat");
    EXPECT_EQ(f.Combo1->count(), 2);

    f.Option2->click();
    EXPECT_EQ(f.label2->text(), "Exportfil");
    EXPECT_TRUE(f.File1->isHidden());
    EXPECT_TRUE(f.Command5->isHidden());
    EXPECT_FALSE(f.Command4->isHidden());

    f.Option1->click();
    EXPECT_EQ(f.label2->text(), "ImportFil");
    EXPECT_FALSE(f.File1->isHidden());
}

TEST_F(Utbyte, AClickInTheFolderListNamesTheFile)
{
    // The folder is turned into a Windows-style path and "\exp.dat" is appended. utbytesfilen
    // returns the same name the label shows, which is the file both import and export use.
    f9().Dir1_Click();
    const QString windows = platform::windows_sokvag(mapp);
    EXPECT_EQ(f9().Label1->text(), windows + "\\exp.dat");
    EXPECT_EQ(f9().utbytesfilen(), windows + "\\exp.dat");

    // A drive's root already ends with the separator.
    platform::satt_enhet('d', mapp);
    // For the root "d:\" the name becomes "d:\exp.dat", with no doubled separator.
    f9().Dir1->satt_path("d:\\");
    f9().Dir1_Click();
    EXPECT_EQ(f9().Label1->text(), "d:\\exp.dat");
    EXPECT_EQ(f9().utbytesfilen(), "d:\\exp.dat");
}

TEST_F(Utbyte, FileListShowsTheExchangeFileOfTheFolder)
{
    skriv_fil(mapp + "/exp.dat", QByteArray());
    skriv_fil(mapp + "/annat.dat", QByteArray());
    // Setting another folder and then this one again makes the list read the folder after both
    // files exist. The pattern exp.dat keeps annat.dat out, leaving one item.
    f9().Dir1->satt_path(datamapp());
    f9().Dir1->satt_path(mapp);
    ASSERT_EQ(f9().File1->count(), 1);
    EXPECT_EQ(f9().File1->item(0)->text(), "exp.dat");
}

TEST_F(Utbyte, ADriveThatIsNotThereShowsItsMessageAndTheFolderStays)
{
    forms().stang_alla();
    // Drive a: is mapped to a folder that does not exist, so choosing it fails.
    platform::satt_enhet('a', datamapp() + "/ingen-diskett");
    EXPECT_TRUE(f9().Dir1->satt_path(mapp));
    const QString fore = f9().Dir1->path();
    // The failure shows ERROR 68 with the drive name and leaves the folder as it was. The drive
    // box goes back to the folder's drive, compared here by first letter only.
    f9().Drive1->satt_drive("a:");
    EXPECT_EQ(dialoger().texter(), QStringList{"ERROR 68: Disk a:: ej tillgänglig."});
    EXPECT_EQ(f9().Dir1->path(), fore);
    EXPECT_EQ(f9().Drive1->drive().left(1), fore.left(1));

    // A drive that is there opens in the folder list and names the file at its root.
    platform::satt_enhet('e', mapp);
    forms().stang_alla();
    f9().Drive1->satt_drive("e:");
    // A drive that exists opens at its root, and the label names exp.dat there.
    EXPECT_EQ(f9().Dir1->path(), "e:\\");
    EXPECT_EQ(f9().Label1->text(), "e:\\exp.dat");
}

TEST(Drivefel, EachFailureHasItsMessage)
{
    // Numbers 53, 68 and 76 have their own texts, and the drive name goes into the 68 text. Any
    // other number, such as 71, gets the general "ERROR n uppstod." form.
    const std::pair<int, const char*> fall[] = {
        {53, "ERROR 53: den filen existerar inte."},
        {68, "ERROR 68: Disk e: [CD]: ej tillgänglig."},
        {76, "ERROR 76: den sökvägen saknas."},
        {71, "ERROR 71 uppstod."},
    };
    for (const auto& [nummer, text] : fall)
        EXPECT_EQ(exchange::drivefel_text(nummer, "e: [CD]"), QString::fromUtf8(text));
}

TEST_F(UtbyteMedOrdrar, ExportWritesMaterialThenHeadersThenTimeOfTheReadyOrders)
{
    bool rapport = false;
    // The report is a replaceable callback, so the test learns that it was called without showing
    // anything.
    f9().visa_exportrapport = [&] { rapport = true; };
    exportera();
    EXPECT_TRUE(rapport);

    const auto p = poster();
    // Six records: the three material lines of order 12 ("12", "012", "12 "), its header, its time
    // line and its car line. Order 13's rows are left out.
    ASSERT_EQ(las_fil(expfil()).size(), 6 * exchange::kPostlangd);
    QString slag;
    for (const QByteArray& post : p)
        slag += QChar(post.at(0));
    // The first byte of a record is its kind. Material records '2' come first, then the header
    // '1', then the time records '3'; the car line counts as a time record.
    EXPECT_EQ(slag, "222133");

    // Order numbers match by value: "012" and "12 " belong to order 12, "13" does not.
    EXPECT_EQ(falt(p[0], Postslag::Material, "fantal"), "123,");
    EXPECT_EQ(falt(p[0], Postslag::Material, "fbeskr"), QString(35, 'b'));
    EXPECT_EQ(falt(p[1], Postslag::Material, "forder"), "012");
    EXPECT_EQ(falt(p[2], Postslag::Material, "fbeskr"), "Koppling");
    EXPECT_EQ(falt(p[3], Postslag::Order, "arbetsadress"), "Åvägen 3");
    // The CRLF inside the description comes back intact from the fixed-length record, and so does
    // the Å of the address.
    EXPECT_EQ(falt(p[3], Postslag::Order, "beskrivning"), "Byte av\r\nblandare");
    EXPECT_EQ(falt(p[4], Postslag::Tid, "timme"), "Arbete");
    EXPECT_EQ(falt(p[5], Postslag::Tid, "bilers"), "Bil");
    // Every record names the sender, whatever the row held.
    for (const QByteArray& post : p) {
        // The kind byte picks the field layout, so each record is read with its own kind.
        const auto s = Postslag(post.at(0));
        EXPECT_EQ(falt(post, s, "exref"), "Rörfirman AB");
    }
    // The export changes no order.
    EXPECT_EQ(rader("FAKTURA")[0]["ej_klar"], "2");
    EXPECT_EQ(f9().List3->antal(), 0);
}

TEST_F(UtbyteMedOrdrar, EveryHeaderOfAReadyOrderNumberIsExported)
{
    // This second header of order 12 carries ej_klar 3, not 2. It is still exported because
    // another header of the same number is ready, and headers go out in table order.
    lagg_in("FAKTURA", {{"ordernummer", "12"}, {"ej_klar", "3"}, {"arbetsadress", "Äldre rad"}});
    exportera();
    QStringList adresser;
    for (const QByteArray& post : poster())
        if (post.at(0) == '1')
            adresser << falt(post, Postslag::Order, "arbetsadress");
    EXPECT_EQ(adresser, (QStringList{"Åvägen 3", "Äldre rad"}));
}

TEST_F(Utbyte, ExportWithoutReadyOrdersLeavesAnEmptyFile)
{
    lagg_in("FAKTURA", {{"ordernummer", "1"}, {"ej_klar", "1"}});
    // 924 bytes of old content show that the file is emptied, not left as it was.
    skriv_fil(expfil(), QByteArray(924, 'x'));
    bool rapport = false;
    f9().visa_exportrapport = [&] { rapport = true; };
    exportera();
    EXPECT_TRUE(QFileInfo::exists(expfil()));
    // The file exists with zero bytes and the report still comes, so an empty export is not
    // treated as an error.
    EXPECT_EQ(las_fil(expfil()), QByteArray());
    EXPECT_TRUE(rapport);
}

TEST_F(UtbyteMedOrdrar, AnExportImportedElsewhereAddsTheLinesAsTheyStand)
{
    exportera();
    byt_till_mottagare();
    // The receiver's only time row has idx 57, which sets where the imported time lines are
    // numbered from.
    lagg_in("TIDOBIL", {{"order", "99"}, {"idx", "57"}}, mottagarfil);

    // Import reads exp.dat in the folder the fixture set, which the sender's export just wrote.
    f9().Command5_Click();

    const auto fakt = rader("fakt", mottagarfil);
    // Only the three material records become rows. Each field arrives padded to its width: forder
    // to ten characters, fbeskr and exref to 35.
    ASSERT_EQ(fakt.size(), 3u);
    EXPECT_EQ(fakt[0]["forder"], "12        ");
    EXPECT_EQ(fakt[0]["fantal"], "123,");
    EXPECT_EQ(fakt[1]["forder"], "012       ");
    EXPECT_EQ(fakt[2]["fbeskr"], "Koppling" + QString(27, ' '));
    EXPECT_EQ(fakt[2]["exref"], "Rörfirman AB" + QString(23, ' '));

    // No order 12 at the receiver: the lines arrive all the same, numbered on from the last idx.
    const auto tid = rader("TIDOBIL", mottagarfil);
    ASSERT_EQ(tid.size(), 3u);
    // Numbered on from idx 57: the two imported time lines get 57 + 1 = 58 and 57 + 2 = 59.
    EXPECT_EQ(tid[1]["idx"], "58");
    EXPECT_EQ(tid[2]["idx"], "59");
    EXPECT_EQ(tid[1]["timme"], "Arbete" + QString(14, ' '));
    EXPECT_EQ(tid[2]["typ"], "2");
    EXPECT_EQ(tid[2]["exref"].trimmed(), "Rörfirman AB");
    // Headers are not imported.
    EXPECT_TRUE(rader("FAKTURA", mottagarfil).empty());
}

TEST_F(UtbyteMedOrdrar, ImportingTwiceKeepsOneCopyAndTheReceiversOwnLines)
{
    exportera();
    byt_till_mottagare();
    // Four receiver rows: one with no sender, one with another sender, an own time line, and one
    // with the sending reference but on order 40, which the file does not hold.
    lagg_in("fakt", {{"forder", "12"}, {"fbeskr", "Egen rad"}}, mottagarfil);
    lagg_in("fakt", {{"forder", "12"}, {"fbeskr", "Annan leverantör"}, {"exref", "Annan AB"}}, mottagarfil);
    lagg_in("TIDOBIL", {{"order", "12"}, {"timme", "Eget"}, {"idx", "1"}}, mottagarfil);
    lagg_in("fakt", {{"forder", "40"}, {"fbeskr", "Annan order"}, {"exref", "Rörfirman AB"}}, mottagarfil);

    f9().Command5_Click();
    // The second import takes away the lines the first one added before adding them again, so each
    // imported line appears once.
    f9().Command5_Click();

    QStringList beskrivningar;
    for (const auto& r : rader("fakt", mottagarfil))
        beskrivningar << r["fbeskr"].trimmed();
    // The receiver's four rows keep their places, including order 40's row with the same sender,
    // and the file's three lines come after them.
    EXPECT_EQ(beskrivningar, (QStringList{"Egen rad", "Annan leverantör", "Annan order", QString(35, 'b'),
                                          "Rör", "Koppling"}));
    QStringList timmar;
    for (const auto& r : rader("TIDOBIL", mottagarfil))
        timmar << r["timme"].trimmed() + "/" + r["bilers"].trimmed();
    // rader shows the null bilers of the receiver's own time line as "<null>", while imported
    // lines hold empty strings.
    EXPECT_EQ(timmar, (QStringList{"Eget/<null>", "Arbete/", "/Bil"}));
}

TEST_F(Utbyte, AFileWithoutASenderDeletesNothing)
{
    // The receiver's own lines carry no sender either; a file that names nobody must not take them.
    skriv_fil(expfil(), exchange::bygg_post(Postslag::Order, [](const QString& f) {
                            return f == "ordernummer" ? QString("12") : QString();
                        }) + exchange::bygg_post(Postslag::Material, [](const QString& f) {
                            return f == "forder" ? QString("12") : f == "fbeskr" ? QString("Ny") : QString();
                        }));
    lagg_in("fakt", {{"forder", "12"}, {"fbeskr", "Egen rad"}});
    // An empty sender adds "Ny" and removes nothing, so the receiver's unsigned "Egen rad" stays.
    f9().Command5_Click();
    QStringList beskrivningar;
    for (const auto& r : rader("fakt"))
        beskrivningar << r["fbeskr"].trimmed();
    EXPECT_EQ(beskrivningar, (QStringList{"Egen rad", "Ny"}));
}

// The file's sender is the sender of its last header; every material and time record of the file is
// added, whatever reference it carries.
TEST_F(Utbyte, EveryMaterialAndTimeRecordIsAddedWhateverItsReference)
{
    // Each record gets the given exref, 12 in each order-number field and "x" everywhere else.
    auto post = [](Postslag slag, const char* exref) {
        return exchange::bygg_post(slag, [=](const QString& f) {
            if (f == "exref")
                return QString::fromUtf8(exref);
            return f == "ordernummer" || f == "forder" || f == "order" ? QString("12") : QString("x");
        });
    };
    // The header comes last, so its sender, not the first material record's, is the file's sender.
    skriv_fil(expfil(), post(Postslag::Material, "Grannfirman AB") + post(Postslag::Material, "Annan AB") +
                            post(Postslag::Tid, "Annan AB") + post(Postslag::Order, "Grannfirman AB"));
    f9().Command5_Click();
    const auto fakt = rader("fakt");
    ASSERT_EQ(fakt.size(), 2u);
    // Each added line keeps the exref its own record carried, not the file's sender.
    EXPECT_EQ(fakt[0]["exref"].trimmed(), "Grannfirman AB");
    EXPECT_EQ(fakt[1]["exref"].trimmed(), "Annan AB");
    ASSERT_EQ(rader("TIDOBIL").size(), 1u);
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// A file whose sender is this installation (the own-company reference its export writes) is refused with a
// message before anything changes; another sender's file, or one that names nobody, is imported silently.
TEST_F(UtbyteMedOrdrar, OurOwnExportIsRefusedWithAMessage)
{
    // Builds a file of one material, one time and one header record, all naming the given sender.
    auto fil = [](const QString& avsandare) {
        auto post = [&](Postslag slag) {
            return exchange::bygg_post(slag, [&](const QString& f) {
                if (f == "exref")
                    return avsandare;
                return f == "ordernummer" || f == "forder" || f == "order" ? QString("12") : QString("Ny");
            });
        };
        return post(Postslag::Material) + post(Postslag::Tid) + post(Postslag::Order);
    };
    struct Fall {
        const char* namn;
        std::function<void()> skriv;
        bool vagras;
    };
    // Every case imports into the same database, so the rows are counted again before each import.
    // The first case writes its file through the export itself.
    const std::vector<Fall> fall = {
        {"our own export", [&] { exportera(); }, true},
        {"our reference", [&] { skriv_fil(expfil(), fil("Rörfirman AB")); }, true},
        {"our reference with blanks around it", [&] { skriv_fil(expfil(), fil("  Rörfirman AB ")); }, true},
        {"another sender", [&] { skriv_fil(expfil(), fil("Grannfirman AB")); }, false},
        {"no sender", [&] { skriv_fil(expfil(), fil("")); }, false},
    };
    for (const Fall& f : fall) {
        f.skriv();
        const auto fakt = rader("fakt");
        const auto tid = rader("TIDOBIL");
        dialoger().rensa();
        // Returns to import mode, since the first case's export left the window in export mode.
        f9().Option1->click();
        f9().Command5_Click();
        if (f.vagras) {
            EXPECT_EQ(dialoger().texter(),
                      QStringList{"Filen " + f9().utbytesfilen() +
                                  " är exporterad från den här installationen (avsändare Rörfirman AB). "
                                  "Ingenting har importerats."})
                << f.namn;
            EXPECT_EQ(rader("fakt"), fakt) << f.namn;
            EXPECT_EQ(rader("TIDOBIL"), tid) << f.namn;
        } else {
            EXPECT_TRUE(dialoger().texter().isEmpty()) << f.namn;
            // An accepted file adds its one material and one time record; its header adds no row.
            EXPECT_EQ(rader("fakt").size(), fakt.size() + 1) << f.namn;
            EXPECT_EQ(rader("TIDOBIL").size(), tid.size() + 1) << f.namn;
        }
        EXPECT_EQ(f9().List3->antal(), 0) << f.namn;
    }
}

// A file that is no whole exchange file is refused before the sender's earlier lines are deleted.
TEST_F(Utbyte, ADamagedFileIsRefusedBeforeAnythingIsDeleted)
{
    // The records name the fixture's own reference, the same as the rows set up below, so any
    // deletion of the sender's earlier lines would show.
    auto post = [](Postslag slag) {
        return exchange::bygg_post(slag, [](const QString& f) {
            if (f == "exref")
                return QString("Rörfirman AB");
            return f == "ordernummer" || f == "forder" || f == "order" ? QString("12") : QString("Ny");
        });
    };
    QByteArray okant = post(Postslag::Material);
    // Kind byte '4' matches no record kind, and this record is the third in the file.
    okant[0] = '4';
    const QByteArray hel = post(Postslag::Order) + post(Postslag::Material);
    // Appending "kort" makes the length two whole records plus four bytes. Each message names the
    // file first and the fault after it.
    const std::pair<QByteArray, QString> fall[] = {
        {hel + "kort", " är skadad: dess längd är inte ett helt antal poster. Ingenting har importerats."},
        {hel + okant, " är skadad: post 3 är av okänt slag. Ingenting har importerats."},
    };
    lagg_in("fakt", {{"forder", "12"}, {"fbeskr", "Förra leveransen"}, {"exref", "Rörfirman AB"}});
    lagg_in("TIDOBIL", {{"order", "12"}, {"timme", "Förra"}, {"exref", "Rörfirman AB"}});
    for (const auto& [bytes, text] : fall) {
        dialoger().rensa();
        skriv_fil(expfil(), bytes);
        f9().Command5_Click();
        EXPECT_EQ(dialoger().texter(), QStringList{"Filen " + f9().utbytesfilen() + text});
        // After each refused file, the earlier material and time rows of the same sender are still
        // there.
        ASSERT_EQ(rader("fakt").size(), 1u);
        EXPECT_EQ(rader("fakt")[0]["fbeskr"], "Förra leveransen");
        EXPECT_EQ(rader("TIDOBIL").size(), 1u);
    }
}

// The deletes and the adds are one change: an import killed in the middle leaves the sender's earlier
// delivery whole, not a part of either.
TEST_F(UtbyteMedOrdrar, AnImportKilledInTheMiddleLeavesTheEarlierDeliveryWhole)
{
    auto fil = [](const QString& beskrivning) {
        // One header and 5000 material records, enough for an import to be stopped while it runs.
        QByteArray bytes = exchange::bygg_post(Postslag::Order, [](const QString& f) {
            return f == "exref" ? QString("Grannfirman AB") : f == "ordernummer" ? QString("12") : QString();
        });
        for (int i = 0; i < 5000; ++i)
            bytes += exchange::bygg_post(Postslag::Material, [&](const QString& f) {
                return f == "exref"    ? QString("Grannfirman AB")
                       : f == "forder" ? QString("12")
                       : f == "fbeskr" ? beskrivning
                                       : QString("1");
            });
        return bytes;
    };
    skriv_fil(expfil(), fil("Första"));
    f9().Command5_Click();
    const auto fore = rader("fakt");
    // The four fixture rows plus the 5000 lines from the file.
    ASSERT_EQ(fore.size(), 4u + 5000u);

    skriv_fil(expfil(), fil("Andra"));
    // avbryt_mitt_i runs the import and stops it part way, and it must report that it did stop it.
    ASSERT_TRUE(testsupport::avbryt_mitt_i([&] { f9().Command5_Click(); }));

    const auto efter = rader("fakt");
    ASSERT_EQ(efter.size(), fore.size());
    int forsta = 0;
    for (const auto& r : efter)
        forsta += r["fbeskr"].trimmed() == "Första";
    // All 5000 lines of the first delivery remain, and none of the second.
    EXPECT_EQ(forsta, 5000);

    // Run to its end, the import replaces the delivery whole.
    f9().Command5_Click();
    int andra = 0;
    for (const auto& r : rader("fakt"))
        andra += r["fbeskr"].trimmed() == "Andra";
    EXPECT_EQ(andra, 5000);
    EXPECT_EQ(rader("fakt").size(), fore.size());
}

TEST_F(UtbyteMedOrdrar, WhileARunWorksTheWindowTakesNoClicks)
{
    QByteArray bytes;
    // 3000 records make the import long enough for queued events to be handled while it works.
    for (int i = 0; i < 3000; ++i)
        bytes += exchange::bygg_post(Postslag::Material, [](const QString& f) {
            return f == "forder" ? QString("12") : QString("1");
        });
    skriv_fil(expfil(), bytes);
    QStringList aktiva;
    bool sett = false;
    // A zero timer fires only when the event loop turns, which inside Command5_Click means during
    // the import. It records each listed control that still takes input.
    QTimer::singleShot(0, &f9(), [&] {
        sett = true;
        for (QWidget* w :
             std::initializer_list<QWidget*>{f9().Command3, f9().Command4, f9().Command5, f9().Option1,
                                             f9().Option2, f9().Drive1, f9().Dir1, f9().File1})
            if (w->isEnabled())
                aktiva << w->objectName();
    });
    f9().Command5_Click();
    // sett shows that the check ran during the import; without it an empty list would prove
    // nothing.
    ASSERT_TRUE(sett);
    EXPECT_TRUE(aktiva.isEmpty()) << aktiva.join(", ").toStdString();
    // After the run the buttons take clicks again.
    EXPECT_TRUE(f9().Command5->isEnabled());
    EXPECT_TRUE(f9().Command3->isEnabled());
    EXPECT_EQ(rader("fakt").size(), 4u + 3000u);
}

// An export whose file cannot be written says so, and no export report follows.
TEST_F(UtbyteMedOrdrar, AnExportThatCannotWriteItsFileSaysSoAndOpensNoReport)
{
    skriv_fil(expfil(), "gammal");
    bool rapport = false;
    f9().visa_exportrapport = [&] { rapport = true; };
    {
        // Oforanderlig keeps the file unwritable while last is in scope, and satt reports whether
        // that worked.
        const testsupport::Oforanderlig last(expfil());
        ASSERT_TRUE(last.satt());
        exportera();
    }
    // ERROR 75 is shown with no report, the old content "gammal" is left, and order 12 is
    // unchanged.
    EXPECT_EQ(dialoger().texter(), QStringList{"ERROR 75 uppstod."});
    EXPECT_FALSE(rapport);
    EXPECT_EQ(las_fil(expfil()), QByteArray("gammal"));
    EXPECT_EQ(rader("FAKTURA")[0]["ej_klar"], "2");
}

TEST_F(Utbyte, WithoutAnExchangeFileTheImportChangesNothing)
{
    // Even a row carrying this installation's own reference is left when there is no exp.dat to
    // read.
    lagg_in("fakt", {{"forder", "12"}, {"fbeskr", "Egen rad"}, {"exref", "Rörfirman AB"}});
    f9().Command5_Click();
    EXPECT_EQ(rader("fakt").size(), 1u);
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Utbyte, TheOrderWindowOpensTheExchangeWindowAndAvslutaClosesIt)
{
    forms().stang_alla();
    f7().exp->trigger();
    ASSERT_TRUE(forms().form9_finns());
    EXPECT_TRUE(forms().form9().isVisible());
    forms().form9().Command3->click();
    // Command3 closes the window with a deferred delete. Delivering the DeferredDelete events
    // makes it go now, so form9_finns can see it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(forms().form9_finns());
    // Picture2 is a second way to open the window.
    f7().Picture2->click();
    ASSERT_TRUE(forms().form9_finns());
    EXPECT_TRUE(forms().form9().isVisible());
}

} // namespace
