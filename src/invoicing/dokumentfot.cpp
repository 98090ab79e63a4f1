/*
 * Prints the footers of the invoice, the credit invoice and the cash receipt at fixed millimetre
 * heights. Each footer rounds the amount to pay to whole kronor through avrunda_till_krona, then
 * prints a totals row, rules, the terms, the F-skatt line and the company block. The invoice and
 * the receipt share summarad and differ only in their heights and their company label; the credit
 * footer lays out its own totals with signs forced. fakturadatum chooses the date the invoice
 * shows.
 */
#include "invoicing/dokumentfot.h"

#include "common/datum.h"
#include "common/tal.h"
#include "invoicing/dokumenthjalp.h"
#include "orders/orderbild.h"
#include "output/skrivare.h"
#include "platform/logg.h"

namespace invoicing
{

namespace
{

using common::Belopp;
using output::Skrivare;

// A value counts as above 0 when it reads as a number above 0; an empty value or one that is no number
// counts as 0.
bool over_noll(const QString& text)
{
    return common::fullt_varde_eller_noll(text) > 0;
}

QString utan_tecken(QString text)
{
    // Only one leading minus is removed, so "--5" gives "-5".
    if (text.startsWith(u'-'))
        text.remove(0, 1);
    return text;
}

void regel(Skrivare& p, double y)
{
    p.linje(15, y, 200, y);
}

QString villkorstext(const orders::Orderbild& order)
{
    // A terms value whose prefix_varde is non-zero is printed as days net, so "30" gives "30 dagar
    // netto"; otherwise the text is "Kontant".
    return common::prefix_varde(order.villkor) != 0 ? order.villkor + QStringLiteral(" dagar netto")
                                                    : QStringLiteral("Kontant");
}

const QString kFskatt = QStringLiteral("Företaget innehar F-skattebevis");

bool skriv_fskatt(const std::optional<Firmarad>& firma)
{
    // The line is printed whenever a company row exists and fskatt is anything other than exactly
    // "0", which includes an empty value.
    return firma && firma->fskatt != QLatin1String("0");
}

// The totals row of the invoice and the cash receipt: labels on one line, values on the next.
void summarad(Skrivare& p, double etikett_y, double varde_y, const Fotvarden& v,
              const common::Kronavrundning& r)
{
    const struct {
        double x;
        const char* etikett;
        QString varde;
        bool villkorlig;
    } kolumner[] = {
        {15, "Matr", v.material, true},
        {45, "Tid", v.tid, true},
        {70, "Bil", v.bil, true},
        {95, "Summa", v.netto, false},
        {120, "Moms", v.moms, false},
        {145, "Avr", common::format_belopp(r.diff), false},
        {165, "Att betala", common::format_belopp(r.rundat), false},
    };
    for (const auto& k : kolumner) {
        // Material, hours and car appear only when above 0; sum, VAT, rounding and amount to pay
        // always print, with their column left empty of nothing.
        if (k.villkorlig && !over_noll(k.varde))
            continue;
        skriv_vid(p, k.x, etikett_y, QString::fromUtf8(k.etikett));
        skriv_vid(p, k.x, varde_y, k.varde);
    }
}

// The company block of a footer: four lines from y0, `steg` apart.
void foretagsblock(Skrivare& p, const std::optional<Firmarad>& firma, double y0, double steg,
                   const QString& registreringsnr)
{
    // A missing company row becomes an empty Firmarad, whose empty fields are skipped, so only the
    // fixed labels print. Rows fall at y0 plus row times steg, which is 258, 262, 266 and 270 on
    // the invoice.
    const Firmarad f = firma.value_or(Firmarad{});
    const QString rader[4][4] = {
        {f.fnamn, QStringLiteral("Fax"), registreringsnr, QStringLiteral("Postgiro")},
        {f.fadress, f.ffax, f.fregnr, f.fpostgiro},
        {f.fpostnr, QStringLiteral("Telefon"), QString(), QStringLiteral("Bankgiro")},
        {f.fort, f.ftel, QString(), f.fbankgiro},
    };
    const double x[4] = {15, 75, 105, 165};
    for (int rad = 0; rad < 4; ++rad)
        for (int kol = 0; kol < 4; ++kol)
            if (!rader[rad][kol].isEmpty())
                skriv_vid(p, x[kol], y0 + rad * steg, rader[rad][kol]);
}

} // namespace

QDate fakturadatum(const orders::Orderbild& order, const QDate& idag)
{
    // The stored invoice date is used only when it has exactly ten characters and reads as a date;
    // otherwise today's date is used.
    if (order.fakt_dag.size() == 10) {
        if (const auto datum = common::las_datum(order.fakt_dag))
            return *datum;
    }
    return idag;
}

void skriv_fakturafot(Skrivare& p, const orders::Orderbild& order, const Dokumentindata& indata,
                      const Fotvarden& v)
{
    const std::optional<Firmarad>& firma = indata.firma;
    const common::Kronavrundning r = common::avrunda_till_krona(v.att_betala);

    summarad(p, 232, 237, v, r);

    regel(p, 241);
    // The yearly rate is divided by 12 to give the monthly rate printed, so a rate of 24 prints 2.
    if (firma && common::prefix_varde(firma->dranta) > 0)
        skriv_vid(p, 15, 245,
                  QStringLiteral("Dröjsmålsränta debiteras efter förfallodagen med ") +
                      common::tal_text(common::fullt_varde_eller_noll(firma->dranta) / 12) +
                      QStringLiteral("% per månad"));
    skriv_vid(p, 15, 249, QStringLiteral("Villkor"));
    skriv_vid(p, 75, 249, QStringLiteral("Oss tillhanda"));
    if (skriv_fskatt(firma))
        skriv_vid(p, 110, 249, kFskatt);
    skriv_vid(p, 15, 253, villkorstext(order));
    skriv_vid(p, 75, 253, v.forfallodag);
    regel(p, 257);
    foretagsblock(p, firma, 258, 4, QStringLiteral("Registreringsnr"));
}

void skriv_kreditfot(Skrivare& p, const orders::Orderbild& order, const Dokumentindata& indata,
                     const Fotvarden& v)
{
    const std::optional<Firmarad>& firma = indata.firma;
    const common::Kronavrundning r = common::avrunda_till_krona(v.att_betala);
    const QString belopp = common::format_belopp(r.rundat);

    regel(p, 234);
    const struct {
        double x;
        const char* etikett;
        QString varde;
    } sektioner[] = {{15, "Matr", v.material}, {45, "Tid", v.tid}, {70, "Bil", v.bil}};
    for (const auto& s : sektioner) {
        if (!over_noll(s.varde))
            continue;
        skriv_vid(p, s.x, 236, QString::fromUtf8(s.etikett));
        skriv_vid(p, s.x, 241, s.varde);
    }
    skriv_vid(p, 95, 236, QStringLiteral("Summa"));
    skriv_vid(p, 120, 236, QStringLiteral("Moms"));
    skriv_vid(p, 165, 236, QStringLiteral("Er tillgodo"));
    // Any sign is stripped before "-" is prefixed, so a net amount of "250" and one of "-250" both
    // print "-250"; the amount owed to the customer prints without a sign.
    skriv_vid(p, 95, 241, QStringLiteral("-") + utan_tecken(v.netto));
    skriv_vid(p, 120, 241, QStringLiteral("-") + utan_tecken(v.moms));
    // The rounding difference is shown only when the rounding went up.
    if (r.uppat)
        skriv_vid(p, 145, 241, common::format_belopp(r.diff));
    skriv_vid(p, 165, 241, utan_tecken(belopp));

    regel(p, 245);
    if (skriv_fskatt(firma))
        skriv_vid(p, 110, 251, kFskatt);
    regel(p, 256);
    foretagsblock(p, firma, 257, 4, QStringLiteral("Registreringsnr"));
}

void skriv_kvittofot(Skrivare& p, const orders::Orderbild& order, const Dokumentindata& indata,
                     const Fotvarden& v)
{
    const std::optional<Firmarad>& firma = indata.firma;
    const common::Kronavrundning r = common::avrunda_till_krona(v.att_betala);

    // The receipt's footer sits higher on the page, from 206 to 238, and its company block steps 5
    // mm with a VAT registration label.
    regel(p, 206);
    summarad(p, 208, 213, v, r);
    regel(p, 218);
    skriv_vid(p, 15, 223, QStringLiteral("Villkor"));
    if (skriv_fskatt(firma))
        skriv_vid(p, 110, 223, kFskatt);
    skriv_vid(p, 15, 228, villkorstext(order));
    regel(p, 233);
    foretagsblock(p, firma, 238, 5, QStringLiteral("MomsRegistreringsnr"));
}

} // namespace invoicing
