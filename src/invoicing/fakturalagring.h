#pragma once

#include "invoicing/fakturatotaler.h"

#include <QString>

namespace datastore
{
class Databas;
}
namespace orders
{
struct Orderbild;
}

namespace invoicing
{

enum class Fakturaslag { Faktura, Kreditfaktura };

// Stores a printed invoice on the order's rows of FAKTURA (every row whose trimmed order number is the
// order's, trimmed), in one write transaction: on the newest row the totals, on every row the due date,
// the amount, the invoice date and the payment state. An order number that is empty or blank matches no
// row. True when the rows are stored, or when no row carries the order (an order never saved). With
// kreditrad the rows are instead those whose trimmed order number is kreditrad and whose trimmed invoice
// number is the order's: the row of one credit invoice among the order's earlier ones.
bool lagra_fakturans_rader(const QString& datamapp, const orders::Orderbild& order, Fakturaslag slag,
                           const Fakturatotaler& totaler, const QString& kreditrad = QString());
// The same on an open faktura.mdb; inside a transaction of the caller it is a part of that one.
bool lagra_fakturans_rader(datastore::Databas& db, const orders::Orderbild& order, Fakturaslag slag,
                           const Fakturatotaler& totaler, const QString& kreditrad = QString());

} // namespace invoicing
