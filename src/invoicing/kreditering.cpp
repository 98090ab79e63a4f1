// The credit run: the stored invoice of the order on screen becomes the credited row "f" & nr, a credit
// invoice under a new number becomes the row "k" & nr, and the order is reopened under nr without a number;
// all three in one write transaction, then the credit invoice prints and is stored.

#include "invoicing/fakturering.h"
#include "invoicing/fakturering_intern.h"
#include "invoicing/orderfonster.h"

#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "invoicing/dokument.h"
#include "invoicing/journal.h"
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

std::unique_ptr<datastore::Databas> orderdatabas()
{
    return datastore::Databas::oppna(platform::sokvag(datastore::datamapp(), QStringLiteral("faktura.mdb")));
}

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
// trimmed) becomes the credited row "f" & nr with kred1 = nr, the totals on screen and state "3"; the
// credit invoice takes the next number on a new row "k" & nr with the totals negative; and the order is
// reopened on a new row nr without a number. Both new rows begin as copies of the order's newest row.
// After a kill either nothing of it is stored or all of it, and a credit begun earlier and not finished
// is given back to be completed instead of a second one made.
Utfall kreditera_i_databasen(const QString& ordernummer, const orders::Ordersummor& summor, Kredit& kredit)
{
    datastore::nollstall_fel();
    const QString nummer = orders::trimma(ordernummer);
    // An empty or blank order number is no order: it matches no row, not even a blank one.
    if (nummer.isEmpty())
        return Utfall::Saknas;
    if (nummer.size() + 1 > kOrdernummerLangd)
        return Utfall::ForLangt;
    const auto db = orderdatabas();
    if (!db)
        return Utfall::Fel;
    Utfall utfall = Utfall::Fel;
    const bool ok = db->i_transaktion([&] {
        if (const auto paborjad = paborjad_kredit(*db, nummer)) {
            kredit = *paborjad;
            utfall = Utfall::Klar;
            return true;
        }
        const auto order = db->oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ordernummer"), nummer);
        if (!order)
            return false;
        if (!order->move_last()) {
            utfall = Utfall::Saknas;
            return false;
        }
        const auto kopia = radens_varden(*db, *order);
        kredit = {nummer, order->text(QStringLiteral("fnr")), QString(), false};
        const auto kreditnummer = orders::ta_nasta_nummer(*db, QStringLiteral("fnr"));
        if (!kreditnummer) {
            utfall = Utfall::IngetNummer;
            return false;
        }
        kredit.kreditnummer = *kreditnummer;

        for (; !order->bof(); order->move_previous()) {
            const std::pair<const char*, QString> falt[] = {
                {"kred1", nummer},
                {"ordernummer", QStringLiteral("f") + nummer},
                {"pris_moms", summor.MOMS},
                {"pris_total", summor.TOTAL_EX},
                {"pris_totplus", summor.TOTAL},
                {"ej_klar", QStringLiteral("3")},
            };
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
        const std::pair<QString, QVariant> kreditens[] = {
            {QStringLiteral("ordernummer"), QStringLiteral("k") + nummer},
            {QStringLiteral("kred1"), nummer},
            {QStringLiteral("fnr"), kredit.kreditnummer},
            {QStringLiteral("pris_moms"), QStringLiteral("-") + summor.MOMS},
            {QStringLiteral("pris_total"), QStringLiteral("-") + summor.TOTAL_EX},
            {QStringLiteral("pris_totplus"), QStringLiteral("-") + summor.TOTAL},
            {QStringLiteral("ej_klar"), QStringLiteral("3")},
        };
        kreditrad.insert(kreditrad.end(), std::begin(kreditens), std::end(kreditens));
        std::vector<std::pair<QString, QVariant>> oppnad;
        for (const QString& f : kFakturafalt)
            oppnad.emplace_back(f, QVariant());
        oppnad.emplace_back(QStringLiteral("ordernummer"), nummer);

        const auto tabell = db->oppna_sista(QStringLiteral("FAKTURA"));
        if (!tabell || !lagg_till_kopia(*tabell, kopia, kreditrad) ||
            !lagg_till_kopia(*tabell, kopia, oppnad))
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
    kreditera(fonster);
}

void kreditera(Orderfonster& fonster)
{
    if (platform::dialoger().msgbox(QStringLiteral("Är du säker på att du vill skriva ut en kreditfaktura?"),
                                    QStringLiteral("Kreditfaktura?"), platform::Knappar::JaNej,
                                    platform::Ikon::Kritisk, 1) != platform::Svar::Ja)
        return;
    orders::Orderbild order = fonster.orderbild();
    orders::Ordersummor summor = farska_summor(fonster, order);

    // An order that is itself negative is its own credit invoice, under its own number.
    if (ar_negativt(summor.MOMS)) {
        if (!orders::ar_fakturerad(order.fnr)) {
            order.fnr.clear();
            if (!numrera_eller_meddela(fonster, order))
                return;
        }
        const int antal = fraga_kreditkopior();
        order = fonster.orderbild();
        skriv_och_lagra(fonster, order, antal, Fakturaslag::Kreditfaktura, order.fnr, QStringLiteral("-"));
        return;
    }

    Kredit kredit;
    switch (kreditera_i_databasen(order.ordernummer, summor, kredit)) {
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

    // The order reopened without a number: the save stores the screen on its new row.
    order.fnr.clear();
    fonster.visa_huvud(order);
    if (!kredit.pabarjad)
        fonster.spara_order();

    orders::Orderbild kreditfaktura = fonster.orderbild();
    kreditfaktura.fnr = kredit.kreditnummer;
    const int antal = fraga_kreditkopior();
    skriv_och_lagra(fonster, kreditfaktura, antal, Fakturaslag::Kreditfaktura, kredit.krediterat,
                    QStringLiteral("-"), QStringLiteral("k") + kredit.nr);
}

} // namespace invoicing
