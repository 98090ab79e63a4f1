#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace datastore
{
class Databas;
}
namespace orders
{
struct Orderbild;
struct Ordersummor;
} // namespace orders

namespace invoicing
{

// The invoice journal RAPP.mdb lists every printed invoice and credit invoice for the bookkeeping, one row
// per invoice number; its month extract MRAPP.mdb holds the invoiced orders of the month last asked for.
// Both lie in the data folder and hold one table FAKT. Every step here is skipped on failure, logged,
// without a message.

// Writes the invoice journal's row of the order (RAPP.mdb in the data folder, created when missing): a row
// with the same invoice number is overwritten. tecken is "+" for an invoice and "-" for a credit invoice,
// whose amounts are stored negative. False, with the reason logged, when the row could not be written.
bool spara_journalrad(const orders::Orderbild& order, const orders::Ordersummor& summor,
                      const QString& datamapp, const QString& tecken);

// One journal row to write: the order, the totals it billed, its sign and the day of the run that printed
// it, from which its date and due date count (today when not given).
struct Journalpost {
    const orders::Orderbild& order;
    const orders::Ordersummor& summor;
    QString tecken;
    QDate idag;
};
// The rows of several invoices, each as spara_journalrad writes it, in one write transaction: all of them
// are written or none.
bool spara_journalrader(const std::vector<Journalpost>& poster, const QString& datamapp);

// Create datamapp & "\RAPP.MDB" with its table FAKT; false when the file is there already or cannot be
// made. An empty file, left by a creator that died before it built anything, counts as missing.
bool skapa_journaldatabas(const QString& datamapp);
// Appends table FAKT with its twelve fields to an open database.
bool skapa_journaltabell(datastore::Databas& db);

enum class Manadsutdrag {
    Klart,
    // faktura.mdb or its FAKTURA could not be read: the extract was emptied, so it holds no other month.
    OrdrarnaOlasbara,
    // The extract could not be emptied or filled; it may still hold an earlier month.
    UtdragetOskrivbart,
};

// Rebuilds the month extract from the orders of faktura.mdb whose invoice date falls in the month: ar is
// the four-digit year, manad the month's index (0 is January), both as text. An existing extract is
// always emptied first, also when the orders cannot be read; a missing one is created only when some order
// qualifies.
Manadsutdrag bygg_manadsutdrag(const QString& datamapp, const QString& ar, const QString& manad);

// Deletes the first journal row whose trimmed ORDERNR equals the trimmed invoice number. An empty number,
// or one that no row has, deletes nothing. True when a row was deleted.
bool radera_journalrad(const QString& datamapp, const QString& fakturanummer);

// The journal file in the data folder, whatever the letter case of its name.
QString journalfil(const QString& datamapp);
QString manadsfil(const QString& datamapp);

} // namespace invoicing
