// The credit run: the stored invoice of the order on screen becomes the credited row "f" & nr, a credit
// invoice under a new number becomes the row "k" & nr, and the order is reopened under nr without a number.

#include "invoicing/fakturering.h"
#include "invoicing/fakturering_intern.h"
#include "invoicing/orderfonster.h"

#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "invoicing/dokument.h"
#include "invoicing/journal.h"
#include "orders/orderrader.h"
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

struct Krediterad {
    QString nr;  // the order number, trimmed
    QString fnr; // the number of the invoice being credited
};

enum class Utfall { Klar, Saknas, ForLangt, Fel };

std::unique_ptr<datastore::Databas> orderdatabas()
{
    return datastore::Databas::oppna(platform::sokvag(datastore::datamapp(), QStringLiteral("faktura.mdb")));
}

// Renames every row of the order (compared trimmed) to prefix & nr, with kred1 = nr, the given totals and
// state "3", so that no batch run picks the row up again. The newest row's invoice number is the one that
// row carried. Nothing is written unless every row can be.
Utfall dop_om_rader(const QString& ordernummer, const QString& prefix, const orders::Ordersummor& summor,
                    const QString& tecken, Krediterad* krediterad = nullptr)
{
    const auto db = orderdatabas();
    if (!db)
        return Utfall::Fel;
    const QString nummer = orders::trimma(ordernummer);
    Utfall utfall = Utfall::Saknas;
    // An empty or blank order number is no order: it matches no row, not even a blank one.
    if (nummer.isEmpty())
        return utfall;
    const bool ok = db->i_transaktion([&] {
        const auto order = db->oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ordernummer"), nummer);
        if (!order)
            return false;
        bool nyaste = true;
        for (order->move_last(); !order->bof(); order->move_previous()) {
            if (nyaste) {
                if (prefix.size() + nummer.size() > kOrdernummerLangd) {
                    utfall = Utfall::ForLangt;
                    return false;
                }
                if (krediterad)
                    *krediterad = {nummer,
                                   datastore::falt_text(*order, QStringLiteral("fnr")).value_or(QString())};
                nyaste = false;
            }
            const std::pair<const char*, QString> falt[] = {
                {"kred1", nummer},
                {"ordernummer", prefix + nummer},
                {"pris_moms", tecken + summor.MOMS},
                {"pris_total", tecken + summor.TOTAL_EX},
                {"pris_totplus", tecken + summor.TOTAL},
                {"ej_klar", QStringLiteral("3")},
            };
            if (!order->edit())
                return false;
            for (const auto& [namn, varde] : falt)
                if (!order->satt(QString::fromUtf8(namn), varde))
                    qCInfo(lcInvoicing) << "The field" << namn << "of the credit row refused" << varde;
            if (!order->update())
                return false;
            utfall = Utfall::Klar;
        }
        return utfall == Utfall::Klar;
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

    Krediterad krediterad;
    switch (dop_om_rader(order.ordernummer, QStringLiteral("f"), summor, QString(), &krediterad)) {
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
    case Utfall::Fel:
        qCWarning(lcInvoicing) << "Order" << order.ordernummer << "could not be credited";
        return;
    }

    // No row carries the number any longer, so the save adds the credit invoice's row.
    order.fnr.clear();
    fonster.visa_huvud(order);
    fonster.spara_order();
    order = fonster.orderbild();
    if (!numrera_eller_meddela(fonster, order))
        return;
    const int antal = fraga_kreditkopior();
    skriv_och_lagra(fonster, fonster.orderbild(), antal, Fakturaslag::Kreditfaktura, krediterad.fnr,
                    QStringLiteral("-"));

    order = fonster.orderbild();
    summor = farska_summor(fonster, order);
    if (dop_om_rader(order.ordernummer, QStringLiteral("k"), summor, QStringLiteral("-")) != Utfall::Klar)
        qCWarning(lcInvoicing) << "The credit invoice of order" << order.ordernummer << "keeps its number";

    // The order reopened: saved once more, as a new row without an invoice number.
    order.fnr.clear();
    fonster.visa_huvud(order);
    fonster.spara_order();
}

} // namespace invoicing
