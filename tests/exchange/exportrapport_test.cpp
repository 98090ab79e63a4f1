// The export of the ready orders to exp.mdb with its clipboard report, the printed report of exp.mdb, and
// the destination window that the exchange export opens.

#include "orders/orderfonster.h"
#include "output/skrivarhjalp.h"

#include "datastore/firmafalt.h"
#include "common/klocka.h"
#include "exchange/exportrapport.h"
#include "exchange/form18.h"
#include "exchange/form9.h"
#include "orders/form7_utskrift.h"
#include "platform/urklipp.h"
#include "support/avbruten_korning.h"
#include "support/oforanderlig.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSet>

using namespace ordertest;
using output::InspelandeSkrivare;

namespace
{

// "Ordnr" in 10 and 9 blanks, "Arbetsadress" in 35 and 3 blanks, "Avsändare" in 35.
const QString kRubrik = QStringLiteral("\nOrdnr") + QString(14, QLatin1Char(' ')) +
                        QStringLiteral("Arbetsadress") + QString(26, QLatin1Char(' ')) +
                        QStringLiteral("Avsändare") + QString(26, QLatin1Char(' '));

// Builds one expected report line: a newline, the order number padded to 10, 9 blanks, the address
// padded to 35, one blank and the reference padded to 35. leftJustified only pads, so callers pass
// values already cut to those widths.
QString rapportrad(const QString& ordnr, const QString& adress, const QString& ref)
{
    return QLatin1Char('\n') + ordnr.leftJustified(10) + QString(9, QLatin1Char(' ')) +
           adress.leftJustified(35) + QLatin1Char(' ') + ref.leftJustified(35);
}

// Each test sets the own company's reference, which the export writes into exref of every copied
// row and into the report's last column.
class Export : public OrderFonster
{
protected:
    Export() { EXPECT_TRUE(datastore::skriv_firmafalt("referens", "Rörfirman AB")); }

    QString expfil() const { return datafil("exp.mdb"); }

    // "12" is ready and has an older row in another state; "13" is under way. Material of "012" is stored
    // under another text than the order's number.
    void lagg_in_ordrar()
    {
        // An order row in fakt that is inserted first gets id 1, so the single exported row
        // getting idx 1 shows the numbering is new.
        lagg_in("fakt", {{"forder", "13"}, {"fantal", "9"}, {"fbeskr", "Inte med"}}); // id 1 stays behind
        lagg_in("FAKTURA", {{"ordernummer", "12"}, {"arbetsadress", "Gamla vägen 1"}, {"ej_klar", "1"}});
        // The address has 36 characters, one more than the report column holds.
        lagg_in("FAKTURA", {{"ordernummer", "12"},
                            {"arbetsadress", QString(36, 'A')},
                            {"ej_klar", "2"},
                            {"kundnummer", "5"},
                            {"debdatum", "2026-03-04"},
                            {"exref", "annan"}});
        lagg_in("FAKTURA", {{"ordernummer", "13"}, {"arbetsadress", "Bygatan 2"}, {"ej_klar", "1"}});
        lagg_in("fakt", {{"forder", "12"},
                         {"fantal", "123,25"},
                         {"fpris", "10,50"},
                         {"fbeskr", "Blandare"},
                         {"fartnr", "1234567"},
                         {"rabatt", "5"}});
        // The order number is compared as text, so "012" does not match order 12.
        lagg_in("fakt", {{"forder", "012"}, {"fantal", "1"}, {"fbeskr", "Annan text"}});
        lagg_in("TIDOBIL", {{"order", "12"}, {"timme", "Arbete"}, {"antal", "2"}, {"idx", "7"}});
        lagg_in("TIDOBIL", {{"order", "13"}, {"timme", "Arbete"}, {"antal", "1"}});
    }
};

TEST_F(Export, UrklippCopiesTheReadyOrdersAndMarksThemInvoiced)
{
    lagg_in_ordrar();
    exchange::exportera_till_expdb();

    // Only material rows of the ready order are copied to exp.mdb.
    const auto fakt = rader("fakt", expfil());
    ASSERT_EQ(fakt.size(), 1u); // not "012", not "13"
    EXPECT_EQ(fakt[0]["forder"], "12");
    EXPECT_EQ(fakt[0]["fantal"], "123,25");
    EXPECT_EQ(fakt[0]["fpris"], "10,50");
    EXPECT_EQ(fakt[0]["fbeskr"], "Blandare");
    EXPECT_EQ(fakt[0]["fartnr"], "1234567");
    EXPECT_EQ(fakt[0]["rabatt"], "5");
    EXPECT_EQ(fakt[0]["idx"], "1"); // numbered afresh
    EXPECT_EQ(fakt[0]["exref"], "Rörfirman AB");

    // Both rows of order 12 move, each with the state it had.
    const auto faktura = rader("FAKTURA", expfil());
    // Order 12 has one row in state 2, and both of its rows are copied, including the older one in
    // state 1.
    ASSERT_EQ(faktura.size(), 2u);
    EXPECT_EQ(faktura[0]["ej_klar"], "1");
    EXPECT_EQ(faktura[1]["ej_klar"], "2");
    EXPECT_EQ(faktura[1]["kundnummer"], "5");
    EXPECT_EQ(faktura[1]["debdatum"], "2026-03-04");
    EXPECT_EQ(faktura[1]["exref"], "Rörfirman AB");

    const auto tid = rader("TIDOBIL", expfil());
    ASSERT_EQ(tid.size(), 1u);
    EXPECT_EQ(tid[0]["timme"], "Arbete");
    // idx keeps its source value while idx1 is numbered afresh.
    EXPECT_EQ(tid[0]["idx"], "7");
    EXPECT_EQ(tid[0]["idx1"], "1");
    EXPECT_EQ(tid[0]["exref"], "Rörfirman AB");

    // Read from the order database itself: both rows of 12 are now in state 3, and order 13 is
    // still in state 1.
    const auto kalla = rader("FAKTURA");
    ASSERT_EQ(kalla.size(), 3u);
    EXPECT_EQ(kalla[0]["ej_klar"], "3");
    EXPECT_EQ(kalla[1]["ej_klar"], "3");
    EXPECT_EQ(kalla[2]["ej_klar"], "1");
    EXPECT_EQ(kalla[1]["exref"], "annan"); // the source keeps its own

    // The clipboard gets the heading and one line per copied FAKTURA row in copy order, with the
    // 36-character address cut to 35.
    EXPECT_EQ(platform::hamta_urklipp(), kRubrik + rapportrad("12", "Gamla vägen 1", "Rörfirman AB") +
                                             rapportrad("12", QString(35, 'A'), "Rörfirman AB"));
}

TEST_F(Export, UrklippWithoutReadyOrdersLeavesAnEmptyFreshDatabase)
{
    // A leftover exp.mdb holding a row and an old clipboard text show that the export replaces
    // both even when no order is ready.
    ASSERT_TRUE(datastore::skapa_orderdatabas(expfil()));
    lagg_in("FAKTURA", {{"ordernummer", "99"}, {"ej_klar", "2"}}, expfil());
    lagg_in("FAKTURA", {{"ordernummer", "13"}, {"ej_klar", "1"}});
    platform::satt_urklipp("gammalt");

    exchange::exportera_till_expdb();

    EXPECT_TRUE(rader("FAKTURA", expfil()).empty());
    EXPECT_TRUE(QFile::exists(expfil()));
    EXPECT_EQ(platform::hamta_urklipp(), kRubrik);
    EXPECT_EQ(rader("FAKTURA")[0]["ej_klar"], "1");
}

TEST_F(Export, WithoutTheOwnCompanyRowTheReferenceStaysEmpty)
{
    // The order number has 11 digits, one more than the report column, and the config file that
    // holds the company fields is removed.
    lagg_in("FAKTURA", {{"ordernummer", "12345678901"}, {"arbetsadress", "Torget"}, {"ej_klar", "2"}});
    ASSERT_TRUE(QFile::remove(datafil("faktura.cfg")));

    exchange::exportera_till_expdb();

    const auto faktura = rader("FAKTURA", expfil());
    ASSERT_EQ(faktura.size(), 1u);
    // "<null>" is how rader shows a Null field, so exref is left unset.
    EXPECT_EQ(faktura[0]["exref"], "<null>");
    EXPECT_EQ(platform::hamta_urklipp(), kRubrik + rapportrad("1234567890", "Torget", ""));
}

TEST_F(Export, TheReportsOfAMissingDatabaseGiveNothing)
{
    // The recording printer catches print jobs for the test to inspect.
    Installerad<InspelandeSkrivare> skrivare(std::make_unique<InspelandeSkrivare>());
    platform::satt_urklipp("gammalt");

    // With no exp.mdb, no report text is made, the clipboard keeps its old text, and the printer
    // prompt still shows but no job is started.
    EXPECT_EQ(exchange::exportrapport_text(), std::nullopt);
    exchange::skriv_urklippsrapport();
    EXPECT_EQ(platform::hamta_urklipp(), "gammalt");

    exchange::skriv_exportrapport(orders::orderfonstret());
    EXPECT_EQ(dialoger().texter(), QStringList{"Se till att skrivaren är igång!"});
    EXPECT_TRUE(skrivare->jobb().isEmpty());
}

// Runs the printed report with the copy box of form7 both checked and unchecked.
class Skrivarrapport : public Export, public ::testing::WithParamInterface<bool>
{
};

TEST_P(Skrivarrapport, PrintsWhatTheLastUrklippLeftAndExportsNothing)
{
    const bool kopia = GetParam();
    Installerad<InspelandeSkrivare> skrivare(std::make_unique<InspelandeSkrivare>());
    // The clock is fixed so the date in the title is known.
    common::stall_klocka(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    lagg_in_ordrar();
    exchange::exportera_till_expdb();
    // An order made ready after the export must not appear, since the printed report only reads
    // exp.mdb.
    lagg_in("FAKTURA", {{"ordernummer", "20"}, {"arbetsadress", "Ny väg"}, {"ej_klar", "2"}});
    forms().form7().Check1->setChecked(kopia);

    exchange::skriv_exportrapport(orders::orderfonstret());

    EXPECT_EQ(dialoger().texter(), QStringList{"Se till att skrivaren är igång!"});
    ASSERT_EQ(skrivare->jobb().size(), 1);
    EXPECT_TRUE(skrivare->jobb()[0].avslutat);
    EXPECT_EQ(skrivare->jobb()[0].sidor.size(), 1);

    const QString titel = QStringLiteral("Export Rapport 2026-12-15") + (kopia ? " Kopia" : "");
    auto texter = skrivare->texter(0, 0);
    const auto finns = [&](const QString& text) {
        return std::any_of(texter.begin(), texter.end(), [&](const auto& t) { return t.text == text; });
    };
    EXPECT_TRUE(finns(titel));
    EXPECT_EQ(finns("Kopia"), kopia);

    // Everything after the head is in millimetres at 12 pt: a line is 12 x 23 twips.
    const double rad_mm = 12 * 23 / 1440.0 * 25.4;
    // Headings sit at y 50 mm and the first order line at 60 mm; order numbers start at x 10 and
    // addresses at x 50.
    QList<std::tuple<QString, double, double>> vantat = {
        {"Ordernumer", 10, 50},
        {"Arbetsplatsadress", 50, 50},
        {QString("12").leftJustified(10), 10, 60},
        {QString("Gamla vägen 1").leftJustified(35), 50, 60},
        {QString("12").leftJustified(10), 10, 60 + rad_mm},
        {QString(35, 'A'), 50, 60 + rad_mm},
    };
    QList<std::tuple<QString, double, double>> tryckt;
    // Only the 12 pt millimetre texts of the body are kept, so the title and other head texts are
    // left out of the comparison.
    for (const auto& t : texter)
        if (t.skala == output::Skala::Millimeter && t.fontstorlek == 12)
            tryckt.append({t.text, t.pos.x(), t.pos.y()});
    ASSERT_EQ(tryckt.size(), vantat.size());
    for (int i = 0; i < vantat.size(); ++i) {
        EXPECT_EQ(std::get<0>(tryckt[i]), std::get<0>(vantat[i])) << i;
        EXPECT_NEAR(std::get<1>(tryckt[i]), std::get<1>(vantat[i]), 0.01) << i;
        EXPECT_NEAR(std::get<2>(tryckt[i]), std::get<2>(vantat[i]), 0.01) << i;
    }

    // The new ready order stays ready and out of exp.mdb.
    EXPECT_EQ(rader("FAKTURA").back()["ej_klar"], "2");
    // Printing adds nothing to exp.mdb.
    EXPECT_EQ(rader("FAKTURA", expfil()).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(KopiaEllerInte, Skrivarrapport, ::testing::Bool());

TEST_F(Export, TheHeadPrintsTheCompanyNameWhenAskedTo)
{
    Installerad<InspelandeSkrivare> skrivare(std::make_unique<InspelandeSkrivare>());
    // funamn "1" asks for the company name in the report head.
    ASSERT_TRUE(datastore::skriv_firmafalt("funamn", "1"));
    ASSERT_TRUE(datastore::skriv_firmafalt("fnamn", "Rör & Värme AB"));
    ASSERT_TRUE(datastore::skapa_orderdatabas(expfil()));

    exchange::skriv_exportrapport(orders::orderfonstret());

    const auto texter = skrivare->texter(0, 0);
    const auto namn =
        std::find_if(texter.begin(), texter.end(), [](const auto& t) { return t.text == "Rör & Värme AB"; });
    ASSERT_NE(namn, texter.end());
    // The name is drawn at 28 pt in twips at x 25, apart from the millimetre body.
    EXPECT_EQ(namn->fontstorlek, 28);
    EXPECT_EQ(namn->skala, output::Skala::Twips);
    EXPECT_DOUBLE_EQ(namn->pos.x(), 25);
}

// When the old export cannot be removed or the new one cannot be made, the user is told, no order changes
// state and nothing is added to the old file.
TEST_F(Export, AnExportDatabaseThatCannotBeRenewedSaysSoAndChangesNothing)
{
    lagg_in_ordrar();
    ASSERT_TRUE(datastore::skapa_orderdatabas(expfil()));
    lagg_in("FAKTURA", {{"ordernummer", "99"}, {"ej_klar", "2"}}, expfil());
    platform::satt_urklipp("gammalt");

    // Each failure shows one error message and hides the export window. The three order rows keep
    // states 1, 2 and 1, and the clipboard keeps its old text.
    const auto urklipp = [&] {
        dialoger().rensa();
        forms().form18().show();
        QTest::mouseClick(forms().form18().Picture1, Qt::LeftButton);
        EXPECT_EQ(dialoger().texter(), QStringList{"ERROR 75 uppstod."});
        EXPECT_FALSE(forms().form18().isVisible());
        QStringList lagen;
        for (const auto& r : rader("FAKTURA"))
            lagen << r["ej_klar"];
        EXPECT_EQ(lagen, (QStringList{"1", "2", "1"}));
        EXPECT_EQ(platform::hamta_urklipp(), "gammalt");
    };
    {
        // The old file is locked.
        const testsupport::Oforanderlig last(expfil());
        ASSERT_TRUE(last.satt());
        urklipp();
    }
    // The locked file still holds only its earlier row, and no material row was added to it.
    ASSERT_EQ(rader("FAKTURA", expfil()).size(), 1u);
    EXPECT_TRUE(rader("fakt", expfil()).empty());

    // A folder stands where the file is to be.
    ASSERT_TRUE(QFile::remove(expfil()));
    // A folder named exp.mdb cannot be replaced by the new file.
    ASSERT_TRUE(QDir().mkdir(expfil()));
    urklipp();
    ASSERT_TRUE(QDir().rmdir(expfil()));

    // The data folder takes no new file.
    {
        // With the data folder locked, no new file can be created there.
        const testsupport::Oforanderlig last(datamapp());
        ASSERT_TRUE(last.satt());
        urklipp();
    }
    EXPECT_FALSE(QFile::exists(expfil()));
}

// An order is marked as invoiced only once its rows are in exp.mdb: wherever an export is stopped, every
// order in state "3" has its material and time lines in the export database.
TEST_F(Export, AnOrderIsMarkedOnlyAfterItsRowsWereCopied)
{
    {
        // Writes 600 ready orders, each with one material row and one time row, in one transaction
        // so the setup stays fast.
        const auto db = datastore::Databas::oppna(orderfil());
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->i_transaktion([&] {
            const auto faktura = db->oppna_tabell("FAKTURA");
            const auto fakt = db->oppna_tabell("fakt");
            const auto tid = db->oppna_tabell("TIDOBIL");
            for (int i = 1; i <= 600; ++i) {
                const QString nr = QString::number(i);
                faktura->add_new();
                faktura->satt("ordernummer", nr);
                faktura->satt("ej_klar", "2");
                faktura->update();
                fakt->add_new();
                fakt->satt("forder", nr);
                fakt->update();
                tid->add_new();
                tid->satt("order", nr);
                tid->update();
            }
            return true;
        }));
    }
    // Stopped while the orders themselves are being copied, after their material lines.
    const QString exp = expfil();
    // Runs the export and stops it partway once the last FAKTURA row in exp.mdb has an order
    // number of at least 50. The checks below confirm it was stopped between order 50 and the end.
    ASSERT_TRUE(testsupport::avbryt_mitt_i([] { exchange::exportera_till_expdb(); },
                                           [exp] {
                                               const auto db = datastore::Databas::oppna(exp);
                                               const auto rs = db ? db->oppna_tabell("FAKTURA") : nullptr;
                                               return rs && rs->move_last() && !rs->eof() &&
                                                      rs->text("ordernummer").toInt() >= 50;
                                           }));
    const auto kopierade = rader("FAKTURA", expfil()).size();
    ASSERT_GE(kopierade, 50u);
    ASSERT_LT(kopierade, 600u);

    QSet<QString> fakt, tid;
    for (const auto& r : rader("fakt", expfil()))
        fakt.insert(r["forder"]);
    for (const auto& r : rader("TIDOBIL", expfil()))
        tid.insert(r["order"]);
    // Every source order already in state 3 must have both its material and its time rows in
    // exp.mdb.
    for (const auto& r : rader("FAKTURA"))
        if (r["ej_klar"] == "3") {
            EXPECT_TRUE(fakt.contains(r["ordernummer"])) << r["ordernummer"].toStdString();
            EXPECT_TRUE(tid.contains(r["ordernummer"])) << r["ordernummer"].toStdString();
        }
}

// The exchange export opens the window; a click on "Urklipp" runs the export and closes it.
TEST_F(Export, TheExchangeExportOpensTheWindowAndUrklippClosesIt)
{
    lagg_in("FAKTURA", {{"ordernummer", "12"}, {"arbetsadress", "Åvägen 3"}, {"ej_klar", "2"}});
    // The exchange folder must exist before the directory list of form9 can be set to it.
    const QString mapp = datamapp() + "/utbyte";
    QDir().mkpath(mapp);
    auto& f9 = forms().form9();
    ASSERT_TRUE(f9.Dir1->satt_path(mapp));
    f9.Option2->click();
    // Choosing Option2 and pressing Command4 opens the export window titled "Export" instead of
    // exporting directly.
    f9.Command4_Click();

    ASSERT_TRUE(forms().form18_finns());
    auto& f18 = forms().form18();
    EXPECT_TRUE(f18.isVisible());
    EXPECT_EQ(f18.windowTitle(), "Export");
    EXPECT_EQ(rader("FAKTURA")[0]["ej_klar"], "2"); // the exchange file alone changes no state

    // The click on Picture1 runs the same export as the other tests, then hides the window.
    QTest::mouseClick(f18.Picture1, Qt::LeftButton);
    EXPECT_FALSE(f18.isVisible());
    EXPECT_EQ(rader("FAKTURA")[0]["ej_klar"], "3");
    EXPECT_EQ(platform::hamta_urklipp(), kRubrik + rapportrad("12", "Åvägen 3", "Rörfirman AB"));
}

} // namespace
