#pragma once

#include <QString>

namespace orders
{
struct Orderbild;
struct Ordersummor;
}

namespace invoicing
{

// Writes the invoice journal's row of the order (RAPP.mdb in the data folder, created when missing): a row
// with the same invoice number is overwritten. tecken is "+" for an invoice and "-" for a credit invoice,
// whose amounts are stored negative.
void spara_journalrad(const orders::Orderbild& order, const orders::Ordersummor& summor, const QString& datamapp,
                      const QString& tecken);

} // namespace invoicing
