#pragma once

#include "pricelists/prisinstallningar.h"

#include <QString>

namespace pricelists
{

// Writes an own article into record `post` (0-based) of egnaart.dat in the data folder, in place; a record
// number at or past the end appends it after the last record. The other records keep their bytes and places.
[[nodiscard]] bool skriv_egen_artikel(const QString& datamapp, qsizetype post, const EgenArtikel& artikel);

} // namespace pricelists
