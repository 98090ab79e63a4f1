#pragma once

#include <QString>

namespace output
{
class Skrivare;
}

namespace orders
{
struct Orderbild;
struct Summaunderlag;
} // namespace orders

namespace invoicing
{

struct Dokumentindata;

// The part of the invoice ("matr"), the credit invoice ("kred") and the cash receipt ("Kvitto") between
// the first page and the footer: the column heading, the material rows with their discount lines, the time
// and car rows by type with the customer discounts, or an agreed-price job's description alone; further
// pages when the rows do not fit; then the footer of the kind with the document's totals. Any other kind
// prints the body without a footer. Called with the printer in millimetres and 10 pt, on the line after the
// first page's last line; the markup factor, the company and the date are the run's input.
// Other events do not run while the body prints.
void skriv_dokumentkropp(output::Skrivare& skrivare, const orders::Orderbild& order,
                         const Dokumentindata& indata, const QString& slag);

// What the totals of the order are computed from, with the given markup factor.
orders::Summaunderlag summaunderlag_for(const orders::Orderbild& order, const QString& prisfaktor);

} // namespace invoicing
