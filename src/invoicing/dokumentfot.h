#pragma once

#include "common/pengar.h"

#include <QDate>
#include <QString>

namespace output
{
class Skrivare;
}

namespace orders
{
struct Orderbild;
}

namespace invoicing
{

struct Dokumentindata;

// What the body hands the footer: the due date, the section values and the totals as the body wrote them
// (material and time "0.00", car, net and VAT "##,#0.00", or the agreed-price texts), and the amount to pay
// before rounding to whole kronor. Material, time and car are empty for an order without such lines.
struct Fotvarden {
    QDate forfallodatum;
    QString forfallodag; // "yy-mm-dd"
    QString material;
    QString tid;
    QString bil;
    QString netto;
    QString moms;
    common::Belopp att_betala;
};

// The footers close the last page of their document, with the printer in millimetres; each leaves the job
// open for its caller to end. They only print, storing nothing: the run that prints the copies stores the
// invoice once afterwards. None of them lets other events run in the middle of the print.
void skriv_fakturafot(output::Skrivare& skrivare, const orders::Orderbild& order,
                      const Dokumentindata& indata, const Fotvarden& varden);
void skriv_kreditfot(output::Skrivare& skrivare, const orders::Orderbild& order, const Dokumentindata& indata,
                     const Fotvarden& varden);
void skriv_kvittofot(output::Skrivare& skrivare, const orders::Orderbild& order, const Dokumentindata& indata,
                     const Fotvarden& varden);

// The top of each footer: a body that has reached it goes on to a new page first.
constexpr double fakturafotens_topp = 232;
constexpr double kreditfotens_topp = 236;
constexpr double kvittofotens_topp = 208;

// The invoice date of the order: fakt_dag when it holds a whole date of 10 characters, else idag.
QDate fakturadatum(const orders::Orderbild& order, const QDate& idag);

} // namespace invoicing
