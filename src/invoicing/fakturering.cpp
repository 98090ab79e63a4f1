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
#include "invoicing/ansprak.h"
#include "invoicing/dokument.h"
#include "invoicing/dokumentindata_las.h"
#include "invoicing/fakturalagring.h"
#include "invoicing/journal.h"
#include "orders/form1_regler.h"
#include "orders/orderlager.h"
#include "orders/orderrader.h"
#include "datastore/posthjalp.h"
#include "orders/summor.h"
#include "orders/tidrader.h"
#include "platform/timglas.h"
#include "output/skrivardialoger.h"
#include "output/skrivare.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/logg.h"

#include <QHash>
#include <QSet>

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

// A row of an order a batch run took, as it stood once the run had numbered it: its id and its trimmed
// invoice number. The confirmation marks exactly these rows, and only while each still carries that
// number.
struct UtskrivenRad {
    qint64 id = 0;
    QString fnr;
};

// What a batch run has taken of the orders ready to invoice.
struct Tagna {
    // The order numbers of the ready rows the run holds, in the order the rows were added; a number on
    // two such rows comes twice.
    QStringList korlista;
    // By order number: its invoice number (invoice batch only) and its rows as they stood once numbered.
    QHash<QString, QString> fakturanummer;
    QHash<QString, std::vector<UtskrivenRad>> rader;
    // Ready rows were left to runs of other installations that hold them.
    bool hos_andra = false;
};

// The orders of a message, each once, in their order.
QStringList ordrarna(const QStringList& nummer)
{
    QStringList ut = nummer;
    ut.removeDuplicates();
    return ut;
}

// "Order 101" or "Orderna 101, 102": the start of a message about one order or several.
QString order_eller_orderna(const QStringList& nummer)
{
    const QStringList lista = ordrarna(nummer);
    return (lista.size() > 1 ? QStringLiteral("Orderna ") : QStringLiteral("Order ")) +
           lista.join(QStringLiteral(", "));
}

// A ready order row: its order number and its id.
struct Klar {
    QString nummer;
    qint64 id = 0;
};

// The rows ready to invoice, in the order they were added; a number on two such rows comes twice. The
// state is compared exactly. nullopt, after telling the user, when the orders cannot be read; a missing
// database or table has no ready order.
std::optional<std::vector<Klar>> klara_ordrar(const QString& datamapp)
{
    std::vector<Klar> ut;
    datastore::nollstall_fel();
    const auto db = datastore::Databas::oppna(platform::sokvag(datamapp, QStringLiteral("faktura.mdb")));
    const auto order = db ? db->oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ej_klar"),
                                            QStringLiteral("2"), datastore::Jamforelse::Exakt)
                          : nullptr;
    if (!order) {
        const datastore::Fel fel = datastore::senaste_fel();
        if (fel != datastore::Fel::Inget) {
            platform::dialoger().msgbox(med_orsak(QStringLiteral("Ordrarna kunde inte läsas"), fel));
            return std::nullopt;
        }
        qCWarning(lcInvoicing) << "No order table; no order is ready to invoice";
        return ut;
    }
    platform::Handelsepaus paus;
    for (order->move_first(); !order->eof(); order->move_next()) {
        if (const auto nummer = datastore::falt_text(*order, QStringLiteral("ordernummer")))
            ut.push_back({*nummer, order->radid()});
        paus.efter_rad();
    }
    return ut;
}

QStringList nummer_av(const std::vector<Klar>& klara)
{
    QStringList ut;
    for (const Klar& k : klara)
        ut << k.nummer;
    return ut;
}

// Takes the ready rows `klara` for the run in one write transaction: each row still ready whose claim no
// other run holds, and with `numrera` the invoice number of each order taken (an order whose rows carry
// a number keeps it, the others take the next ones). So a number that may stand on a printed page is
// stored before it can, an order the run does not reach keeps its number for the next run, and no ready
// order is printed by two runs at once. An order of which another run holds a ready row is left to that
// run. The rows are read again one by one, so that the write lock is held for the batch's rows, not for
// a walk of every order. nullopt, with nothing written and the reason in `fel`, when the orders cannot
// be taken.
std::optional<Tagna> ta_klara_ordrar(const QString& datamapp, const std::vector<Klar>& klara,
                                     Ansprak& ansprak, bool numrera, datastore::Fel& fel)
{
    datastore::nollstall_fel();
    const auto db = datastore::Databas::oppna(platform::sokvag(datamapp, QStringLiteral("faktura.mdb")));
    Tagna tagna;
    bool anspraksfel = false;
    const bool ok = db && db->i_transaktion([&] {
        QStringList egna;
        QSet<QString> hos_andra;
        for (const Klar& klar : klara) {
            const auto rad = db->oppna_rad(QStringLiteral("FAKTURA"), klar.id);
            if (!rad)
                return false;
            // Gone, or no longer ready: invoiced by another run since, or changed.
            if (rad->tom() || rad->text(QStringLiteral("ej_klar")) != u"2" ||
                rad->ar_null(QStringLiteral("ordernummer"))) {
                tagna.hos_andra = true;
                continue;
            }
            const QString nummer = rad->text(QStringLiteral("ordernummer"));
            switch (ansprak.ta(klar.id)) {
            case Ansprak::Utfall::Tagen:
                egna << nummer;
                break;
            case Ansprak::Utfall::AvAnnan:
                hos_andra.insert(orders::trimma(nummer));
                break;
            case Ansprak::Utfall::Fel:
                anspraksfel = true;
                return false;
            }
        }
        tagna.hos_andra = tagna.hos_andra || !hos_andra.isEmpty();
        for (const QString& nummer : egna)
            if (!hos_andra.contains(orders::trimma(nummer)))
                tagna.korlista << nummer;

        for (const QString& nummer : std::as_const(tagna.korlista)) {
            if (tagna.rader.contains(nummer))
                continue;
            if (numrera) {
                const auto fnr = tilldela_fakturanummer(*db, nummer);
                if (!fnr)
                    return false;
                tagna.fakturanummer.insert(nummer, *fnr);
            }
            const auto rader = db->oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ordernummer"),
                                               orders::trimma(nummer));
            if (!rader)
                return false;
            std::vector<UtskrivenRad> egna_rader;
            for (rader->move_first(); !rader->eof(); rader->move_next()) {
                const QString fnr = orders::trimma(rader->text(QStringLiteral("fnr")));
                // An invoice run marks no row that carries no invoice number.
                if (numrera && fnr.isEmpty())
                    continue;
                egna_rader.push_back({rader->radid(), fnr});
            }
            tagna.rader.insert(nummer, std::move(egna_rader));
        }
        return true;
    });
    if (!ok) {
        fel = anspraksfel ? ansprak.fel() : datastore::senaste_fel();
        qCWarning(lcInvoicing) << "The batch's orders could not be taken";
        return std::nullopt;
    }
    return tagna;
}

// What a batch run holds: its claims, which go when it ends, and the orders taken with them.
struct Batch {
    std::unique_ptr<Ansprak> ansprak;
    Tagna tagna;
};

// The ready orders for a batch run, taken; nullopt, after telling the user once for the batch, when they
// cannot be read or taken. When every ready order is held by other runs the user is told so.
std::optional<Batch> ta_batchens_ordrar(const QString& datamapp, bool numrera)
{
    const auto klara = klara_ordrar(datamapp);
    if (!klara)
        return std::nullopt;
    Batch batch;
    if (klara->empty())
        return batch;
    datastore::Fel fel = datastore::Fel::Inget;
    batch.ansprak = Ansprak::oppna(datamapp, &fel);
    auto tagna =
        batch.ansprak ? ta_klara_ordrar(datamapp, *klara, *batch.ansprak, numrera, fel) : std::nullopt;
    if (!tagna) {
        platform::dialoger().msgbox(med_orsak(order_eller_orderna(nummer_av(*klara)) +
                                                  (numrera ? QStringLiteral(" fick inget fakturanummer och "
                                                                            "skrivs inte ut")
                                                           : QStringLiteral(" kunde inte tas för utskrift")),
                                              fel));
        return std::nullopt;
    }
    batch.tagna = std::move(*tagna);
    if (batch.tagna.korlista.isEmpty() && batch.tagna.hos_andra)
        platform::dialoger().msgbox(QStringLiteral("De färdiga ordrarna skrivs redan ut av en annan dator. "
                                                   "Ingen order är kvar att skriva ut."));
    return batch;
}

// The rows of one confirmed order get state "3", in one transaction: each row the run printed that still
// carries the number it printed under. A row a credit has reopened since, or one added since, is not one
// of them and keeps the state it has. False when the rows could not be written.
bool satt_fakturerad(const QString& datamapp, const QString& ordernummer,
                     const std::vector<UtskrivenRad>& rader)
{
    datastore::nollstall_fel();
    const auto db = datastore::Databas::oppna(platform::sokvag(datamapp, QStringLiteral("faktura.mdb")));
    const bool ok = db && db->i_transaktion([&] {
        for (const UtskrivenRad& utskriven : rader) {
            const auto rad = db->oppna_rad(QStringLiteral("FAKTURA"), utskriven.id);
            if (!rad)
                return false;
            if (rad->tom() || orders::trimma(rad->text(QStringLiteral("fnr"))) != utskriven.fnr)
                continue;
            if (!rad->edit() || !rad->satt(QStringLiteral("ej_klar"), QStringLiteral("3")) || !rad->update())
                return false;
        }
        return true;
    });
    if (!ok)
        qCWarning(lcInvoicing) << "Order" << ordernummer << "could not be marked invoiced";
    return ok;
}

// The orders of a batch that could not be read when the run reached them, told once after the printing.
struct Olasta {
    QStringList saknas;
    QStringList ej_lasta;
    QStringList andrade;
    datastore::Fel fel = datastore::Fel::Inget;

    void meddela() const
    {
        if (!andrade.isEmpty())
            platform::dialoger().msgbox(order_eller_orderna(andrade) +
                                        QStringLiteral(" har ändrats av en annan dator under utskriften och "
                                                       "skrivs ut av nästa körning."));
        if (!saknas.isEmpty())
            platform::dialoger().msgbox(order_eller_orderna(saknas) + QStringLiteral(" saknas i databasen!"));
        if (!ej_lasta.isEmpty())
            platform::dialoger().msgbox(med_orsak(
                order_eller_orderna(ej_lasta) + QStringLiteral(" kunde inte läsas och skrevs inte ut"), fel));
    }
};

// A ready order of a batch as the store holds it, as a load shows it after `forra`, the order before it in
// the run (for the first, the order on screen), with the run's line-text setting. nullopt, noted in
// `olasta`, when it is no longer stored or cannot be read.
std::optional<orders::Orderbild> las_fardig_order(const QString& nummer, const orders::Orderbild& forra,
                                                  bool tbdatum, Olasta& olasta)
{
    datastore::nollstall_fel();
    datastore::Fel fel = datastore::Fel::Inget;
    const auto lager = orders::Orderlager::oppna();
    auto order = lager ? lager->las(nummer, tbdatum, &fel) : std::nullopt;
    if (!order) {
        if (!lager)
            fel = datastore::senaste_fel();
        if (fel == datastore::Fel::Inget) {
            olasta.saknas << nummer;
        } else {
            olasta.ej_lasta << nummer;
            olasta.fel = fel;
        }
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

// The end of both batch runs: each printed order the user confirms gets state "3" on the rows it printed
// from, then the run list and the order on screen are emptied. korlista holds the orders that printed and
// stored whole. The orders whose state could not be stored are told once, at the end. The screen is left
// as the load of `sista`, the run's last order, and the clear leave it.
void bekrafta_utskrivna(Orderfonster& fonster, const QString& mapp, const QStringList& korlista,
                        const Tagna& tagna, const std::optional<orders::Orderbild>& sista)
{
    QStringList ej_markerade;
    datastore::Fel fel = datastore::Fel::Inget;
    for (const QString& nummer : korlista) {
        if (!fraga_ja(QStringLiteral(" Är order ") + nummer + QStringLiteral(" utskriven OK?"),
                      QStringLiteral("Verifiera Utskrift")))
            continue;
        if (!satt_fakturerad(mapp, nummer, tagna.rader.value(nummer))) {
            ej_markerade << nummer;
            fel = datastore::senaste_fel();
        }
    }
    if (!ej_markerade.isEmpty())
        platform::dialoger().msgbox(med_orsak(
            order_eller_orderna(ej_markerade) +
                (ordrarna(ej_markerade).size() > 1
                     ? QStringLiteral(" kunde inte märkas som utskrivna och skrivs ut igen nästa gång")
                     : QStringLiteral(" kunde inte märkas som utskriven och skrivs ut igen nästa gång")),
            fel));

    if (sista)
        fonster.visa_laddningens_val(*sista);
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

orders::Ordersummor summor_for(const orders::Orderbild& order)
{
    return orders::berakna_ordersummor(order).order;
}

bool ar_negativt(const QString& belopp)
{
    const auto v = common::fullt_varde(belopp);
    return v && *v < 0;
}

bool numrera(Orderfonster& fonster, orders::Orderbild& order, datastore::Databas* orderdatabas)
{
    datastore::nollstall_fel();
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
    platform::dialoger().msgbox(med_orsak(QStringLiteral("Order ") + ordernummer +
                                              QStringLiteral(" fick inget fakturanummer och skrivs inte ut"),
                                          datastore::senaste_fel()));
}

QString felorsak(datastore::Fel fel)
{
    switch (fel) {
    case datastore::Fel::Upptagen:
        return QStringLiteral("databasen används av en annan dator");
    case datastore::Fel::Full:
        return QStringLiteral("disken är full");
    case datastore::Fel::Skrivskyddad:
        return QStringLiteral("filen eller dess mapp är skrivskyddad");
    case datastore::Fel::Skadad:
        return QStringLiteral("filen är skadad");
    case datastore::Fel::Wal:
        return QStringLiteral("filen är satt i WAL-läge av ett annat program, som har den öppen");
    case datastore::Fel::Vagrad:
    case datastore::Fel::Inget:
    case datastore::Fel::Annat:
        break;
    }
    return QStringLiteral("filen kunde inte läsas eller skrivas");
}

QString med_orsak(const QString& text, datastore::Fel fel)
{
    QString ut = text + QStringLiteral(": ") + felorsak(fel) + QLatin1Char('.');
    if (fel == datastore::Fel::Upptagen)
        ut += QStringLiteral(" Försök igen om en stund.");
    return ut;
}

bool numrera_eller_meddela(Orderfonster& fonster, orders::Orderbild& order, datastore::Databas* orderdatabas)
{
    if (!orders::trimma(order.fnr).isEmpty() || numrera(fonster, order, orderdatabas))
        return true;
    meddela_inget_nummer(order.ordernummer);
    return false;
}

std::optional<UtskrivenFaktura> forbered_faktura(const orders::Orderbild& order, const Dokumentindata& indata,
                                                 Fakturaslag slag, const QString& tecken,
                                                 const QString& kreditrad)
{
    UtskrivenFaktura ut;
    ut.order = slag == Fakturaslag::Kreditfaktura ? som_kreditfaktura(order, indata.idag) : order;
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
    ut.idag = indata.idag;
    return ut;
}

bool skriv_kopiorna(Orderfonster& fonster, UtskrivenFaktura& faktura, const Dokumentindata& indata, int antal,
                    const QString& krediterat_fnr)
{
    const orders::Orderbild& order = faktura.order;
    faktura.antal = antal;
    output::Skrivare& skrivare = output::skrivare();
    const int fel_fore = skrivare.misslyckade_jobb();
    skriv_kopior(fonster, antal, true, [&](bool kopia) {
        if (faktura.slag == Fakturaslag::Kreditfaktura)
            skriv_kreditfaktura(skrivare, order, indata, kopia, krediterat_fnr);
        else
            skriv_faktura(skrivare, order, indata, kopia, QStringLiteral("Faktura"));
    });
    if (skrivare.misslyckade_jobb() != fel_fore) {
        platform::dialoger().msgbox(QStringLiteral("Faktura ") + order.fnr + QStringLiteral(" för order ") +
                                    order.ordernummer +
                                    QStringLiteral(" kunde inte skrivas ut. Utskriften avbryts; fakturan "
                                                   "behåller sitt nummer och kan skrivas ut igen."));
        return false;
    }
    return true;
}

std::optional<UtskrivenFaktura> skriv_fakturan(Orderfonster& fonster, const orders::Orderbild& utskriven,
                                               const Dokumentindata& indata, int antal, Fakturaslag slag,
                                               const QString& krediterat_fnr, const QString& tecken,
                                               const QString& kreditrad)
{
    auto ut = forbered_faktura(utskriven, indata, slag, tecken, kreditrad);
    if (!ut || !skriv_kopiorna(fonster, *ut, indata, antal, krediterat_fnr))
        return std::nullopt;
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
    datastore::nollstall_fel();
    if (!spara_journalrader(poster, mapp)) {
        // The file as the user finds it in the folder, with the reason the database gave.
        const QString fil = platform::los_sokvag(journalfil(mapp));
        const datastore::Fel fel = datastore::senaste_fel();
        const QString text =
            fakturor.size() == 1
                ? med_orsak(QStringLiteral("Faktura ") + fakturor.front().order.fnr +
                                QStringLiteral(" kunde inte skrivas i fakturajournalen ") + fil,
                            fel) +
                      QStringLiteral(" Skriv ut fakturan igen.")
                : med_orsak(QStringLiteral("Fakturorna ") + uppraknade(fakturor, &orders::Orderbild::fnr) +
                                QStringLiteral(" kunde inte skrivas i fakturajournalen ") + fil,
                            fel) +
                      QStringLiteral(" Skriv ut fakturorna igen.");
        platform::dialoger().msgbox(text);
        return false;
    }

    // An invoice no copy of which printed has nothing of its footer to store.
    const auto med_fot = [](const UtskrivenFaktura& f) { return f.antal > 0; };
    if (std::none_of(fakturor.begin(), fakturor.end(), med_fot))
        return true;
    datastore::nollstall_fel();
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
        const datastore::Fel fel = datastore::senaste_fel();
        platform::dialoger().msgbox(
            fakturor.size() == 1
                ? med_orsak(QStringLiteral("Fakturan för order ") + fakturor.front().order.ordernummer +
                                QStringLiteral(" kunde inte sparas på ordern"),
                            fel) +
                      QStringLiteral(" Skriv ut den igen.")
                : med_orsak(QStringLiteral("Fakturorna för orderna ") +
                                uppraknade(fakturor, &orders::Orderbild::ordernummer) +
                                QStringLiteral(" kunde inte sparas på orderna"),
                            fel) +
                      QStringLiteral(" Skriv ut dem igen."));
        return false;
    }
    return true;
}

Fakturautfall skriv_och_lagra(Orderfonster& fonster, UtskrivenFaktura faktura, const Dokumentindata& indata,
                              int antal, const QString& krediterat_fnr, datastore::Databas* orderdatabas)
{
    // The printouts are shown once the invoice is stored: a run ended while their box is open has
    // stored it already.
    const output::Utskriftsomgang omgang;
    if (!skriv_kopiorna(fonster, faktura, indata, antal, krediterat_fnr))
        return Fakturautfall::Utskriftsfel;
    return lagra_fakturor({faktura}, orderdatabas) ? Fakturautfall::Klar : Fakturautfall::Lagringsfel;
}

Fakturautfall skriv_och_lagra(Orderfonster& fonster, const orders::Orderbild& utskriven, int antal,
                              Fakturaslag slag, const QString& krediterat_fnr, const QString& tecken,
                              const QString& kreditrad, datastore::Databas* orderdatabas)
{
    const Dokumentindata indata =
        las_dokumentindata(datastore::datamapp(), slag == Fakturaslag::Kreditfaktura);
    auto faktura = forbered_faktura(utskriven, indata, slag, tecken, kreditrad);
    if (!faktura)
        return Fakturautfall::Utskriftsfel;
    return skriv_och_lagra(fonster, std::move(*faktura), indata, antal, krediterat_fnr, orderdatabas);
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

    if (ar_negativt(summor_for(order).MOMS)) {
        kreditera(fonster, order);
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
    skriv_och_lagra(fonster, order, antal, Fakturaslag::Faktura, QString(), QStringLiteral("+"), QString(),
                    orderdatabas.get());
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
    // The batch's orders are its own until it ends: the claims go with `batch`.
    const auto batch = ta_batchens_ordrar(mapp, true);
    if (!batch)
        return;
    const Tagna& tagna = batch->tagna;
    fonster.satt_korlista(tagna.korlista);

    // The printouts are shown before the questions whether they printed well, once they are stored.
    QStringList utskrivna;
    std::vector<UtskrivenFaktura> fakturor;
    Olasta olasta;
    std::optional<output::Utskriftsomgang> omgang(std::in_place);
    orders::Orderbild forra = fonster.orderbild();
    // One input for the whole run, so that every invoice of it prints the same company and date. The
    // first credit invoice makes a missing free-text file, as a credit run does.
    Dokumentindata indata = las_dokumentindata(mapp);
    const bool tbdatum = orders::las_tbdatum_for_laddning();
    bool fritext_gjord = false;
    for (const QString& nummer : tagna.korlista) {
        auto fardig = las_fardig_order(nummer, forra, tbdatum, olasta);
        if (!fardig)
            continue;
        forra = *fardig;
        orders::Orderbild& order = *fardig;
        // The number the run took stands on every row of the order it took; a newest row without it (a
        // credit reopened the order since) is not that order, and is left for the next run.
        const QString fnr = tagna.fakturanummer.value(nummer);
        if (fnr.isEmpty() || orders::trimma(order.fnr) != fnr) {
            olasta.andrade << nummer;
            continue;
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
    olasta.meddela();
    // Those printed are stored together: a stored order that is not confirmed is printed again by the
    // next run all the same, so storing each on its own would only cost a commit per order.
    if (!lagra_fakturor(fakturor))
        utskrivna.clear();
    omgang.reset();

    bekrafta_utskrivna(fonster, mapp, utskrivna, tagna,
                       tagna.korlista.isEmpty() ? std::nullopt : std::optional(forra));
}

void skriv_fardiga_ordrar(Orderfonster& fonster)
{
    if (Korning::pagar())
        return;
    Korning korning(fonster);
    const int antal = fraga_antal_kopior(kKopiorVarjeOrder);
    const QString mapp = datastore::datamapp();
    const auto batch = ta_batchens_ordrar(mapp, false);
    if (!batch)
        return;
    const Tagna& tagna = batch->tagna;
    fonster.satt_korlista(tagna.korlista);

    Olasta olasta;
    std::optional<output::Utskriftsomgang> omgang(std::in_place);
    orders::Orderbild forra = fonster.orderbild();
    const Dokumentindata indata = las_dokumentindata(mapp);
    const bool tbdatum = orders::las_tbdatum_for_laddning();
    QStringList utskrivna;
    for (const QString& nummer : tagna.korlista) {
        const auto order = las_fardig_order(nummer, forra, tbdatum, olasta);
        if (!order)
            continue;
        forra = *order;
        skriv_kopior(fonster, antal, false, [&](bool kopia) {
            skriv_tid_och_materialspec(output::skrivare(), *order, indata, kopia);
        });
        utskrivna << nummer;
    }
    olasta.meddela();
    omgang.reset();

    bekrafta_utskrivna(fonster, mapp, utskrivna, tagna,
                       tagna.korlista.isEmpty() ? std::nullopt : std::optional(forra));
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
