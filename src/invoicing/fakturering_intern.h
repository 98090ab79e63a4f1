#pragma once

// Steps the invoice runs share; not for use outside the runs.

#include "invoicing/fakturalagring.h"
#include "orders/orderbild.h"
#include "orders/summor.h"

#include <QString>

namespace invoicing
{

class Orderfonster;

// One run of the print menus: while it lives the print menus are disabled and every other run refuses to
// start, so that nothing a record loop lets run can begin a second run in the middle of this one.
class Korning
{
public:
    explicit Korning(Orderfonster& fonster);
    ~Korning();
    Korning(const Korning&) = delete;
    Korning& operator=(const Korning&) = delete;

    // True (and logged) while a run is under way.
    static bool pagar();

private:
    Orderfonster& m_fonster;
};

// The totals of the order, computed now from the order itself; the screen's labels are brought up to date
// as well. A run never trusts labels that only the timer refreshes.
orders::Ordersummor farska_summor(Orderfonster& fonster, const orders::Orderbild& order);

// The amount's full value is below zero ("-12,50").
bool ar_negativt(const QString& belopp);

// The order's invoice number into the order, and onto the screen when skarm shows it (an order of a batch
// is not on screen); false, with both unchanged, when none can be had.
bool numrera(Orderfonster* skarm, orders::Orderbild& order);
// The same for an order whose invoice number is empty or blank; when no number can be had the user is told
// and false returned: nothing may be printed, journaled or marked for the order then.
bool numrera_eller_meddela(Orderfonster* skarm, orders::Orderbild& order);
// Tells the user that the order got no invoice number and prints nothing.
void meddela_inget_nummer(const QString& ordernummer);

enum class Fakturautfall {
    Klar,         // every copy printed, the invoice stored on its rows and in the journal
    Utskriftsfel, // a copy could not be written: nothing stored, the run stops; the user was told
    Lagringsfel,  // printed, but its rows or its journal row could not be stored; the user was told
};

// Prints the copies of an invoice (or of a credit invoice, dated the day it prints, citing
// krediterat_fnr), then stores it once: the journal row with sign tecken, then the footer's amounts and
// dates on the order's rows, each from the invoice's own totals. A failed print stores nothing. With
// kreditrad the rows are those of that order number that carry the invoice's number (see
// lagra_fakturans_rader).
Fakturautfall skriv_och_lagra(Orderfonster& fonster, const orders::Orderbild& order, int antal,
                              Fakturaslag slag, const QString& krediterat_fnr, const QString& tecken,
                              const QString& kreditrad = QString());

// The credit run without its guard, for the invoice run that turns into it.
void kreditera(Orderfonster& fonster);

} // namespace invoicing
