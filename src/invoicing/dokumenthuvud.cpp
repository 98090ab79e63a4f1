/*
 * Prints the head shared by the order documents and wraps description text into lines of a fixed
 * width. The head switches the printer's unit as it goes: the logo goes in twips, the title and
 * copy mark in millimetres, and the company name in twips again. With a logo the head returns in
 * millimetres; without one it returns in twips, whether or not a name printed.
 */
#include "invoicing/dokumenthuvud.h"

#include "common/tal.h"
#include "invoicing/dokumenthjalp.h"
#include "output/skrivare.h"
#include "platform/logg.h"

namespace invoicing
{

namespace
{

// The logo's size is kept in 1/25 inch.
constexpr double twips_per_logoenhet = 57.6;

} // namespace

void skriv_dokumenthuvud(output::Skrivare& skrivare, const Dokumentindata& indata, const QString& titel,
                         bool kopia)
{
    skrivare.satt_skala(output::Skala::Twips);
    const std::optional<Firmarad>& firma = indata.firma;
    const bool med_logo = firma && firma->funamn == QLatin1String("2");

    if (med_logo) {
        const QImage& bild = indata.logo;
        // A logo that failed to load is only logged, and the font name below is still applied.
        // Size example: a logox reading as 50 gives 50 × 57.6 = 2880 twips, two inches wide.
        if (bild.isNull())
            qCWarning(lcInvoicing) << "The logo could not be loaded:" << firma->logo;
        else
            skrivare.mala_bild(bild, 30, 70, common::prefix_varde(firma->logox) * twips_per_logoenhet,
                               common::prefix_varde(firma->logoy) * twips_per_logoenhet);
        if (!firma->fontn.isEmpty())
            skrivare.satt_fontnamn(firma->fontn);
    }

    // The title and the copy mark stand in millimetres whether or not a logo was drawn.
    skrivare.satt_skala(output::Skala::Millimeter);
    skrivare.satt_fontstorlek(18);
    skriv_vid(skrivare, 75, 95, kopia ? titel + QStringLiteral(" Kopia") : titel);
    if (kopia)
        skriv_vid(skrivare, 75, 25, QStringLiteral("Kopia"));
    skrivare.satt_fontstorlek(12);
    if (med_logo)
        return;

    skrivare.satt_skala(output::Skala::Twips);
    // Without a logo, funamn "1" prints the company name in 28 pt at 25/25 twips; any other value
    // prints no name.
    if (firma && firma->funamn == QLatin1String("1")) {
        skrivare.satt_fontstorlek(28);
        skriv_vid(skrivare, 25, 25, firma->fnamn);
        skrivare.satt_fontstorlek(12);
    }
}

void radbryt_beskrivning(output::Skrivare& skrivare, const QString& text, int bredd,
                         bool behall_inledande_blank)
{
    QString rad;
    for (QChar c : text) {
        if (c == u'\n' || c == u'\r')
            c = u' ';
        rad += c;
        // The break is tested only at a blank, so a word longer than bredd stays whole. With bredd
        // 5, "ab cdefgh ij" prints "ab cdefgh " inside the loop, then "ij" as the last line.
        if (c == u' ' && rad.size() > bredd) {
            if (!behall_inledande_blank && rad.startsWith(u' '))
                rad.remove(0, 1);
            skrivare.satt_aktuell_x(15);
            skrivare.skriv(rad);
            rad.clear();
        }
    }
    if (!rad.isEmpty()) {
        skrivare.satt_aktuell_x(15);
        skrivare.skriv(rad);
    }
}

} // namespace invoicing
