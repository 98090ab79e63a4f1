/*
 * Helpers for order lines: the id text a load writes, the stored and invoiced tests on a prefix
 * value above 0, and the text of a time or car line built from a type name and an optional date.
 */
#include "orders/orderrader.h"

#include "common/datum.h"
#include "common/tal.h"

namespace orders
{

QString idx_text(qint64 id)
{
    // A negative id brings its own minus sign, so only ids from 0 up get the leading blank: 57
    // gives " 57", -3 gives "-3".
    return id < 0 ? QString::number(id) : QStringLiteral(" ") + QString::number(id);
}

bool ar_lagrad(const QString& idx)
{
    return common::prefix_varde(idx) > 0;
}

QString radtext(const QString& typnamn, const QString& datum, bool tbdatum)
{
    const QString namn = trimma(typnamn);
    if (!tbdatum)
        return namn;
    const auto dag = common::las_datum(datum);
    if (!dag)
        return namn;
    return namn + u' ' + common::veckodag_namn(common::veckodag(*dag)) + u' ' + QString::number(dag->day()) +
           u'/' + QString::number(dag->month());
}

bool ar_fakturerad(const QString& fakturanummer)
{
    return common::prefix_varde(fakturanummer) > 0;
}

} // namespace orders
