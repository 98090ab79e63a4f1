/*
 * Reads every row of a table in a database file into maps from field name to text, with Null shown
 * as the text <null>. A file or table that cannot be opened gives no rows rather than a failure.
 */
#include "support/tabellrader.h"

#include "datastore/databas.h"

namespace testsupport
{

std::vector<QMap<QString, QString>> tabellrader(const QString& fil, const QString& tabell)
{
    std::vector<QMap<QString, QString>> ut;
    const auto db = datastore::Databas::oppna(fil);
    if (!db)
        return ut;
    const auto rs = db->oppna_tabell(tabell);
    if (!rs)
        return ut;
    const auto falt = db->falt(tabell);
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        QMap<QString, QString> rad;
        for (const auto& f : falt)
            rad[f.namn] = rs->ar_null(f.namn) ? QStringLiteral("<null>") : rs->text(f.namn);
        ut.push_back(rad);
    }
    return ut;
}

} // namespace testsupport
