/*
 * Prints an order's material list: a header, one row per material line priced by the run's mode,
 * the material discount, and then a footer at fixed positions with net, VAT, öre dropped, amount
 * to pay and the company block. skriv_materiallista drives the whole document. sidbrytning closes
 * a full page and opens the next one with its own heading. runda_ned splits the gross into whole
 * kronor and the öre it drops.
 */
#include "invoicing/dokument.h"

#include "common/pengar.h"
#include "common/text.h"
#include "invoicing/dokumenthjalp.h"
#include "invoicing/dokumenthuvud.h"
#include "invoicing/ordertryck.h"
#include "orders/orderbild.h"
#include "output/skrivare.h"

#include <array>
#include <optional>

namespace invoicing
{

using common::Belopp;

namespace
{

// The print width in millimetres that every rule spans.
constexpr double kVanster = 15;
constexpr double kHoger = 200;
// A row that would start below this goes to a new page.
constexpr double kSidgrans = 225;

void regel(output::Skrivare& s, double y)
{
    s.linje(kVanster, y, kHoger, y);
}

void kolumnrubriker(output::Skrivare& s, double y)
{
    skriv_vid(s, 15, y, QStringLiteral("Art-nr"));
    skriv_vid(s, 38, y, QStringLiteral("Benämning"));
    skriv_vid(s, 110, y, QStringLiteral("Antal"));
    skriv_vid(s, 135, y, QStringLiteral("A Pris"));
    skriv_vid(s, 165, y, QStringLiteral("Belopp"));
}

// The company block, in this document's two columns.
void firmablock(output::Skrivare& s, const std::optional<Firmarad>& firma, const std::array<double, 5>& y)
{
    skriv_firmablock(s, firma, 15, 75, y);
}

// Closes the full page with a rule at its current y and the company block near the foot of the
// page. On the new page it sets the scale and font size again, then repeats the page number, date,
// order number and column headings.
void sidbrytning(output::Skrivare& s, const orders::Orderbild& order, const Dokumentindata& indata)
{
    regel(s, s.aktuell_y());
    firmablock(s, indata.firma, {255, 260, 265, 270, 275});
    s.ny_sida();
    skriv_fortsattningslogo(s, indata);
    s.satt_skala(output::Skala::Millimeter);
    s.satt_fontstorlek(10);
    skriv_vid(s, 140, 1, sidtext(s.sidnummer()));
    skriv_vid(s, 140, 6, QStringLiteral("Datum     :") + dagens_datum(indata));
    skriv_vid(s, 140, 11, QStringLiteral("OrderNr   :") + order.ordernummer);
    kolumnrubriker(s, 99);
    regel(s, s.aktuell_y());
}

// The öre of an amount, taken off by its size: the list rounds towards zero to whole kronor.
struct Nedrundning {
    Belopp att_betala;
    Belopp avr;
};

// Rounds the magnitude towards zero, so the öre part is never negative. For example, 1234.56 gives
// 1234.00 to pay and 0.56 avr, and -10.40 gives -10.00 to pay and 0.40 avr.
Nedrundning runda_ned(Belopp brutto)
{
    const Belopp ore = brutto.avrunda_ore();
    const qint64 storlek = ore.enheter < 0 ? -ore.enheter : ore.enheter;
    const qint64 rest = storlek % Belopp::enheter_per_krona;
    const qint64 kvar = storlek - rest;
    return {Belopp::fran_enheter(ore.enheter < 0 ? -kvar : kvar), Belopp::fran_enheter(rest)};
}

} // namespace

void skriv_materiallista(output::Skrivare& s, const orders::Orderbild& order, const Dokumentindata& indata,
                         bool kopia, int lage)
{
    const std::optional<Firmarad>& firma = indata.firma;

    s.satt_skala(output::Skala::Twips);
    skriv_dokumenthuvud(s, indata, QStringLiteral("Material"), kopia);
    s.satt_skala(output::Skala::Millimeter);

    s.satt_fontstorlek(10);
    skriv_vid(s, 140, 1, sidtext(s.sidnummer()));
    skriv_vid(s, 140, 4, QStringLiteral("Utskrift-Datum:") + dagens_datum(indata));
    kolumnrubriker(s, 97);
    s.linje(15, 101.5, 200, 101.5);

    const Belopp hundra = Belopp::fran_kronor(100);
    Belopp materialsumma;
    Belopp artikelrabatt;
    for (const orders::Materialrad& rad : order.materialrader) {
        const Belopp prisfaktor = Belopp::fran_double(indata.prisfaktor);
        // Mode 10 prices from the discounted purchase price. Mode 3 applies the run's price
        // factor, and every other mode uses the factor 100.
        const bool rabatterat = lage == 10;
        const Materialpris pris = prissatt_materialrad(rad, rabatterat ? rad.inpris_rab : rad.inpris,
                                                       lage == 3 ? prisfaktor : hundra);
        // The article discount adds up, for each discounted line, how far its gross exceeds its
        // price, before either is rounded to öre.
        if (pris.har_rabatt)
            artikelrabatt += pris.brutto - pris.belopp;
        const Belopp belopp = pris.belopp.avrunda_ore();
        materialsumma += belopp;

        const Belopp antal = Belopp::fran_text_eller_noll(rad.fantal);
        // A line without a fixed unit price shows its rounded amount divided by its quantity.
        const Belopp apris = pris.fpris.enheter != 0 ? pris.fpris : delat(belopp, antal);

        // Also a line that is left out may need the new page: the list breaks where the lines stand.
        if (s.aktuell_y() > kSidgrans)
            sidbrytning(s, order, indata);
        // A zero-amount line adds nothing to the sum and is not printed.
        if (belopp.enheter == 0)
            continue;
        const double y = s.aktuell_y() + 1;
        skriv_vid(s, 15, y, QLatin1Char(' ') + rad.fartnr);
        skriv_vid(s, 38, y, common::fast_bredd(rad.fbeskr, 31));
        skriv_vid(s, 110, y, rad.fantal + enhetstext(rad.typ));
        skriv_vid(s, 135, y, common::format_belopp_nil(apris));
        skriv_vid(s, 165, y, common::format_belopp_nil(belopp));
    }

    Belopp netto;
    QString netto_text;
    if (materialsumma.enheter != 0) {
        regel(s, s.aktuell_y());
        // The percentage is formatted to two decimals and read back, so the discount is computed
        // from exactly the figure printed beside it.
        const QString procent = common::format_0_00(Belopp::fran_text_eller_noll(order.mrabb));
        const Belopp rabatt =
            gange_delat(materialsumma, Belopp::fran_text_eller_noll(procent), 100).avrunda_ore();
        netto = materialsumma - rabatt;
        netto_text = common::format_0_00(netto);
        bool rad_skriven = false;
        if (rabatt > Belopp{}) {
            const double y = s.aktuell_y() + 1;
            skriv_vid(s, 38, y, QStringLiteral("Varav Material-Rabatt ") + procent + QStringLiteral("%:"));
            skriv_vid(s, 165, y, QLatin1Char('-') + common::format_0_00(rabatt));
            rad_skriven = true;
        }
        if (artikelrabatt > Belopp{}) {
            const double y = s.aktuell_y() + 1;
            skriv_vid(s, 38, y, QStringLiteral("Rabatt på enskilda artiklar har utgått med:"));
            skriv_vid(s, 165, y, QLatin1Char('-') + common::format_belopp_nil(artikelrabatt));
            rad_skriven = true;
        }
        s.satt_aktuell_y(s.aktuell_y() + 1);
        if (rad_skriven)
            regel(s, s.aktuell_y());
    }

    // VAT is a fixed 25 % of the net. When no material was priced, netto keeps its default value,
    // and VAT and the amount to pay are derived from that.
    const Belopp moms = gange_delat(netto, Belopp::fran_kronor(25), 100);
    const Belopp brutto = netto + moms;
    const Nedrundning rundat = runda_ned(brutto);

    // The footer stands at fixed positions below the 225 mm page-break limit, wherever the rows
    // ended. netto_text stays empty when no material was priced.
    s.satt_fontstorlek(10);
    skriv_vid(s, 15, 245, QStringLiteral("Underskrift"));
    s.linje(15, 250, 200, 250);
    skriv_vid(s, 15, 253, QStringLiteral("Material"));
    skriv_vid(s, 95, 253, QStringLiteral("Summa"));
    skriv_vid(s, 120, 253, QStringLiteral("Moms"));
    skriv_vid(s, 145, 253, QStringLiteral("Avr"));
    skriv_vid(s, 165, 253, QStringLiteral("Att betala"));
    skriv_vid(s, 15, 256, netto_text);
    skriv_vid(s, 95, 256, common::format_belopp_nil(netto));
    skriv_vid(s, 120, 256, common::format_belopp_nil(moms));
    skriv_vid(s, 145, 256, common::format_0_00(rundat.avr));
    skriv_vid(s, 165, 256, common::format_belopp_nil(rundat.att_betala));
    s.linje(15, 260, 200, 260);
    firmablock(s, firma, {262, 265, 268, 271, 274});
    s.avsluta_dokument();
}

} // namespace invoicing
