/*
 * Small printing steps shared by the order documents: text at a position, the page and date
 * labels, the company block, the continuation-page logo and the unit text of a material quantity.
 * Each step writes straight to the given printer and keeps no state of its own. Only the logo step
 * changes the printer's unit.
 */
#include "invoicing/dokumenthjalp.h"

#include "common/datum.h"
#include "output/genprint.h"
#include "output/skrivare.h"
#include "platform/logg.h"

namespace invoicing
{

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
    // A missing company row becomes a row of empty texts, so all five lines still print with their
    // labels beside blank values.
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
    // The order of the checks matters: typ "k" becomes "k " at the size check, while an empty typ
    // passes that check unchanged and then becomes "St"; typ "kilo" is cut to "kil".
    QString enhet = typ.left(3);
    if (enhet.size() == 1)
        enhet += u' ';
    if (enhet.isEmpty())
        enhet = QStringLiteral("St");
    return enhet;
}

} // namespace invoicing
