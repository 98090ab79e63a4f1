#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace datastore
{
class Databas;
}

namespace invoicing
{

class Orderfonster;

// --- Invoice numbers ---

// The invoice number of the order whose rows in FAKTURA carry this order number (compared trimmed). When a
// row of the order already carries a number, that number goes on the order's rows that have none and the
// counter fnr is left alone; otherwise the next number of the counter is taken and written on every row
// of the order. Both happen in one write transaction, so installations sharing the data folder never hand
// out one number twice. An order with no stored row still takes a number. nullopt, with nothing written,
// when the database, its tables or the counter row cannot be used.
std::optional<QString> tilldela_fakturanummer(datastore::Databas& db, const QString& ordernummer);
// The same on faktura.mdb of the data folder.
std::optional<QString> tilldela_fakturanummer(const QString& datamapp, const QString& ordernummer);

// "Tilldela Ordern ett faktura-nummer": the invoice-number box shows the order's number.
void tilldela_fakturanummer(Orderfonster& fonster);

// --- Copies ---

// The copies question: an input box titled "Antal Kopior" with "1" in it. The count is the leading number
// of the answer; Cancel, or an answer that does not begin with a number, gives 0, and "2,5" gives 2.
int fraga_antal_kopior(const QString& prompt);

// Prints copies 1 to antal through skriv_kopia(kopia), each its own print job. With kopia_fran_andra the
// copy flag is set for copy 2 and later; it is cleared after every copy.
void skriv_kopior(Orderfonster& fonster, int antal, bool kopia_fran_andra,
                  const std::function<void(bool kopia)>& skriv_kopia);

// --- The runs of the print menus ---

// True while a run prints; a run asked for meanwhile does nothing.
bool utskrift_pagar();

// Invoices the order on screen; an order whose VAT total is negative is credited instead.
void fakturera_aktuell_order(Orderfonster& fonster);
// The credit run of the order on screen.
void kreditera_order(Orderfonster& fonster);
// Loads every order ready to invoice, prints its invoice, writes its journal row and, once the user
// confirms the printout, marks it invoiced.
void fakturera_fardiga_ordrar(Orderfonster& fonster);
// The same for the time-and-material sheet, without numbers or journal rows.
void skriv_fardiga_ordrar(Orderfonster& fonster);
// A cash receipt of the order on screen: blank boxes get a blank and the terms become "0".
void skriv_kontantkvitto(Orderfonster& fonster);
void skriv_arbetssedlar(Orderfonster& fonster);
void skriv_specifikationer(Orderfonster& fonster);
// The material list of the order on screen in mode 3, 10 or 11; one print job, no question.
void skriv_material(Orderfonster& fonster, int lage);

// --- Printer ---

// The printer font: the font dialog preset with the printer's font; the font name then stands in the one
// row of table font of faktura.cfg, whatever the answer.
void valj_skrivarfont(const QString& datamapp);

} // namespace invoicing
