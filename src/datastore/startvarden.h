#pragma once

#include <QString>

namespace datastore
{

// The seed rows of a new installation. Each row is written on its own; a value that does not fit its field
// fails alone and the rest of the row is stored, and a database that cannot be opened (missing, or a file
// that is not ours) gets nothing and is left as it was.

// Makes `mapp` the data folder and writes the first rows: the fitter "Ditt Namn" (empty password), the
// placeholder own-company row, the line-text option and "1" in each number counter.
void fyll_startvarden(const QString& mapp);

// The placeholder time line of a first start: a TIDOBIL row whose idx is "0", the rest empty.
void lagg_in_tidobil_platshallare();

// The placeholder order and customer of a first start: "0" in every text field (undernr stays empty) and
// 1998-1-1 in every date of FAKTURA, "0" in every field of kund. The customer is refused by the unique
// customer number when a customer "0" exists already.
void lagg_in_nollposter();

} // namespace datastore
