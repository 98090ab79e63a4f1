#pragma once

#include "common/pengar.h"
#include "orders/orderrader.h"

#include <QString>

namespace invoicing
{

// What the work order, the time-and-material sheet and the material list share: the pricing of a material
// line, the initials column, and exact percentages of money.

// a x b / namnare with b taken as a plain number (2,5 or 140), rounded once, half away from zero, to four
// decimals.
common::Belopp gange_delat(common::Belopp a, common::Belopp b, qint64 namnare);
// a / b as a plain number; 0 when b is 0.
common::Belopp delat(common::Belopp a, common::Belopp b);

// One material line priced for print. brutto is the amount before the line's own discount: the own price
// times the quantity, or the purchase amount (rounded to öre) times faktor / 100; belopp is brutto less
// the discount, not yet rounded. The own price counts when it is above 0.
struct Materialpris {
    common::Belopp brutto;
    common::Belopp belopp;
    common::Belopp rabatt;   // the line's discount in percent
    common::Belopp fpris;    // the own price as read
    bool har_rabatt = false; // the discount is not 0
};
Materialpris prissatt_materialrad(const orders::Materialrad& rad, const QString& inkopspris,
                                  common::Belopp faktor);

// The fitter column of a time line: the first character of the name and every character after one or more
// blanks, upper-cased.
QString initialer(const QString& montor);

} // namespace invoicing
