// Loading an order into the three windows of the order on screen.

#include "orderfonster.h"

#include "common/klocka.h"
#include "orders/prisjobb.h"

#include "support/annan_process.h"

#include <QFile>
#include <QTimer>

#include <sqlite3.h>

using namespace ordertest;
using orders::LagratPrisjobb;
using orders::PrisjobbPaSkarm;

namespace
{

// Tests loading an order by the number typed in form7's Text2, and the effect on form7, the
// material window f1 and the agreed-price window f23. The fixture fixes the clock, inserts FAKTURA
// rows keyed by number, types and loads a number, and switches the date suffix on stored time and
// car lines. Most tests insert rows, load, and compare boxes, lists and dialog texts. Others cover
// a missing file or tables, a file replaced from a backup, a long material list filled while
// window events run, and a database that another process holds busy or in write-ahead mode.
class LasOrder : public OrderFonster
{
protected:
    // The cleared date box and the reminder line both compare against this fixed day, 2024-04-03.
    LasOrder() { common::stall_klocka(QDateTime(QDate(2024, 4, 3), QTime(9, 0))); }

    qint64 order(const QString& nummer, Falt falt = {})
    {
        // The number goes first, ahead of the caller's fields.
        falt.insert(falt.begin(), {"ordernummer", nummer});
        return lagg_in("FAKTURA", falt);
    }

    void las(const QString& nummer)
    {
        f7().Text2->setText(nummer);
        f7().las_order();
    }

    void satt_tbdatum(bool pa)
    {
        // Works on the last row of tidobil in faktura.cfg, whose tbdatum turns the weekday and
        // day/month suffix on time and car lines on or off.
        const auto db = datastore::Databas::oppna(datafil("faktura.cfg"));
        const auto rs = db->oppna_tabell("tidobil");
        ASSERT_TRUE(rs->move_last());
        rs->edit();
        rs->satt("tbdatum", pa);
        ASSERT_TRUE(rs->update());
    }
};

TEST_F(LasOrder, TheNewestRowOfANumberIsTheOrder)
{
    order("12", {{"arbetsadress", "Gamla vägen"}});
    order("13", {{"arbetsadress", "Annan"}});
    // A stored number with a trailing blank still matches, and as the newest row it wins over the
    // first "12".
    order("12 ", {{"arbetsadress", "Nya vägen"}});
    for (const QString typat : {"12", " 12 "}) {
        las(typat);
        EXPECT_EQ(f7().Text4->text(), "Nya vägen") << typat.toStdString();
        // The typed text, blanks included, stays in the box as typed.
        EXPECT_EQ(f7().Text2->text(), typat);
    }
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(LasOrder, HeaderFieldsAndTheInvoiceDateOnlyWithAnInvoiceNumber)
{
    order("20", {{"debdatum", "2024-01-02"},
                 {"kundnummer", "7"},
                 {"arbetsadress", "Storgatan 1"},
                 {"bestallare", "Åsa"},
                 {"beskrivning", "Byta kran"},
                 {"info", "Hund"},
                 {"monttill", "Olle"},
                 {"fnr", "0012"},
                 {"fakt_dag", "2024-02-01"},
                 {"telefon", "555"},
                 {"portkod", "1234"},
                 {"ej_klar", "2"}});
    // Order 21 has an invoice date but no invoice number, so its date must not appear in Label43.
    order("21", {{"fakt_dag", "2024-02-01"}});
    las("20");
    EXPECT_EQ(f7().Text1->text(), "2024-01-02");
    EXPECT_EQ(f7().Text3->text(), "7");
    EXPECT_EQ(f7().Text4->text(), "Storgatan 1");
    EXPECT_EQ(f7().Text5->text(), "Åsa");
    EXPECT_EQ(f7().Text14->text(), "Byta kran");
    EXPECT_EQ(f7().Text24->text(), "Hund");
    EXPECT_EQ(f7().Text25->text(), "Olle");
    EXPECT_EQ(f7().Text15->text(), "0012");
    EXPECT_EQ(f7().Label43->text(), "2024-02-01");
    EXPECT_EQ(f7().Text18->text(), "555");
    EXPECT_EQ(f7().Text19->text(), "1234");
    EXPECT_TRUE(f7().Option2->isChecked());
    EXPECT_TRUE(f7().ar_fakturerad());

    // Null fields leave the boxes as the clear left them.
    las("21");
    // Null fields leave what the clear wrote, which here is the fixed date and empty boxes.
    EXPECT_EQ(f7().Text1->text(), "2024-04-03");
    EXPECT_EQ(f7().Text15->text(), "");
    EXPECT_EQ(f7().Label43->text(), "");
    EXPECT_EQ(f7().Text25->text(), "");
    // A state without a valid value keeps the choice before the load.
    EXPECT_TRUE(f7().Option2->isChecked());
}

TEST_F(LasOrder, AnOrderNeverStoredLeavesTheScreenClearedAndLocked)
{
    f7().Text4->setText("Kvar från förra");
    // A material line put there first shows that a failed load also empties the material window.
    f1().lagg_till_materialrad({"1", "Rör", "", "", "1", "", "", "0", "", "", ""});
    las(" 99");
    // The message quotes the typed text as is, so the leading blank gives two spaces.
    EXPECT_EQ(dialoger().texter(), QStringList{"Order  99 saknas i databasen!"});
    EXPECT_EQ(f7().Text2->text(), " 99");
    EXPECT_EQ(f7().Text4->text(), "");
    EXPECT_EQ(f1().antal_materialrader(), 0);
    // After a failed load the customer number box is locked.
    EXPECT_TRUE(f7().Text3->isReadOnly());
}

TEST_F(LasOrder, AMissingDatabaseOrOrderTableReadsAsNoSuchOrder)
{
    // With the file gone, the load still reports the order as missing rather than failing in
    // another way.
    QFile::remove(orderfil());
    las("5");
    EXPECT_EQ(dialoger().texter(), QStringList{"Order 5 saknas i databasen!"});
}

// A backup copied back over faktura.mdb in place while this installation runs, then one save by a
// third: the order window shows the file as it now is, and its next save keeps the third's order.
TEST_F(LasOrder, AfterARestoreAndAnotherInstallationsSaveTheWindowShowsTheFileAsItIs)
{
    // Clears the window, types a number, a customer and an address, and saves the whole order; it
    // yields true only when the save reports no error.
    auto spara = [this](const QString& nummer) {
        f7().rensa_Click();
        f7().Text2->setText(nummer);
        f7().Text3->setText("7");
        f7().Text4->setText("Storgatan " + nummer);
        return f7().spara_hela_ordern() == datastore::Fel::Inget;
    };
    order("1", {{"arbetsadress", "Före kopian"}});
    // Keeps the file's bytes while it holds only order 1.
    const QByteArray kopia = las_fil(orderfil());
    ASSERT_TRUE(spara("50"));
    las("50");
    ASSERT_EQ(f7().Text4->text(), "Storgatan 50");

    // Writes the old bytes over the same file from another process and cuts it to their length, so
    // the file is replaced in place and not swapped for a new one.
    ASSERT_TRUE(testsupport::i_annan_process([&] {
        QFile f(orderfil());
        return f.open(QIODevice::ReadWrite) && f.write(kopia) == kopia.size() && f.resize(kopia.size());
    }));
    ASSERT_TRUE(testsupport::i_annan_process([&] { return spara("60"); }));

    dialoger().rensa();
    las("50");
    // Order 50 was saved after the copy was taken, so the restored file no longer has it.
    EXPECT_EQ(dialoger().texter(), QStringList{"Order 50 saknas i databasen!"});
    las("60");
    EXPECT_EQ(f7().Text4->text(), "Storgatan 60");
    ASSERT_TRUE(spara("70"));
    QStringList ordrar;
    for (const auto& rad : rader("FAKTURA"))
        ordrar << rad["ordernummer"].trimmed();
    // The numbers are trimmed before comparing; 50 is absent, so the window's save of 70 did not
    // bring back the state it held before the restore.
    EXPECT_EQ(ordrar, QStringList({"1", "60", "70"}));
}

// One row of the decision table: the agreed-price fields as stored, and what the load should put
// on screen.
struct Prisfall {
    const char* namn;
    LagratPrisjobb lagrat;
    PrisjobbPaSkarm skarm;
};

// Builds the expected screen values in field order.
PrisjobbPaSkarm skarm(QString beskr, QString tid, QString bil, QString matr, QString moms, QString total,
                      QString totplus, PrisjobbPaSkarm::Val val)
{
    return {beskr, tid, bil, matr, moms, total, totplus, val};
}

TEST(Prisjobb, TheLoadsDecisionTable)
{
    using V = PrisjobbPaSkarm::Val;
    // totplus is the amount. "n" zeroes everything and gives Nej. A Null or blank description
    // becomes "Kreditfaktura" for a negative amount and "Faktura" otherwise. A zero amount copies
    // the stored values only with a description and "y". A non-numeric or Null amount counts as
    // not zero. "y" with blanks is Ja, and any other text gives Behall. Null number fields show
    // "0,00".
    const Prisfall fall[] = {
        {"agreed-price job keeps every value",
         {"Byte av panna", "100,00", "20,00", "30,00", "37,50", "150,00", "187,50", "y"},
         skarm("Byte av panna", "100,00", "20,00", "30,00", "37,50", "150,00", "187,50", V::Ja)},
        {"invoiced ordinary order shows Nej and 0,00",
         {"Faktura", "100,00", "20,00", "30,00", "37,50", "150,00", "187,50", "n"},
         skarm("", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", V::Nej)},
        {"credit order without description",
         {std::nullopt, "0,00", "0,00", "0,00", "-25,00", "-100,00", "-125,00", "y"},
         skarm("Kreditfaktura", "0,00", "0,00", "0,00", "-25,00", "-100,00", "-125,00", V::Ja)},
        {"empty description and positive amount",
         {"", std::nullopt, std::nullopt, std::nullopt, "25,00", "100,00", "125,00", std::nullopt},
         skarm("Faktura", "0,00", "0,00", "0,00", "25,00", "100,00", "125,00", V::Nej)},
        {"a blank description, as a save stores an empty one, counts as empty",
         {" ", "100,00", "20,00", "30,00", "37,50", "150,00", "187,50", "y"},
         skarm("Faktura", "100,00", "20,00", "30,00", "37,50", "150,00", "187,50", V::Ja)},
        {"a blank description of a credit",
         {"   ", "0,00", "0,00", "0,00", "-25,00", "-100,00", "-125,00", "y"},
         skarm("Kreditfaktura", "0,00", "0,00", "0,00", "-25,00", "-100,00", "-125,00", V::Ja)},
        {"a description with blanks around it stays as stored",
         {" Byte ", "0,00", "0,00", "0,00", "25,00", "100,00", "125,00", "y"},
         skarm(" Byte ", "0,00", "0,00", "0,00", "25,00", "100,00", "125,00", V::Ja)},
        {"zero amount, description and y copies all",
         {"Pris", "1,00", "2,00", "3,00", "0,00", "0,00", "0,00", "y"},
         skarm("Pris", "1,00", "2,00", "3,00", "0,00", "0,00", "0,00", V::Ja)},
        {"zero amount without description copies nothing",
         {std::nullopt, "1,00", "2,00", "3,00", "4,00", "5,00", "0,00", "y"},
         skarm("", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", V::Ja)},
        {"zero amount with n copies nothing",
         {"Pris", "1,00", "2,00", "3,00", "4,00", "5,00", "0", "n"},
         skarm("", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", V::Nej)},
        {"an amount that is no number counts as not zero",
         {std::nullopt, "1,00", "2,00", "3,00", "4,00", "5,00", "abc", " y "},
         skarm("Faktura", "1,00", "2,00", "3,00", "4,00", "5,00", "abc", V::Ja)},
        {"a Null amount counts as not zero",
         {"B", "1,00", std::nullopt, "3,00", "4,00", "5,00", std::nullopt, "x"},
         skarm("B", "1,00", "0,00", "3,00", "4,00", "5,00", "0,00", V::Behall)},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        // The decision is a free function, so the table runs without any window.
        const PrisjobbPaSkarm fick = orders::prisjobb_vid_laddning(f.lagrat);
        EXPECT_EQ(fick.beskrivning, f.skarm.beskrivning);
        EXPECT_EQ(QStringList({fick.tid, fick.bil, fick.matr, fick.moms, fick.total, fick.totplus}),
                  QStringList({f.skarm.tid, f.skarm.bil, f.skarm.matr, f.skarm.moms, f.skarm.total,
                               f.skarm.totplus}));
        // The choice is compared as int so that a failure prints a number.
        EXPECT_EQ(int(fick.val), int(f.skarm.val));
    }
}

TEST_F(LasOrder, AgreedPriceValuesReachTheAgreedPriceWindowAndTheChoice)
{
    order("30", {{"pris_beskr", "Byte av panna"},
                 {"pris_tid", "100,00"},
                 {"pris_bil", "20,00"},
                 {"pris_matr", "30,00"},
                 {"pris_moms", "37,50"},
                 {"pris_total", "150,00"},
                 {"pris_totplus", "187,50"},
                 {"pris_yn", "y"}});
    // An "n" order shows Option5 and leaves the agreed-price window cleared, with its total at
    // "0,00".
    order("31", {{"pris_beskr", "Faktura"}, {"pris_totplus", "187,50"}, {"pris_yn", "n"}});
    las("30");
    // Stored "y" selects Option4.
    EXPECT_TRUE(f7().Option4->isChecked());
    EXPECT_EQ(f23().Text1->text(), "Byte av panna");
    EXPECT_EQ(QStringList({f23().Text2->text(), f23().Text3->text(), f23().Text4->text(), f23().Text5->text(),
                           f23().Text6->text(), f23().Text7->text()}),
              QStringList({"100,00", "20,00", "30,00", "37,50", "150,00", "187,50"}));
    las("31");
    EXPECT_TRUE(f7().Option5->isChecked());
    EXPECT_EQ(f23().Text1->text(), "");
    EXPECT_EQ(f23().Text7->text(), "0,00");
}

TEST_F(LasOrder, ReminderLineForAJobOfTodayOrLater)
{
    order("40", {{"sk_göras_dat", "2024-04-03"}, {"sk_göras", "10:30:00"}});
    order("41", {{"sk_göras_dat", "2024-05-01"}, {"sk_göras", "08:00:00"}});
    // A date before the fixed today gives no reminder line; today itself, as in order 40, still
    // counts.
    order("42", {{"sk_göras_dat", "2024-04-02"}, {"sk_göras", "08:00:00"}});
    las("40");
    EXPECT_EQ(f7().Label29->text(), "Skall göras 2024-04-03 Kl: 10:30:00");
    las("41");
    EXPECT_EQ(f7().Label29->text(), "Skall göras 2024-05-01 Kl: 08:00:00");
    las("42");
    EXPECT_EQ(f7().Label29->text(), "");
}

TEST_F(LasOrder, TimeAndCarLinesNewestFirstWithTheDateSuffix)
{
    // Only typ 1 rows become time lines and typ 2 rows car lines. The row for "51" and the typ 3
    // row are left out, while "50 " with a blank matches.
    order("50");
    const qint64 a = lagg_in("tidobil", {{"order", "50"},
                                         {"typ", "1"},
                                         {"timme", "Normaltid "},
                                         {"antal", " 2"},
                                         {"timpris", "450 "},
                                         {"enhet", "tim"},
                                         {"montor", "Olle "},
                                         {"datum", "2024-04-02"}});
    lagg_in("tidobil", {{"order", "51"}, {"typ", "1"}, {"timme", "Annan"}});
    const qint64 b = lagg_in("tidobil", {{"order", "50 "},
                                         {"typ", "2"},
                                         {"bilers", "Bil"},
                                         {"antal", " 10"},
                                         {"bilpris", "5"},
                                         {"enhet", "km"},
                                         {"datum", "2024-04-07"}});
    const qint64 c = lagg_in(
        "tidobil",
        {{"order", "50"}, {"typ", "1"}, {"timme", "Övertid"}, {"antal", "1"}, {"datum", "2024-04-03"}});
    lagg_in("tidobil", {{"order", "50"}, {"typ", "3"}, {"timme", "Fel typ"}});
    satt_tbdatum(true);
    las("50");
    // Two time lines in the order newest first, c before a. Each line holds the name with the date
    // suffix ("Ons 3/4" for 2024-04-03), the trimmed count and price, the row id, the unit, the
    // fitter and the bare name.
    ASSERT_EQ(f7().antal_tidrader(), 2);
    EXPECT_EQ(f7().tidrad(0),
              (orders::Tidrad{"Övertid Ons 3/4", "1", "", QString::number(c), "", "", "Övertid"}));
    EXPECT_EQ(f7().tidrad(1), (orders::Tidrad{"Normaltid Tis 2/4", "2", "450", QString::number(a), "tim",
                                              "Olle", "Normaltid"}));
    ASSERT_EQ(f7().antal_bilrader(), 1);
    // Unlike the time line, the car line keeps the count " 10" with its blank as stored.
    EXPECT_EQ(f7().bilrad(0), (orders::Bilrad{"Bil Sön 7/4", " 10", "5", QString::number(b), "km", "Bil"}));

    satt_tbdatum(false);
    las("50");
    // With the suffix off, the lists show the names alone.
    EXPECT_EQ(poster(f7().List3), QStringList({"Övertid", "Normaltid"}));
    EXPECT_EQ(poster(f7().List6), QStringList({"Bil"}));
}

TEST_F(LasOrder, CustomerByTheLoadedNumberWithThirtyDaysForEmptyTerms)
{
    order("60", {{"kundnummer", "12"}});
    // Customer "123" shares the prefix of "12"; only the exact number may match.
    lagg_in("kund", {{"kundnummer", "123"}, {"debiteras", "Fel kund"}});
    lagg_in("kund", {{"kundnummer", "12"},
                     {"debiteras", "Rätt kund"},
                     {"debadress", "Gata 2"},
                     {"debpostnummer", "123 45"},
                     {"debort", "Ort"},
                     {"telefon", "08-1"},
                     {"mrabb", "5"},
                     {"trabb", "6"},
                     {"brabb", "7"},
                     {"co", "c/o"}});
    las("60");
    EXPECT_EQ(f7().Text6->text(), "Rätt kund");
    EXPECT_EQ(f7().Text7->text(), "Gata 2");
    EXPECT_EQ(f7().Text8->text(), "123 45");
    EXPECT_EQ(f7().Text9->text(), "Ort");
    EXPECT_EQ(f7().Text17->text(), "08-1");
    EXPECT_EQ(f7().Text11->text(), "5");
    EXPECT_EQ(f7().Text12->text(), "6");
    EXPECT_EQ(f7().Text13->text(), "7");
    EXPECT_EQ(f7().Text20->text(), "c/o");
    // This customer has no stored terms, so the terms box shows 30.
    EXPECT_EQ(f7().Text16->text(), "30");
}

TEST_F(LasOrder, ACustomerNumberThatIsNoNumberIsLookedUpAsItIs)
{
    lagg_in("kund", {{"kundnummer", "1"}, {"debiteras", "Första kunden"}});
    // The quotes are matched as plain text, so this number finds no customer, not even customer 1.
    order("61", {{"kundnummer", "x' OR '1'='1"}});
    order("62", {{"kundnummer", "abc"}});
    lagg_in("kund", {{"kundnummer", "abc"}, {"debiteras", "Bokstavskund"}, {"villkor", "10"}});
    las("61");
    EXPECT_EQ(f7().Text3->text(), "x' OR '1'='1");
    EXPECT_EQ(f7().Text6->text(), "");
    // With no customer found, the terms box stays empty rather than showing 30.
    EXPECT_EQ(f7().Text16->text(), "");
    las("62");
    EXPECT_EQ(f7().Text6->text(), "Bokstavskund");
    // A number of letters finds its customer, whose stored terms replace the 30.
    EXPECT_EQ(f7().Text16->text(), "10");
}

TEST_F(LasOrder, MaterialLinesNewestFirstWithTheirStoredIds)
{
    order("70");
    const qint64 a = lagg_in("fakt", {{"forder", "70"},
                                      {"fartnr", "1234567"},
                                      {"fbeskr", "Rör"},
                                      {"fantal", "2"},
                                      {"fpris", "10,50"},
                                      {"typ", "ST"},
                                      {"rabatt", "5"}});
    // Order 700 must not match 70, while " 70 " with blanks does.
    lagg_in("fakt", {{"forder", "700"}, {"fbeskr", "Annan order"}});
    const qint64 b = lagg_in("fakt", {{"forder", " 70 "}, {"fbeskr", "Böj"}, {"fantal", "1"}});
    las("70");
    ASSERT_EQ(f1().antal_materialrader(), 2);
    // Newest first; each line carries its row id with a leading blank, and the fixed fields
    // "0,00", "Pris", "0,00" and "?".
    EXPECT_EQ(f1().materialrad(0), (orders::Materialrad{"", "Böj", "0,00", "Pris", "1", "", "",
                                                        " " + QString::number(b), "", "0,00", "?"}));
    EXPECT_EQ(f1().materialrad(1), (orders::Materialrad{"1234567", "Rör", "0,00", "Pris", "2", "ST", "10,50",
                                                        " " + QString::number(a), "5", "0,00", "?"}));
}

// Window events run while a long material list fills, and what runs then finds the eleven lists in step:
// the same lines in each, newest first.
TEST_F(LasOrder, WindowEventsRunWhileALongMaterialListFillsAndFindTheListsInStep)
{
    // Enough lines that the fill lasts long enough for window events to run between lines.
    constexpr int kRader = 6000;
    order("75");
    {
        const auto db = datastore::Databas::oppna(orderfil());
        // All lines go in one transaction, and any step that fails rolls back the whole insert.
        ASSERT_TRUE(db->i_transaktion([&] {
            const auto rs = db->oppna_tabell("fakt");
            for (int i = 0; i < kRader; ++i)
                if (!rs->add_new() || !rs->satt("forder", "75") ||
                    !rs->satt("fbeskr", QString("Rad %1").arg(i)) || !rs->update())
                    return false;
            return true;
        }));
    }
    QStringList sett;
    QTimer under;
    // Each tick records the distinct counts of the eleven lists joined by "/", then the last text
    // in List2.
    QObject::connect(&under, &QTimer::timeout, [&] {
        QStringList antal;
        auto& f = f1();
        for (const platform::Lista* l : {f.List1, f.List2, f.List3, f.List4, f.List5, f.List6, f.List7,
                                         f.List8, f.List9, f.List10, f.List11})
            antal << QString::number(l->count());
        antal.removeDuplicates();
        sett << antal.join('/') + ':' + f1().List2->item(f1().List2->count() - 1)->text();
    });
    // An interval of zero fires whenever the load lets events run, and only then.
    under.start(0);
    las("75");
    under.stop();

    ASSERT_EQ(f1().antal_materialrader(), kRader);
    EXPECT_EQ(f1().materialrad(0).fbeskr, QString("Rad %1").arg(kRader - 1));
    EXPECT_EQ(f1().materialrad(kRader - 1).fbeskr, "Rad 0");
    ASSERT_FALSE(sett.isEmpty()) << "no window event ran during the load";
    for (const QString& s : sett) {
        const QStringList delar = s.split(':');
        ASSERT_FALSE(delar[0].contains('/')) << "lists out of step: " << s.toStdString();
        const int n = delar[0].toInt();
        EXPECT_GT(n, 0);
        EXPECT_LT(n, kRader) << "the event ran after the fill";
        // Newest first, so after n lines the last one shown is "Rad" 6000-n; with n = 1 it is "Rad
        // 5999".
        EXPECT_EQ(delar[1], QString("Rad %1").arg(kRader - n));
    }
}

TEST_F(LasOrder, ADatabaseWithoutSomeTablesStillLoadsWhatItHas)
{
    {
        // An order database of an older kind: orders only.
        QFile::remove(orderfil());
        // The new file has only FAKTURA, with two fields, and no material or time tables.
        const auto db = datastore::Databas::skapa(orderfil());
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->skapa_tabell(
            "FAKTURA", {datastore::text_falt("ordernummer", 30), datastore::text_falt("arbetsadress", 36)}));
    }
    order("80", {{"arbetsadress", "Väg 1"}});
    // This line must be gone after the load even though the file has no material table.
    f1().lagg_till_materialrad({"1", "Rör", "", "", "1", "", "", "0", "", "", ""});
    las("80");
    EXPECT_EQ(f7().Text4->text(), "Väg 1");
    EXPECT_EQ(f1().antal_materialrader(), 0);
    // With no agreed-price fields stored, the window shows the cleared total.
    EXPECT_EQ(f23().Text7->text(), "0,00");
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// --- Another installation holding the database ---

class LasUpptagen : public LasOrder
{
protected:
    // A short lock wait lets the busy load give up quickly; the destructor puts back the longer
    // wait.
    LasUpptagen() { datastore::satt_lasvantan(200); }
    ~LasUpptagen() override { datastore::satt_lasvantan(5000); }

    // Collects the number, customer number, address, customer name and description, then the
    // counts of time and material lines, so a failed load can be compared against what was on
    // screen before.
    QStringList skarm()
    {
        QStringList ut{f7().Text2->text(), f7().Text3->text(), f7().Text4->text(), f7().Text6->text(),
                       f7().Text14->text()};
        ut << QString::number(f7().antal_tidrader()) << QString::number(f1().antal_materialrader());
        return ut;
    }
};

// While another installation holds faktura.mdb in a long write, the load says the database is busy and the
// order on screen stays as it was; the same load then shows the order. An order that is not there is still
// told missing.
TEST_F(LasUpptagen, ABusyDatabaseLeavesTheScreenAndTheLoadCanBeTriedAgain)
{
    order("5", {{"arbetsadress", "Storgatan 1"}, {"kundnummer", "7"}});
    order("6", {{"arbetsadress", "Gränd 2"}, {"kundnummer", "8"}});
    lagg_in("kund", {{"kundnummer", "8"}, {"debiteras", "Bo Ek"}});
    lagg_in("fakt", {{"forder", "6"}, {"fbeskr", "Rör"}, {"fantal", "1"}});
    las("5");
    // The snapshot holds the typed "6" over the rest of order 5; a busy load must leave exactly
    // that.
    f7().Text2->setText("6");
    const QStringList fore = skarm();
    {
        // The write lock is held only while this block runs.
        testsupport::HallenSkrivlas las(orderfil());
        ASSERT_TRUE(las.haller());
        dialoger().rensa();
        EXPECT_FALSE(f7().las_order());
        EXPECT_EQ(dialoger().texter(),
                  QStringList{"Order 6 kunde inte läsas: databasen är upptagen av en annan dator.\n"
                              "Försök igen om en stund."});
        EXPECT_EQ(skarm(), fore);
    }
    dialoger().rensa();
    EXPECT_TRUE(f7().las_order());
    EXPECT_TRUE(dialoger().texter().isEmpty());
    // The same typed number now loads order 6: its customer "Bo Ek", no time lines and its one
    // material line.
    EXPECT_EQ(skarm(), (QStringList{"6", "8", "Gränd 2", "Bo Ek", "", "0", "1"}));

    // A missing order is still reported as missing, not as busy.
    las("99");
    EXPECT_EQ(dialoger().texter(), QStringList{"Order 99 saknas i databasen!"});
}

// A faktura.mdb that another program put in write-ahead mode and still has open is named to the user and
// not read; once that program lets go, the load puts it back and shows the order.
TEST_F(LasUpptagen, AnOrderDatabaseInWriteAheadModeThatAnotherProgramHoldsIsNamed)
{
    order("5", {{"arbetsadress", "Storgatan 1"}});
    f7().Text2->setText("5");
    sqlite3* annan = nullptr;
    // A plain SQLite connection stands for the other program, outside the datastore layer.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(orderfil()).constData(), &annan), SQLITE_OK);
    // In use: its mode set and a row read, as a program that works on the file has.
    ASSERT_EQ(sqlite3_exec(annan, "PRAGMA journal_mode = WAL; SELECT count(*) FROM FAKTURA", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    const QStringList fore = skarm();
    // While that connection holds the file in WAL mode, the load refuses and names the file.
    EXPECT_FALSE(f7().las_order());
    ASSERT_EQ(dialoger().texter().size(), 1);
    const QString text = dialoger().texter()[0];
    EXPECT_TRUE(text.startsWith("Order 5 kunde inte läsas: databasen " + orderfil() +
                                " är satt i "
                                "WAL-läge av ett annat program"))
        << text.toStdString();
    EXPECT_EQ(skarm(), fore);

    sqlite3_close(annan);
    dialoger().rensa();
    EXPECT_TRUE(f7().las_order());
    EXPECT_EQ(f7().Text4->text(), "Storgatan 1");
    // Byte 18 of an SQLite header is 1 for a rollback journal and 2 for WAL, so the load turned
    // the mode back.
    EXPECT_EQ(las_fil(orderfil()).at(18), 1) << "back to a rollback journal";
    // No write-ahead file is left beside the database.
    EXPECT_FALSE(QFile::exists(orderfil() + "-wal"));
}

} // namespace
