/*
 * Hands out the next number of a one-row counter table. One version does it in a transaction of
 * its own on a freshly opened faktura.mdb; the other works on a database the caller holds open.
 */
#include "orders/raknare.h"

#include "common/tal.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "platform/logg.h"

#include <cmath>

namespace orders
{

std::optional<QString> ta_nasta_nummer(const QString& tabell)
{
    const auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    if (!db) {
        qCWarning(lcOrders) << "No order database for the counter" << tabell;
        return std::nullopt;
    }
    std::optional<QString> nummer;
    // Returning false from the lambda makes i_transaktion fail. nummer is set only after the write
    // succeeds, and any failure returns nullopt.
    const bool ok = db->i_transaktion([&] {
        const auto rs = db->oppna_tabell(tabell);
        if (!rs || rs->tom())
            return false;
        // floor drops any decimals of the prefix value, and 'f' with 0 decimals writes the result
        // without an exponent: a stored "41" becomes "42".
        const double nasta = std::floor(common::prefix_varde(rs->text(tabell))) + 1;
        const QString text = QString::number(nasta, 'f', 0);
        if (!rs->edit() || !rs->satt(tabell, text) || !rs->update())
            return false;
        nummer = text;
        return true;
    });
    if (!ok) {
        qCWarning(lcOrders) << "The counter" << tabell << "could not be taken";
        return std::nullopt;
    }
    return nummer;
}

} // namespace orders

namespace orders
{

// This is the same read and write without a transaction of its own. Failures are logged here,
// because the caller sees only nullopt.
std::optional<QString> ta_nasta_nummer(datastore::Databas& db, const QString& tabell)
{
    const auto rs = db.oppna_tabell(tabell);
    if (!rs || rs->tom()) {
        qCWarning(lcOrders) << "The counter" << tabell << "has no row";
        return std::nullopt;
    }
    const double nasta = std::floor(common::prefix_varde(rs->text(tabell))) + 1;
    const QString text = QString::number(nasta, 'f', 0);
    if (!rs->edit() || !rs->satt(tabell, text) || !rs->update()) {
        qCWarning(lcOrders) << "The counter" << tabell << "could not be written";
        return std::nullopt;
    }
    return text;
}

} // namespace orders
