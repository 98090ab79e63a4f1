// Invoice numbers: the counter fnr and the rows of the order in FAKTURA.

#include "invoicing/fakturering.h"
#include "invoicing/orderfonster.h"

#include "datastore/databas.h"
#include "orders/orderrader.h"
#include "datastore/posthjalp.h"
#include "orders/raknare.h"
#include "platform/filer.h"
#include "platform/logg.h"

#include <vector>

namespace invoicing
{

namespace
{

// A stored invoice number: a text with anything but blanks in it.
bool har_nummer(const std::optional<QString>& fnr)
{
    return fnr && !orders::trimma(*fnr).isEmpty();
}

} // namespace

std::optional<QString> tilldela_fakturanummer(datastore::Databas& db, const QString& ordernummer)
{
    const QString nummer = orders::trimma(ordernummer);
    std::optional<QString> resultat;
    const bool ok = db.i_transaktion([&] {
        // Read inside the transaction, so that no row another installation adds meanwhile is missed. The
        // selection holds the rows whose trimmed order number is the order's, through the trim index.
        const auto order = db.oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ordernummer"), nummer);
        if (!order) {
            qCWarning(lcInvoicing) << "faktura.mdb has no table FAKTURA; no invoice number is taken";
            return false;
        }
        // The newest row of the order that carries a number decides; the other rows follow it.
        std::optional<QString> befintligt;
        for (order->move_last(); !nummer.isEmpty() && !order->bof(); order->move_previous()) {
            const auto fnr = datastore::falt_text(*order, QStringLiteral("fnr"));
            if (har_nummer(fnr)) {
                befintligt = fnr;
                break;
            }
        }
        if (befintligt) {
            resultat = befintligt;
        } else {
            resultat = orders::ta_nasta_nummer(db, QStringLiteral("fnr"));
            if (!resultat)
                return false;
        }
        // An empty or blank order number is no order: it takes a number but marks no row, not even a
        // blank one.
        for (order->move_first(); !nummer.isEmpty() && !order->eof(); order->move_next()) {
            if (har_nummer(datastore::falt_text(*order, QStringLiteral("fnr"))))
                continue;
            if (!order->edit() || !order->satt(QStringLiteral("fnr"), *resultat) || !order->update()) {
                qCWarning(lcInvoicing) << "The invoice number could not be written on order" << nummer;
                return false;
            }
        }
        return true;
    });
    if (!ok) {
        qCWarning(lcInvoicing) << "No invoice number for order" << nummer;
        return std::nullopt;
    }
    return resultat;
}

std::optional<QString> tilldela_fakturanummer(const QString& datamapp, const QString& ordernummer)
{
    const auto db = datastore::Databas::oppna(platform::sokvag(datamapp, QStringLiteral("faktura.mdb")));
    if (!db) {
        qCWarning(lcInvoicing) << "No order database; no invoice number is taken";
        return std::nullopt;
    }
    return tilldela_fakturanummer(*db, ordernummer);
}

} // namespace invoicing
