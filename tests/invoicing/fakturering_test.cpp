// The invoice runs of the print menus, driven through the order window with scripted answers and the
// recording printer: numbering, copies, the completeness check, the credit run, the batch runs, a reprint,
// the customer register and the printer font.

#include "orders/orderfonster.h"
#include "output/skrivarhjalp.h"

#include "common/klocka.h"
#include "invoicing/fakturering.h"
#include "invoicing/fakturering_intern.h"
#include "invoicing/journal.h"
#include "invoicing/orderfonster.h"
#include "invoicing/rapporter.h"
#include "orders/form1.h"
#include "orders/form23.h"
#include "orders/form7.h"
#include "orders/form7_utskrift.h"
#include "output/qtskrivare.h"
#include "output/rapportvisare.h"
#include "platform/dialoger.h"
#include "support/annan_process.h"
#include "support/liten_disk.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QSet>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <thread>

using namespace ordertest;
using platform::Svar;

namespace
{

const QString kVarjeUtskrift = "Skriv in antalet Kopior du vill ha av varje utskrift?";
const QString kVarjeOrder = "Skriv in antalet Kopior du vill ha utskriven av varje order?";

class Fakturering : public OrderFonster
{
protected:
    Fakturering() : skrivare(std::make_unique<output::InspelandeSkrivare>())
    {
        common::stall_klocka(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        skriv_fil(datafil("pris.cfg"), "140\r\n");
        lagg_in("kund", {{"kundnummer", "17"},
                         {"debiteras", "Kund AB"},
                         {"debadress", "Vägen 2"},
                         {"debpostnummer", "123 45"},
                         {"debort", "Byn"},
                         {"mrabb", "0"},
                         {"trabb", "0"},
                         {"brabb", "0"},
                         {"villkor", "30"}});
    }

    // A stored order of customer 17 with one material line of 2 x 100 kr.
    void lagra_order(const QString& nr, const QString& tillstand = "2", const QString& fnr = {},
                     const Falt& mer = {})
    {
        Falt f = {{"ordernummer", nr},
                  {"kundnummer", "17"},
                  {"arbetsadress", "Storgatan 1"},
                  {"bestallare", "Eva"},
                  {"ej_klar", tillstand},
                  {"debdatum", "2026-12-01"},
                  {"pris_yn", "n"},
                  {"beskrivning", "Byte av blandare"}};
        if (!fnr.isEmpty())
            f.push_back({"fnr", fnr});
        f.insert(f.end(), mer.begin(), mer.end());
        lagg_in("FAKTURA", f);
        lagg_in("fakt", {{"forder", orders::trimma(nr)},
                         {"fantal", "2"},
                         {"fpris", "100"},
                         {"typ", "ST"},
                         {"fbeskr", "Blandare"},
                         {"fartnr", "1234567"}});
    }

    void ladda(const QString& nr)
    {
        f7().Text2->setText(nr);
        f7().las_order();
    }

    QString raknare() { return rader("fnr").at(0).value("fnr"); }

    // The answers of a batch invoice run: Yes to its question, the copies, then each confirmation.
    void svara_batch(const QString& kopior, std::initializer_list<Svar> bekraftelser)
    {
        dialoger().svara(Svar::Ja);
        dialoger().svara_inmatning(kopior);
        for (const Svar svar : bekraftelser)
            dialoger().svara(svar);
    }

    // A journal file that holds another table than its own, as a damaged one reads.
    void journal_utan_sin_tabell()
    {
        const auto db = datastore::Databas::skapa(datafil("RAPP.MDB"));
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->skapa_tabell("annat", {datastore::Faltdef{"x", datastore::Falttyp::Text, 10}}));
    }

    // The rows of FAKTURA as (ordernummer, fnr), null fnr as "".
    std::vector<std::pair<QString, QString>> nummer()
    {
        std::vector<std::pair<QString, QString>> ut;
        for (const auto& r : rader("FAKTURA"))
            if (r.value("ordernummer") != "0")
                ut.emplace_back(r.value("ordernummer"), r.value("fnr") == "<null>" ? "" : r.value("fnr"));
        return ut;
    }

    QMap<QString, QString> rad(const QString& ordernummer)
    {
        for (const auto& r : rader("FAKTURA"))
            if (r.value("ordernummer") == ordernummer)
                return r;
        ADD_FAILURE() << "no row " << ordernummer.toStdString();
        return {};
    }

    // The invoice journal's rows, in row order.
    std::vector<QMap<QString, QString>> journal() { return rader("FAKT", datafil("RAPP.MDB")); }

    // The order's state and invoice number, by its exact order number.
    std::pair<QString, QString> tillstand(const QString& nr)
    {
        const auto r = rad(nr);
        return {r.value("ej_klar"), r.value("fnr")};
    }

    // A printed text of a job's first page, found by its whole text.
    bool tryckt(int jobb, const QString& text) const
    {
        for (const auto& t : skrivare->texter(jobb, 0))
            if (t.text == text)
                return true;
        return false;
    }

    // The totals on screen as MOMS, TOTAL_EX and TOTAL.
    QStringList summor_pa_skarm() const
    {
        return {forms().form7().Label33->text(), forms().form7().Label34->text(),
                forms().form7().Label35->text()};
    }

    Installerad<output::InspelandeSkrivare> skrivare;
};

using Rader = std::vector<std::pair<QString, QString>>;

// --- Numbering ---

TEST_F(Fakturering, TheFirstInvoiceNumberIsTwoAndEachOrderGetsTheNext)
{
    lagra_order("101");
    lagra_order("102");
    ladda("101");
    f7().faktura_nummer->trigger();
    EXPECT_EQ(f7().Text15->text(), "2");
    ladda("102");
    f7().faktura_nummer->trigger();
    EXPECT_EQ(f7().Text15->text(), "3");
    EXPECT_EQ(raknare(), "3");
    EXPECT_EQ(nummer(), (Rader{{"101", "2"}, {"102", "3"}}));

    // Asked again, the order keeps its number and the counter stays.
    f7().faktura_nummer->trigger();
    EXPECT_EQ(f7().Text15->text(), "3");
    EXPECT_EQ(raknare(), "3");
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Fakturering, ARowAlreadyNumberedGivesItsNumberToTheOrdersOtherRows)
{
    lagra_order("200", "2", "17");
    lagra_order("200 ");
    lagra_order("201");
    f7().Text2->setText("200");
    f7().faktura_nummer->trigger();
    EXPECT_EQ(f7().Text15->text(), "17");
    EXPECT_EQ(raknare(), "1");
    EXPECT_EQ(nummer(), (Rader{{"200", "17"}, {"200 ", "17"}, {"201", ""}}));
}

TEST_F(Fakturering, AnOrderStoredWithBlanksIsNumberedAsTheLoadFindsIt)
{
    lagra_order("  300 ");
    f7().Text2->setText("300");
    f7().faktura_nummer->trigger();
    EXPECT_EQ(f7().Text15->text(), "2");
    EXPECT_EQ(nummer(), (Rader{{"  300 ", "2"}}));

    // The next run finds the number and takes no second one.
    f7().Text15->clear();
    f7().faktura_nummer->trigger();
    EXPECT_EQ(f7().Text15->text(), "2");
    EXPECT_EQ(raknare(), "2");
}

TEST_F(Fakturering, AnOrderNotStoredGetsTheNextNumberOnScreenOnly)
{
    f7().Text2->setText("999");
    f7().faktura_nummer->trigger();
    EXPECT_EQ(f7().Text15->text(), "2");
    EXPECT_EQ(raknare(), "2");
    EXPECT_TRUE(nummer().empty());
}

// Two installations share the data folder: each numbers its own orders and both number one order at the
// same time. No number is handed out twice, and the shared order gets a single one.
TEST_F(Fakturering, TwoInstallationsOnOneDataFolderNeverShareANumber)
{
    constexpr int kVarje = 25;
    for (int i = 0; i < kVarje; ++i) {
        lagg_in("FAKTURA", {{"ordernummer", QString("A%1").arg(i)}});
        lagg_in("FAKTURA", {{"ordernummer", QString("B%1").arg(i)}});
    }
    lagg_in("FAKTURA", {{"ordernummer", "X"}});
    const QString fil = orderfil();
    std::vector<QString> fran_a, fran_b;
    auto installation = [&fil](const QString& prefix, std::vector<QString>& fick) {
        const auto db = datastore::Databas::oppna(fil);
        ASSERT_TRUE(db);
        for (int i = 0; i < kVarje; ++i) {
            const auto egen = invoicing::tilldela_fakturanummer(*db, prefix + QString::number(i));
            const auto delad = invoicing::tilldela_fakturanummer(*db, "X");
            ASSERT_TRUE(egen && delad);
            fick.push_back(*egen);
            fick.push_back(*delad);
        }
    };
    std::thread a(installation, QString("A"), std::ref(fran_a));
    std::thread b(installation, QString("B"), std::ref(fran_b));
    a.join();
    b.join();

    QSet<QString> egna;
    QSet<QString> delade;
    for (const auto* fick : {&fran_a, &fran_b})
        for (size_t i = 0; i < fick->size(); i += 2) {
            egna.insert(fick->at(i));
            delade.insert(fick->at(i + 1));
        }
    EXPECT_EQ(egna.size(), 2 * kVarje);
    ASSERT_EQ(delade.size(), 1);
    EXPECT_FALSE(egna.contains(*delade.begin()));
    EXPECT_EQ(raknare(), QString::number(1 + 2 * kVarje + 1));
    for (const auto& [order, fnr] : nummer())
        EXPECT_FALSE(fnr.isEmpty()) << order.toStdString();
}

// --- Copies ---

TEST_F(Fakturering, TheCopiesQuestionReadsTheLeadingNumber)
{
    const std::pair<QString, int> fall[] = {{"1", 1},   {"2,5", 2}, {"3", 3},  {"", 0},
                                            {"abc", 0}, {"0", 0},   {"-2", 0}, {" 2 st", 2}};
    for (const auto& [svar, antal] : fall) {
        dialoger().svara_inmatning(svar);
        EXPECT_EQ(invoicing::fraga_antal_kopior("Hur många?"), antal) << svar.toStdString();
    }
    ASSERT_EQ(dialoger().inmatningar().size(), std::size(fall));
    EXPECT_EQ(dialoger().inmatningar()[0].prompt, "Hur många?");
    EXPECT_EQ(dialoger().inmatningar()[0].titel, "Antal Kopior");
    EXPECT_EQ(dialoger().inmatningar()[0].standard, "1");
}

TEST_F(Fakturering, EachRunAsksForCopiesWithItsOwnPrompt)
{
    lagra_order("101");
    ladda("101");
    struct Fall {
        QAction* orders::Form7::*handling;
        QString prompt;
    };
    const Fall fall[] = {
        {&orders::Form7::Arbetssedel, "Skriv in antalet Kopior du vill ha av Arbetssedeln?"},
        {&orders::Form7::kund_Skriv_ut, kVarjeUtskrift},
        {&orders::Form7::kvitto, kVarjeUtskrift},
        {&orders::Form7::fard_order_utskr, kVarjeOrder},
    };
    for (const auto& f : fall) {
        dialoger().rensa();
        dialoger().svara_inmatning(""); // Cancel
        if (f.handling == &orders::Form7::fard_order_utskr)
            dialoger().svara(Svar::Nej); // " Är order 101 utskriven OK?"
        (f7().*f.handling)->trigger();
        ASSERT_FALSE(dialoger().inmatningar().empty());
        EXPECT_EQ(dialoger().inmatningar()[0].prompt, f.prompt);
    }
    EXPECT_TRUE(skrivare->jobb().isEmpty());
    EXPECT_EQ(rad("101").value("ej_klar"), "2");
}

// --- Invoicing the order on screen ---

TEST_F(Fakturering, TheCompletenessCheckNamesTheFirstEmptyBox)
{
    lagra_order("101");
    struct Fall {
        platform::Textruta* orders::Form7::*ruta;
        QString meddelande;
    };
    const Fall fall[] = {
        {&orders::Form7::Text2, " Ordern är ofullständig! ordernummer saknas"},
        {&orders::Form7::Text3, " Ordern är ofullständig! kundnummer saknas"},
        {&orders::Form7::Text4, " Ordern är ofullständig! På vilken adress har jobbet utförts? "},
        {&orders::Form7::Text5, " Ordern är ofullständig! Vem har beställt jobbet?"},
        {&orders::Form7::Text6, " Ordern är ofullständig! Vem ska faktureras?"},
        {&orders::Form7::Text7, " Ordern är ofullständig! Fakturerings adress?"},
        {&orders::Form7::Text8, " Ordern är ofullständig! Postnummer för fakturan?"},
        {&orders::Form7::Text9, " Ordern är ofullständig! Postort för fakturan?"},
    };
    // Every box from the first emptied one on is empty: the message is always the first one's.
    for (size_t forsta = 0; forsta < std::size(fall); ++forsta) {
        SCOPED_TRACE(fall[forsta].meddelande.toStdString());
        ladda("101");
        for (size_t i = forsta; i < std::size(fall); ++i)
            (f7().*fall[i].ruta)->clear();
        dialoger().rensa();
        dialoger().svara(Svar::Ja);
        f7().faktra1->trigger();
        ASSERT_EQ(dialoger().meddelanden().size(), 2u);
        EXPECT_EQ(dialoger().meddelanden()[0].text, "Är du säker på att du vill skriva ut en Faktura?");
        EXPECT_EQ(dialoger().meddelanden()[0].titel, "Faktura?");
        EXPECT_EQ(dialoger().meddelanden()[0].ikon, platform::Ikon::Kritisk);
        EXPECT_EQ(dialoger().meddelanden()[0].standardknapp, 1);
        EXPECT_EQ(dialoger().meddelanden()[1].text, fall[forsta].meddelande);
        EXPECT_EQ(dialoger().meddelanden()[1].knappar, platform::Knappar::Ok);
    }
    // A blank counts as filled; nothing was numbered or printed.
    ladda("101");
    f7().Text9->setText(" ");
    dialoger().rensa();
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("");
    f7().faktra1->trigger();
    EXPECT_EQ(dialoger().texter(), QStringList{"Är du säker på att du vill skriva ut en Faktura?"});
    EXPECT_EQ(f7().Text15->text(), "2");
    EXPECT_TRUE(skrivare->jobb().isEmpty());
}

TEST_F(Fakturering, AnOldInvoiceDateIsKeptOrReplacedByToday)
{
    lagra_order("101", "2", "7", {{"fakt_dag", "2026-11-30"}});
    for (const auto& [svar, datum] :
         {std::pair{Svar::Ja, QString("2026-11-30")}, {Svar::Nej, "2026-12-15"}}) {
        ladda("101");
        ASSERT_EQ(f7().Label43->text(), "2026-11-30");
        dialoger().rensa();
        dialoger().svara(svar);
        dialoger().svara(Svar::Nej); // no invoice
        f7().faktra1->trigger();
        ASSERT_EQ(dialoger().meddelanden().size(), 2u);
        EXPECT_EQ(dialoger().meddelanden()[0].text, "Vill du behålla befintligt fakturadatum ?");
        EXPECT_EQ(dialoger().meddelanden()[0].titel, "Fakturadatum");
        EXPECT_EQ(f7().Label43->text(), datum);
    }
    // Today's date asks nothing.
    dialoger().rensa();
    dialoger().svara(Svar::Nej);
    f7().faktra1->trigger();
    EXPECT_EQ(dialoger().texter(), QStringList{"Är du säker på att du vill skriva ut en Faktura?"});
}

TEST_F(Fakturering, ANegativeOrderOnScreenTurnsIntoTheCreditRun)
{
    lagra_order("101");
    ladda("101");
    forms().form1().ta_bort_materialrad(0);
    forms().form1().lagg_till_materialrad(
        {"1234567", "Retur", "0,00", "Pris", "-1", "ST", "100", "0", "0", "0,00", "?"});
    dialoger().svara(Svar::Nej);
    f7().faktra1->trigger();
    EXPECT_EQ(dialoger().texter(), QStringList{"Är du säker på att du vill skriva ut en kreditfaktura?"});
}

// --- The credit run ---

// The stored invoice becomes the credited row "f" & nr, the credit invoice the row "k" & nr under a new
// number, both in state "3" so that no batch run invoices them again, and the order is reopened under nr
// without a number. The journal gets the credit invoice's row with its amounts negative.
TEST_F(Fakturering, ACreditRunLeavesTheCreditedRowTheCreditRowAndTheReopenedOrder)
{
    lagra_order("101", "2", "17");
    ladda("101");
    f7().uppdatera_summor();
    const QStringList summor = summor_pa_skarm();
    ASSERT_EQ(summor, (QStringList{"50,00", "200,00", "250,00"}));

    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    f7().kreditfakt->trigger();

    EXPECT_EQ(dialoger().texter(), QStringList{"Är du säker på att du vill skriva ut en kreditfaktura?"});
    ASSERT_EQ(dialoger().inmatningar().size(), 1u);
    EXPECT_EQ(dialoger().inmatningar()[0].prompt, kVarjeUtskrift);

    EXPECT_EQ(nummer(), (Rader{{"f101", "17"}, {"k101", "2"}, {"101", ""}}));
    EXPECT_EQ(raknare(), "2");
    const auto f = rad("f101");
    const auto k = rad("k101");
    const auto oppnad = rad("101");
    EXPECT_EQ(f.value("kred1"), "101");
    EXPECT_EQ(k.value("kred1"), "101");
    EXPECT_EQ(oppnad.value("kred1"), "<null>");
    EXPECT_EQ((QStringList{f.value("pris_moms"), f.value("pris_total"), f.value("pris_totplus")}), summor);
    EXPECT_EQ((QStringList{k.value("pris_moms"), k.value("pris_total"), k.value("pris_totplus")}),
              (QStringList{"-50,00", "-200,00", "-250,00"}));
    EXPECT_EQ(f.value("ej_klar"), "3");
    EXPECT_EQ(k.value("ej_klar"), "3");
    EXPECT_EQ(oppnad.value("ej_klar"), "2") << "the reopened order takes the state on screen";
    // The credit footer stored the credit invoice's dates on its row, and nothing on the credited one.
    EXPECT_EQ(k.value("fakt_dag"), "2026-12-15");
    EXPECT_EQ(k.value("s_bet_dat"), "2027-01-14");
    EXPECT_EQ(f.value("s_bet_dat"), "<null>");
    EXPECT_EQ(f.value("fakt_bet"), "<null>");

    // The material line stays under the order number, stored once.
    const auto fakt = rader("fakt");
    ASSERT_EQ(fakt.size(), 1u);
    EXPECT_EQ(fakt[0].value("forder"), "101");

    ASSERT_EQ(skrivare->jobb().size(), 1);
    EXPECT_TRUE(tryckt(0, "KreditFaktura"));
    EXPECT_TRUE(tryckt(0, "Faktura nr:2"));
    EXPECT_TRUE(tryckt(0, "med fakturanummer 17"));

    const auto j = journal();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].value("ORDERNR"), "2");
    EXPECT_EQ(j[0].value("FAKTNR"), "2");
    EXPECT_EQ((QStringList{j[0].value("MOMS"), j[0].value("TOTAL_EX"), j[0].value("TOTAL")}),
              (QStringList{"-50", "-200", "-250"}));

    // The order on screen is the reopened one, without a number.
    EXPECT_EQ(f7().Text2->text(), "101");
    EXPECT_EQ(orders::trimma(f7().Text15->text()), "") << "the save leaves a blank in the empty box";

    // The next batch run finds the reopened order alone.
    dialoger().rensa();
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("0");
    dialoger().svara(Svar::Nej);
    f7().fakturera->trigger();
    EXPECT_EQ(dialoger().texter(),
              (QStringList{"Är du säker på att du vill skriva ut Fakturor?", " Är order 101 utskriven OK?"}));
}

// A credited order is reopened without a number, so it cannot stay "Fakturerad": a confirmed invoice
// (state "3") goes back to the orders in progress, where the search finds it, on screen as in the store.
// An order credited before its confirmation keeps the state it has.
TEST_F(Fakturering, ACreditedOrderIsNeverLeftInvoicedWithoutANumber)
{
    struct Fall {
        const char* stored;
        const char* reopened;
        QRadioButton* orders::Form7::*option;
    };
    for (const Fall& c : {Fall{"3", "1", &orders::Form7::Option1}, Fall{"2", "2", &orders::Form7::Option2},
                          Fall{"1", "1", &orders::Form7::Option1}}) {
        SCOPED_TRACE(c.stored);
        f7().rensa_Click();
        const QString nr = QStringLiteral("20") + c.stored;
        lagra_order(nr, c.stored, "17");
        ladda(nr);
        dialoger().rensa();
        dialoger().svara(Svar::Ja);
        dialoger().svara_inmatning("1");
        f7().kreditfakt->trigger();

        EXPECT_EQ(rad("f" + nr).value("ej_klar"), "3");
        EXPECT_EQ(rad(nr).value("ej_klar"), c.reopened);
        EXPECT_EQ(rad(nr).value("fnr"), "<null>");
        EXPECT_TRUE((f7().*c.option)->isChecked());
    }
}

// A credit stores the totals of the documents: the credited row keeps what its invoice stored, the credit
// row carries what the credit invoice printed, negative. A line with a negative discount, which the totals
// on screen leave out, shows the difference: the month report of the invoice's month stays as it was, and
// the credit's month holds the credit invoice's amounts.
TEST_F(Fakturering, ACreditStoresTheTotalsOfTheDocumentsAndLeavesTheInvoicesMonthAsItWas)
{
    lagg_in("FAKTURA", {{"ordernummer", "101"},
                        {"kundnummer", "17"},
                        {"arbetsadress", "Storgatan 1"},
                        {"bestallare", "Eva"},
                        {"ej_klar", "2"},
                        {"pris_yn", "n"}});
    lagg_in("fakt", {{"forder", "101"},
                     {"fantal", "2"},
                     {"fpris", "100"},
                     {"typ", "ST"},
                     {"rabatt", "-10"},
                     {"fbeskr", "Blandare"}});
    ladda("101");
    f7().uppdatera_summor();
    ASSERT_EQ(summor_pa_skarm(), (QStringList{"50,00", "200,00", "250,00"}));
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    f7().faktra1->trigger();
    ASSERT_EQ(rad("101").value("fakt_bet"), "275,00");

    const auto manad = [this](const QString& ar, const QString& index) {
        EXPECT_EQ(invoicing::bygg_manadsutdrag(datamapp(), ar, index), invoicing::Manadsutdrag::Klart);
        return rader("FAKT", invoicing::manadsfil(datamapp()));
    };
    const auto december = manad("2026", "11");
    ASSERT_EQ(december.size(), 1u);
    EXPECT_EQ(
        (QStringList{december[0].value("TOTAL_EX"), december[0].value("MOMS"), december[0].value("TOTAL")}),
        (QStringList{"220", "55", "275"}));

    common::stall_klocka(QDateTime(QDate(2027, 1, 20), QTime(10, 0)));
    ladda("101");
    dialoger().rensa();
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    f7().kreditfakt->trigger();
    ASSERT_EQ(skrivare->jobb().size(), 2);
    EXPECT_TRUE(tryckt(1, "-220,00"));
    EXPECT_TRUE(tryckt(1, "-55,00"));
    EXPECT_TRUE(tryckt(1, "275,00")) << "Er tillgodo";

    const auto f = rad("f101");
    const auto k = rad("k101");
    EXPECT_EQ((QStringList{f.value("pris_total"), f.value("pris_moms"), f.value("pris_totplus")}),
              (QStringList{"220,00", "55,00", "275,00"}));
    EXPECT_EQ((QStringList{k.value("pris_total"), k.value("pris_moms"), k.value("pris_totplus")}),
              (QStringList{"-220,00", "-55,00", "-275,00"}));
    EXPECT_EQ(k.value("fakt_bet"), "275,00");
    ASSERT_EQ(journal().size(), 2u);
    EXPECT_EQ((QStringList{journal()[1].value("TOTAL_EX"), journal()[1].value("MOMS"),
                           journal()[1].value("TOTAL")}),
              (QStringList{"-220", "-55", "-275"}));

    auto efter = manad("2026", "11");
    ASSERT_EQ(efter.size(), 1u);
    EXPECT_EQ(efter[0].value("ORDERNR"), "f101");
    efter[0]["ORDERNR"] = december[0].value("ORDERNR");
    EXPECT_EQ(efter, december) << "the invoice's month, but for the credited row's new name";
    const auto januari = manad("2027", "0");
    ASSERT_EQ(januari.size(), 1u);
    EXPECT_EQ(januari[0].value("ORDERNR"), "k101");
    EXPECT_EQ(
        (QStringList{januari[0].value("TOTAL_EX"), januari[0].value("MOMS"), januari[0].value("TOTAL")}),
        (QStringList{"-220", "-55", "-275"}));
}

TEST_F(Fakturering, AnOrderThatIsNotStoredIsNotCredited)
{
    f7().Text2->setText("404");
    dialoger().svara(Svar::Ja);
    f7().kreditfakt->trigger();
    EXPECT_EQ(dialoger().texter(),
              (QStringList{"Är du säker på att du vill skriva ut en kreditfaktura?",
                           "Order 404 saknas i databasen! Bara en sparad order kan krediteras."}));
    EXPECT_TRUE(nummer().empty());
    EXPECT_EQ(raknare(), "1");
    EXPECT_TRUE(skrivare->jobb().isEmpty());
    EXPECT_TRUE(journal().empty());
}

// --- The batch runs ---

// Three ready orders, the second answered No: it keeps state "2" with its number and journal row, the
// others are invoiced. A later run prints it again under the same number and overwrites its journal row.
TEST_F(Fakturering, ABatchMarksOnlyTheOrdersConfirmedAsPrinted)
{
    lagra_order("101");
    lagra_order("102");
    lagra_order("103");
    lagra_order("104", "1");
    ladda("104"); // the order on screen is cleared at the end

    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    dialoger().svara(Svar::Ja);
    dialoger().svara(Svar::Nej);
    dialoger().svara(Svar::Ja);
    f7().fakturera->trigger();

    ASSERT_EQ(dialoger().meddelanden().size(), 4u);
    EXPECT_EQ(dialoger().meddelanden()[0].titel, "Fakturor?");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(dialoger().meddelanden()[i].text, QString(" Är order 10%1 utskriven OK?").arg(i));
        EXPECT_EQ(dialoger().meddelanden()[i].titel, "Verifiera Utskrift");
        EXPECT_EQ(dialoger().meddelanden()[i].ikon, platform::Ikon::Kritisk);
        EXPECT_EQ(dialoger().meddelanden()[i].standardknapp, 1);
    }
    EXPECT_EQ(dialoger().inmatningar()[0].prompt, kVarjeOrder);

    EXPECT_EQ(tillstand("101"), (std::pair<QString, QString>{"3", "2"}));
    EXPECT_EQ(tillstand("102"), (std::pair<QString, QString>{"2", "3"}));
    EXPECT_EQ(tillstand("103"), (std::pair<QString, QString>{"3", "4"}));
    EXPECT_EQ(tillstand("104"), (std::pair<QString, QString>{"1", "<null>"}));

    ASSERT_EQ(skrivare->jobb().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(tryckt(i, QString("Faktura nr:%1").arg(i + 2))) << i;
        EXPECT_FALSE(tryckt(i, "KreditFaktura")) << i;
    }
    auto j = journal();
    ASSERT_EQ(j.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(j[i].value("ORDERNR"), QString::number(i + 2));
        EXPECT_EQ(j[i].value("TOTAL"), "250");
    }
    EXPECT_EQ(f7().Text2->text(), "");
    EXPECT_TRUE(poster(f7().List13).isEmpty());

    // The order answered No comes again, under its number.
    dialoger().rensa();
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    dialoger().svara(Svar::Ja);
    f7().fakturera->trigger();
    EXPECT_EQ(dialoger().texter().last(), " Är order 102 utskriven OK?");
    ASSERT_EQ(skrivare->jobb().size(), 4);
    EXPECT_TRUE(tryckt(3, "Faktura nr:3"));
    EXPECT_EQ(tillstand("102"), (std::pair<QString, QString>{"3", "3"}));
    EXPECT_EQ(raknare(), "4");
    EXPECT_EQ(journal().size(), 3u);
}

// An order stored on two rows in state "2" comes twice in a batch: it is printed and asked about twice,
// under one number, with one journal row, though its invoices are stored together.
TEST_F(Fakturering, AnOrderOnTwoReadyRowsIsPrintedAndAskedAboutTwiceUnderOneNumber)
{
    lagra_order("101");
    lagg_in("FAKTURA", {{"ordernummer", "101"},
                        {"kundnummer", "17"},
                        {"arbetsadress", "Storgatan 1"},
                        {"bestallare", "Eva"},
                        {"ej_klar", "2"}});
    svara_batch("1", {Svar::Ja, Svar::Ja});
    f7().fakturera->trigger();

    EXPECT_EQ(dialoger().texter().mid(1),
              (QStringList{" Är order 101 utskriven OK?", " Är order 101 utskriven OK?"}));
    ASSERT_EQ(skrivare->jobb().size(), 2);
    EXPECT_TRUE(tryckt(0, "Faktura nr:2"));
    EXPECT_TRUE(tryckt(1, "Faktura nr:2"));
    EXPECT_EQ(raknare(), "2");
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_EQ(journal()[0].value("ORDERNR"), "2");
    for (const auto& r : rader("FAKTURA")) {
        if (r.value("ordernummer") != "101")
            continue;
        EXPECT_EQ(r.value("fnr"), "2");
        EXPECT_EQ(r.value("fakt_bet"), "250,00");
        EXPECT_EQ(r.value("ej_klar"), "3");
    }
}

// An agreed price to pay below zero prints the order as a credit invoice of its own number, with a "+"
// journal row; an ordinary order of the same batch prints as an invoice.
TEST_F(Fakturering, ANegativeAgreedPriceInABatchPrintsACreditInvoice)
{
    lagra_order("300");
    lagra_order("301", "2", {},
                {{"pris_yn", "j"},
                 {"pris_beskr", "Återbetalning av förskott"},
                 {"pris_matr", "-400,00"},
                 {"pris_moms", "-100,00"},
                 {"pris_total", "-400,00"},
                 {"pris_totplus", "-500,00"}});

    svara_batch("1", {Svar::Ja, Svar::Ja});
    f7().fakturera->trigger();

    ASSERT_EQ(skrivare->jobb().size(), 2);
    EXPECT_FALSE(tryckt(0, "KreditFaktura"));
    EXPECT_TRUE(tryckt(0, "Faktura nr:2"));
    EXPECT_TRUE(tryckt(1, "KreditFaktura"));
    EXPECT_TRUE(tryckt(1, "Faktura nr:3"));
    EXPECT_TRUE(tryckt(1, "med fakturanummer 3"));

    const auto j = journal();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[1].value("ORDERNR"), "3");
    EXPECT_EQ((QStringList{j[1].value("MOMS"), j[1].value("TOTAL_EX"), j[1].value("TOTAL")}),
              (QStringList{"-100", "-400", "-500"}))
        << "a \"+\" row keeps the order's own signs";
    EXPECT_EQ(tillstand("301"), (std::pair<QString, QString>{"3", "3"}));
}

// --- A reprint ---

// An order that has an invoice number keeps it: no number is taken, and each invoice overwrites the same
// journal row with the order's totals of the moment.
TEST_F(Fakturering, AReprintKeepsTheNumberAndOverwritesItsJournalRow)
{
    lagra_order("101", "2", "7", {{"fakt_dag", "2026-12-15"}});
    ladda("101");
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    f7().faktra1->trigger();
    EXPECT_EQ(raknare(), "1");
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_EQ(journal()[0].value("TOTAL"), "250");
    EXPECT_EQ(journal()[0].value("KUND"), "Kund AB");

    f7().Text6->setText("Nya Kunden AB");
    forms().form1().lagg_till_materialrad(
        {"7654321", "Ventil", "0,00", "Pris", "1", "ST", "100", "0", "0", "0,00", "?"});
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    f7().faktra1->trigger();

    EXPECT_EQ(dialoger().texter(), (QStringList{"Är du säker på att du vill skriva ut en Faktura?",
                                                "Är du säker på att du vill skriva ut en Faktura?"}));
    EXPECT_EQ(f7().Text15->text(), "7");
    EXPECT_EQ(raknare(), "1");
    EXPECT_EQ(nummer(), (Rader{{"101", "7"}}));
    ASSERT_EQ(skrivare->jobb().size(), 2);
    EXPECT_TRUE(tryckt(1, "Faktura nr:7"));
    const auto j = journal();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].value("ORDERNR"), "7");
    EXPECT_EQ(j[0].value("KUND"), "Nya Kunden AB");
    EXPECT_EQ(j[0].value("TOTAL"), "375") << "the totals of the order as it stands now";
}

// --- What an invoice stores ---

// Rows stored with blanks around the number are the order's rows: the invoice's amount, due date and
// payment state go on every one of them, as the numbering and the load already find them.
TEST_F(Fakturering, AnInvoiceStoresOnEveryRowWhoseTrimmedNumberIsTheOrders)
{
    lagra_order("123 ");
    lagg_in("FAKTURA", {{"ordernummer", " 123"},
                        {"kundnummer", "17"},
                        {"arbetsadress", "Storgatan 1"},
                        {"bestallare", "Eva"},
                        {"ej_klar", "2"}});
    lagg_in("FAKTURA", {{"ordernummer", "1234"}, {"kundnummer", "17"}});
    ladda("123");
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("2");
    f7().faktra1->trigger();

    ASSERT_EQ(skrivare->jobb().size(), 2) << dialoger().texter().join("|").toStdString();
    const auto r = rader("FAKTURA");
    ASSERT_EQ(r.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(r[i].value("fnr"), "2") << i;
        EXPECT_EQ(r[i].value("fakt_bet"), "250,00") << i;
        EXPECT_EQ(r[i].value("s_bet_dat"), "2027-01-14") << i;
        EXPECT_EQ(r[i].value("fakt_dag"), "2026-12-15") << i;
        EXPECT_EQ(r[i].value("bet_in"), "0") << i;
    }
    EXPECT_EQ(r[2].value("fakt_bet"), "<null>");
    EXPECT_EQ(r[2].value("fnr"), "<null>");
}

// An empty or blank order number is no order: taking a number, crediting and the invoice's stores leave a
// stored blank row alone.
TEST_F(Fakturering, AnEmptyOrBlankOrderNumberMatchesNoRow)
{
    lagg_in("FAKTURA", {{"ordernummer", " "}, {"kundnummer", "17"}, {"ej_klar", "2"}});
    const auto fore = rader("FAKTURA");
    for (const QString nr : {"", " ", "  "}) {
        f7().Text2->setText(nr);
        f7().faktura_nummer->trigger();
        EXPECT_EQ(rader("FAKTURA"), fore) << "Ctrl+T with \"" << nr.toStdString() << "\"";

        dialoger().rensa();
        f7().Text2->setText(nr);
        dialoger().svara(Svar::Ja);
        f7().kreditfakt->trigger();
        EXPECT_EQ(rader("FAKTURA"), fore) << "credit of \"" << nr.toStdString() << "\"";
        EXPECT_TRUE(skrivare->jobb().isEmpty());
    }
    EXPECT_TRUE(journal().empty());
}

// A credit invoice is dated the day it prints: a month after the invoice, it prints that day, and its
// row's due date counts the terms from it.
TEST_F(Fakturering, ACreditInvoiceCarriesItsOwnDate)
{
    lagra_order("101", "3", "17", {{"fakt_dag", "2026-12-15"}, {"s_bet_dat", "2027-01-14"}});
    common::stall_klocka(QDateTime(QDate(2027, 1, 20), QTime(10, 0)));
    ladda("101");
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    f7().kreditfakt->trigger();

    ASSERT_EQ(skrivare->jobb().size(), 1);
    EXPECT_TRUE(tryckt(0, "Fakt Datum:2027-01-20"));
    const auto k = rad("k101");
    EXPECT_EQ(k.value("fakt_dag"), "2027-01-20");
    EXPECT_EQ(k.value("s_bet_dat"), "2027-02-19");
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_EQ(journal()[0].value("BDATUM"), "2027-02-19");
}

// The journal records what the invoice billed. A negative discount on a line raises the printed amount,
// which the totals on screen do not show; the journal follows the printed invoice, as the order's rows do.
TEST_F(Fakturering, TheJournalRecordsTheTotalsThatTheInvoicePrinted)
{
    lagra_order("101");
    ladda("101");
    forms().form1().ta_bort_materialrad(0);
    forms().form1().lagg_till_materialrad(
        {"1234567", "Blandare", "0,00", "Pris", "2", "ST", "100", "0", "-10", "0,00", "?"});
    f7().uppdatera_summor();
    ASSERT_EQ(summor_pa_skarm(), (QStringList{"50,00", "200,00", "250,00"}));

    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    f7().faktra1->trigger();

    ASSERT_EQ(skrivare->jobb().size(), 1);
    EXPECT_TRUE(tryckt(0, "275,00")) << "the printed amount to pay";
    const auto j = journal();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(
        (QStringList{j[0].value("MATR"), j[0].value("TOTAL_EX"), j[0].value("MOMS"), j[0].value("TOTAL")}),
        (QStringList{"220", "220", "55", "275"}));
    EXPECT_EQ(rad("101").value("fakt_bet"), "275,00");
}

// --- Faults during a run ---

// Another installation holds a write transaction on the order database past the busy timeout: one that
// others may still read beside (reserved), or one that is committing (exclusive).
class Upptagen
{
public:
    explicit Upptagen(const QString& fil, const char* begin = "BEGIN IMMEDIATE; UPDATE fnr SET fnr = fnr;")
    {
        if (sqlite3_open(fil.toUtf8().constData(), &m_db) != SQLITE_OK ||
            sqlite3_exec(m_db, begin, nullptr, nullptr, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "no write transaction: " << sqlite3_errmsg(m_db);
    }
    ~Upptagen()
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }

private:
    sqlite3* m_db = nullptr;
};

// When no number can be taken, the user is told and nothing is printed, journaled or marked.
TEST_F(Fakturering, NoInvoiceIsPrintedWithoutItsNumber)
{
    lagra_order("101");
    ladda("101");
    const auto fore = rader("FAKTURA");
    {
        Upptagen upptagen(orderfil());
        dialoger().svara(Svar::Ja);
        f7().faktra1->trigger();
    }
    ASSERT_EQ(dialoger().meddelanden().size(), 2u);
    EXPECT_EQ(dialoger().meddelanden()[1].text,
              "Order 101 fick inget fakturanummer och skrivs inte ut: databasen "
              "används av en annan dator. Försök igen om en stund.");
    EXPECT_TRUE(dialoger().inmatningar().empty()) << "no copies asked for";
    EXPECT_TRUE(skrivare->jobb().isEmpty());
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(rader("FAKTURA"), fore);
    EXPECT_EQ(raknare(), "1");
}

// A credit the database refuses is told with the reason, and changes nothing.
TEST_F(Fakturering, ACreditTheDatabaseRefusesIsToldWithItsReason)
{
    lagra_order("101", "3", "17");
    ladda("101");
    const auto fore = rader("FAKTURA");
    {
        Upptagen upptagen(orderfil());
        dialoger().svara(Svar::Ja);
        f7().kreditfakt->trigger();
    }
    EXPECT_EQ(
        dialoger().texter().mid(1),
        QStringList{"Order 101 kunde inte krediteras: databasen används av en annan dator. Försök igen om "
                    "en stund. Ingenting har ändrats."});
    EXPECT_EQ(rader("FAKTURA"), fore);
    EXPECT_TRUE(skrivare->jobb().isEmpty());
}

// An invoice past the largest amount to pay the program bills (99 999 999,00 kr) is neither printed nor
// stored, whichever way it comes (lines stored from elsewhere, an agreed price): its totals would not fit
// their fields beside its amount. The user is told why; the number taken stays with the order.
TEST_F(Fakturering, AnInvoicePastTheLargestAmountIsNeitherPrintedNorStored)
{
    lagra_order("101");
    lagg_in("fakt", {{"forder", "101"}, {"fantal", "1"}, {"fpris", "80 000 000"}, {"typ", "ST"}});
    lagra_order("102", "2", {},
                {{"pris_yn", "y"},
                 {"pris_beskr", "Nytt hus"},
                 {"pris_moms", "30 000 000,00"},
                 {"pris_total", "120 000 000,00"},
                 {"pris_totplus", "150000000"}});
    struct Fall {
        const char* nummer;
        const char* fnr;
        const char* pris_total; // as it was before
    } fall[] = {{"101", "2", "<null>"}, {"102", "3", "120 000 000,00"}};
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.nummer);
        ladda(f.nummer);
        dialoger().rensa();
        dialoger().svara(Svar::Ja);
        dialoger().svara_inmatning("1");
        f7().faktra1->trigger();
        EXPECT_EQ(
            dialoger().texter().last(),
            QString("Faktura %1 för order %2 skrivs inte ut. Beloppet är för stort! En order kan ge högst "
                    "99 999 999,00 kr att betala.")
                .arg(f.fnr, f.nummer));
        EXPECT_TRUE(skrivare->jobb().isEmpty());
        EXPECT_TRUE(journal().empty());
        EXPECT_EQ(rad(f.nummer).value("fakt_bet"), "<null>");
        EXPECT_EQ(rad(f.nummer).value("pris_total"), f.pris_total);
        EXPECT_EQ(rad(f.nummer).value("fnr"), f.fnr);
    }
}

TEST_F(Fakturering, ABatchPrintsNoOrderWithoutItsNumber)
{
    lagra_order("101");
    const auto fore = rader("FAKTURA");
    {
        Upptagen upptagen(orderfil());
        dialoger().svara(Svar::Ja);
        dialoger().svara_inmatning("1");
        f7().fakturera->trigger();
    }
    EXPECT_TRUE(skrivare->jobb().isEmpty());
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(tillstand("101"), (std::pair<QString, QString>{"2", "<null>"}));
    for (const auto& m : dialoger().meddelanden())
        EXPECT_FALSE(m.text.contains("utskriven OK")) << "nothing printed, nothing to confirm";
    EXPECT_EQ(dialoger().texter().mid(1),
              QStringList{"Order 101 fick inget fakturanummer och skrivs inte ut: "
                          "databasen används av en annan dator. Försök igen om en "
                          "stund."});
}

TEST_F(Fakturering, ABatchThatCannotReadTheOrdersSaysSo)
{
    lagra_order("101");
    {
        Upptagen upptagen(orderfil(), "BEGIN EXCLUSIVE");
        dialoger().svara(Svar::Ja);
        dialoger().svara_inmatning("1");
        f7().fakturera->trigger();
    }
    const QStringList texter = dialoger().texter();
    ASSERT_EQ(texter.size(), 2) << texter.join("|").toStdString();
    EXPECT_TRUE(texter[1].startsWith("Ordrarna kunde inte läsas")) << texter[1].toStdString();
    EXPECT_TRUE(skrivare->jobb().isEmpty());
    EXPECT_EQ(tillstand("101"), (std::pair<QString, QString>{"2", "<null>"}));
}

// A batch whose journal cannot take its rows says so once, naming every invoice, and leaves them all ready.
TEST_F(Fakturering, ABatchWhoseJournalCannotTakeItsRowsSaysSoOnce)
{
    for (const char* nummer : {"101", "102", "103"})
        lagra_order(nummer);
    journal_utan_sin_tabell();
    svara_batch("1", {});
    f7().fakturera->trigger();

    ASSERT_EQ(skrivare->jobb().size(), 3);
    QStringList fel;
    for (const QString& t : dialoger().texter())
        if (t.contains("kunde inte skrivas i fakturajournalen"))
            fel << t;
    ASSERT_EQ(fel.size(), 1) << dialoger().texter().join("|").toStdString();
    EXPECT_TRUE(fel[0].startsWith("Fakturorna 2, 3, 4 ")) << fel[0].toStdString();
    for (const char* nummer : {"101", "102", "103"})
        EXPECT_EQ(tillstand(nummer).first, "2") << nummer;
}

// A journal that cannot take the row: the user is told, and the batch leaves the order ready, so that the
// next run prints it again under its number and writes the row.
TEST_F(Fakturering, AJournalRowThatCannotBeWrittenIsToldAndWrittenByTheNextRun)
{
    lagra_order("101");
    journal_utan_sin_tabell();
    svara_batch("1", {});
    f7().fakturera->trigger();

    ASSERT_EQ(skrivare->jobb().size(), 1);
    EXPECT_TRUE(dialoger().texter().join("|").contains("kunde inte skrivas i fakturajournalen"))
        << dialoger().texter().join("|").toStdString();
    for (const auto& m : dialoger().meddelanden())
        EXPECT_FALSE(m.text.contains("utskriven OK"));
    EXPECT_EQ(tillstand("101"), (std::pair<QString, QString>{"2", "2"}));

    // Mended: the next run prints it under its number and journals it.
    QFile::remove(datafil("RAPP.MDB"));
    dialoger().rensa();
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    dialoger().svara(Svar::Ja);
    f7().fakturera->trigger();
    EXPECT_TRUE(tryckt(1, "Faktura nr:2"));
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_EQ(journal()[0].value("ORDERNR"), "2");
    EXPECT_EQ(tillstand("101"), (std::pair<QString, QString>{"3", "2"}));
    EXPECT_EQ(raknare(), "2");
}

// A printout that cannot be written (its PDF folder cannot be made: a file stands where it should be)
// stops the run: the printer's failure is told, and nothing of the invoice but its number is stored. The
// batch's numbers were all taken before its first print: the order the run did not reach keeps its own,
// and the next run prints both under their numbers.
TEST_F(Fakturering, APrintoutThatCannotBeWrittenStopsTheRun)
{
    lagra_order("101");
    lagra_order("102");
    skriv_fil(datafil("ingen_mapp"), "en fil\r\n");
    {
        auto qt = std::make_unique<output::QtSkrivare>();
        qt->satt_skrivarval(
            platform::Skrivarval{QString(), QDir(datamapp()).filePath("ingen_mapp/utskrifter")});
        Installerad<output::QtSkrivare> pdf(std::move(qt));

        dialoger().svara(Svar::Ja);
        dialoger().svara_inmatning("1");
        f7().fakturera->trigger();
    }

    const QString texter = dialoger().texter().join("|");
    EXPECT_TRUE(texter.contains("kunde inte skrivas ut")) << texter.toStdString();
    EXPECT_FALSE(texter.contains("utskriven OK")) << texter.toStdString();
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(tillstand("101"), (std::pair<QString, QString>{"2", "2"})) << "the number stays its own";
    EXPECT_EQ(rad("101").value("fakt_bet"), "<null>");
    EXPECT_EQ(tillstand("102"), (std::pair<QString, QString>{"2", "3"})) << "the run stopped";
    EXPECT_EQ(rad("102").value("fakt_bet"), "<null>");

    dialoger().rensa();
    svara_batch("1", {Svar::Ja, Svar::Ja});
    f7().fakturera->trigger();
    ASSERT_EQ(skrivare->jobb().size(), 2);
    EXPECT_TRUE(tryckt(0, "Faktura nr:2"));
    EXPECT_TRUE(tryckt(1, "Faktura nr:3"));
    EXPECT_EQ(tillstand("102"), (std::pair<QString, QString>{"3", "3"}));
    EXPECT_EQ(rad("102").value("fakt_bet"), "250,00");
    EXPECT_EQ(raknare(), "3");
}

// A full disk under the PDF folder (the data folder elsewhere) stops each run as an unwritable folder does:
// a PDF that could not be written whole is no printout, so nothing of the invoice is stored, no state
// changes, no cut file is left, and the number the order was given stays with it.
TEST_F(Fakturering, APdfThatDoesNotFitOnItsDiskStopsTheRun)
{
    const struct {
        const char* namn;
        std::function<void()> kor;
        QString order;
        QString nummer;
        bool tillstand_kvar; // the credit's rows are made, marked, before it prints
    } fall[] = {
        {"a batch",
         [this] {
             lagra_order("101");
             dialoger().svara(Svar::Ja);
             dialoger().svara_inmatning("1");
             f7().fakturera->trigger();
         },
         "101", "2", true},
        {"the order on screen",
         [this] {
             lagra_order("201", "1");
             ladda("201");
             dialoger().svara(Svar::Ja);
             dialoger().svara_inmatning("1");
             f7().faktra1->trigger();
         },
         "201", "3", true},
        {"a credit",
         [this] {
             lagra_order("301", "1", "17");
             ladda("301");
             dialoger().svara(Svar::Ja);
             dialoger().svara_inmatning("1");
             f7().kreditfakt->trigger();
         },
         "301", "17", false},
    };
    const QString pdfmapp = QDir(datamapp()).filePath("utskrifter");
    ASSERT_TRUE(QDir().mkpath(pdfmapp));
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        dialoger().rensa();
        testsupport::LitenDisk disk(pdfmapp, 1024 * 1024);
        if (!disk.monterad())
            GTEST_SKIP() << disk.fel().toStdString();
        ASSERT_TRUE(disk.fyll(0));
        auto qt = std::make_unique<output::QtSkrivare>();
        qt->satt_skrivarval(platform::Skrivarval{QString(), pdfmapp});
        {
            Installerad<output::QtSkrivare> pdf(std::move(qt));
            f.kor();
        }

        const QString texter = dialoger().texter().join("|");
        EXPECT_TRUE(texter.contains("kunde inte skrivas ut. Utskriften avbryts")) << texter.toStdString();
        EXPECT_FALSE(texter.contains("utskriven OK")) << texter.toStdString();
        EXPECT_FALSE(texter.contains("finns i")) << "no printout is shown: " << texter.toStdString();
        EXPECT_TRUE(journal().empty());
        bool numrerad = false;
        for (const auto& r : rader("FAKTURA")) {
            EXPECT_EQ(r.value("fakt_bet"), "<null>") << r.value("ordernummer").toStdString();
            if (r.value("ordernummer").endsWith(f.order)) {
                numrerad = numrerad || r.value("fnr") == f.nummer;
                if (f.tillstand_kvar)
                    EXPECT_NE(r.value("ej_klar"), "3") << r.value("ordernummer").toStdString();
            }
        }
        EXPECT_TRUE(numrerad) << "the number stays with its order";
        EXPECT_EQ(QDir(pdfmapp).entryList(QDir::Files | QDir::Hidden), QStringList{"fyllnad.bin"});
    }
}

// --- The screen after a batch ---

// A batch run leaves the empty screen as loading its last order and clearing it would: that order's state
// and agreed-price options, the customer boxes locked and the pick lists hidden, whatever the screen held
// before.
TEST_F(Fakturering, TheScreenAfterABatchHasTheLastOrdersChoicesAndIsEmpty)
{
    struct Fall {
        const char* namn;
        QAction* orders::Form7::*meny;
        bool fakturor;
    };
    for (const Fall& fall : {Fall{"fakturera", &orders::Form7::fakturera, true},
                             Fall{"fard_order_utskr", &orders::Form7::fard_order_utskr, false}}) {
        SCOPED_TRACE(fall.namn);
        const QString forsta = QString("%1").arg(fall.fakturor ? 101 : 201);
        const QString sista = QString("%1").arg(fall.fakturor ? 102 : 202);
        lagra_order(forsta);
        lagra_order(sista);
        f7().Option1->setChecked(true);
        f7().Option4->setChecked(true);
        f7().las_upp_kundfalt();
        f7().Combo2->show();
        f7().Text3->setText("17");

        if (fall.fakturor)
            dialoger().svara(Svar::Ja);
        dialoger().svara_inmatning("1");
        dialoger().svara(Svar::Ja);
        dialoger().svara(Svar::Ja);
        (f7().*fall.meny)->trigger();

        EXPECT_TRUE(f7().Option2->isChecked());
        EXPECT_TRUE(f7().Option5->isChecked());
        EXPECT_FALSE(f7().Option4->isChecked());
        for (auto* ruta : {f7().Text3, f7().Text6, f7().Text20, f7().Text7, f7().Text8, f7().Text9,
                           f7().Text16, f7().Text11, f7().Text12, f7().Text13, f7().Text17})
            EXPECT_TRUE(ruta->isReadOnly()) << ruta->objectName().toStdString();
        for (auto* lista : {f7().Combo1, f7().Combo2, f7().Combo3})
            EXPECT_TRUE(lista->isHidden()) << lista->objectName().toStdString();
        EXPECT_EQ(f7().Text2->text(), "");
        EXPECT_EQ(f7().Text3->text(), "");
        EXPECT_EQ(f7().Text4->text(), "");
        EXPECT_EQ(f1().antal_materialrader(), 0);
        EXPECT_EQ(tillstand(sista).first, "3");
        dialoger().rensa();
    }
}

// A batch with nothing ready loads nothing: the options and the lock stay as the screen had them.
TEST_F(Fakturering, ABatchWithNothingReadyKeepsTheScreensChoices)
{
    lagra_order("101", "1");
    f7().Option1->setChecked(true);
    f7().Option4->setChecked(true);
    f7().las_upp_kundfalt();
    svara_batch("1", {});
    f7().fakturera->trigger();
    EXPECT_TRUE(f7().Option1->isChecked());
    EXPECT_TRUE(f7().Option4->isChecked());
    EXPECT_FALSE(f7().Text3->isReadOnly());
    EXPECT_TRUE(dialoger().texter().mid(1).isEmpty()) << dialoger().texter().join('|').toStdString();
}

// --- What a failure is told ---

// The journal fails for the reason the database gives, told once for the batch with the file's own path.
TEST_F(Fakturering, AJournalThatCannotBeWrittenIsToldWithItsReasonAndItsPath)
{
    struct Fall {
        const char* namn;
        std::function<std::unique_ptr<Upptagen>()> gor_fel;
        QString orsak;
    };
    const Fall fall[] = {
        {"damaged",
         [this]() -> std::unique_ptr<Upptagen> {
             skriv_fil(datafil("RAPP.MDB"), QByteArray("SQLite format 3").append(4096, 'x'));
             return nullptr;
         },
         "filen är skadad"},
        {"locked",
         [this] {
             EXPECT_TRUE(invoicing::skapa_journaldatabas(datamapp()));
             return std::make_unique<Upptagen>(datafil("RAPP.MDB"), "BEGIN EXCLUSIVE");
         },
         "databasen används av en annan dator"},
    };
    int varv = 0;
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        QFile::remove(datafil("RAPP.MDB"));
        const QString forsta = QString::number(101 + 2 * varv), andra = QString::number(102 + 2 * varv);
        lagra_order(forsta);
        lagra_order(andra);
        const QString fnr = QString::number(2 + 2 * varv);
        const QString fnr2 = QString::number(3 + 2 * varv);
        {
            const auto las = f.gor_fel();
            svara_batch("1", {});
            f7().fakturera->trigger();
        }
        const QString vantat = "Fakturorna " + fnr + ", " + fnr2 + " kunde inte skrivas i fakturajournalen " +
                               datamapp() + "/RAPP.MDB: " + f.orsak + ".";
        const QStringList texter = dialoger().texter();
        ASSERT_EQ(texter.size(), 2) << texter.join('|').toStdString();
        EXPECT_TRUE(texter[1].startsWith(vantat)) << texter[1].toStdString();
        EXPECT_EQ(tillstand(forsta), (std::pair<QString, QString>{"2", fnr}));
        dialoger().rensa();
        // Marked so that the next round's orders are the only ones ready.
        const auto db = datastore::Databas::oppna(orderfil());
        const auto rs = db->oppna_urval("FAKTURA", "ej_klar", "2");
        for (rs->move_first(); !rs->eof(); rs->move_next())
            ASSERT_TRUE(rs->edit() && rs->satt("ej_klar", "3") && rs->update());
        ++varv;
    }
}

// The data folder's disk full at any point of a batch of ten: the user is told once, for the whole batch,
// that the disk is full, never that the database might be busy; what was not stored is printed again once
// the disk has room.
class FullDataDisk : public Fakturering, public ::testing::WithParamInterface<qint64>
{
};

TEST_P(FullDataDisk, ABatchOnAFullDiskSaysSoOnceForTheBatch)
{
    testsupport::LitenDisk disk(datamapp(), 4 * 1024 * 1024);
    if (!disk.monterad())
        GTEST_SKIP() << disk.fel().toStdString();
    QStringList ordrar;
    for (int i = 0; i < 10; ++i) {
        ordrar << QString::number(101 + i);
        lagra_order(ordrar.last());
    }
    ASSERT_TRUE(disk.fyll(GetParam()));
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    for (int i = 0; i < 10; ++i)
        dialoger().svara(Svar::Nej);
    f7().fakturera->trigger();
    dialoger().glom_svar();

    QStringList fel;
    int fragor = 0;
    for (const QString& t : dialoger().texter().mid(1)) {
        if (t.endsWith("utskriven OK?"))
            ++fragor;
        else
            fel << t;
    }
    ASSERT_LE(fel.size(), 1) << fel.join('|').toStdString();
    if (!fel.isEmpty()) {
        EXPECT_TRUE(fel[0].contains(": disken är full.")) << fel[0].toStdString();
        EXPECT_TRUE(fel[0].startsWith("Orderna 101, 102, 103, 104, 105, 106, 107, 108, 109, 110 ") ||
                    fel[0].startsWith("Fakturorna 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 "))
            << fel[0].toStdString();
        EXPECT_EQ(fragor, 0);
    } else {
        EXPECT_EQ(fragor, 10);
    }

    disk.tom();
    dialoger().rensa();
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("1");
    for (int i = 0; i < 10; ++i)
        dialoger().svara(Svar::Ja);
    f7().fakturera->trigger();
    EXPECT_EQ(dialoger().texter().size(), 11u) << dialoger().texter().join('|').toStdString();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(tillstand(ordrar[i]), (std::pair<QString, QString>{"3", QString::number(2 + i)}));
}

// The invoice of the order on screen on a full disk: told so, nothing printed.
TEST_F(Fakturering, AnInvoiceOnAFullDiskIsToldTheDiskIsFull)
{
    testsupport::LitenDisk disk(datamapp(), 4 * 1024 * 1024);
    if (!disk.monterad())
        GTEST_SKIP() << disk.fel().toStdString();
    lagra_order("101");
    ladda("101");
    ASSERT_TRUE(disk.fyll(0));
    dialoger().svara(Svar::Ja);
    f7().faktra1->trigger();
    EXPECT_EQ(dialoger().texter().mid(1),
              QStringList{"Order 101 fick inget fakturanummer och skrivs inte ut: disken är full."});
    EXPECT_TRUE(skrivare->jobb().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ledigt, FullDataDisk,
                         ::testing::Values(0, 8 * 1024, 16 * 1024, 24 * 1024, 48 * 1024, 64 * 1024),
                         [](const auto& info) { return std::to_string(info.param / 1024) + "KB"; });

// --- Runs killed part-way ---

// Runs `korning` in a child process, which the parent kills after `mikrosekunder` (never when negative);
// true when the child ran to its end.
template <typename Korning> bool i_barn(qint64 mikrosekunder, const Korning& korning)
{
    const pid_t barn = fork();
    if (barn == 0) {
        korning();
        _exit(0);
    }
    if (mikrosekunder >= 0) {
        usleep(useconds_t(mikrosekunder));
        kill(barn, SIGKILL);
    }
    int status = 0;
    waitpid(barn, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int antal_varv()
{
    return qEnvironmentVariableIsSet("VEXMORA_DODA") ? qEnvironmentVariableIntValue("VEXMORA_DODA") : 12;
}

// A batch killed at any moment leaves each order untouched, with its number only, or whole: amounts,
// dates and journal row together. The next run prints the numbered ones again under their numbers.
TEST_F(Fakturering, ABatchKilledPartWayLeavesEachOrderUntouchedNumberedOrWhole)
{
    const auto batch = [this] {
        dialoger().svara(Svar::Ja);
        dialoger().svara_inmatning("2");
        for (int i = 0; i < 3; ++i)
            dialoger().svara(Svar::Ja);
        f7().fakturera->trigger();
    };
    QElapsedTimer klocka;
    klocka.start();
    for (const QString nr : {"1", "2", "3"})
        lagra_order("9" + nr);
    ASSERT_TRUE(i_barn(-1, batch));
    const qint64 en_korning = qMax<qint64>(klocka.nsecsElapsed() / 1000, 1000);

    int orort = 0, numrerade = 0, hela = 0;
    for (int varv = 0; varv < antal_varv(); ++varv) {
        const QString prefix = QString::number(100 + varv);
        for (const QString nr : {"1", "2", "3"})
            lagra_order(prefix + nr);
        i_barn(QRandomGenerator::global()->bounded(en_korning), batch);
        QMap<QString, QMap<QString, QString>> journalrader;
        for (const auto& r : journal())
            journalrader.insert(r.value("ORDERNR"), r);
        for (const QString nr : {"1", "2", "3"}) {
            const auto r = rad(prefix + nr);
            const QString fnr = r.value("fnr");
            const bool numrerad = fnr != "<null>";
            const bool belopp = r.value("fakt_bet") != "<null>";
            if (!numrerad) {
                EXPECT_FALSE(belopp) << prefix.toStdString() << nr.toStdString();
                EXPECT_EQ(r.value("ej_klar"), "2");
                ++orort;
            } else if (!belopp) {
                EXPECT_EQ(r.value("ej_klar"), "2") << "numbered only, so ready for the next run";
                ++numrerade;
            } else {
                EXPECT_TRUE(journalrader.contains(fnr))
                    << "amounts without their journal row: " << fnr.toStdString();
                EXPECT_EQ(r.value("fakt_bet"), "250,00");
                ++hela;
            }
        }
        // The next run completes every order of the round, each under the number it has.
        i_barn(-1, [&] {
            dialoger().svara(Svar::Ja);
            dialoger().svara_inmatning("1");
            for (const auto& r : rader("FAKTURA"))
                if (r.value("ej_klar") == "2")
                    dialoger().svara(Svar::Ja);
            f7().fakturera->trigger();
        });
        QSet<QString> nummer;
        for (const QString nr : {"1", "2", "3"}) {
            const auto r = rad(prefix + nr);
            EXPECT_EQ(r.value("ej_klar"), "3");
            EXPECT_EQ(r.value("fakt_bet"), "250,00");
            nummer.insert(r.value("fnr"));
        }
        EXPECT_EQ(nummer.size(), 3);
    }
    const auto j = journal();
    QSet<QString> journalnummer;
    for (const auto& r : j)
        journalnummer.insert(r.value("ORDERNR"));
    EXPECT_EQ(journalnummer.size(), qsizetype(j.size())) << "one journal row per invoice";
    EXPECT_EQ(qsizetype(j.size()), 3 * (antal_varv() + 1));
    std::cout << "batches killed: " << antal_varv() << "; orders untouched " << orort << ", numbered only "
              << numrerade << ", whole " << hela << "; one batch took " << en_korning << " us\n";
}

// A credit run killed at any moment leaves either nothing changed or the credit made; running the credit
// again then completes it, with one credit invoice for the invoice and the order whole under its number.
TEST_F(Fakturering, ACreditRunKilledPartWayIsCompletedByTheNextRun)
{
    // The order on screen carries a line typed since its load, of no price so that the totals stay the
    // stored order's: the credit saves it with the reopened order in the same transaction, never the
    // order's row without it.
    const auto kreditera = [this](const QString& nr) {
        return [this, nr] {
            ladda(nr);
            forms().form1().lagg_till_materialrad(
                {"7654321", "Packning " + nr, "0,00", "Pris", "1", "ST", "0,00", "0", "0", "0,00", "?"});
            dialoger().svara(Svar::Ja);
            dialoger().svara_inmatning("1");
            f7().kreditfakt->trigger();
        };
    };
    QElapsedTimer klocka;
    klocka.start();
    lagra_order("50", "3", "1000");
    ASSERT_TRUE(i_barn(-1, kreditera("50")));
    const qint64 en_korning = qMax<qint64>(klocka.nsecsElapsed() / 1000, 1000);

    int inget = 0, gjord = 0, klar = 0;
    for (int varv = 0; varv < antal_varv(); ++varv) {
        const QString nr = QString::number(600 + varv);
        const QString krediterat = QString::number(2000 + varv);
        lagra_order(nr, "3", krediterat);
        i_barn(QRandomGenerator::global()->bounded(en_korning * 3 / 2), kreditera(nr));

        const auto antal = [this](const QString& ordernummer) {
            int n = 0;
            for (const auto& r : rader("FAKTURA"))
                n += r.value("ordernummer") == ordernummer;
            return n;
        };
        EXPECT_EQ(antal(nr), 1) << "the order always has its row";
        ASSERT_EQ(antal("f" + nr), antal("k" + nr)) << "credited and credit rows come together";
        ASSERT_LE(antal("k" + nr), 1);
        if (antal("k" + nr) == 0) {
            EXPECT_EQ(rad(nr).value("fnr"), krediterat);
            ++inget;
        } else {
            EXPECT_EQ(rad(nr).value("fnr"), "<null>");
            EXPECT_EQ(rad("f" + nr).value("fnr"), krediterat);
            (rad("k" + nr).value("fakt_bet") == "<null>" ? gjord : klar)++;
        }
        // Once more unless it finished: the credit is made or completed, never made twice.
        if (antal("k" + nr) == 0 || rad("k" + nr).value("fakt_bet") == "<null>")
            ASSERT_TRUE(i_barn(-1, kreditera(nr)));
        EXPECT_EQ(antal("k" + nr), 1);
        EXPECT_EQ(antal("f" + nr), 1);
        EXPECT_EQ(antal(nr), 1);
        const auto k = rad("k" + nr);
        EXPECT_EQ(k.value("fakt_bet"), "250,00");
        EXPECT_EQ(k.value("pris_totplus"), "-250,00");
        int journalrader = 0;
        for (const auto& j : journal())
            journalrader += j.value("ORDERNR") == k.value("fnr");
        EXPECT_EQ(journalrader, 1) << "the credit invoice " << k.value("fnr").toStdString()
                                   << " is journaled";
        const auto fakt = rader("fakt");
        EXPECT_TRUE(
            std::any_of(fakt.begin(), fakt.end(), [&](const auto& r) { return r.value("forder") == nr; }));
        EXPECT_EQ(std::count_if(fakt.begin(), fakt.end(),
                                [&](const auto& r) { return r.value("fbeskr") == "Packning " + nr; }),
                  1)
            << "the line typed on screen is stored with the reopened order, once";
    }
    EXPECT_EQ(qsizetype(journal().size()), antal_varv() + 1) << "one credit invoice per credited invoice";
    std::cout << "credit runs killed: " << antal_varv() << "; nothing changed " << inget << ", made " << gjord
              << ", finished " << klar << "; one run took " << en_korning << " us\n";
}

// --- The customer register ---

output::Rapportvisare* oppen_rapport()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<output::Rapportvisare*>(w); v && v->isVisible())
            return v;
    return nullptr;
}

TEST_F(Fakturering, TheCustomerRegisterShowsTheCustomersOrTheEnginesError)
{
    ASSERT_TRUE(invoicing::skriv_rapportfiler_om_de_saknas(datamapp()));
    lagg_in("kund", {{"kundnummer", "3"}, {"debiteras", "Tre HB"}});
    f7().kundregister->trigger();
    EXPECT_TRUE(dialoger().meddelanden().empty()) << dialoger().texter().join("|").toStdString();
    output::Rapportvisare* v = oppen_rapport();
    ASSERT_NE(v, nullptr);
    ASSERT_GE(v->antal_rader(), 2);
    EXPECT_EQ(v->text(0, 1), "Tre HB"); // customer 3 before customer 17
    EXPECT_EQ(v->text(1, 1), "Kund AB");
    v->Stang_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(QFile::remove(datafil("kund.rpt")));
    f7().kundregister->trigger();
    ASSERT_EQ(dialoger().meddelanden().size(), 1u);
    EXPECT_EQ(dialoger().meddelanden()[0].text,
              "Rapportfilen " + datamapp().toLower() + "\\kund.rpt saknas.");
    EXPECT_EQ(dialoger().meddelanden()[0].knappar, platform::Knappar::Ok);
    EXPECT_EQ(oppen_rapport(), nullptr);

    // Without faktura.mdb nothing happens.
    dialoger().rensa();
    ASSERT_TRUE(QFile::remove(orderfil()));
    f7().kundregister->trigger();
    EXPECT_TRUE(dialoger().meddelanden().empty());
}

// --- While a run prints ---

// Dialogs that do something of their own as a box opens: at the copies question, or at a message.
class Inblandning : public testsupport::SkriptadeDialoger
{
public:
    std::function<void()> vid_inmatning;
    std::function<void(const platform::Meddelande&)> vid_meddelande;
    using SkriptadeDialoger::inmatning;
    QString inmatning(const QString& prompt, const QString& titel, const QString& standard,
                      platform::Inmatningsform form) override
    {
        if (vid_inmatning)
            vid_inmatning();
        return SkriptadeDialoger::inmatning(prompt, titel, standard, form);
    }
    platform::Svar meddelande(const platform::Meddelande& m) override
    {
        if (vid_meddelande)
            vid_meddelande(m);
        return SkriptadeDialoger::meddelande(m);
    }
};

TEST_F(Fakturering, NoSecondRunStartsWhileARunPrints)
{
    lagra_order("101");
    ladda("101");
    auto egna = std::make_unique<Inblandning>();
    Inblandning* d = egna.get();
    auto forra = platform::installera_dialoger(std::move(egna));
    bool aktiv = true;
    int fragor = -1;
    d->vid_inmatning = [&] {
        aktiv = f7().faktra1->isEnabled() || f7().fakturera->isEnabled() || f1().utskrift->isEnabled() ||
                f7().faktura_nummer->isEnabled();
        const size_t fore = d->meddelanden().size();
        f7().faktra1_Click();
        f7().fakturera_Click();
        f7().faktura_nummer_Click();
        f1().utskrift_Click();
        fragor = int(d->meddelanden().size() - fore);
    };
    d->svara(Svar::Ja);
    d->svara_inmatning("0");
    f7().faktra1->trigger();
    platform::installera_dialoger(std::move(forra));

    EXPECT_FALSE(aktiv);
    EXPECT_EQ(fragor, 0);
    EXPECT_EQ(raknare(), "2");
    EXPECT_TRUE(f7().faktra1->isEnabled());
    EXPECT_TRUE(f1().utskrift->isEnabled());
}

// --- Two installations on one data folder ---

// A batch run of another installation on the same data folder, in a process of its own. It starts when
// started, answers Yes to every question and "1" copies, and with `stanna` stops at its first "utskriven
// OK?" until let go. What it was asked and told is in its file once it has ended.
class AnnanBatch
{
public:
    AnnanBatch(const std::function<void()>& batch, const QString& fil, bool stanna)
        : m_fil(fil), m_process([batch, fil, stanna](testsupport::StyrdProcess& p) {
              auto egna = std::make_unique<Inblandning>();
              Inblandning* d = egna.get();
              // The dialogs of the test stay in place, unused, for the test's own references to them.
              (void)platform::installera_dialoger(std::move(egna)).release();
              bool stannat = false;
              d->vid_meddelande = [&](const platform::Meddelande& m) {
                  if (stanna && !stannat && m.text.contains("utskriven OK?")) {
                      stannat = true;
                      p.till_testet();
                      p.fran_testet();
                  }
              };
              for (int i = 0; i < 40; ++i)
                  d->svara(Svar::Ja);
              d->svara_inmatning("1");
              p.fran_testet();
              batch();
              QFile ut(fil);
              return ut.open(QIODevice::WriteOnly) && ut.write(d->texter().join('\n').toUtf8()) >= 0;
          })
    {
    }

    void starta() { m_process.till_barnet(); }
    // Until the run asks its first "utskriven OK?"; false when it ended without asking.
    bool vid_fragan() { return m_process.fran_barnet() == 'x'; }
    void fortsatt() { m_process.till_barnet(); }
    // Waits for the end; what it was asked and told.
    QStringList slut()
    {
        EXPECT_TRUE(m_process.slut());
        QFile in(m_fil);
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()).split('\n') : QStringList();
    }
    void doda() { m_process.doda(); }

private:
    QString m_fil;
    testsupport::StyrdProcess m_process;
};

// The orders a run printed, by the questions it asked.
QStringList fragade(const QStringList& texter)
{
    QStringList ut;
    for (const QString& t : texter)
        if (t.startsWith(" Är order ") && t.endsWith(" utskriven OK?"))
            ut << t.mid(10, t.size() - 10 - 14);
    return ut;
}

const QString kHosAndra =
    "De färdiga ordrarna skrivs redan ut av en annan dator. Ingen order är kvar att skriva ut.";

// While one installation's batch waits for its user's "utskriven OK?", a second one's batch and its
// "Skriv ut färdiga ordrar" find every ready order taken: they print nothing and say so. The first run
// confirms them all.
TEST_F(Fakturering, ABatchOfAnotherInstallationSkipsTheOrdersARunHolds)
{
    for (const char* nr : {"101", "102", "103"})
        lagra_order(nr);
    const auto batch = [this] { f7().fakturera->trigger(); };
    AnnanBatch forsta(batch, datafil("../forsta.txt"), true);
    forsta.starta();
    ASSERT_TRUE(forsta.vid_fragan());

    AnnanBatch andra(batch, datafil("../andra.txt"), false);
    andra.starta();
    const QStringList andras = andra.slut();
    EXPECT_TRUE(fragade(andras).isEmpty()) << andras.join('|').toStdString();
    EXPECT_EQ(andras.last(), kHosAndra);

    dialoger().svara_inmatning("1");
    f7().fard_order_utskr->trigger();
    EXPECT_TRUE(skrivare->jobb().isEmpty());
    EXPECT_EQ(dialoger().texter(), QStringList{kHosAndra});

    forsta.fortsatt();
    EXPECT_EQ(fragade(forsta.slut()), (QStringList{"101", "102", "103"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tillstand(QString::number(101 + i)),
                  (std::pair<QString, QString>{"3", QString::number(2 + i)}));
    EXPECT_EQ(raknare(), "4");
}

// A run killed while its user answers lets its orders go: the next run prints them under the numbers
// they have. An order a run left unconfirmed is free for another installation once that run has ended.
TEST_F(Fakturering, TheOrdersOfARunAreFreeOnceItEndsOrIsKilled)
{
    for (const char* nr : {"101", "102"})
        lagra_order(nr);
    const auto batch = [this] { f7().fakturera->trigger(); };
    {
        AnnanBatch dodad(batch, datafil("../dodad.txt"), true);
        dodad.starta();
        ASSERT_TRUE(dodad.vid_fragan());
        dodad.doda();
    }
    EXPECT_EQ(tillstand("101"), (std::pair<QString, QString>{"2", "2"}));

    svara_batch("1", {Svar::Nej, Svar::Ja});
    f7().fakturera->trigger();
    ASSERT_EQ(skrivare->jobb().size(), 2);
    EXPECT_TRUE(tryckt(0, "Faktura nr:2"));
    EXPECT_TRUE(tryckt(1, "Faktura nr:3"));
    EXPECT_EQ(tillstand("101"), (std::pair<QString, QString>{"2", "2"}));
    EXPECT_EQ(tillstand("102"), (std::pair<QString, QString>{"3", "3"}));

    AnnanBatch nasta(batch, datafil("../nasta.txt"), false);
    nasta.starta();
    EXPECT_EQ(fragade(nasta.slut()), QStringList{"101"});
    EXPECT_EQ(tillstand("101"), (std::pair<QString, QString>{"3", "2"}));
    EXPECT_EQ(raknare(), "3");
}

// Two installations start the batch at the same moment, round after round: each ready order is printed
// by exactly one of them, and every one ends invoiced under its own number.
TEST_F(Fakturering, TwoBatchesStartedTogetherPrintEachReadyOrderOnce)
{
    const auto batch = [this] { f7().fakturera->trigger(); };
    QSet<QString> nummer;
    int delade = 0;
    for (int varv = 0; varv < 8; ++varv) {
        QStringList ordrar;
        for (int i = 0; i < 5; ++i) {
            ordrar << QString::number(1000 + 10 * varv + i);
            lagra_order(ordrar.last());
        }
        AnnanBatch a(batch, datafil("../a.txt"), false);
        AnnanBatch b(batch, datafil("../b.txt"), false);
        a.starta();
        b.starta();
        const QStringList fran_a = fragade(a.slut());
        const QStringList fran_b = fragade(b.slut());
        delade += !fran_a.isEmpty() && !fran_b.isEmpty();
        QStringList alla = fran_a + fran_b;
        alla.sort();
        EXPECT_EQ(alla, ordrar) << "round " << varv;
        for (const QString& nr : ordrar) {
            const auto [ej_klar, fnr] = tillstand(nr);
            EXPECT_EQ(ej_klar, "3") << nr.toStdString();
            EXPECT_FALSE(nummer.contains(fnr)) << fnr.toStdString();
            nummer.insert(fnr);
        }
    }
    std::cout << "rounds in which both runs printed: " << delade << " of 8\n";
}

// A credit made by another installation while this batch's user answers "utskriven OK?" reopens the order
// on a new row: the confirmation marks the row it printed and leaves the reopened one ready, without an
// invoice number, as the credit left it. The next batch invoices it anew.
TEST_F(Fakturering, ACreditBeforeTheConfirmationLeavesTheReopenedOrderReady)
{
    lagra_order("101");
    lagra_order("102");
    auto egna = std::make_unique<Inblandning>();
    Inblandning* d = egna.get();
    auto forra = platform::installera_dialoger(std::move(egna));
    bool krediterad = false;
    d->vid_meddelande = [&](const platform::Meddelande& m) {
        if (krediterad || m.text != " Är order 101 utskriven OK?")
            return;
        krediterad = testsupport::i_annan_process([&] {
            d->vid_meddelande = nullptr;
            d->glom_svar();
            d->svara(Svar::Ja);
            d->svara_inmatning("1");
            ladda("101");
            invoicing::kreditera(orders::orderfonstret(), orders::orderfonstret().orderbild());
            return rad("k101").value("fnr") == "4" && rad("101").value("fnr") == "<null>";
        });
    };
    d->svara(Svar::Ja);
    d->svara_inmatning("1");
    d->svara(Svar::Ja);
    d->svara(Svar::Ja);
    f7().fakturera->trigger();
    platform::installera_dialoger(std::move(forra));
    ASSERT_TRUE(krediterad);

    EXPECT_EQ(tillstand("f101"), (std::pair<QString, QString>{"3", "2"}));
    EXPECT_EQ(tillstand("k101"), (std::pair<QString, QString>{"3", "4"}));
    EXPECT_EQ(tillstand("101"), (std::pair<QString, QString>{"2", "<null>"})) << "reopened, ready";
    EXPECT_EQ(tillstand("102"), (std::pair<QString, QString>{"3", "3"}));
    for (const auto& r : rader("FAKTURA"))
        if (r.value("ej_klar") == "3")
            EXPECT_NE(orders::trimma(r.value("fnr")).remove("<null>"), "")
                << r.value("ordernummer").toStdString();

    dialoger().rensa();
    svara_batch("1", {Svar::Ja});
    f7().fakturera->trigger();
    EXPECT_EQ(dialoger().texter().mid(1), QStringList{" Är order 101 utskriven OK?"});
    EXPECT_EQ(tillstand("101"), (std::pair<QString, QString>{"3", "5"}));
}

// A confirmation that cannot be stored (another installation holds the database meanwhile) is told once
// for the orders it concerns, with the reason; they stay ready for the next run.
TEST_F(Fakturering, AConfirmationThatCannotBeStoredIsToldOnceWithItsReason)
{
    lagra_order("101");
    lagra_order("102");
    auto egna = std::make_unique<Inblandning>();
    Inblandning* d = egna.get();
    auto forra = platform::installera_dialoger(std::move(egna));
    std::unique_ptr<Upptagen> upptagen;
    d->vid_meddelande = [&](const platform::Meddelande& m) {
        if (m.text == " Är order 101 utskriven OK?")
            upptagen = std::make_unique<Upptagen>(orderfil());
        else
            upptagen.reset();
    };
    d->svara(Svar::Ja);
    d->svara_inmatning("1");
    d->svara(Svar::Ja);
    d->svara(Svar::Ja);
    f7().fakturera->trigger();
    const QStringList texter = d->texter();
    platform::installera_dialoger(std::move(forra));

    EXPECT_EQ(texter.mid(3),
              QStringList{"Order 101 kunde inte märkas som utskriven och skrivs ut igen nästa "
                          "gång: databasen används av en annan dator. Försök igen om en stund."});
    EXPECT_EQ(tillstand("101"), (std::pair<QString, QString>{"2", "2"}));
    EXPECT_EQ(tillstand("102"), (std::pair<QString, QString>{"3", "3"}));
}

// --- The run's input ---

// A printer that, as each job after the first opens, renames the company in faktura.cfg, as another
// installation editing the company data while the copies or the invoices of a batch print.
class Firmabytare : public output::InspelandeSkrivare
{
public:
    int bytta = 0;

protected:
    bool oppna_jobb() override
    {
        if (!jobb().isEmpty())
            satt_firmanamn(QStringLiteral("Nytt namn %1").arg(++bytta));
        return InspelandeSkrivare::oppna_jobb();
    }

public:
    static void satt_firmanamn(const QString& namn)
    {
        const auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.cfg")));
        ASSERT_TRUE(db);
        const auto rs = db->oppna_tabell(QStringLiteral("firma"));
        ASSERT_TRUE(rs && !rs->tom());
        ASSERT_TRUE(rs->edit());
        EXPECT_TRUE(rs->satt(QStringLiteral("fnamn"), namn));
        ASSERT_TRUE(rs->update());
    }

    // The company names a job printed: the one it began with, or one this printer gave it.
    QStringList tryckta_firmanamn(int nr) const
    {
        QStringList namn;
        for (int sida = 0; sida < jobb()[nr].sidor.size(); ++sida)
            for (const auto& t : texter(nr, sida))
                if (t.text == "VVS Rör AB" || t.text.startsWith("Nytt namn"))
                    namn << t.text;
        namn.removeDuplicates();
        return namn;
    }
};

// The company row is read once per run: every copy prints the company as it stood when the run began.
TEST_F(Fakturering, EveryCopyOfARunPrintsTheCompanyTheRunBeganWith)
{
    lagra_order("101");
    ladda("101");
    Firmabytare::satt_firmanamn("VVS Rör AB");
    Installerad<Firmabytare> bytare(std::make_unique<Firmabytare>());
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("3");
    f7().faktra1->trigger();

    ASSERT_EQ(bytare->jobb().size(), 3);
    EXPECT_GE(bytare->bytta, 2) << "the company changed between the copies";
    for (int jobb = 0; jobb < 3; ++jobb)
        EXPECT_EQ(bytare->tryckta_firmanamn(jobb), QStringList{"VVS Rör AB"}) << "copy " << jobb + 1;
}

// A batch reads its input once: every invoice of it prints the company as it stood when the batch began.
TEST_F(Fakturering, EveryInvoiceOfABatchPrintsTheCompanyTheBatchBeganWith)
{
    for (const char* nummer : {"101", "102", "103"})
        lagra_order(nummer);
    Firmabytare::satt_firmanamn("VVS Rör AB");
    Installerad<Firmabytare> bytare(std::make_unique<Firmabytare>());
    svara_batch("1", {Svar::Ja, Svar::Ja, Svar::Ja});
    f7().fakturera->trigger();

    ASSERT_EQ(bytare->jobb().size(), 3);
    EXPECT_GE(bytare->bytta, 2) << "the company changed between the invoices";
    for (int jobb = 0; jobb < 3; ++jobb)
        EXPECT_EQ(bytare->tryckta_firmanamn(jobb), QStringList{"VVS Rör AB"}) << "invoice " << jobb + 1;
}

// A printer whose clock passes midnight while each job prints.
class Midnatt : public output::InspelandeSkrivare
{
protected:
    void stang_jobb() override
    {
        InspelandeSkrivare::stang_jobb();
        common::flytta_klockan(24 * 3600);
    }
};

// An invoice printed before midnight and stored after it keeps, on its rows and in its journal row, the
// day of the run that printed it.
TEST_F(Fakturering, TheStoredInvoiceDateIsTheOneThatPrintedThoughTheClockPassesMidnight)
{
    lagra_order("101");
    ladda("101");
    common::stall_klocka(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59)));
    Installerad<Midnatt> midnatt(std::make_unique<Midnatt>());
    dialoger().svara(Svar::Ja);
    dialoger().svara_inmatning("2");
    f7().faktra1->trigger();

    ASSERT_EQ(midnatt->jobb().size(), 2);
    for (int jobb = 0; jobb < 2; ++jobb) {
        QStringList datum;
        for (const auto& t : midnatt->texter(jobb, 0))
            if (t.text.startsWith("Fakt Datum:"))
                datum << t.text;
        EXPECT_EQ(datum, QStringList{"Fakt Datum:2026-12-15"}) << "copy " << jobb + 1;
    }
    EXPECT_EQ(common::idag(), QDate(2026, 12, 17)) << "the clock moved on";
    const auto r = rad("101");
    EXPECT_EQ(r.value("fakt_dag"), "2026-12-15");
    EXPECT_EQ(r.value("s_bet_dat"), "2027-01-14");
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_EQ(journal()[0].value("DATUM"), "2026-12-15");
    EXPECT_EQ(journal()[0].value("BDATUM"), "2027-01-14");
}

// The printouts that went to files are shown after the invoice is stored: a run ended while their box is
// open leaves the invoice whole.
TEST_F(Fakturering, ThePrintoutsAreShownOnceTheInvoiceIsStored)
{
    lagra_order("101");
    ladda("101");
    auto qt = std::make_unique<output::QtSkrivare>();
    qt->satt_skrivarval(platform::Skrivarval{QString(), QDir(datamapp()).filePath("utskrifter")});
    Installerad<output::QtSkrivare> pdf(std::move(qt));
    skal().resultat = false; // no viewer opens the folder: the box names it

    auto egna = std::make_unique<Inblandning>();
    Inblandning* d = egna.get();
    auto forra = platform::installera_dialoger(std::move(egna));
    QString belopp_vid_rutan = "no box";
    d->vid_meddelande = [&](const platform::Meddelande& m) {
        if (m.text.startsWith("Utskrifterna (2 filer) finns i mappen"))
            belopp_vid_rutan = rad("101").value("fakt_bet");
    };
    d->svara(Svar::Ja);
    d->svara_inmatning("2");
    f7().faktra1->trigger();
    platform::installera_dialoger(std::move(forra));

    EXPECT_EQ(belopp_vid_rutan, "250,00");
    EXPECT_EQ(journal().size(), 1u);
}

// --- Printer font ---

TEST_F(Fakturering, ThePrinterFontIsStoredWhateverTheAnswer)
{
    const auto fontrader = [this] { return rader("font", datafil("faktura.cfg")); };
    {
        const auto db = datastore::Databas::oppna(datafil("faktura.cfg"));
        auto rs = db->oppna_tabell("font");
        while (!rs->tom()) {
            rs->move_first();
            rs->radera();
        }
    }
    skrivare->satt_fontnamn("Arial");
    dialoger().svara_typsnitt(std::nullopt);
    f7().Fonter->trigger();
    ASSERT_EQ(fontrader().size(), 1u);
    EXPECT_EQ(fontrader()[0].value("fontn"), "Arial");

    dialoger().svara_typsnitt(platform::Typsnitt{"Courier New", 12, true, false});
    f7().Fonter->trigger();
    ASSERT_EQ(fontrader().size(), 1u);
    EXPECT_EQ(fontrader()[0].value("fontn"), "Courier New");
    EXPECT_EQ(skrivare->fontstorlek(), 12);
    EXPECT_TRUE(skrivare->fet());
    ASSERT_EQ(dialoger().typsnittsfragor().size(), 2u);
    EXPECT_EQ(dialoger().typsnittsfragor()[0].namn, "Arial"); // preset with the printer's font
}

} // namespace
