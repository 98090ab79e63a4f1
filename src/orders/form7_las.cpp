// Loading an order: the stored order of the number in the order number box replaces the order on screen.

#include "orders/form7.h"

#include "orders/orderbild.h"
#include "orders/orderlager.h"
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

    // What a load keeps of the order before it.
    const Orderbild fore = orderbild();
    rensa_falt_och_listor();
    rensa_kundnamn();
    las_kundfalt();
    for (platform::Kombo* k : {Combo1, Combo2, Combo3}) {
        k->rensa();
        k->hide();
    }
    List22->rensa();

    const auto lager = Orderlager::oppna();
    auto order = lager ? lager->las(Text2->text()) : std::nullopt;
    if (!order) {
        timglas.slapp();
        platform::dialoger().msgbox(QStringLiteral("Order ") + Text2->text() +
                                    QStringLiteral(" saknas i databasen!"));
        return;
    }
    visa(efter_laddning(std::move(*order), fore));
}

} // namespace orders
