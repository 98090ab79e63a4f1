#pragma once

#include "common/pengar.h"
#include "orders/orderrader.h"

#include <QString>

namespace output
{
class Skrivare;
}

namespace invoicing
{

// What the work order, the specification and the material list share: the pricing of a material line,
// the unit and initials columns, and exact percentages of money.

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
Materialpris prissatt_materialrad(const orders::Materialrad& rad, const QString& inkopspris, common::Belopp faktor);

// The unit column: the first three characters, a one-character unit with a blank after it, "St" for none.
QString enhetstext(const QString& typ);

// The fitter column of a time line: the first character of the name and every character after one or more
// blanks, upper-cased.
QString initialer(const QString& montor);

// The fields of the own-company row (the first row of firma in faktura.cfg) that the documents print;
// every field is empty when the database, the table or the row is missing.
struct Firmauppgifter {
    QString fnamn, fadress, fpostnr, fort, ftel, ffax, funamn, logo;
};
Firmauppgifter las_firmauppgifter(const QString& datamapp);

// The logo of a continuation page when funamn is "2": the picture of `logo`, 3.5 by 1 inch at half an
// inch from the paper's top-left corner. Leaves the printer in inches.
void rita_fortsattningslogo(output::Skrivare& skrivare, const Firmauppgifter& firma);

// The markup factor of pris.cfg in the data folder (its first value, read by its leading number). A
// missing file is first written with the single line "140".
common::Belopp las_prisfaktor(const QString& datamapp);

} // namespace invoicing
