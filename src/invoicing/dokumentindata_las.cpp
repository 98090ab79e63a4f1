/*
 * Gathers once from the data folder everything a run of printed documents needs: the own-company
 * row with its font, the logo, the markup factor, the free text and today's date.
 * las_dokumentindata calls the other readers in a fixed order. A reader that fails logs a warning
 * and leaves its part empty or zero, and the run goes on.
 */
#include "invoicing/dokumentindata_las.h"

#include "common/klocka.h"
#include "datastore/databas.h"
#include "datastore/prisfaktor.h"
#include "output/genprint.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "platform/logg.h"

namespace invoicing
{

std::optional<Firmarad> las_firmarad(const QString& datamapp)
{
    const auto db = datastore::Databas::oppna(platform::sokvag(datamapp, QStringLiteral("faktura.cfg")));
    if (!db) {
        qCWarning(lcInvoicing) << "faktura.cfg could not be opened in" << datamapp;
        return std::nullopt;
    }
    const auto rs = db->oppna_tabell(QStringLiteral("firma"));
    if (!rs || rs->tom()) {
        qCWarning(lcInvoicing) << "faktura.cfg has no own-company row";
        return std::nullopt;
    }
    Firmarad f;
    // Each member is filled from the column of the same name in the first row of firma. fontn is
    // not in this list because it comes from the table font.
    const std::pair<QString*, const char*> falt[] = {
        {&f.fnamn, "fnamn"},         {&f.fadress, "fadress"},     {&f.fpostnr, "fpostnr"},
        {&f.fort, "fort"},           {&f.ftel, "ftel"},           {&f.ffax, "ffax"},
        {&f.fbankgiro, "fbankgiro"}, {&f.fpostgiro, "fpostgiro"}, {&f.fregnr, "fregnr"},
        {&f.dranta, "dranta"},       {&f.referens, "referens"},   {&f.fskatt, "fskatt"},
        {&f.funamn, "funamn"},       {&f.logo, "logo"},           {&f.logox, "logox"},
        {&f.logoy, "logoy"},
    };
    for (const auto& [varde, namn] : falt)
        *varde = rs->text(QString::fromUtf8(namn));
    if (const auto font = db->oppna_tabell(QStringLiteral("font")); font && !font->tom())
        f.fontn = font->text(QStringLiteral("fontn"));
    return f;
}

QImage las_logo(const Firmarad& firma)
{
    return output::las_bild(platform::los_sokvag(firma.logo));
}

double las_prisfaktor(const QString& datamapp)
{
    const std::optional<double> faktor = datastore::las_forsta_prisfaktor(datamapp);
    if (!faktor) {
        qCWarning(lcInvoicing) << "pris.cfg holds no factor; the markup counts as 0";
        return 0;
    }
    return *faktor;
}

Dokumentindata las_dokumentindata(const QString& datamapp, bool skapa_fritext)
{
    Dokumentindata in;
    in.idag = common::idag();
    in.firma = las_firmarad(datamapp);
    if (in.firma && in.firma->funamn == QLatin1String("2"))
        in.logo = las_logo(*in.firma);
    // The price file is made before it is read, so a new data folder gives the new file's factor
    // rather than 0.
    datastore::skapa_prisfil_om_saknas(datamapp);
    in.prisfaktor = las_prisfaktor(datamapp);
    const QString fritext = platform::sokvag(datamapp, QStringLiteral("os.prn"));
    // A failed creation is only logged; the read below then gives nullopt and no free text prints.
    if (skapa_fritext && !platform::fil_finns(fritext) && !platform::skriv_textfil(fritext, {}))
        qCWarning(lcInvoicing) << "os.prn could not be created:" << fritext;
    in.fritext = platform::las_textfil(fritext);
    return in;
}

} // namespace invoicing
