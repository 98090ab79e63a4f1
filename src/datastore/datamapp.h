#pragma once

#include <QString>

namespace datastore
{

// The data folder, resolved once at start-up; every database and data file is addressed from it as
// datamapp & "\" & file name.
QString datamapp();
void satt_datamapp(const QString& mapp);

// datamapp & "\" & filnamn, resolved to the file's real path.
QString datafil(const QString& filnamn);

// The Windows folder with a backslash at its end, the way faktura.ini and the other settings files of the
// Windows folder are named from it (windowsmapp & "faktura.ini"). Names built on it go through the file
// resolver, which takes the backslash as a separator.
QString hamta_windowsmapp();

// Finds the data folder and stores it in datamapp(): the text after "Path=" on the last line of faktura.ini
// that begins so, when that folder holds faktura.mdb; otherwise the program folder. A missing faktura.ini is
// first created with the single line "Path=" & the program folder. Nothing is shown either way.
void las_datamapp();

} // namespace datastore
