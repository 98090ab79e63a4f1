#include "invoicing/kundregister.h"

#include "platform/filer.h"
#include "platform/logg.h"

namespace invoicing
{

void visa_kundregister(const QString& datamapp)
{
    if (!platform::fil_finns(platform::sokvag(datamapp, QStringLiteral("faktura.mdb"))))
        return;
    qCWarning(lcInvoicing) << "The customer register cannot run yet";
}

} // namespace invoicing
