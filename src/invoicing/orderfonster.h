#pragma once

#include "orders/orderbild.h"

#include <QString>
#include <QStringList>

namespace invoicing
{

// What the invoice runs need of the window that holds the order on screen. The order window gives it; the
// runs read the order as a value, print from that value and hand back only the boxes they change.
class Orderfonster
{
public:
    virtual ~Orderfonster() = default;

    // The order on screen as it stands.
    virtual orders::Orderbild orderbild() const = 0;
    // The text of the order-number box alone.
    virtual QString ordernummer() const = 0;
    // Writes the header and customer boxes of the value (numbers, addresses, invoice number and date,
    // terms) to the screen; the lines, the state and the agreed price stay as they are.
    virtual void visa_huvud(const orders::Orderbild& order) = 0;
    // The copy flag, set while copy 2 and later print.
    virtual void satt_kopia(bool kopia) = 0;
    virtual bool kopia() const = 0;
    // Recomputes the totals labels of the order on screen.
    virtual void uppdatera_summor() = 0;

    // Puts the number into the order-number box and loads the stored order.
    virtual void las_order(const QString& ordernummer) = 0;
    // Shows what a save filled in of `fore`, the order as the run read it from the screen: the fill
    // values of the boxes and the ids of the lines it stored.
    virtual void visa_sparad(const orders::Orderbild& fore, const orders::Orderbild& sparad) = 0;
    // Empties the whole order on screen, order number and customer name included.
    virtual void rensa_order() = 0;
    // The state and agreed-price choices of the order as a load of it leaves them on screen, with the
    // customer boxes locked and the search pick lists hidden; nothing else changes. A batch run never loads
    // its orders into the window, and hands the window its last order's choices instead, before the clear
    // that ends the run and keeps them.
    virtual void visa_laddningens_val(const orders::Orderbild& order) = 0;

    // The order numbers of a batch run (korlista).
    virtual void satt_korlista(const QStringList& nummer) = 0;
    // The print menus of both windows are disabled while a run prints.
    virtual void satt_utskriftsmenyer(bool aktiva) = 0;
};

} // namespace invoicing
