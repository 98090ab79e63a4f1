// Loading an order: the stored order of the number in the order number box replaces the order on screen.

#include "orders/form7.h"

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

void Form7::las_order()
{
    if (m_upptagen) {
        qCInfo(lcOrders) << "A load was asked for while a load or save was running; ignored";
        return;
    }
    Upptagen upptagen(m_upptagen);
    Timglas timglas;

    const auto lager = Orderlager::oppna();
    auto order = lager ? lager->las(Text2->text(), las_tbdatum_for_laddning()) : std::nullopt;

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
        return;
    }
    List25->rensa();
    // What a load keeps of the order before it: the state and agreed-price choice where the row names none.
    visa(efter_laddning(std::move(*order), val_pa_skarmen()));
}

} // namespace orders
