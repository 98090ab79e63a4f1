#pragma once

#include "invoicing/dokumentfot.h"
#include "orders/summor.h"

#include <QString>

#include <optional>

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

// The invoice's own figures, computed once from the order by the print rules and the markup factor read
// at print time: what the body prints, what the footer prints and stores, and what the journal records.
struct Fakturatotaler {
    std::optional<orders::Orderberakning> rader; // none for an agreed-price job, which prints its own texts
    Fotvarden fot;
    // TID, BIL, MATR, TOTAL_EX, MOMS and TOTAL as the invoice bills them, money text "##,#0.00".
    orders::Ordersummor belopp;
    // The invoice date the footer prints, which the order's rows keep: a run that ends after midnight still
    // stores the day its invoice carries.
    QDate fakturadag;
};

// idag is the run's date, from which an order without an invoice date counts its due date.
Fakturatotaler berakna_fakturatotaler(const orders::Orderbild& order, const QString& prisfaktor,
                                      const QDate& idag);

// A credit invoice is dated the day it prints, idag; its due date counts from that day.
orders::Orderbild som_kreditfaktura(const orders::Orderbild& order, const QDate& idag);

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
