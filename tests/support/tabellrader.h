#pragma once

#include <QMap>
#include <QString>

#include <vector>

namespace testsupport
{

// Every row of a table of a database file as field -> text (Null as "<null>"), in row order; empty when the
// file or the table cannot be opened.
std::vector<QMap<QString, QString>> tabellrader(const QString& fil, const QString& tabell);

} // namespace testsupport
