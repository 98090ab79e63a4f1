#pragma once

#include "invoicing/dokumentindata.h"

#include <QString>

#include <array>
#include <optional>

namespace output
{
class Skrivare;
}

namespace invoicing
{

// What every printed order document shares: the logo of a continuation page, the company block and a few
// small printing steps, all from the run's input (dokumentindata.h).

// Prints `text` at (x, y) in the current unit; the print ends the line.
void skriv_vid(output::Skrivare& skrivare, double x, double y, const QString& text);

// "Sidan:" and the page number, printed as a number on its own (a blank before it).
QString sidtext(int sida);

// The run's date as the program writes short dates, "yyyy-mm-dd".
QString dagens_datum(const Dokumentindata& indata);

// The logo of a continuation page: with funamn "2", the unit goes to inches and the logo is drawn 3.5 by 1
// inch at 0.5/0.5 inch of an 8.5 by 11 inch page through the drawing layer, on the program's printer. The
// unit is left at inches then; otherwise nothing changes.
void skriv_fortsattningslogo(output::Skrivare& skrivare, const Dokumentindata& indata);

// The company block of the material list and the time-and-material sheet: the labels "Adress", "Fax" and
// "Telefon" with the company's name, address, postcode, town, fax and telephone, in two columns at x1 and
// x2 on the five heights y. Without an own-company row the labels still print.
void skriv_firmablock(output::Skrivare& skrivare, const std::optional<Firmarad>& firma, double x1, double x2,
                      const std::array<double, 5>& y);

// The unit of a material line's quantity: the first three characters of typ, a one-character unit followed
// by a blank, "St" for an empty one.
QString enhetstext(const QString& typ);

} // namespace invoicing
