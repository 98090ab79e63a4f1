#pragma once

#include "invoicing/dokumentfot.h"
#include "orders/summor.h"

#include <QDate>
#include <QString>

#include <optional>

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

} // namespace invoicing
