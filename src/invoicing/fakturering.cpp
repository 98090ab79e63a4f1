// The runs of the print menus: invoicing the order on screen, the two batch runs over the orders ready to
// invoice, the cash receipt, work orders, time-and-material sheets and material lists, and the printer font.

#include "invoicing/fakturering.h"
#include "invoicing/fakturering_intern.h"
#include "invoicing/orderfonster.h"

#include "common/datum.h"
#include "common/klocka.h"
#include "common/pengar.h"
#include "common/tal.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "invoicing/dokument.h"
#include "invoicing/dokumenthjalp.h"
#include "invoicing/fakturalagring.h"
#include "invoicing/journal.h"
#include "orders/form1_regler.h"
#include "orders/orderlager.h"
#include "orders/orderrader.h"
#include "datastore/posthjalp.h"
#include "orders/summor.h"
#include "platform/timglas.h"
#include "output/skrivardialoger.h"
#include "output/skrivare.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/logg.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace invoicing
{

namespace
{

bool g_utskrift_pagar = false;

const QString kKopiorVarjeUtskrift = QStringLiteral("Skriv in antalet Kopior du vill ha av varje utskrift?");
const QString kKopiorVarjeOrder =
    QStringLiteral("Skriv in antalet Kopior du vill ha utskriven av varje order?");
const QString kUpptagen = QStringLiteral(
    "Ordrarna kunde inte läsas: databasen används av en annan dator. Försök igen om en stund.");

// The orders ready to invoice, in the order their rows were added; a number on two such rows comes twice.
// The state is compared exactly: the selection by the trimmed state holds every such row, and more.
// nullopt, after telling the user, when the orders cannot be read because another installation holds the
// database; a missing database or table has no ready order.
std::optional<QStringList> klara_ordrar(const QString& datamapp)
{
    QStringList ut;
    datastore::nollstall_fel();
    const auto db = datastore::Databas::oppna(platform::sokvag(datamapp, QStringLiteral("faktura.mdb")));
    const QString klar = QStringLiteral("2");
    const auto order =
        db ? db->oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ej_klar"), klar) : nullptr;
    if (!order) {
        if (datastore::senaste_fel() == datastore::Fel::Upptagen) {
            platform::dialoger().msgbox(kUpptagen);
            return std::nullopt;
        }
        qCWarning(lcInvoicing) << "No order table; no order is ready to invoice";
        return ut;
    }
    platform::Handelsepaus paus;
    for (order->move_first(); !order->eof(); order->move_next()) {
        if (datastore::falt_text(*order, QStringLiteral("ej_klar")) == klar) {
            if (const auto nummer = datastore::falt_text(*order, QStringLiteral("ordernummer")))
                ut << *nummer;
        }
        paus.efter_rad();
    }
    return ut;
}

// The invoice numbers of the batch's orders, by order number, all in one write transaction before the
// first print: an order whose rows carry a number keeps it, the others take the next ones. A number that
// may stand on a printed page is thus stored before it can; an order the run does not reach (a printout
// failed) keeps its number, which the next run prints. Empty, with nothing written, when the numbers
// cannot be taken.
QHash<QString, QString> numrera_alla(const QString& datamapp, const QStringList& korlista)
{
    QHash<QString, QString> nummer;
    const auto db = datastore::Databas::oppna(platform::sokvag(datamapp, QStringLiteral("faktura.mdb")));
    const bool ok = db && db->i_transaktion([&] {
        for (const QString& order : korlista) {
            if (nummer.contains(order))
                continue;
            const auto fnr = tilldela_fakturanummer(*db, order);
            if (!fnr)
                return false;
            nummer.insert(order, *fnr);
        }
        return true;
    });
    if (!ok) {
        qCWarning(lcInvoicing) << "The batch's orders got no invoice numbers";
        nummer.clear();
    }
    return nummer;
}

// Every row of the order (compared trimmed) gets state "3", in one transaction.
void satt_fakturerad(const QString& datamapp, const QString& ordernummer)
{
    const auto db = datastore::Databas::oppna(platform::sokvag(datamapp, QStringLiteral("faktura.mdb")));
    if (!db) {
        qCWarning(lcInvoicing) << "No order database; order" << ordernummer << "keeps its state";
        return;
    }
    const QString nummer = orders::trimma(ordernummer);
    const bool ok = db->i_transaktion([&] {
        const auto order = db->oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ordernummer"), nummer);
        if (!order)
            return false;
        for (order->move_first(); !order->eof(); order->move_next()) {
            if (!order->edit() || !order->satt(QStringLiteral("ej_klar"), QStringLiteral("3")) ||
                !order->update())
                return false;
        }
        return true;
    });
    if (!ok)
        qCWarning(lcInvoicing) << "Order" << ordernummer << "could not be marked invoiced";
}

// A ready order of a batch as the store holds it, as a load shows it after `forra`, the order before it in
// the run (for the first, the order on screen). nullopt, after telling the user, when it is no longer
// stored.
std::optional<orders::Orderbild> las_fardig_order(const QString& nummer, const orders::Orderbild& forra)
{
    const auto lager = orders::Orderlager::oppna();
    auto order = lager ? lager->las(nummer) : std::nullopt;
    if (!order) {
        platform::dialoger().msgbox(QStringLiteral("Order ") + nummer +
                                    QStringLiteral(" saknas i databasen!"));
        return std::nullopt;
    }
    return orders::efter_laddning(std::move(*order), forra);
}

bool fraga_ja(const QString& text, const QString& titel)
{
    return platform::dialoger().msgbox(text, titel, platform::Knappar::JaNej, platform::Ikon::Kritisk, 1) ==
           platform::Svar::Ja;
}

// The first box of the order that is empty, with its message; a box holding a blank counts as filled.
std::optional<QString> ofullstandig(const orders::Orderbild& o)
{
    const std::pair<const QString*, const char*> krav[] = {
        {&o.ordernummer, " Ordern är ofullständig! ordernummer saknas"},
        {&o.kundnummer, " Ordern är ofullständig! kundnummer saknas"},
        {&o.arbetsadress, " Ordern är ofullständig! På vilken adress har jobbet utförts? "},
        {&o.bestallare, " Ordern är ofullständig! Vem har beställt jobbet?"},
        {&o.debiteras, " Ordern är ofullständig! Vem ska faktureras?"},
        {&o.debadress, " Ordern är ofullständig! Fakturerings adress?"},
        {&o.debpostnummer, " Ordern är ofullständig! Postnummer för fakturan?"},
        {&o.debort, " Ordern är ofullständig! Postort för fakturan?"},
    };
    for (const auto& [falt, meddelande] : krav)
        if (falt->isEmpty())
            return QString::fromUtf8(meddelande);
    return std::nullopt;
}

// The end of both batch runs: each printed order the user confirms gets state "3", then the run list and
// the order on screen are emptied. korlista holds the orders that printed and stored whole.
void bekrafta_utskrivna(Orderfonster& fonster, const QString& mapp, const QStringList& korlista)
{
    for (const QString& nummer : korlista)
        if (fraga_ja(QStringLiteral(" Är order ") + nummer + QStringLiteral(" utskriven OK?"),
                     QStringLiteral("Verifiera Utskrift")))
            satt_fakturerad(mapp, nummer);

    fonster.satt_korlista({});
    fonster.rensa_order();
}

} // namespace

// --- Shared steps of the runs ---

Korning::Korning(Orderfonster& fonster) : m_fonster(fonster)
{
    g_utskrift_pagar = true;
    m_fonster.satt_utskriftsmenyer(false);
}

Korning::~Korning()
{
    g_utskrift_pagar = false;
    m_fonster.satt_utskriftsmenyer(true);
}

bool Korning::pagar()
{
    if (g_utskrift_pagar)
        qCInfo(lcInvoicing) << "A print run was asked for while another one runs; ignored";
    return g_utskrift_pagar;
}

bool utskrift_pagar()
{
    return g_utskrift_pagar;
}

orders::Ordersummor farska_summor(Orderfonster& fonster, const orders::Orderbild& order)
{
    fonster.uppdatera_summor();
    return orders::berakna_ordersummor(order).order;
}

bool ar_negativt(const QString& belopp)
{
    const auto v = common::fullt_varde(belopp);
    return v && *v < 0;
}

bool numrera(Orderfonster& fonster, orders::Orderbild& order, datastore::Databas* orderdatabas)
{
    const auto nummer = orderdatabas ? tilldela_fakturanummer(*orderdatabas, order.ordernummer)
                                     : tilldela_fakturanummer(datastore::datamapp(), order.ordernummer);
    if (!nummer)
        return false;
    order.fnr = *nummer;
    fonster.visa_huvud(order);
    return true;
}

void meddela_inget_nummer(const QString& ordernummer)
{
    platform::dialoger().msgbox(QStringLiteral("Order ") + ordernummer +
                                QStringLiteral(" fick inget fakturanummer och skrivs inte ut. Databasen kan "
                                               "vara upptagen av en annan dator; försök igen om en stund."));
}

bool numrera_eller_meddela(Orderfonster& fonster, orders::Orderbild& order, datastore::Databas* orderdatabas)
{
    if (!orders::trimma(order.fnr).isEmpty() || numrera(fonster, order, orderdatabas))
        return true;
    meddela_inget_nummer(order.ordernummer);
    return false;
}

std::optional<UtskrivenFaktura> skriv_fakturan(Orderfonster& fonster, const orders::Orderbild& utskriven,
                                               const Dokumentindata& indata, int antal, Fakturaslag slag,
                                               const QString& krediterat_fnr, const QString& tecken,
                                               const QString& kreditrad)
{
    const bool kredit = slag == Fakturaslag::Kreditfaktura;
    UtskrivenFaktura ut;
    ut.order = kredit ? som_kreditfaktura(utskriven, indata.idag) : utskriven;
    ut.totaler = berakna_fakturatotaler(ut.order, common::tal_text(indata.prisfaktor), indata.idag);
    // Past the largest amount to pay its totals would be refused by their fields beside a stored amount.
    if (orders::over_beloppsgransen(ut.totaler.fot.att_betala)) {
        platform::dialoger().msgbox(
            QStringLiteral("Faktura ") + ut.order.fnr + QStringLiteral(" för order ") + ut.order.ordernummer +
            QStringLiteral(" skrivs inte ut. ") + orders::beloppsmeddelande(orders::Beloppsfel::ForStort));
        return std::nullopt;
    }
    ut.slag = slag;
    ut.tecken = tecken;
    ut.kreditrad = kreditrad;
    ut.antal = antal;
    ut.idag = indata.idag;
    const orders::Orderbild& order = ut.order;

    output::Skrivare& skrivare = output::skrivare();
    const int fel_fore = skrivare.misslyckade_jobb();
    skriv_kopior(fonster, antal, true, [&](bool kopia) {
        if (kredit)
            skriv_kreditfaktura(skrivare, order, indata, kopia, krediterat_fnr);
        else
            skriv_faktura(skrivare, order, indata, kopia, QStringLiteral("Faktura"));
    });
    if (skrivare.misslyckade_jobb() != fel_fore) {
        platform::dialoger().msgbox(QStringLiteral("Faktura ") + order.fnr + QStringLiteral(" för order ") +
                                    order.ordernummer +
                                    QStringLiteral(" kunde inte skrivas ut. Utskriften avbryts; fakturan "
                                                   "behåller sitt nummer och kan skrivas ut igen."));
        return std::nullopt;
    }
    return ut;
}

namespace
{

// "1, 2, 3": one field of every invoice of a store, for one message in place of one per invoice.
QString uppraknade(const std::vector<UtskrivenFaktura>& fakturor, QString orders::Orderbild::*falt)
{
    QStringList ut;
    for (const UtskrivenFaktura& f : fakturor)
        ut << orders::trimma(f.order.*falt);
    return ut.join(QStringLiteral(", "));
}

} // namespace

bool lagra_fakturor(const std::vector<UtskrivenFaktura>& fakturor, datastore::Databas* orderdatabas)
{
    if (fakturor.empty())
        return true;
    const QString mapp = datastore::datamapp();
    std::vector<Journalpost> poster;
    for (const UtskrivenFaktura& f : fakturor)
        poster.push_back({f.order, f.totaler.belopp, f.tecken, f.idag});
    if (!spara_journalrader(poster, mapp)) {
        const QString text = fakturor.size() == 1
                                 ? QStringLiteral("Faktura ") + fakturor.front().order.fnr +
                                       QStringLiteral(" kunde inte skrivas i fakturajournalen ") +
                                       journalfil(mapp) + QStringLiteral(". Skriv ut fakturan igen.")
                                 : QStringLiteral("Fakturorna ") +
                                       uppraknade(fakturor, &orders::Orderbild::fnr) +
                                       QStringLiteral(" kunde inte skrivas i fakturajournalen ") +
                                       journalfil(mapp) + QStringLiteral(". Skriv ut fakturorna igen.");
        platform::dialoger().msgbox(text);
        return false;
    }

    // An invoice no copy of which printed has nothing of its footer to store.
    const auto med_fot = [](const UtskrivenFaktura& f) { return f.antal > 0; };
    if (std::none_of(fakturor.begin(), fakturor.end(), med_fot))
        return true;
    std::unique_ptr<datastore::Databas> egen;
    if (!orderdatabas) {
        egen = datastore::Databas::oppna(platform::sokvag(mapp, QStringLiteral("faktura.mdb")));
        orderdatabas = egen.get();
    }
    const bool lagrat = orderdatabas && orderdatabas->i_transaktion([&] {
        for (const UtskrivenFaktura& f : fakturor)
            if (med_fot(f) && !lagra_fakturans_rader(*orderdatabas, f.order, f.slag, f.totaler, f.kreditrad))
                return false;
        return true;
    });
    if (!lagrat) {
        qCWarning(lcInvoicing) << "The invoices could not be stored on their orders";
        platform::dialoger().msgbox(
            fakturor.size() == 1
                ? QStringLiteral("Fakturan för order ") + fakturor.front().order.ordernummer +
                      QStringLiteral(" kunde inte sparas på ordern. Skriv ut den igen.")
                : QStringLiteral("Fakturorna för orderna ") +
                      uppraknade(fakturor, &orders::Orderbild::ordernummer) +
                      QStringLiteral(" kunde inte sparas på orderna. Skriv ut dem igen."));
        return false;
    }
    return true;
}

Fakturautfall skriv_och_lagra(Orderfonster& fonster, const orders::Orderbild& utskriven, int antal,
                              Fakturaslag slag, const QString& krediterat_fnr, const QString& tecken,
                              const QString& kreditrad, datastore::Databas* orderdatabas)
{
    // The printouts are shown once the invoice is stored: a run ended while their box is open has
    // stored it already.
    const output::Utskriftsomgang omgang;
    const Dokumentindata indata =
        las_dokumentindata(datastore::datamapp(), slag == Fakturaslag::Kreditfaktura);
    const auto faktura =
        skriv_fakturan(fonster, utskriven, indata, antal, slag, krediterat_fnr, tecken, kreditrad);
    if (!faktura)
        return Fakturautfall::Utskriftsfel;
    return lagra_fakturor({*faktura}, orderdatabas) ? Fakturautfall::Klar : Fakturautfall::Lagringsfel;
}

int fraga_antal_kopior(const QString& prompt)
{
    const QString svar =
        platform::dialoger().inmatning(prompt, QStringLiteral("Antal Kopior"), QStringLiteral("1"));
    const double antal = std::floor(common::prefix_varde(svar));
    if (!(antal >= 1))
        return 0;
    return antal > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(antal);
}

void skriv_kopior(Orderfonster& fonster, int antal, bool kopia_fran_andra,
                  const std::function<void(bool kopia)>& skriv_kopia)
{
    const output::Utskriftsomgang omgang;
    for (int i = 1; i <= antal; ++i) {
        const bool kopia = kopia_fran_andra && i >= 2;
        fonster.satt_kopia(kopia);
        skriv_kopia(kopia);
        fonster.satt_kopia(false);
    }
}

// --- The runs ---

void tilldela_fakturanummer(Orderfonster& fonster)
{
    if (Korning::pagar())
        return;
    orders::Orderbild order = fonster.orderbild();
    numrera(fonster, order);
}

void fakturera_aktuell_order(Orderfonster& fonster)
{
    if (Korning::pagar())
        return;
    Korning korning(fonster);
    orders::Orderbild order = fonster.orderbild();

    const QString idag = common::datum_text(common::idag());
    if (order.fakt_dag.size() == 10 && order.fakt_dag != idag) {
        const auto svar = platform::dialoger().msgbox(
            QStringLiteral("Vill du behålla befintligt fakturadatum ?"), QStringLiteral("Fakturadatum"),
            platform::Knappar::JaNej, platform::Ikon::Kritisk, 1);
        if (svar == platform::Svar::Nej) {
            order.fakt_dag = idag;
            fonster.visa_huvud(order);
        }
    }

    if (ar_negativt(farska_summor(fonster, order).MOMS)) {
        kreditera(fonster);
        return;
    }
    if (!fraga_ja(QStringLiteral("Är du säker på att du vill skriva ut en Faktura?"),
                  QStringLiteral("Faktura?")))
        return;
    if (const auto saknas = ofullstandig(order)) {
        platform::dialoger().msgbox(*saknas);
        return;
    }
    // One faktura.mdb for the run: the number and the store. It holds no lock between the two.
    const auto orderdatabas =
        datastore::Databas::oppna(platform::sokvag(datastore::datamapp(), QStringLiteral("faktura.mdb")));
    if (!numrera_eller_meddela(fonster, order, orderdatabas.get()))
        return;

    const int antal = fraga_antal_kopior(kKopiorVarjeUtskrift);
    skriv_och_lagra(fonster, fonster.orderbild(), antal, Fakturaslag::Faktura, QString(), QStringLiteral("+"),
                    QString(), orderdatabas.get());
}

void fakturera_fardiga_ordrar(Orderfonster& fonster)
{
    if (Korning::pagar())
        return;
    Korning korning(fonster);
    if (!fraga_ja(QStringLiteral("Är du säker på att du vill skriva ut Fakturor?"),
                  QStringLiteral("Fakturor?")))
        return;
    platform::Timglas timglas;
    const int antal = fraga_antal_kopior(kKopiorVarjeOrder);
    const QString mapp = datastore::datamapp();
    const auto korlista = klara_ordrar(mapp);
    if (!korlista)
        return;
    fonster.satt_korlista(*korlista);
    const QHash<QString, QString> fakturanummer = numrera_alla(mapp, *korlista);

    // The printouts are shown before the questions whether they printed well, once they are stored.
    QStringList utskrivna;
    std::vector<UtskrivenFaktura> fakturor;
    std::optional<output::Utskriftsomgang> omgang(std::in_place);
    orders::Orderbild forra = fonster.orderbild();
    // One input for the whole run, so that every invoice of it prints the same company and date. The
    // first credit invoice makes a missing free-text file, as a credit run does.
    Dokumentindata indata = las_dokumentindata(mapp);
    bool fritext_gjord = false;
    for (const QString& nummer : *korlista) {
        auto fardig = las_fardig_order(nummer, forra);
        if (!fardig)
            continue;
        forra = *fardig;
        orders::Orderbild& order = *fardig;
        if (orders::trimma(order.fnr).isEmpty()) {
            const auto fnr = fakturanummer.constFind(nummer);
            if (fnr == fakturanummer.constEnd()) {
                meddela_inget_nummer(order.ordernummer);
                continue;
            }
            order.fnr = *fnr;
        }
        // An agreed price to pay below zero makes the order a credit invoice of its own number.
        const bool kredit = ar_negativt(order.prisjobb.totplus);
        if (kredit && !fritext_gjord) {
            const QDate korningens_dag = indata.idag;
            indata = las_dokumentindata(mapp, true);
            indata.idag = korningens_dag;
            fritext_gjord = true;
        }
        auto faktura = skriv_fakturan(fonster, order, indata, antal,
                                      kredit ? Fakturaslag::Kreditfaktura : Fakturaslag::Faktura, order.fnr,
                                      QStringLiteral("+"));
        if (!faktura)
            break;
        fakturor.push_back(std::move(*faktura));
        utskrivna << nummer;
    }
    // Those printed are stored together: a stored order that is not confirmed is printed again by the
    // next run all the same, so storing each on its own would only cost a commit per order.
    if (!lagra_fakturor(fakturor))
        utskrivna.clear();
    omgang.reset();

    bekrafta_utskrivna(fonster, mapp, utskrivna);
}

void skriv_fardiga_ordrar(Orderfonster& fonster)
{
    if (Korning::pagar())
        return;
    Korning korning(fonster);
    const int antal = fraga_antal_kopior(kKopiorVarjeOrder);
    const QString mapp = datastore::datamapp();
    const auto korlista = klara_ordrar(mapp);
    if (!korlista)
        return;
    fonster.satt_korlista(*korlista);

    std::optional<output::Utskriftsomgang> omgang(std::in_place);
    orders::Orderbild forra = fonster.orderbild();
    const Dokumentindata indata = las_dokumentindata(mapp);
    for (const QString& nummer : *korlista) {
        const auto order = las_fardig_order(nummer, forra);
        if (!order)
            continue;
        forra = *order;
        skriv_kopior(fonster, antal, false, [&](bool kopia) {
            skriv_tid_och_materialspec(output::skrivare(), *order, indata, kopia);
        });
    }
    omgang.reset();

    bekrafta_utskrivna(fonster, mapp, *korlista);
}

void skriv_kontantkvitto(Orderfonster& fonster)
{
    if (Korning::pagar())
        return;
    Korning korning(fonster);
    fonster.uppdatera_summor();
    orders::Orderbild order = fonster.orderbild();
    for (QString* falt : {&order.ordernummer, &order.kundnummer, &order.arbetsadress, &order.bestallare,
                          &order.debiteras, &order.debadress, &order.debpostnummer, &order.debort})
        if (falt->isEmpty())
            *falt = QStringLiteral(" ");
    // Cash terms: the receipt shows them, and a later save stores them.
    order.villkor = QStringLiteral("0");
    fonster.visa_huvud(order);

    const int antal = fraga_antal_kopior(kKopiorVarjeUtskrift);
    order = fonster.orderbild();
    const Dokumentindata indata = las_dokumentindata(datastore::datamapp());
    skriv_kopior(fonster, antal, true,
                 [&](bool kopia) { skriv_kvitto(output::skrivare(), order, indata, kopia); });
}

void skriv_arbetssedlar(Orderfonster& fonster)
{
    if (Korning::pagar())
        return;
    Korning korning(fonster);
    fonster.uppdatera_summor();
    const int antal =
        fraga_antal_kopior(QStringLiteral("Skriv in antalet Kopior du vill ha av Arbetssedeln?"));
    const orders::Orderbild order = fonster.orderbild();
    const Dokumentindata indata = las_dokumentindata(datastore::datamapp());
    skriv_kopior(fonster, antal, false,
                 [&](bool kopia) { skriv_arbetsorder(output::skrivare(), order, indata, kopia); });
}

void skriv_specifikationer(Orderfonster& fonster)
{
    if (Korning::pagar())
        return;
    Korning korning(fonster);
    fonster.uppdatera_summor();
    const int antal = fraga_antal_kopior(kKopiorVarjeUtskrift);
    const orders::Orderbild order = fonster.orderbild();
    const Dokumentindata indata = las_dokumentindata(datastore::datamapp());
    skriv_kopior(fonster, antal, true,
                 [&](bool kopia) { skriv_tid_och_materialspec(output::skrivare(), order, indata, kopia); });
}

void skriv_material(Orderfonster& fonster, int lage)
{
    if (Korning::pagar())
        return;
    Korning korning(fonster);
    fonster.uppdatera_summor();
    skriv_materiallista(output::skrivare(), fonster.orderbild(), las_dokumentindata(datastore::datamapp()),
                        false, lage);
}

void valj_skrivarfont(const QString& datamapp)
{
    output::visa_typsnitt();
    const QString namn = output::skrivare().fontnamn();
    const auto db = datastore::Databas::oppna(platform::sokvag(datamapp, QStringLiteral("faktura.cfg")));
    const auto font = db ? db->oppna_tabell(QStringLiteral("font")) : nullptr;
    if (!font) {
        qCWarning(lcInvoicing) << "faktura.cfg has no table font; the printer font is not stored";
        return;
    }
    const bool ok = font->tom() ? font->add_new() : font->edit();
    if (!ok || !font->satt(QStringLiteral("fontn"), namn) || !font->update())
        qCWarning(lcInvoicing) << "The printer font" << namn << "could not be stored";
}

} // namespace invoicing
