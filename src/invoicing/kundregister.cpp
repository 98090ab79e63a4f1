#include "invoicing/kundregister.h"

#include "output/rapport.h"
#include "platform/dialoger.h"
#include "platform/filer.h"

namespace invoicing
{

void visa_kundregister(const QString& datamapp)
{
    if (!platform::fil_finns(platform::sokvag(datamapp, QStringLiteral("faktura.mdb"))))
        return;
    // The order window's report control: its viewer stays open until the user closes it.
    static output::Rapportkontroll Report1;
    QString mapp = datamapp.toLower();
    if (!mapp.endsWith(QLatin1Char('\\')))
        mapp += QLatin1Char('\\');
    Report1.destination = int(output::Rapportdestination::Fonster);
    Report1.datafil = mapp + QStringLiteral("faktura.mdb");
    Report1.rapportfil = mapp + QStringLiteral("kund.rpt");
    if (const auto fel = Report1.kor())
        platform::dialoger().msgbox(*fel);
}

} // namespace invoicing
