/*
 * Reads and writes one field of the first row of the firma table in faktura.cfg in the data
 * folder, opening that database anew on each call. An unopenable file, a missing or empty table, a
 * refused field or a null value gives nullopt on reading and false, with a warning, on writing.
 */
#include "datastore/firmafalt.h"

#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "platform/logg.h"

namespace datastore
{

namespace
{

// The database is handed back through `db` so that it stays open while the returned recordset is
// in use.
std::unique_ptr<datastore::Recordset> firma(std::unique_ptr<datastore::Databas>& db)
{
    db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.cfg")));
    if (!db)
        return nullptr;
    auto rs = db->oppna_tabell(QStringLiteral("firma"));
    if (!rs || rs->tom())
        return nullptr;
    rs->move_first();
    return rs;
}

} // namespace

std::optional<QString> las_firmafalt(const QString& falt)
{
    // Declared before the recordset, `db` is destroyed after it.
    std::unique_ptr<datastore::Databas> db;
    const auto rs = firma(db);
    if (!rs)
        return std::nullopt;
    const auto varde = rs->varde(falt);
    if (!varde || varde->isNull())
        return std::nullopt;
    return varde->toString();
}

bool skriv_firmafalt(const QString& falt, const QString& varde)
{
    std::unique_ptr<datastore::Databas> db;
    const auto rs = firma(db);
    // Edit, set and update run in that order, and the first failure skips the rest.
    if (!rs || !rs->edit() || !rs->satt(falt, varde) || !rs->update()) {
        qCWarning(lcApp) << "firma." << falt << "could not be written";
        return false;
    }
    return true;
}

} // namespace datastore
