// Loading an order: the stored order of the number in the order number box replaces the order on screen.

#include "orders/form7.h"

#include "orders/databasfel.h"
#include "orders/orderbild.h"
#include "orders/orderlager.h"
#include "orders/tidrader.h"
#include "platform/dialoger.h"
#include "platform/logg.h"
#include "platform/timglas.h"

namespace orders
{

using platform::Timglas;
using platform::Upptagen;

bool Form7::las_order()
{
    if (m_upptagen) {
        qCInfo(lcOrders) << "A load was asked for while a load or save was running; ignored";
        return false;
    }
    Upptagen upptagen(m_upptagen);
    Timglas timglas;

    datastore::Fel fel = datastore::Fel::Inget;
    const auto lager = Orderlager::oppna();
    if (!lager)
        fel = datastore::senaste_fel();
    auto order = lager ? lager->las(Text2->text(), las_tbdatum_for_laddning(), &fel) : std::nullopt;
    // A database held by another computer says nothing of whether the order is there: the screen stays
    // as it is, and the load can be tried again.
    if (!order && ar_upptagen(fel)) {
        timglas.slapp();
        meddela_upptagen(fel, QStringLiteral("Order ") + Text2->text() + QStringLiteral(" kunde inte läsas"),
                         orderdatabasen());
        return false;
    }

    // The pick lists of the searches go; the order shown replaces every other box and list, and without
    // one the screen is cleared.
    las_kundfalt();
    for (platform::Kombo* k : {Combo1, Combo2, Combo3}) {
        k->rensa();
        k->hide();
    }
    List22->rensa();
    if (!order) {
        rensa_falt_och_listor();
        rensa_kundnamn();
        timglas.slapp();
        platform::dialoger().msgbox(QStringLiteral("Order ") + Text2->text() +
                                    QStringLiteral(" saknas i databasen!"));
        return true;
    }
    List25->rensa();
    // What a load keeps of the order before it: the state and agreed-price choice where the row names none.
    visa(efter_laddning(std::move(*order), val_pa_skarmen()));
    return true;
}

} // namespace orders
