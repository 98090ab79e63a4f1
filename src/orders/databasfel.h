#pragma once

#include "datastore/databas.h"

#include <QString>
#include <QStringList>

namespace orders
{

// The failures of a database that must never be read as "not found" or "nothing there", because the
// rows may well be there: another computer holds the database locked (a long write), or another program
// keeps it in write-ahead mode and has it open.
bool ar_upptagen(datastore::Fel fel);

// Tells the user of such a failure, for the file `fil` (the name the program opened): `vad` says what
// could not be done ("Ordern kunde inte läsas"). Nothing on screen is changed by it, and the step can be
// tried again. True when the user was told; for any other failure nothing is shown.
bool meddela_upptagen(datastore::Fel fel, const QString& vad, const QString& fil);

// At start: each of these databases of the data folder that is there but refused because another program
// keeps it in write-ahead mode is named to the user, one message each. Opening them puts back any such
// file that nobody else has open.
void meddela_wal_vid_start(const QStringList& filnamn);

// The file faktura.mdb of the data folder, as the messages above show it.
QString orderdatabasen();

} // namespace orders
