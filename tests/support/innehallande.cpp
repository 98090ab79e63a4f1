/*
 * Gives two ways to get the texts of a field that hold a substring in any letter case: one asks
 * the database layer for the matching rows, the other filters a list in memory, so a test can
 * compare the two results.
 */
#include "support/innehallande.h"

#include "datastore/databas.h"

#include <gtest/gtest.h>

namespace testsupport
{

QStringList las_innehallande(datastore::Databas& db, const QString& tabell, const QString& falt,
                             const QString& del)
{
    QStringList ut;
    const auto rader =
        db.las_texter(tabell, {falt}, datastore::Urval{falt, del, datastore::Jamforelse::InnehallerVersalt});
    // A failed read counts as a test failure and is then treated as no rows, so an empty list
    // comes back.
    EXPECT_TRUE(rader);
    for (const auto& r : rader.value_or(std::vector<datastore::Radtexter>{}))
        ut << *r[0];
    return ut;
}

QStringList innehallande(const QStringList& texter, const QString& del)
{
    QStringList ut;
    for (const QString& t : texter)
        if (!t.isNull() && t.toUpper().contains(del.toUpper()))
            ut << t;
    return ut;
}

} // namespace testsupport
