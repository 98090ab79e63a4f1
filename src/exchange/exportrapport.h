#pragma once

#include <QString>

#include <optional>

namespace invoicing
{
class Orderfonster;
}

namespace exchange
{

// The export of the ready orders to exp.dat's companion database exp.mdb, and its two reports.

// Copies every order in state "2" of faktura.mdb into a fresh exp.mdb in the data folder (material lines,
// order rows and time/car lines, each with exref = the own company's reference), sets the copied order rows
// of faktura.mdb to state "3" and puts the clipboard report on the clipboard. Order numbers are matched as
// exact text. An order of which a row could not be copied keeps its state. False, with no order changed,
// when the old exp.mdb cannot be deleted or the new one cannot be made.
bool exportera_till_expdb();

// The text report of exp.mdb: a line feed, the heading line, then one line per FAKTURA row, lines separated
// by a line feed alone. nullopt when exp.mdb is missing or cannot be read.
std::optional<QString> exportrapport_text();

// Puts exportrapport_text() on the clipboard; leaves the clipboard alone when there is no exp.mdb.
void skriv_urklippsrapport();

// Tells the user to start the printer, then prints the order numbers and work addresses that exp.mdb
// holds as one print job, marked as a copy while the order window's copy flag is set. Changes nothing;
// without a readable exp.mdb nothing is printed.
void skriv_exportrapport(const invoicing::Orderfonster& fonster);

} // namespace exchange
