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

} // namespace datastore
