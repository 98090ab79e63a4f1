#pragma once

#include "datastore/schema.h"

#include <QString>

namespace datastore
{

// Builds one table of the layout, with its fields and index, in one step. False when the table is there
// already or cannot be made.
bool skapa_tabell_enligt(Databas& db, const Tabelldef& tabell);

// Creates the order database at `sokvag` (the data folder & "\faktura.mdb", or "\exp.mdb" for the export)
// with its nine tables. An existing file of that name, ours or not, is left exactly as it was. True when the
// file was created and every table built; a table that fails leaves the ones already built in place.
bool skapa_orderdatabas(const QString& sokvag);

// Makes `mapp` the data folder, creates mapp & "\faktura.cfg" with its five tables and tells the user
// "Din Databas, <its path on this machine>, är nu färdig.". The message comes only when the database was
// really made: an existing file or a folder that cannot be written is reported as nothing.
bool skapa_installningsdatabas(const QString& mapp);

} // namespace datastore
