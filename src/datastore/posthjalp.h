#pragma once

#include "datastore/databas.h"

#include <QString>

#include <optional>

namespace datastore
{

// A field of the current row as text; nullopt for Null and for a field the table lacks (an older database),
// so a caller leaves its box as it was.
inline std::optional<QString> falt_text(const datastore::Recordset& rs, const QString& falt)
{
    const auto v = rs.varde(falt);
    if (!v || v->isNull())
        return std::nullopt;
    if (v->typeId() == QMetaType::Bool)
        return v->toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v->toString();
}

} // namespace datastore
