#pragma once

#include <QString>
#include <QStringList>

namespace datastore
{
class Databas;
}

namespace testsupport
{

// The texts of the field in the rows the database layer selects as holding `del` in any letter case, in row
// order; a read that fails fails the test.
QStringList las_innehallande(datastore::Databas& db, const QString& tabell, const QString& falt,
                             const QString& del);

// What that selection should give, worked out plainly from the texts the rows were given (Null holds
// nothing).
QStringList innehallande(const QStringList& texter, const QString& del);

} // namespace testsupport
