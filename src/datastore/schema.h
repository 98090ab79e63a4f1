#pragma once

#include "datastore/databas.h"

#include <QList>
#include <QString>

namespace datastore
{

// The layout of the program's two databases, read by the builders, the start-up upgrades and anything
// that must know a field's type or size.

struct Tabelldef {
    QString namn;
    QList<Faltdef> falt; // in creation order
    QList<Indexdef> index;
};

// faktura.mdb (and exp.mdb, which has the same layout): FAKT, FAKTURA, fnr, knr, onr, kund, montor,
// TIDOBIL, timmar, in creation order.
const QList<Tabelldef>& orderdatabasens_tabeller();
// faktura.cfg: firma, printjust, referens, tidobil, font, in creation order.
const QList<Tabelldef>& installningsdatabasens_tabeller();
// The invoice journal RAPP.mdb and its month extract MRAPP.mdb hold one table each, FAKT with twelve
// fields and no index but our own two: on the trimmed ORDERNR (journalens_trimindex()) and the number
// order of FAKTNR (journalens_talindex()). It shares only its
// name with the material table FAKT of faktura.mdb.
const Tabelldef& journaltabellen();
// The table of that name (any letter case) in a layout; nullptr when there is none.
// The fields of faktura.mdb that rows are found by. Those compared trimmed (FAKTURA.ordernummer, FAKT.forder,
// TIDOBIL.order, and the state and invoice number of FAKTURA) have an index on their trimmed value
// (Databas::skapa_trimindex); those searched for a part (the work address, the customer name) an index on
// the value as stored (Databas::skapa_sokindex), and the work address, which grows with the orders, also
// an index of its pieces (Databas::skapa_delindex).
struct Trimindex {
    QString tabell;
    QString falt;
    bool trimmat = true;
    bool delar = false;
};
// Makes the index when it is missing; true when it is there afterwards. A piece index is built a piece at a
// time, with `mellan` between the pieces (Databas::skapa_delindex).
bool skapa_index_enligt(Databas& db, const Trimindex& index, const Databas::Mellan_bitarna& mellan = {});
bool har_index_enligt(const Databas& db, const Trimindex& index);
const QList<Trimindex>& trimindexen();
// The journal's FAKT.ORDERNR, which an invoice's journal row is found by.
const Trimindex& journalens_trimindex();
// The journal's FAKT.FAKTNR, which its report lists the rows by: its number order index
// (Databas::skapa_talindex) gives the report's first page without sorting every row.
struct Talindex {
    QString tabell;
    QString falt;
};
const Talindex& journalens_talindex();

const Tabelldef* hitta_tabelldef(const QList<Tabelldef>& tabeller, const QString& namn);

constexpr char kOrderdatabas[] = "faktura.mdb";
constexpr char kInstallningsdatabas[] = "faktura.cfg";
constexpr char kJournaldatabas[] = "RAPP.MDB";
constexpr char kManadsdatabas[] = "MRAPP.MDB";

enum class Databasfil { Order, Installning };

// A field that older databases lack and that every start adds when it is missing. An upgraded database
// gets the type and size given here, which is not always the one a new database has (kred1 is Text 10
// here and Text 36 in a new one; the sk_göras fields are Text 36 here and dates in a new one).
struct Uppgraderingsfalt {
    int steg;
    Databasfil databas;
    QString tabell;
    Faltdef falt;
    // The value that the first firma row gets when the field has just been added; empty: none.
    QString startvarde;
    // When set, the field is added only while the same database has no table of this name.
    QString bara_utan_tabell;
};

// Every upgraded field, in the order the start-up tests them: step 1 holds the agreed-price fields of
// FAKTURA, steps 2 to 12 the rest of the order and settings databases, step 14 montor.password. Step 13
// is a whole table, printjust (its layout is the one in installningsdatabasens_tabeller()).
const QList<Uppgraderingsfalt>& uppgraderingsfalten();

} // namespace datastore
