/*
 * Creates pris.cfg in the data folder with the default factor when it is missing. It reads the
 * first value of the file's first line the way Basic's Input # would.
 */
#include "orders/prisfil.h"

#include "datastore/datamapp.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "platform/logg.h"

namespace orders
{

namespace
{

const QString kPrisfil = QStringLiteral("pris.cfg");

} // namespace

void skapa_prisfil_om_saknas()
{
    const QString fil = datastore::datafil(kPrisfil);
    if (platform::fil_finns(fil))
        return;
    if (!platform::skriv_textfil(fil, {QStringLiteral("140")}))
        qCWarning(lcOrders) << "Cannot write" << fil;
}

QString forsta_prisvarde()
{
    const auto rader = platform::las_textfil(datastore::datafil(kPrisfil));
    if (!rader || rader->isEmpty())
        return QString();
    const QString rad = rader->first().trimmed();
    if (rad.startsWith(u'"')) {
        // An opening quote without a closing one takes the rest of the line: "\"140" gives "140".
        const qsizetype slut = rad.indexOf(u'"', 1);
        return slut < 0 ? rad.mid(1) : rad.mid(1, slut - 1);
    }
    const qsizetype komma = rad.indexOf(u',');
    return (komma < 0 ? rad : rad.left(komma)).trimmed();
}

} // namespace orders
