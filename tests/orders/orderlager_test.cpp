// The order store without any window: a stored order read as a value, a value saved and read back, and a
// save that cannot store the order.

#include "orderfonster.h"

#include "common/klocka.h"
#include "orders/orderlager.h"
#include "orders/tidrader.h"
#include "platform/kodning.h"
#include "platform/logg.h"

#include <QFile>

#include <sqlite3.h>

#include <csignal>
#include <sys/resource.h>

namespace
{

using orders::Bilrad;
using orders::Materialrad;
using orders::Orderbild;
using orders::PrisjobbPaSkarm;
using orders::Tidrad;

// Every field of the value as one text, so that a failed comparison shows which.
std::string text(const Orderbild& b)
{
    QStringList f = {b.debdatum,   b.ordernummer,    b.kundnummer,    b.arbetsadress, b.bestallare,
                     b.telefon,    b.portkod,        b.fnr,           b.fakt_dag,     b.beskrivning,
                     b.info,       b.monttill,       b.ej_klar,       b.paminnelse,   b.debiteras,
                     b.co,         b.debadress,      b.debpostnummer, b.debort,       b.kundtelefon,
                     b.mrabb,      b.trabb,          b.brabb,         b.villkor,      b.arbetsdatum,
                     b.prisfaktor, b.inloggad_montor};
    const PrisjobbPaSkarm& p = b.prisjobb;
    f << p.beskrivning << p.tid << p.bil << p.matr << p.moms << p.total << p.totplus
      << QString::number(int(p.val));
    for (const Materialrad& m : b.materialrader)
        f << "M:" + QStringList{m.fartnr, m.fbeskr, m.inpris, m.kalla,      m.fantal, m.typ,
                                m.fpris,  m.idx,    m.rabatt, m.inpris_rab, m.flik}
                        .join('/');
    for (const Tidrad& t : b.tidrader)
        f << "T:" + QStringList{t.radtext, t.antal, t.timpris, t.idx1, t.enhet, t.montor, t.timme}.join('/');
    for (const Bilrad& r : b.bilrader)
        f << "B:" + QStringList{r.radtext, r.antal, r.bilpris, r.idx1, r.enhet, r.bilers}.join('/');
    return f.join('|').toStdString();
}

} // namespace

using namespace ordertest;
using datastore::Fel;
using orders::Orderlager;

namespace
{

class OrderlagerTest : public OrderFonster
{
protected:
    OrderlagerTest()
    {
        common::stall_klocka(QDateTime(QDate(2024, 4, 3), QTime(9, 0)));
        EXPECT_TRUE(platform::skriv_textfil(datafil("pris.cfg"), {"140"}));
    }

    std::unique_ptr<Orderlager> lager()
    {
        auto l = Orderlager::oppna();
        EXPECT_TRUE(l);
        return l;
    }

    std::optional<Orderbild> las(const QString& nummer)
    {
        return lager()->las(nummer, orders::las_tbdatum_for_laddning());
    }

    // What a load leaves of every field a stored row does not give: a cleared screen of 3 April.
    static Orderbild tom_order(const QString& nummer)
    {
        Orderbild b;
        b.ordernummer = nummer;
        b.debdatum = "2024-04-03";
        b.arbetsdatum = "2024-04-03";
        b.ej_klar.clear();
        return b;
    }
};

struct Lasfall {
    const char* namn;
    const char* fragat;
    std::vector<std::pair<QString, Falt>> rader; // table, fields
    // Changes to tom_order(fragat), given the ids of the rows added, in their order.
    std::function<void(Orderbild&, const std::vector<qint64>& id)> vantat;
};

TEST_F(OrderlagerTest, AStoredOrderReadsAsTheValueALoadShows)
{
    using V = PrisjobbPaSkarm::Val;
    const Lasfall fall[] = {
        {"Null fields keep the cleared value; a Null agreed-price choice is Nej",
         "10",
         {{"FAKTURA", {{"ordernummer", "10"}, {"arbetsadress", "Gata 1"}}}},
         [](Orderbild& b, const auto&) {
             b.arbetsadress = "Gata 1";
             // A Null amount to pay counts as not zero.
             b.prisjobb.beskrivning = "Faktura";
             b.prisjobb.val = V::Nej;
         }},
        {"blank-padded numbers find the newest row and its lines; the number stays as asked",
         " 11",
         {{"FAKTURA", {{"ordernummer", "11"}, {"arbetsadress", "Äldre"}, {"pris_yn", "n"}}},
          {"FAKTURA",
           {{"ordernummer", "11 "}, {"arbetsadress", "Nyare"}, {"ej_klar", "2"}, {"pris_yn", "n"}}},
          {"fakt", {{"forder", " 11 "}, {"fbeskr", "Rör"}, {"fantal", "2"}, {"fpris", "10,50"}}},
          {"fakt", {{"forder", "110"}, {"fbeskr", "Annan order"}}},
          {"fakt", {{"forder", "11"}, {"fbeskr", "Böj"}}}},
         [](Orderbild& b, const auto& id) {
             b.arbetsadress = "Nyare";
             b.ej_klar = "2";
             b.prisjobb.val = V::Nej;
             b.materialrader = {
                 {"", "Böj", "0,00", "Pris", "", "", "", orders::idx_text(id[4]), "", "0,00", "?"},
                 {"", "Rör", "0,00", "Pris", "2", "", "10,50", orders::idx_text(id[2]), "", "0,00", "?"}};
         }},
        {"an unknown customer leaves the customer empty and keeps the number",
         "12",
         {{"FAKTURA", {{"ordernummer", "12"}, {"kundnummer", "99"}, {"pris_yn", "n"}}},
          {"kund", {{"kundnummer", "999"}, {"debiteras", "Fel kund"}}}},
         [](Orderbild& b, const auto&) {
             b.kundnummer = "99";
             b.prisjobb.val = V::Nej;
         }},
        {"a known customer fills every customer field, 30 days for empty terms",
         "13",
         {{"FAKTURA", {{"ordernummer", "13"}, {"kundnummer", "7"}, {"pris_yn", "n"}}},
          {"kund",
           {{"kundnummer", "7"},
            {"debiteras", "Åsa AB"},
            {"co", "c/o"},
            {"debadress", "Box 1"},
            {"debpostnummer", "123 45"},
            {"debort", "Ort"},
            {"telefon", "08-1"},
            {"mrabb", "5"},
            {"villkor", " "}}}},
         [](Orderbild& b, const auto&) {
             b.kundnummer = "7";
             b.debiteras = "Åsa AB";
             b.co = "c/o";
             b.debadress = "Box 1";
             b.debpostnummer = "123 45";
             b.debort = "Ort";
             b.kundtelefon = "08-1";
             b.mrabb = "5";
             b.villkor = "30";
             b.prisjobb.val = V::Nej;
         }},
        {"an agreed-price job keeps every amount, an invoice number brings its date, a reminder of today",
         "14",
         {{"FAKTURA",
           {{"ordernummer", "14"},
            {"fnr", "0012"},
            {"fakt_dag", "2024-02-01"},
            {"pris_beskr", "Byte av panna"},
            {"pris_tid", "100,00"},
            {"pris_bil", "20,00"},
            {"pris_matr", "30,00"},
            {"pris_moms", "37,50"},
            {"pris_total", "150,00"},
            {"pris_totplus", "187,50"},
            {"pris_yn", "y"},
            {"sk_göras_dat", "2024-04-03"},
            {"sk_göras", "10:30:00"},
            {"ej_klar", "x"}}}},
         [](Orderbild& b, const auto&) {
             b.fnr = "0012";
             b.fakt_dag = "2024-02-01";
             b.prisjobb = {"Byte av panna", "100,00", "20,00", "30,00", "37,50", "150,00", "187,50", V::Ja};
             b.paminnelse = "Skall göras 2024-04-03 Kl: 10:30:00";
         }},
        {"time and car lines newest first, trimmed, and other types left out",
         "15",
         {{"FAKTURA", {{"ordernummer", "15"}, {"pris_yn", "n"}}},
          {"tidobil",
           {{"order", "15"},
            {"typ", "1"},
            {"timme", "Normaltid "},
            {"antal", " 2"},
            {"timpris", "450 "},
            {"enhet", "tim"},
            {"montor", "Olle "}}},
          {"tidobil", {{"order", "15 "}, {"typ", "2"}, {"bilers", "Bil"}, {"antal", " 10"}}},
          {"tidobil", {{"order", "15"}, {"typ", "3"}, {"timme", "Fel typ"}}}},
         [](Orderbild& b, const auto& id) {
             b.prisjobb.val = V::Nej;
             b.tidrader = {{"Normaltid", "2", "450", QString::number(id[1]), "tim", "Olle", "Normaltid"}};
             b.bilrader = {{"Bil", " 10", "", QString::number(id[2]), "", "Bil"}};
         }},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        for (const QString tabell : {"FAKTURA", "fakt", "kund", "tidobil"}) {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(orderfil()).constData(), &db);
            sqlite3_exec(db, QByteArray("DELETE FROM " + tabell.toUtf8()).constData(), nullptr, nullptr,
                         nullptr);
            sqlite3_close(db);
        }
        std::vector<qint64> id;
        for (const auto& [tabell, falt] : f.rader)
            id.push_back(lagg_in(tabell, falt));
        Orderbild vantat = tom_order(f.fragat);
        f.vantat(vantat, id);
        const auto fick = las(f.fragat);
        ASSERT_TRUE(fick);
        EXPECT_EQ(text(*fick), text(vantat));
    }
    EXPECT_EQ(las("404"), std::nullopt);
    EXPECT_FALSE(forms().form7_finns() || forms().form1_finns() || forms().form23_finns());
}

TEST_F(OrderlagerTest, TheWindowShowsWhatTheStoreReads)
{
    lagg_in("FAKTURA", {{"ordernummer", "20"},
                        {"kundnummer", "7"},
                        {"arbetsadress", "Storgatan 1"},
                        {"ej_klar", "3"},
                        {"pris_yn", "q"}});
    lagg_in("kund", {{"kundnummer", "7"}, {"debiteras", "Bo"}});
    lagg_in("fakt", {{"forder", "20"}, {"fbeskr", "Rör"}, {"fpris", "12,5"}});
    lagg_in("tidobil", {{"order", "20"}, {"typ", "1"}, {"timme", "Normaltid"}, {"antal", "1"}});
    f7().Label39->setText("140");
    f7().Label42->setText("Olle");
    f7().Option5->setChecked(true);
    const Orderbild fore = f7().orderbild();
    f7().Text2->setText("20");
    f7().las_order();
    EXPECT_EQ(text(f7().orderbild()), text(orders::efter_laddning(*las("20"), fore)));
    EXPECT_TRUE(f7().Option5->isChecked()) << "a choice the row does not name stays";
}

// A new order saved as a value reads back as that value, as stored: the fill values of empty fields,
// the material lines newest first with their new ids, purchase prices "0,00" and derived prices.
TEST_F(OrderlagerTest, ASavedValueReadsBackAsStored)
{
    struct Fall {
        const char* namn;
        std::function<void(Orderbild&)> order;
    };
    const Fall fall[] = {
        {"every field filled",
         [](Orderbild& b) {
             b.debdatum = "2024-04-01";
             b.kundnummer = "7";
             b.arbetsadress = "Storgatan 1";
             b.bestallare = "Åsa";
             b.telefon = "555";
             b.portkod = "1234";
             b.beskrivning = "Byta kran";
             b.info = "Hund";
             b.monttill = "Olle";
             b.ej_klar = "2";
             b.debiteras = "Åsa AB";
             b.co = "c/o";
             b.debadress = "Box 1";
             b.debpostnummer = "123 45";
             b.debort = "Ort";
             b.kundtelefon = "08-1";
             b.mrabb = "5";
             b.trabb = "6";
             b.brabb = "7";
             b.villkor = "10";
         }},
        {"empty fields get their fill values", [](Orderbild& b) { b.kundnummer = "8"; }},
        {"an agreed-price job",
         [](Orderbild& b) {
             b.kundnummer = "9";
             b.prisjobb = {"Byte av panna", "100,00", "20,00",  "30,00",
                           "37,50",         "150,00", "187,50", PrisjobbPaSkarm::Val::Ja};
         }},
    };
    int n = 30;
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const QString nummer = QString::number(n++);
        Orderbild b = tom_order(nummer);
        b.ej_klar = "1";
        b.prisjobb.val = PrisjobbPaSkarm::Val::Nej;
        f.order(b);
        b.materialrader = {{"1234567", "Rör", "10", "Pris", "2", "STK", "0,00", "0", "0", "0,00", "?"},
                           {"7654321", "", "0,00", "Pris", "1", "ST", "99,00", "0", "5", "0,00", "A"}};
        ASSERT_EQ(lager()->spara(b, 140), Fel::Inget);
        ASSERT_TRUE(orders::ar_lagrad(b.materialrader[0].idx));
        ASSERT_TRUE(orders::ar_lagrad(b.materialrader[1].idx));

        Orderbild vantat = b;
        vantat.fnr.clear(); // a save never writes the invoice number; its blank fill stays on screen only
        // An ordinary order shows no agreed price.
        if (b.prisjobb.val == PrisjobbPaSkarm::Val::Nej)
            vantat.prisjobb = {"", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", PrisjobbPaSkarm::Val::Nej};
        vantat.materialrader = {
            {"7654321", " ", "0,00", "Pris", "1", "ST", "99,00", b.materialrader[1].idx, "5", "0,00", "?"},
            {"1234567", "Rör", "0,00", "Pris", "2", "ST", "14", b.materialrader[0].idx, "0", "0,00", "?"}};
        const auto fick = las(nummer);
        ASSERT_TRUE(fick);
        EXPECT_EQ(text(*fick), text(vantat));

        // Saved again, the value stores no line twice and edits its rows.
        b.arbetsadress = "Ny adress";
        ASSERT_EQ(lager()->spara(b, 140), Fel::Inget);
        EXPECT_EQ(las(nummer)->arbetsadress, "Ny adress");
        EXPECT_EQ(las(nummer)->materialrader.size(), 2);
    }
    EXPECT_EQ(rader("FAKTURA").size(), std::size(fall));
    EXPECT_EQ(rader("kund").size(), std::size(fall));
    EXPECT_FALSE(forms().form7_finns() || forms().form1_finns() || forms().form23_finns());
}

// A time or car line added while the order had no number is marked in the value with the day it was added
// for; the save stores it under the number saved, once, and the line takes the id of its row. Under a
// number too long for the table of the lines they stay marked and unstored, and the order is saved.
TEST_F(OrderlagerTest, TheSaveStoresTheTimeAndCarLinesNotYetStoredOnceWithTheirDay)
{
    Orderbild b = tom_order("45");
    b.kundnummer = "7";
    b.tidrader = {{"Montage ", "2", "420", "5", "tim", "Åsa", "Montage"},
                  {"Resa ", "1", "300", "", "tim", "Bengt", "Resa", QString("2024-04-01")}};
    b.bilrader = {{"Bil ", "12", "18,50", "", "mil", "Bil", QString("2024-04-02")}};
    ASSERT_EQ(lager()->spara(b, 140), Fel::Inget);
    ASSERT_EQ(lager()->spara(b, 140), Fel::Inget);

    const auto rader = this->rader("TIDOBIL");
    ASSERT_EQ(rader.size(), 2u);
    EXPECT_EQ((QStringList{rader[0]["order"], rader[0]["typ"], rader[0]["timme"], rader[0]["datum"],
                           rader[0]["montor"]}),
              (QStringList{"45", "1", "Resa", "2024-04-01", "Bengt"}));
    EXPECT_EQ((QStringList{rader[1]["order"], rader[1]["typ"], rader[1]["bilers"], rader[1]["datum"]}),
              (QStringList{"45", "2", "Bil", "2024-04-02"}));
    EXPECT_EQ(b.tidrader[0].idx1, "5") << "a stored line keeps its own id";
    EXPECT_EQ(b.tidrader[1].idx1, rader[0]["idx1"]);
    EXPECT_EQ(b.bilrader[0].idx1, rader[1]["idx1"]);
    EXPECT_FALSE(b.tidrader[1].osparad);
    EXPECT_FALSE(b.bilrader[0].osparad);

    Orderbild lang = tom_order("12345678901");
    lang.kundnummer = "7";
    lang.bilrader = {{"Bil ", "3", "18,50", "", "mil", "Bil", QString("2024-04-02")}};
    ASSERT_EQ(lager()->spara(lang, 140), Fel::Inget);
    EXPECT_EQ(this->rader("TIDOBIL").size(), 2u);
    EXPECT_EQ(lang.bilrader[0].osparad, "2024-04-02");
    EXPECT_TRUE(las("12345678901"));
}

// A customer number longer than kund.kundnummer holds (a loaded order's own number, or a paste) leaves the
// customer unstored: no row without its number, however often the order is saved, while the order and its
// lines are stored under the number as typed.
TEST_F(OrderlagerTest, ACustomerNumberTheCustomerTableCannotHoldAddsNoCustomerRow)
{
    const auto kunder_fore = rader("kund");
    Orderbild b = tom_order("45");
    b.kundnummer = "1234567";
    b.debiteras = "Åsa AB";
    b.materialrader = {{"1234567", "Rör", "0,00", "Pris", "1", "ST", "10,00", "0", "0", "0,00", "?"}};
    for (int gang = 1; gang <= 2; ++gang) {
        SCOPED_TRACE(gang);
        ASSERT_EQ(lager()->spara(b, 140), Fel::Inget);
        EXPECT_EQ(rader("kund"), kunder_fore);
        ASSERT_EQ(rader("FAKTURA").size(), 1u);
        EXPECT_EQ(rader("FAKTURA")[0]["kundnummer"], "1234567");
        EXPECT_EQ(rader("fakt").size(), 1u);
    }
    const auto fick = las("45");
    ASSERT_TRUE(fick);
    EXPECT_EQ(fick->kundnummer, "1234567");
    EXPECT_EQ(fick->debiteras, "") << "no customer has the number";
}

// An agreed-price job saved without a description is stored with a blank and reads back as "Faktura",
// the text its invoice prints in place of the lines.
TEST_F(OrderlagerTest, AnAgreedPriceJobSavedWithoutDescriptionReadsBackAsFaktura)
{
    Orderbild b = tom_order("46");
    b.kundnummer = "7";
    b.prisjobb = {"", "100,00", "20,00", "30,00", "37,50", "150,00", "187,50", PrisjobbPaSkarm::Val::Ja};
    ASSERT_EQ(lager()->spara(b, 140), Fel::Inget);
    ASSERT_EQ(rader("FAKTURA").size(), 1u);
    EXPECT_EQ(rader("FAKTURA")[0]["pris_beskr"], " ");
    const auto fick = las("46");
    ASSERT_TRUE(fick);
    EXPECT_EQ(fick->prisjobb.beskrivning, "Faktura");
    EXPECT_EQ(fick->prisjobb.totplus, "187,50");
}

// A new line's stored price and VAT keep every decimal they have, as many as their fields hold.
TEST_F(OrderlagerTest, AStoredLinesPriceAndVatKeepTheirDecimals)
{
    struct Fall {
        const char* namn;
        const char* prisfaktor;
        const char* inpris;
        const char* fpris;
        const char* lagrat_fpris;
        const char* lagrad_fmoms;
    };
    const Fall fall[] = {
        {"own price", "140", "0", "12,345", "12,345", "3,08625"},
        {"own price with grouping", "140", "0", "1 234,5", "1 234,5", "308,625"},
        {"derived price", "137", "10,03", "0,00", "13,7411", "3,435275"},
        {"derived with a factor with decimals", "137.5", "10,01", "0,00", "13,76375", "3,4409375"},
        {"derived from no purchase price", "140", "", "0,00", "0", "0"},
        // 28 decimals fill fpris; the VAT's 30th character would be past fmoms and is rounded off.
        {"decimals past the field", "100", "1,234567890123456789012345677", "0,00",
         "1,234567890123456789012345677", "0,3086419725308641972530864193"},
    };
    int n = 50;
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        Orderbild b = tom_order(QString::number(n++));
        b.kundnummer = "7";
        b.materialrader = {{"1", "Rör", f.inpris, "Pris", "1", "ST", f.fpris, "0", "0", "0,00", "?"}};
        ASSERT_EQ(lager()->spara(b, QString(f.prisfaktor).toDouble()), Fel::Inget);
        const auto rad = rader("fakt").back();
        EXPECT_EQ(rad["fpris"], f.lagrat_fpris);
        EXPECT_EQ(rad["fmoms"], f.lagrad_fmoms);
    }
}

// A save that cannot store the order stores nothing and leaves the value as it was; a failed row ends
// the save at once instead of trying every line after it.
TEST_F(OrderlagerTest, AFailedSaveStoresNothingAndStopsAtTheFirstFailure)
{
    Orderbild b = tom_order("40");
    b.kundnummer = "7";
    for (int i = 0; i < 50; ++i)
        b.materialrader.append(
            {"1", "Rör " + QString::number(i), "10", "Pris", "1", "ST", "0", "0", "0", "", ""});
    const Orderbild fore = b;

    platform::starta_loggning();
    const auto l = lager();
    const auto forra_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit forra{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &forra), 0);
    rlimit liten = forra;
    liten.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &liten), 0);
    const Fel fel = l->spara(b, 140);
    setrlimit(RLIMIT_FSIZE, &forra);
    std::signal(SIGXFSZ, forra_signal);
    qInstallMessageHandler(nullptr);

    EXPECT_EQ(fel, Fel::Full);
    EXPECT_EQ(text(b), text(fore));
    EXPECT_TRUE(rader("FAKTURA").empty());
    EXPECT_TRUE(rader("kund").empty());
    EXPECT_TRUE(rader("fakt").empty());
    const QString logg = QString::fromUtf8(las_fil(windowsmapp() + "/vexmora.log"));
    EXPECT_LE(logg.count("could not be stored"), 1) << logg.toStdString();

    // Without the table of the lines nothing at all is stored.
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(orderfil()).constData(), &db);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE fakt", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(lager()->spara(b, 140), Fel::Annat);
    EXPECT_EQ(text(b), text(fore));
    EXPECT_TRUE(rader("FAKTURA").empty());
    EXPECT_TRUE(rader("kund").empty());
}

} // namespace
