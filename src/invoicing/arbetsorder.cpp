/*
 * Prints the work order as one page: the shared document header, then, in millimetres, the order
 * number, the customer block, the work address and the description, then an empty grid of 19 rows
 * with column headings for filling in by hand, and an approval line at the foot. Every position
 * after satt_skala is in millimetres. Rule widths are converted for each printer, so the grid
 * looks the same on paper and in a PDF.
 */
#include "invoicing/dokument.h"

#include "invoicing/dokumenthjalp.h"
#include "invoicing/dokumenthuvud.h"
#include "orders/orderbild.h"
#include "output/skrivare.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace invoicing
{

namespace
{

// Rows are 7 mm apart from y 123, so the last row (k 18) runs from 249 to 255, above the approval
// line at 262.
constexpr int kRader = 19;
constexpr double kRadhojd = 7;
constexpr double kGridTopp = 123;
constexpr double kGridVanster = 15;
constexpr double kGridHoger = 193;
// The column lines; the thick ones frame the sheet and part the articles from the hours.
constexpr std::array<double, 8> kLodlinjer{15, 36, 86, 107, 127, 148, 170, 193};
constexpr int kTunn = 1;
constexpr int kTjock = 10;

// Line widths are given in the pixels of a 600 dpi printer, so a rule is as thick on any printer and in a
// PDF.
int ritbredd_for(const output::Skrivare& s, int pixlar_vid_600dpi)
{
    // There are 2.4 twips in one pixel at 600 dpi, and this is divided by the device's twips per
    // pixel. On a 300 dpi device (4.8 twips per pixel) a thick rule of 10 gives 5 pixels. A thin
    // rule of 1 gives 0.5, which rounds to 1; on a 96 dpi screen it gives 0.16, which rounds to 0,
    // and max lifts it to 1.
    const double pixlar = pixlar_vid_600dpi * (1440.0 / 600.0) / s.twips_per_pixel_x();
    return std::max(1, static_cast<int>(std::lround(pixlar)));
}

bool ar_tjock(double x)
{
    // Exact comparison works because x always comes from the same literals as kLodlinjer.
    return x == 15 || x == 107 || x == 193;
}

} // namespace

void skriv_arbetsorder(output::Skrivare& s, const orders::Orderbild& order, const Dokumentindata& indata,
                       bool kopia)
{
    skriv_dokumenthuvud(s, indata, QString(), kopia);
    s.satt_skala(output::Skala::Millimeter);

    s.satt_fontstorlek(18);
    skriv_vid(s, 110, 5, QStringLiteral("ARBETSORDER Nr ") + order.ordernummer);
    s.satt_fontstorlek(12);
    skriv_vid(s, 110, 12, QStringLiteral("Ordern inkomm :") + order.debdatum);
    s.satt_fontstorlek(10);
    skriv_vid(s, 110, 17, QStringLiteral("Kund"));
    const auto kundrad = [&s](const QString& text) {
        // Only x is set, so each customer line goes wherever the previous print left the vertical
        // position.
        s.satt_aktuell_x(110);
        s.skriv(text);
    };
    kundrad(order.debiteras);
    // A c/o value that is empty or starts with "?" is left out.
    if (!order.co.isEmpty() && !order.co.startsWith(u'?'))
        kundrad(QStringLiteral("C/O ") + order.co);
    kundrad(order.debadress);
    kundrad(order.debpostnummer + QLatin1Char(' ') + order.debort);
    skriv_vid(s, 110, 39, QStringLiteral("Kund-Nummer"));
    skriv_vid(s, 110, 42, order.kundnummer);
    skriv_vid(s, 110, 46, QStringLiteral("Beställare: ") + order.bestallare);
    skriv_vid(s, 110, 52, QStringLiteral("Tel/best : ") + order.telefon);
    skriv_vid(s, 110, 58, QStringLiteral("Portkod  : ") + order.portkod);

    s.satt_fontstorlek(18);
    skriv_vid(s, 15, 52, QStringLiteral("Arbetsplats-adress: "));
    s.satt_fontstorlek(10);
    skriv_vid(s, 15, 58, order.arbetsadress);
    s.satt_fontstorlek(18);
    skriv_vid(s, 15, 68, QStringLiteral("Arbetsbeskrivning"));

    s.satt_fontstorlek(10);
    radbryt_beskrivning(s, order.beskrivning, 50, true);
    s.skriv(QString());
    s.satt_fontstorlek(8);

    const std::array<std::pair<double, const char16_t*>, 7> rubriker{{
        {16, u"RSK"},
        {37, u"Beskrivning"},
        {87, u"Antal"},
        {108, u"Montör"},
        {128, u"Dagtid"},
        {149, u"Övertid"},
        {171, u"Datum"},
    }};
    for (const auto& [x, text] : rubriker) {
        // The headings sit at y 117, 6 mm above the grid, each 1 mm to the right of its column's
        // line.
        s.satt_position(x, 117);
        s.skriv(QString::fromUtf16(text), true);
    }

    const int tunn = ritbredd_for(s, kTunn);
    const int tjock = ritbredd_for(s, kTjock);
    s.satt_ritbredd(tjock);
    s.linje(kGridVanster, kGridTopp, kGridHoger, kGridTopp);
    for (int k = 0; k < kRader; ++k) {
        const double topp = kGridTopp + kRadhojd * k;
        // Each row's rules stop 1 mm short of the next row's top, so the cells are 6 mm tall with
        // a 1 mm gap between rows. Only the top edge is drawn thick.
        const double botten = topp + kRadhojd - 1;
        s.satt_ritbredd(tunn);
        s.linje(kGridVanster, botten, kGridHoger, botten);
        for (const double x : kLodlinjer) {
            s.satt_ritbredd(ar_tjock(x) ? tjock : tunn);
            s.linje(x, topp, x, botten);
        }
    }
    // The width goes back to 1 so nothing drawn later inherits the grid's widths.
    s.satt_ritbredd(1);

    s.satt_fontstorlek(10);
    skriv_vid(s, 15, 262, QStringLiteral("Arbetet Godkännes den ..../....19....."));
    s.avsluta_dokument();
}

} // namespace invoicing
