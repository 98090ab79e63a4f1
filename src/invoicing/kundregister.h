#pragma once

#include <QString>

namespace invoicing
{

// The customer register: the report kund.rpt of the data folder over faktura.mdb, shown in a window. When
// faktura.mdb is missing nothing happens; when the report cannot run, the report engine's error text is
// shown.
void visa_kundregister(const QString& datamapp);

} // namespace invoicing
