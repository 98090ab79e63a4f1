// The credit run: the stored invoice of the order on screen becomes the credited row "f" & nr, a credit
// invoice under a new number becomes the row "k" & nr, and the order is reopened under nr without a number
// and saved there; all of it in one write transaction, then the credit invoice prints and is stored. The
// run reads the order on screen once and shows the reopened order once, at its end.

#include "invoicing/fakturering.h"
#include "invoicing/fakturering_intern.h"
#include "invoicing/orderfonster.h"

#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "invoicing/dokument.h"
#include "invoicing/journal.h"
#include "orders/orderlager.h"
#include "orders/orderrader.h"
#include "orders/raknare.h"
#include "datastore/posthjalp.h"
#include "output/skrivare.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/logg.h"

namespace invoicing
{

namespace
{

// "f" or "k" and the order number must fit the order-number field.
constexpr int kOrdernummerLangd = 30;

struct Kredit {
    QString nr;            // the order number, trimmed
    QString krediterat;    // the number of the invoice being credited
    QString kreditnummer;  // the credit invoice's own number
    bool pabarjad = false; // a credit made before and never finished: it is completed, not made again
};

enum class Utfall { Klar, Saknas, ForLangt, IngetNummer, Fel };

const QStringList kFakturafalt = {QStringLiteral("fnr"),      QStringLiteral("kred1"),
                                  QStringLiteral("fakt_dag"), QStringLiteral("s_bet_dat"),
                                  QStringLiteral("fakt_bet"), QStringLiteral("bet_in")};

// Every field of the row but the engine's own number, to make a copy of it.
std::vector<std::pair<QString, QVariant>> radens_varden(datastore::Databas& db,
                                                        const datastore::Recordset& rad)
{
    std::vector<std::pair<QString, QVariant>> ut;
    for (const datastore::Faltdef& f : db.falt(QStringLiteral("FAKTURA"))) {
        if (f.autoraknare)
            continue;
        if (const auto v = rad.varde(f.namn))
            ut.emplace_back(f.namn, *v);
    }
    return ut;
}

bool lagg_till_kopia(datastore::Recordset& rs, const std::vector<std::pair<QString, QVariant>>& kopia,
                     const std::vector<std::pair<QString, QVariant>>& andrat)
{
    if (!rs.add_new())
        return false;
    for (const auto& [falt, varde] : kopia)
        rs.satt_eller_null(falt, varde);
    for (const auto& [falt, varde] : andrat)
        if (!rs.satt_eller_null(falt, varde))
            qCInfo(lcInvoicing) << "The field" << falt << "of the credit row refused" << varde;
    return rs.update();
}

// The unfinished credit of the order: a row "k" & nr with a number whose credit invoice was never stored.
std::optional<Kredit> paborjad_kredit(datastore::Databas& db, const QString& nummer)
{
    const auto k = db.oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ordernummer"),
                                  QStringLiteral("k") + nummer);
    if (!k)
        return std::nullopt;
    for (k->move_last(); !k->bof(); k->move_previous()) {
        const QString fnr = orders::trimma(k->text(QStringLiteral("fnr")));
        if (fnr.isEmpty() || !k->ar_null(QStringLiteral("fakt_bet")))
            continue;
        Kredit kredit{nummer, QString(), fnr, true};
        // The credited invoice's number stands on the newest credited row.
        const auto f = db.oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ordernummer"),
                                      QStringLiteral("f") + nummer);
        if (f && f->move_last())
            kredit.krediterat = f->text(QStringLiteral("fnr"));
        return kredit;
    }
    return std::nullopt;
}

// The credit of the order in the database, in one write transaction: every row of the order (compared
// trimmed) becomes the credited row "f" & nr with kred1 = nr and state "3"; the credit invoice takes the
// next number on a new row "k" & nr with its totals negative; and the order is reopened on a new row nr
// without a number, where `oppnad` is then saved. Both new rows begin as copies of the order's newest row.
// A credited row keeps the totals its invoice stored; one whose invoice never stored them (no copy
// printed) takes the credit invoice's. After a kill either nothing of it is stored or all of it, and a
// credit begun earlier and not finished is given back to be completed instead of a second one made.
Utfall kreditera_i_databasen(orders::Orderlager& lager, const QString& ordernummer,
                             const orders::Ordersummor& kreditens, orders::Orderbild& oppnad,
                             double prisfaktor, Kredit& kredit)
{
    datastore::nollstall_fel();
    const QString nummer = orders::trimma(ordernummer);
    // An empty or blank order number is no order: it matches no row, not even a blank one.
    if (nummer.isEmpty())
        return Utfall::Saknas;
    if (nummer.size() + 1 > kOrdernummerLangd)
        return Utfall::ForLangt;
    datastore::Databas& db = lager.databas();
    Utfall utfall = Utfall::Fel;
    const bool ok = db.i_transaktion([&] {
        if (const auto paborjad = paborjad_kredit(db, nummer)) {
            kredit = *paborjad;
            utfall = Utfall::Klar;
            return true;
        }
        const auto order = db.oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ordernummer"), nummer);
        if (!order)
            return false;
        if (!order->move_last()) {
            utfall = Utfall::Saknas;
            return false;
        }
        const auto kopia = radens_varden(db, *order);
        kredit = {nummer, order->text(QStringLiteral("fnr")), QString(), false};
        const auto kreditnummer = orders::ta_nasta_nummer(db, QStringLiteral("fnr"));
        if (!kreditnummer) {
            utfall = Utfall::IngetNummer;
            return false;
        }
        kredit.kreditnummer = *kreditnummer;

        for (; !order->bof(); order->move_previous()) {
            std::vector<std::pair<const char*, QString>> falt = {
                {"kred1", nummer},
                {"ordernummer", QStringLiteral("f") + nummer},
                {"ej_klar", QStringLiteral("3")},
            };
            if (order->ar_null(QStringLiteral("fakt_bet")))
                falt.insert(falt.end(), {{"pris_moms", kreditens.MOMS},
                                         {"pris_total", kreditens.TOTAL_EX},
                                         {"pris_totplus", kreditens.TOTAL}});
            if (!order->edit())
                return false;
            for (const auto& [namn, varde] : falt)
                if (!order->satt(QString::fromUtf8(namn), varde))
                    qCInfo(lcInvoicing) << "The field" << namn << "of the credit row refused" << varde;
            if (!order->update())
                return false;
        }

        std::vector<std::pair<QString, QVariant>> kreditrad;
        for (const QString& f : kFakturafalt)
            kreditrad.emplace_back(f, QVariant());
        const std::pair<QString, QVariant> kreditrads[] = {
            {QStringLiteral("ordernummer"), QStringLiteral("k") + nummer},
            {QStringLiteral("kred1"), nummer},
            {QStringLiteral("fnr"), kredit.kreditnummer},
            {QStringLiteral("pris_moms"), QStringLiteral("-") + kreditens.MOMS},
            {QStringLiteral("pris_total"), QStringLiteral("-") + kreditens.TOTAL_EX},
            {QStringLiteral("pris_totplus"), QStringLiteral("-") + kreditens.TOTAL},
            {QStringLiteral("ej_klar"), QStringLiteral("3")},
        };
        kreditrad.insert(kreditrad.end(), std::begin(kreditrads), std::end(kreditrads));
        std::vector<std::pair<QString, QVariant>> oppnadrad;
        for (const QString& f : kFakturafalt)
            oppnadrad.emplace_back(f, QVariant());
        oppnadrad.emplace_back(QStringLiteral("ordernummer"), nummer);

        const auto tabell = db.oppna_sista(QStringLiteral("FAKTURA"));
        if (!tabell || !lagg_till_kopia(*tabell, kopia, kreditrad) ||
            !lagg_till_kopia(*tabell, kopia, oppnadrad))
            return false;
        // No row carries nr but the reopened one: the save stores the order there, with its lines.
        if (lager.spara(oppnad, prisfaktor) != datastore::Fel::Inget)
            return false;
        utfall = Utfall::Klar;
        return true;
    });
    if (!ok && utfall == Utfall::Klar)
        utfall = Utfall::Fel;
    return utfall;
}

int fraga_kreditkopior()
{
    return fraga_antal_kopior(QStringLiteral("Skriv in antalet Kopior du vill ha av varje utskrift?"));
}

} // namespace

void kreditera_order(Orderfonster& fonster)
{
    if (Korning::pagar())
        return;
    Korning korning(fonster);
    kreditera(fonster, fonster.orderbild());
}

void kreditera(Orderfonster& fonster, const orders::Orderbild& skarm)
{
    if (platform::dialoger().msgbox(QStringLiteral("Är du säker på att du vill skriva ut en kreditfaktura?"),
                                    QStringLiteral("Kreditfaktura?"), platform::Knappar::JaNej,
                                    platform::Ikon::Kritisk, 1) != platform::Svar::Ja)
        return;
    orders::Orderbild order = skarm;

    // An order that is itself negative is its own credit invoice, under its own number.
    if (ar_negativt(summor_for(order).MOMS)) {
        if (!orders::ar_fakturerad(order.fnr)) {
            order.fnr.clear();
            if (!numrera_eller_meddela(fonster, order))
                return;
        }
        const int antal = fraga_kreditkopior();
        skriv_och_lagra(fonster, order, antal, Fakturaslag::Kreditfaktura, order.fnr, QStringLiteral("-"));
        return;
    }

    // The order reopened without a number, as the save stores it; the credit invoice is that order under
    // its own number, its totals computed once for what it prints, its journal row and its rows.
    orders::Orderbild oppnad = order;
    oppnad.fnr.clear();
    // A reopened order is no invoice: left at "Fakturerad" without a number, no search would find it again
    // and no run would take it. It goes back to the orders in progress until the user makes it ready.
    if (oppnad.ej_klar == u"3")
        oppnad.ej_klar = QStringLiteral("1");
    orders::fyll_tomma_falt(oppnad);
    const Dokumentindata indata = las_dokumentindata(datastore::datamapp(), true);
    const auto forberedd = forbered_faktura(oppnad, indata, Fakturaslag::Kreditfaktura, QStringLiteral("-"),
                                            QStringLiteral("k") + orders::trimma(order.ordernummer));
    if (!forberedd)
        return;
    UtskrivenFaktura kreditfaktura = *forberedd;

    const auto lager = orders::Orderlager::oppna();
    Kredit kredit;
    switch (lager ? kreditera_i_databasen(*lager, order.ordernummer, kreditfaktura.totaler.belopp, oppnad,
                                          indata.prisfaktor, kredit)
                  : Utfall::Fel) {
    case Utfall::Klar:
        break;
    case Utfall::Saknas:
        platform::dialoger().msgbox(
            QStringLiteral("Order ") + order.ordernummer +
            QStringLiteral(" saknas i databasen! Bara en sparad order kan krediteras."));
        return;
    case Utfall::ForLangt:
        platform::dialoger().msgbox(
            QStringLiteral("Ordernumret ") + order.ordernummer +
            QStringLiteral(" är för långt för en kreditfaktura! Det får vara högst 29 "
                           "tecken."));
        return;
    case Utfall::IngetNummer:
        meddela_inget_nummer(order.ordernummer);
        return;
    case Utfall::Fel:
        platform::dialoger().msgbox(
            med_orsak(QStringLiteral("Order ") + order.ordernummer + QStringLiteral(" kunde inte krediteras"),
                      datastore::senaste_fel()) +
            QStringLiteral(" Ingenting har ändrats."));
        qCWarning(lcInvoicing) << "Order" << order.ordernummer << "could not be credited";
        return;
    }

    kreditfaktura.order.fnr = kredit.kreditnummer;
    const int antal = fraga_kreditkopior();
    skriv_och_lagra(fonster, kreditfaktura, indata, antal, kredit.krediterat, &lager->databas());
    fonster.visa_sparad(skarm, oppnad);
}

} // namespace invoicing
