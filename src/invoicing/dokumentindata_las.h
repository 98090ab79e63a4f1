#pragma once

// What a run reads from the data folder for the documents it prints, once, before its first copy. The
// documents themselves only print.

#include "invoicing/dokumentindata.h"

#include <QImage>
#include <QString>

#include <optional>

namespace invoicing
{

// Opens faktura.cfg once and reads the own-company row; nullopt when the database, the table or the row is
// missing (the caller then prints no logo, no company name and no company values).
std::optional<Firmarad> las_firmarad(const QString& datamapp);

// The logo file named in the row, read afresh at each call: a file that fails to load gives a null image.
QImage las_logo(const Firmarad& firma);

// The markup factor as printing reads it: the first value of pris.cfg by its leading number, 0 when the
// file is missing, empty or begins with no number.
double las_prisfaktor(const QString& datamapp);

// Reads the input of one run from the data folder. A missing pris.cfg is made first, with the factor a new
// file holds, so the documents and the stored totals count with the same factor; with skapa_fritext a
// missing os.prn is made empty, as the credit invoice wants it.
Dokumentindata las_dokumentindata(const QString& datamapp, bool skapa_fritext = false);

} // namespace invoicing
