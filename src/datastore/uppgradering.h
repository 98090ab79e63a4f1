#pragma once

#include "datastore/databas.h"

namespace datastore
{

// The upgrades that every start runs on the databases in the data folder, so that a database made by an
// older version gains the fields and the table it lacks. A field or table already present is left as it
// is, with its rows, its values and its type; a missing or foreign database, or a missing table, makes the
// step that needs it do nothing. Nothing here shows a message.

// The agreed-price fields of FAKTURA in faktura.mdb.
void uppgradera_prisfalt();

// Every other upgrade of faktura.mdb and faktura.cfg, in order; a settings field added here gets its first
// value in the first firma row, and the order database its trim indexes. Ends with
// skapa_printjust_vid_start() and d5(). `mellan` runs between the pieces of an index built a piece at a
// time (the work address's on a file that lacks it); false from it leaves the rest for the next start.
void uppgradera_databaser(const Databas::Mellan_bitarna& mellan = {});

// The indexes that rows are found by: trimindexen() in faktura.mdb, journalens_trimindex() and
// journalens_talindex() in RAPP.MDB when it exists.
void lagg_till_trimindex(const Databas::Mellan_bitarna& mellan = {});

// The print offsets of the weekly time report: the table printjust of faktura.cfg when it is missing, and
// its row of zeros whenever the table holds no row.
void skapa_printjust_vid_start();

// The password field of the fitters' table montor in faktura.mdb.
void d5();

} // namespace datastore
