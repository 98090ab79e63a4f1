#include "invoicing/dokumenthjalp.h"

#include "common/datum.h"
#include "common/klocka.h"
#include "common/tal.h"
#include "datastore/databas.h"
#include "datastore/prisfaktor.h"
#include "output/genprint.h"
#include "output/rityta.h"
#include "output/skrivare.h"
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
    datastore::skapa_prisfil_om_saknas(datamapp);
    in.prisfaktor = las_prisfaktor(datamapp);
    const QString fritext = platform::sokvag(datamapp, QStringLiteral("os.prn"));
    if (skapa_fritext && !platform::fil_finns(fritext) && !platform::skriv_textfil(fritext, {}))
        qCWarning(lcInvoicing) << "os.prn could not be created:" << fritext;
    in.fritext = platform::las_textfil(fritext);
    return in;
}

void skriv_vid(output::Skrivare& skrivare, double x, double y, const QString& text)
{
    skrivare.satt_position(x, y);
    skrivare.skriv(text);
}

QString sidtext(int sida)
{
    return QStringLiteral("Sidan:") + output::tal_text(sida);
}

QString dagens_datum(const Dokumentindata& indata)
{
    return common::datum_text(indata.idag);
}

void skriv_firmablock(output::Skrivare& s, const std::optional<Firmarad>& firma, double x1, double x2,
                      const std::array<double, 5>& y)
{
    const Firmarad f = firma.value_or(Firmarad{});
    skriv_vid(s, x1, y[0], QStringLiteral("Adress"));
    skriv_vid(s, x2, y[0], QStringLiteral("Fax"));
    skriv_vid(s, x1, y[1], f.fnamn);
    skriv_vid(s, x2, y[1], f.ffax);
    skriv_vid(s, x1, y[2], f.fadress);
    skriv_vid(s, x2, y[2], QStringLiteral("Telefon"));
    skriv_vid(s, x1, y[3], f.fpostnr);
    skriv_vid(s, x2, y[3], f.ftel);
    skriv_vid(s, x1, y[4], f.fort);
}

void skriv_fortsattningslogo(output::Skrivare& skrivare, const Dokumentindata& indata)
{
    if (!indata.firma || indata.firma->funamn != QLatin1String("2"))
        return;
    // The drawing layer draws on the program's printer; on any other the logo would land in another job.
    if (&skrivare != &output::skrivare()) {
        qCWarning(lcInvoicing) << "The continuation logo is drawn only on the program's printer";
        return;
    }
    skrivare.satt_skala(output::Skala::Tum);
    output::borja_utskrift(nullptr, true, 8.5, 11);
    output::rita_bild(indata.logo, 0.5, 0.5, 3.5, 1);
}

QString enhetstext(const QString& typ)
{
    QString enhet = typ.left(3);
    if (enhet.size() == 1)
        enhet += u' ';
    if (enhet.isEmpty())
        enhet = QStringLiteral("St");
    return enhet;
}

} // namespace invoicing
