// The batch runs without an order window: each ready order is read from the store and printed from that
// value, and the window is only told what the run shows. The printouts are those of each order loaded
// into the order window and printed from there.

#include "orders/orderfonster.h"
#include "output/skrivarhjalp.h"

#include "common/klocka.h"
#include "invoicing/dokument.h"
#include "invoicing/dokumenthjalp.h"
#include "invoicing/fakturering.h"
#include "invoicing/orderfonster.h"
#include "invoicing/fakturering_intern.h"
#include "orders/form7_utskrift.h"
#include "invoicing/dokumentindata_las.h"
#include "orders/orderlager.h"
#include "output/inspelandeskrivare.h"
#include "support/annan_process.h"

using namespace ordertest;
using platform::Svar;

namespace
{

// An order window that holds one order on screen and writes down what a run asks of it.
class InspelatFonster : public invoicing::Orderfonster
{
public:
    orders::Orderbild skarm;
    QStringList anrop;
    std::function<void()> vid_korlista;

    mutable int lasningar = 0; // how often a run read the whole order on screen

    orders::Orderbild orderbild() const override
    {
        ++lasningar;
        return skarm;
    }
    QString ordernummer() const override { return skarm.ordernummer; }
    void visa_huvud(const orders::Orderbild& o) override { anrop << "visa_huvud " + o.ordernummer; }
    void satt_kopia(bool) override {}
    bool kopia() const override { return false; }
    void uppdatera_summor() override { anrop << "uppdatera_summor"; }
    void las_order(const QString& nummer) override { anrop << "las_order " + nummer; }
    orders::Orderbild visad; // what visa_sparad was last given
    void visa_sparad(const orders::Orderbild&, const orders::Orderbild& o) override
    {
        anrop << "visa_sparad " + o.ordernummer;
        visad = o;
    }
    void rensa_order() override { anrop << "rensa_order"; }
    void visa_laddningens_val(const orders::Orderbild& o) override
    {
        anrop << "visa_laddningens_val " + o.ordernummer + " " + o.ej_klar;
    }
    void satt_korlista(const QStringList& nummer) override
    {
        anrop << "satt_korlista " + nummer.join(',');
        if (vid_korlista && !nummer.isEmpty())
            vid_korlista();
    }
    void satt_utskriftsmenyer(bool aktiva) override
    {
        anrop << QString("satt_utskriftsmenyer %1").arg(aktiva);
    }
};

// Every text of every page of a job with its place, one line each.
QStringList jobbtexter(const output::InspelandeSkrivare& s, int jobb)
{
    QStringList ut;
    for (int sida = 0; sida < s.jobb().at(jobb).sidor.size(); ++sida)
        for (const auto& t : s.texter(jobb, sida))
            ut << QString("%1 %2,%3 %4")
                      .arg(sida)
                      .arg(t.pos_mm.x(), 0, 'f', 2)
                      .arg(t.pos_mm.y(), 0, 'f', 2)
                      .arg(t.text);
    return ut;
}

class KorningUtanFonster : public OrderFonster
{
protected:
    KorningUtanFonster() : skrivare(std::make_unique<output::InspelandeSkrivare>())
    {
        common::stall_klocka(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        skriv_fil(datafil("pris.cfg"), "140\r\n");
        lagg_in("kund", {{"kundnummer", "17"},
                         {"debiteras", "Kund AB"},
                         {"debadress", "Vägen 2"},
                         {"debpostnummer", "123 45"},
                         {"debort", "Byn"},
                         {"mrabb", "10"},
                         {"trabb", "0"},
                         {"brabb", "0"},
                         {"villkor", "20"}});
        // An ordinary order with material and time, and an agreed-price job whose row names no choice.
        lagg_in("FAKTURA", {{"ordernummer", "201"},
                            {"kundnummer", "17"},
                            {"arbetsadress", "Storgatan 1"},
                            {"bestallare", "Eva"},
                            {"ej_klar", "2"},
                            {"debdatum", "2026-12-01"},
                            {"pris_yn", "n"},
                            {"beskrivning", "Byte av blandare"}});
        lagg_in("fakt", {{"forder", "201"},
                         {"fantal", "2"},
                         {"fpris", "100"},
                         {"typ", "ST"},
                         {"fbeskr", "Blandare"},
                         {"fartnr", "1234567"}});
        lagg_in("tidobil", {{"order", "201"},
                            {"typ", "1"},
                            {"timme", "Normaltid"},
                            {"antal", "2"},
                            {"timpris", "450"},
                            {"datum", "2026-12-02"}});
        lagg_in("FAKTURA", {{"ordernummer", "202 "},
                            {"kundnummer", "17"},
                            {"arbetsadress", "Lillgatan 3"},
                            {"bestallare", "Per"},
                            {"ej_klar", "2"},
                            {"pris_yn", "j"},
                            {"pris_beskr", "Byte av panna"},
                            {"pris_tid", "1000,00"},
                            {"pris_bil", "0,00"},
                            {"pris_matr", "3000,00"},
                            {"pris_moms", "1000,00"},
                            {"pris_total", "4000,00"},
                            {"pris_totplus", "5000,00"}});
        lagg_in("fakt",
                {{"forder", "202"}, {"fantal", "1"}, {"fpris", "3000"}, {"typ", "ST"}, {"fbeskr", "Panna"}});
    }

    // What the order window path prints of the ready orders: each loaded into the window after the one
    // before, numbered and printed by `skriv` from the window's value. The window is closed afterwards.
    void skriv_genom_fonstret(const std::function<void(output::Skrivare&, const orders::Orderbild&,
                                                       const invoicing::Dokumentindata&)>& skriv,
                              bool numrera)
    {
        f7().Label39->setText("140");
        f7().Label42->setText("Olle");
        f7().Option4->setChecked(true);
        skarm = f7().orderbild();
        int fnr = 2;
        for (const QString nummer : {"201", "202 "}) {
            f7().Text2->setText(nummer);
            f7().las_order();
            orders::Orderbild order = f7().orderbild();
            if (numrera)
                order.fnr = QString::number(fnr++);
            skriv(referens, order, invoicing::las_dokumentindata(datamapp()));
        }
        forms().stang_alla();
        dialoger().rensa();
    }

    void kontrollera_utskrifter()
    {
        ASSERT_EQ(referens.jobb().size(), 2);
        ASSERT_EQ(skrivare->jobb().size(), 2);
        for (int j = 0; j < 2; ++j) {
            SCOPED_TRACE(j);
            EXPECT_FALSE(jobbtexter(referens, j).isEmpty());
            EXPECT_EQ(jobbtexter(*skrivare, j), jobbtexter(referens, j));
        }
        EXPECT_FALSE(forms().form7_finns()) << "the run made an order window";
        EXPECT_FALSE(fonster.anrop.contains("las_order 201")) << fonster.anrop.join(" | ").toStdString();
        for (const QString& anrop : fonster.anrop)
            EXPECT_FALSE(anrop.startsWith("visa_huvud") || anrop.startsWith("las_order"))
                << anrop.toStdString();
        ASSERT_GE(fonster.anrop.size(), 4);
        EXPECT_EQ(fonster.anrop.mid(fonster.anrop.size() - 4),
                  QStringList({"visa_laddningens_val 202  2", "satt_korlista ", "rensa_order",
                               "satt_utskriftsmenyer 1"}))
            << "the last order's choices, then the clear";
    }

    Installerad<output::InspelandeSkrivare> skrivare;
    output::InspelandeSkrivare referens;
    InspelatFonster fonster;
    orders::Orderbild& skarm = fonster.skarm;
};

TEST_F(KorningUtanFonster, AnInvoiceBatchPrintsAndStoresEachOrderFromTheStore)
{
    skriv_genom_fonstret(
        [](output::Skrivare& s, const orders::Orderbild& o, const invoicing::Dokumentindata& in) {
            invoicing::skriv_faktura(s, o, in, false, "Faktura");
        },
        true);

    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    dialoger().svara(Svar::Ja);
    dialoger().svara(Svar::Ja);
    invoicing::fakturera_fardiga_ordrar(fonster);

    EXPECT_EQ(dialoger().texter(),
              QStringList({"Är du säker på att du vill skriva ut Fakturor?", " Är order 201 utskriven OK?",
                           " Är order 202  utskriven OK?"}));
    kontrollera_utskrifter();
    const auto ordrar = rader("FAKTURA");
    ASSERT_EQ(ordrar.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(ordrar[i].value("ej_klar"), "3") << i;
        EXPECT_EQ(ordrar[i].value("fnr"), QString::number(i + 2)) << i;
    }
    EXPECT_EQ(rader("FAKT", datafil("RAPP.MDB")).size(), 2u);
}

TEST_F(KorningUtanFonster, ASpecificationBatchPrintsEachOrderFromTheStore)
{
    skriv_genom_fonstret(
        [](output::Skrivare& s, const orders::Orderbild& o, const invoicing::Dokumentindata& in) {
            invoicing::skriv_tid_och_materialspec(s, o, in, false);
        },
        false);

    dialoger().svara_inmatning("1");
    dialoger().svara(Svar::Ja);
    dialoger().svara(Svar::Nej);
    invoicing::skriv_fardiga_ordrar(fonster);

    kontrollera_utskrifter();
    const auto ordrar = rader("FAKTURA");
    ASSERT_EQ(ordrar.size(), 2u);
    EXPECT_EQ(ordrar[0].value("ej_klar"), "3");
    EXPECT_EQ(ordrar[1].value("ej_klar"), "2");
}

// A ready order that is gone by the time the run reaches it is told and skipped; the run goes on.
TEST_F(KorningUtanFonster, AnOrderNoLongerStoredIsToldAndSkipped)
{
    fonster.vid_korlista = [this] {
        const auto db = datastore::Databas::oppna(orderfil());
        const auto rs = db->oppna_tabell("FAKTURA");
        ASSERT_TRUE(rs->find_first("ordernummer", "201"));
        ASSERT_TRUE(rs->radera());
    };
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    dialoger().svara(Svar::Ja);
    invoicing::fakturera_fardiga_ordrar(fonster);

    EXPECT_EQ(dialoger().texter(),
              QStringList({"Är du säker på att du vill skriva ut Fakturor?", "Order 201 saknas i databasen!",
                           " Är order 202  utskriven OK?"}));
    ASSERT_EQ(skrivare->jobb().size(), 1);
    const auto ordrar = rader("FAKTURA");
    ASSERT_EQ(ordrar.size(), 1u);
    EXPECT_EQ(ordrar[0].value("ej_klar"), "3");
    EXPECT_NE(ordrar[0].value("fnr"), "<null>");
}

// A credit that another installation makes after the run took its orders and before it reached one
// reopens that order on a row without the run's number: the run leaves it, says so, and prints the rest.
TEST_F(KorningUtanFonster, AnOrderCreditedBeforeTheRunReachesItIsLeftForTheNextRun)
{
    fonster.vid_korlista = [this] {
        EXPECT_TRUE(testsupport::i_annan_process([this] {
            dialoger().glom_svar();
            dialoger().svara(Svar::Ja);
            dialoger().svara_inmatning("0");
            f7().Text2->setText("201");
            f7().las_order();
            invoicing::kreditera(orders::orderfonstret(), orders::orderfonstret().orderbild());
            for (const auto& r : rader("FAKTURA"))
                if (r.value("ordernummer") == "k201")
                    return true;
            return false;
        }));
    };
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    dialoger().svara(Svar::Ja);
    invoicing::fakturera_fardiga_ordrar(fonster);

    EXPECT_EQ(dialoger().texter(),
              QStringList({"Är du säker på att du vill skriva ut Fakturor?",
                           "Order 201 har ändrats av en annan dator under utskriften och skrivs ut av nästa "
                           "körning.",
                           " Är order 202  utskriven OK?"}));
    ASSERT_EQ(skrivare->jobb().size(), 1);
    for (const auto& r : rader("FAKTURA")) {
        SCOPED_TRACE(r.value("ordernummer").toStdString());
        if (r.value("ordernummer") == "201") {
            EXPECT_EQ(r.value("ej_klar"), "2");
            EXPECT_EQ(r.value("fnr"), "<null>");
            EXPECT_EQ(r.value("fakt_bet"), "<null>");
        } else if (r.value("ordernummer") == "202 ") {
            EXPECT_EQ(r.value("ej_klar"), "3");
        }
    }
}

} // namespace

namespace
{

// The order on screen and the runs that work on it: each reads the order once at its start, works on that
// value, stores through the store and shows the window what changed, not a screen it read again.
TEST_F(KorningUtanFonster, TheInvoiceAndCreditRunsReadTheOrderOnScreenOnce)
{
    const auto lager = orders::Orderlager::oppna();
    ASSERT_TRUE(lager);
    const auto lagrad = lager->las("201", false);
    ASSERT_TRUE(lagrad);
    skarm = orders::efter_laddning(*lagrad, orders::Orderbild{});
    skarm.prisfaktor = "140";
    // A material line typed since the load, not stored yet.
    skarm.materialrader.append(
        {"7654321", "Packning", "0,00", "Pris", "3", "ST", "10", "0", "0", "0,00", "?"});

    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    invoicing::fakturera_aktuell_order(fonster);
    EXPECT_EQ(fonster.lasningar, 1);
    EXPECT_EQ(fonster.anrop,
              QStringList({"satt_utskriftsmenyer 0", "visa_huvud 201", "satt_utskriftsmenyer 1"}))
        << "the number taken is shown, and nothing else is asked of the window";
    ASSERT_EQ(skrivare->jobb().size(), 1);
    EXPECT_EQ(rader("FAKTURA")[0].value("fnr"), "2");

    // The credit of that invoice, run on the screen as the invoice left it.
    skarm.fnr = "2";
    fonster.lasningar = 0;
    fonster.anrop.clear();
    dialoger().rensa();
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    invoicing::kreditera_order(fonster);
    EXPECT_EQ(dialoger().texter(), QStringList{"Är du säker på att du vill skriva ut en kreditfaktura?"});
    EXPECT_EQ(fonster.lasningar, 1);
    EXPECT_EQ(fonster.anrop,
              QStringList({"satt_utskriftsmenyer 0", "visa_sparad 201", "satt_utskriftsmenyer 1"}));
    ASSERT_EQ(skrivare->jobb().size(), 2);

    QStringList nummer;
    for (const auto& r : rader("FAKTURA"))
        nummer << r.value("ordernummer") + "/" + r.value("fnr");
    EXPECT_EQ(nummer, QStringList({"f201/2", "202 /<null>", "k201/3", "201/<null>"}));
    // The reopened order was stored from the run's value, the new line with it, once.
    const auto fakt = rader("fakt");
    ASSERT_EQ(fakt.size(), 3u);
    EXPECT_EQ(fakt[2].value("forder"), "201");
    EXPECT_EQ(fakt[2].value("fbeskr"), "Packning");
    // What the window is shown is the order as stored: its new line has the id of its row and the empty
    // boxes hold what the save filled in.
    ASSERT_EQ(fonster.visad.materialrader.size(), 2);
    EXPECT_EQ(fonster.visad.materialrader[1].idx, " " + fakt[2].value("idx"));
    EXPECT_EQ(fonster.visad.fnr, " ");
    EXPECT_EQ(fonster.visad.telefon, "?");
}

} // namespace
