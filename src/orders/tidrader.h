#pragma once

#include "orders/orderrader.h"

#include <QString>

#include <optional>

namespace datastore
{
class Databas;
}

namespace orders
{

// Storing and deleting the rows of time and car lines in table TIDOBIL of faktura.mdb.

// The fields a tidobil row of the order on screen gets; empty fields are not written.
struct Tidobilrad {
    QString typ; // "1" time, "2" car
    QString order;
    QString antal;
    QString datum;
    QString enhet;
    QString timme;   // time lines
    QString timpris; // time lines
    QString montor;  // time lines
    QString bilers;  // car lines
    QString bilpris; // car lines
};

// The widths of the TIDOBIL fields that a line's typed values go into.
constexpr int kAntalTecken = 4;
constexpr int kOrderTecken = 10;

// The stored rows of a time line and of a car line of the order, dated `datum`.
Tidobilrad som_tidobilrad(const Tidrad& rad, const QString& ordernummer, const QString& datum);
Tidobilrad som_tidobilrad(const Bilrad& rad, const QString& ordernummer, const QString& datum);

// The order number fits the 10 characters of tidobil.order; a line of a longer one stays on screen only,
// and the user is told so with this text.
bool ryms_i_tidobil(const QString& ordernummer);
QString for_langt_ordernummer();

// The date suffix of a new line's text: with tbdatum on the weekday, a blank and day/month without
// leading zeros ("Mån 4/2"); empty with tbdatum off, and when the work date is no date.
QString datumtillagg(const QString& arbetsdatum, bool tbdatum);

// The line text of a new line: the type name, a blank and the suffix (so with tbdatum off it ends in a
// blank).
QString ny_radtext(const QString& typnamn, const QString& arbetsdatum, bool tbdatum);

// The setting tbdatum: the Boolean of the first row of table tidobil in faktura.cfg; nullopt when it
// cannot be read.
std::optional<bool> las_tbdatum();
// The same as a load reads it for the stored lines: the last row of the table; off when it cannot be read.
bool las_tbdatum_for_laddning();

// Appends the row and gives the id (idx1) the database numbered it with; nullopt when nothing was stored.
// A time line's idx is the predicted id: the prefix value of idx1 of the last row, plus 1, read in the
// same transaction as the add.
std::optional<qint64> lagra_tidobilrad(const Tidobilrad& rad);
// The same in an open database, inside the caller's write transaction when one is running.
std::optional<qint64> lagra_tidobilrad(datastore::Databas& db, const Tidobilrad& rad);

// Walks TIDOBIL from the last row back and deletes the first row whose idx1 is `id`; false when no row
// matched or the database could not be opened.
bool radera_tidobilrad(qint64 id);

} // namespace orders
