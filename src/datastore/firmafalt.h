#pragma once

#include <QString>

#include <optional>

namespace datastore
{

// One field of the own-company row (the first row of firma in faktura.cfg of the data folder).

// nullopt when the database, the table, the row or a value is missing.
std::optional<QString> las_firmafalt(const QString& falt);

// False, with nothing written, when the database, the table or the row is missing or the value does not fit.
[[nodiscard]] bool skriv_firmafalt(const QString& falt, const QString& varde);

} // namespace datastore
