#pragma once

// Steps the invoice runs share; not for use outside the runs.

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

// The order's invoice number into the order and onto the screen; unchanged when none can be had.
void numrera(Orderfonster& fonster, orders::Orderbild& order);

// The credit run without its guard, for the invoice run that turns into it.
void kreditera(Orderfonster& fonster);

} // namespace invoicing
