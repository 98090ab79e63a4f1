/*
 * Prints the time-and-material specification of an order: the header and customer block, the
 * description, then the material, time and car lines in one five-column body, and a totals block
 * at fixed places with 25 % VAT and the rounding to whole kronor. Positions are inches from the
 * printable area's corner, switched to millimetres only for the description wrap. Specifikation
 * holds the printer, order and input, so that any section can close a page with a rule and the
 * company block and open a continuation page with the same headings. Each section sums its lines
 * rounded to öre, takes the order's customer discount off that sum and hands the net to the
 * totals.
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

// Inches from the top-left corner of the printable area.
constexpr double kArtikel = 0.6;
constexpr double kBenamning = 1.52;
constexpr double kAntal = 4.4;
constexpr double kAPris = 5.4;
constexpr double kBelopp = 6.6;
constexpr double kRegelSlut = 8.0;
// A row that would start below this goes to a new page.
constexpr double kSidgrans = 9.0;
// The totals row's first rule; a body that has passed it gets a page of its own for the totals.
constexpr double kSummarad = 9.02;
// Width in characters that fast_bredd gives each description in the body.
constexpr int kTextbredd = 31;

void regel(output::Skrivare& s)
{
    // The rule runs at the current height, so it falls under whatever was written last.
    const double y = s.aktuell_y();
    s.linje(kArtikel, y, kRegelSlut, y);
}

void kolumnrubriker(output::Skrivare& s)
{
    // Fixed height, used on the first page and on each continuation page alike.
    const double y = 3.96;
    skriv_vid(s, kArtikel, y, QStringLiteral("Art-nr"));
    skriv_vid(s, kBenamning, y, QStringLiteral("Benämning"));
    skriv_vid(s, kAntal, y, QStringLiteral("Antal"));
    skriv_vid(s, kAPris, y, QStringLiteral("A Pris"));
    skriv_vid(s, kBelopp, y, QStringLiteral("Belopp"));
}

// The company block, in this document's two columns.
void firmablock(output::Skrivare& s, const std::optional<Firmarad>& firma, const std::array<double, 5>& y)
{
    skriv_firmablock(s, firma, 0.6, 3.0, y);
}

// The rounding column reads which way the amount to pay moved: "-" when it went down (a zero change
// counts as down), no sign when it went up. A negative gross goes up when its öre are dropped.
QString avrundningstext(Belopp brutto, const common::Kronavrundning& rundat)
{
    // upp is true only when the kronor amount is above the gross rounded to öre; an equal amount
    // prints with "-".
    const bool upp = rundat.rundat > brutto.avrunda_ore();
    return (upp ? QString() : QStringLiteral("-")) + common::format_belopp(rundat.diff);
}

// One row of the body at the current height; the next row starts one text line lower.
void skriv_rad(output::Skrivare& s, const QString& artikel, const QString& text, const QString& antal,
               const QString& pris, const QString& belopp)
{
    const double y = s.aktuell_y();
    skriv_vid(s, kArtikel, y, artikel);
    skriv_vid(s, kBenamning, y, text);
    skriv_vid(s, kAntal, y, antal);
    skriv_vid(s, kAPris, y, pris);
    skriv_vid(s, kBelopp, y, belopp);
}

void skriv_summarad(output::Skrivare& s, const QString& text, const QString& belopp)
{
    const double y = s.aktuell_y();
    skriv_vid(s, kBenamning, y, text);
    skriv_vid(s, kBelopp, y, belopp);
}

class Specifikation
{
public:
    Specifikation(output::Skrivare& s, const orders::Orderbild& order, const Dokumentindata& indata)
        : m_s(s), m_order(order), m_indata(indata)
    {
    }

    // The test is strictly greater than the limit: a current height of exactly 9.0 still counts as
    // room on the page.
    bool sidan_full() const { return m_s.aktuell_y() > kSidgrans; }

    // The old page is closed first, with a rule under the last row and the company block at its
    // foot. After ny_sida the scale and font are set again before the page number, date and order
    // number go into the corner, and the column headings and their rule are repeated.
    void sidbrytning()
    {
        regel(m_s);
        firmablock(m_s, m_indata.firma, {10.24, 10.36, 10.48, 10.6, 10.72});
        m_s.ny_sida();
        skriv_fortsattningslogo(m_s, m_indata);
        m_s.satt_skala(output::Skala::Tum);
        m_s.satt_fontstorlek(10);
        skriv_vid(m_s, 5.6, 0.04, sidtext(m_s.sidnummer()));
        skriv_vid(m_s, 5.6, 0.16, QStringLiteral("Datum     :") + dagens_datum(m_indata));
        skriv_vid(m_s, 5.6, 0.28, QStringLiteral("OrderNr   :") + m_order.ordernummer);
        kolumnrubriker(m_s);
        regel(m_s);
    }

private:
    output::Skrivare& m_s;
    const orders::Orderbild& m_order;
    const Dokumentindata& m_indata;
};

// A customer discount in percent as the sheet shows it, and what it takes off a sum.
struct Kundrabatt {
    QString procent; // "0.00"
    Belopp avdrag;   // to öre
    Belopp netto;
};

Kundrabatt kundrabatt(const QString& procent_text, Belopp summa)
{
    Kundrabatt k;
    // The percent is formatted to two decimals first and read back, so the deduction uses exactly
    // the percent the sheet prints: 12.5 on 1 000,00 becomes 12.50, a deduction of 125,00 and a
    // net of 875,00.
    k.procent = common::format_0_00(Belopp::fran_text_eller_noll(procent_text));
    k.avdrag = gange_delat(summa, Belopp::fran_text_eller_noll(k.procent), 100).avrunda_ore();
    k.netto = summa - k.avdrag;
    return k;
}

} // namespace

void skriv_tid_och_materialspec(output::Skrivare& s, const orders::Orderbild& order,
                                const Dokumentindata& indata, bool kopia)
{
    const std::optional<Firmarad>& firma = indata.firma;

    skriv_dokumenthuvud(s, indata, QStringLiteral("Matr/Tid"), kopia);
    s.satt_skala(output::Skala::Tum);

    s.satt_fontstorlek(10);
    skriv_vid(s, 5.3, 0.04, sidtext(s.sidnummer()));
    skriv_vid(s, 5.3, 0.21, QStringLiteral("Utskrift-Datum:") + dagens_datum(indata));

    s.satt_fontstorlek(12);
    s.satt_position(4.2, 1.4);
    const auto kundrad = [&s](const QString& text) {
        s.satt_aktuell_x(4.2);
        s.skriv(text);
    };
    kundrad(order.debiteras);
    // A c/o that is empty or starts with '?' takes no line, so the address moves up.
    if (!order.co.isEmpty() && !order.co.startsWith(u'?'))
        kundrad(order.co);
    kundrad(order.debadress);
    kundrad(order.debpostnummer + QLatin1Char(' ') + order.debort);

    s.satt_fontstorlek(14);
    skriv_vid(s, 0.6, 1.8, QStringLiteral("Arbetsbeskrivning"));
    s.satt_aktuell_x(0.6);
    s.skriv(QStringLiteral("OrderNr:") + order.ordernummer);

    // The wrap places its lines in millimetres, at the left margin of the description.
    s.satt_fontstorlek(10);
    s.satt_skala(output::Skala::Millimeter);
    radbryt_beskrivning(s, order.beskrivning, 25);
    s.satt_skala(output::Skala::Tum);

    skriv_vid(s, 4.2, 2.83, QStringLiteral("Leveransadress"));
    skriv_vid(s, 4.2, 3.0, order.arbetsadress);
    skriv_vid(s, 4.2, 3.2, QStringLiteral("Vår Referens"));
    skriv_vid(s, 4.2, 3.37, order.inloggad_montor);
    skriv_vid(s, 4.2, 3.5, QStringLiteral("Er referens"));
    skriv_vid(s, 4.2, 3.67, order.bestallare);

    kolumnrubriker(s);
    s.linje(kArtikel, 4.14, kRegelSlut, 4.14);

    Specifikation spec(s, order, indata);

    // Material: lines of amount 0 are neither printed nor counted.
    QString matr_text;
    Belopp matr_netto;
    if (!order.materialrader.isEmpty()) {
        Belopp summa;
        Belopp artikelrabatt;
        for (const orders::Materialrad& rad : order.materialrader) {
            // The factor is the same for every line; it is read into a Belopp inside the loop.
            const Belopp prisfaktor = Belopp::fran_double(indata.prisfaktor);
            const Materialpris pris = prissatt_materialrad(rad, rad.inpris, prisfaktor);
            // Each line is rounded to öre before it is added, so the sum matches the printed
            // amounts.
            const Belopp belopp = pris.belopp.avrunda_ore();
            summa += belopp;
            // The article discount is what the line's own discount took off, measured against the
            // rounded amount.
            if (pris.har_rabatt)
                artikelrabatt += (pris.brutto - belopp).avrunda_ore();
            // The page check comes before the zero test, so a line that is not printed can still
            // break the page.
            if (spec.sidan_full())
                spec.sidbrytning();
            if (belopp.enheter == 0)
                continue;
            const Belopp antal = Belopp::fran_text_eller_noll(rad.fantal);
            // Without an own price the unit price is worked back from the amount; a quantity of 0
            // gives 0 through delat.
            const Belopp apris = pris.fpris.enheter != 0 ? pris.fpris : delat(belopp, antal);
            skriv_rad(s, QLatin1Char(' ') + rad.fartnr, common::fast_bredd(rad.fbeskr, kTextbredd),
                      rad.fantal + enhetstext(rad.typ), common::format_belopp_nil(apris),
                      common::format_belopp_nil(belopp));
        }
        // Lines that sum to 0 leave material out of the totals: no rule, no discount rows, and an
        // empty value in the Matr column.
        if (summa.enheter != 0) {
            regel(s);
            // The order's material discount text is read as a percent by kundrabatt.
            const Kundrabatt k = kundrabatt(order.mrabb, summa);
            matr_netto = k.netto;
            matr_text = common::format_0_00(k.netto);
            bool rad_skriven = false;
            if (k.avdrag > Belopp{}) {
                skriv_summarad(s, QStringLiteral("Varav Material-Rabatt ") + k.procent + QStringLiteral("%:"),
                               QLatin1Char('-') + common::format_0_00(k.avdrag));
                rad_skriven = true;
            }
            if (artikelrabatt > Belopp{}) {
                skriv_summarad(s, QStringLiteral("Rabatt på enskilda artiklar har utgått med:"),
                               QLatin1Char('-') + common::format_belopp_nil(artikelrabatt));
                rad_skriven = true;
            }
            // The closing rule follows only discount rows that were printed.
            if (rad_skriven)
                regel(s);
        }
    }

    // Time: every line prints, also one of amount 0.
    QString tid_text;
    Belopp tid_netto;
    if (!order.tidrader.isEmpty()) {
        Belopp summa;
        for (const orders::Tidrad& rad : order.tidrader) {
            const Belopp pris = Belopp::fran_text_eller_noll(rad.timpris);
            // The amount is quantity times hourly price, rounded to öre: 2,5 hours at 400,00 gives
            // 1 000,00.
            const Belopp belopp = gange_delat(Belopp::fran_text_eller_noll(rad.antal), pris, 1).avrunda_ore();
            summa += belopp;
            if (spec.sidan_full())
                spec.sidbrytning();
            skriv_rad(s, QLatin1Char(' ') + initialer(rad.montor),
                      common::fast_bredd(rad.radtext, kTextbredd), rad.antal + rad.enhet,
                      common::format_belopp_nil(pris), common::format_belopp_nil(belopp));
        }
        // Unlike material, the time section always closes with a rule and takes its discount, even
        // when its lines sum to 0.
        regel(s);
        const Kundrabatt k = kundrabatt(order.trabb, summa);
        tid_netto = k.netto;
        tid_text = common::format_0_00(k.netto);
        if (k.avdrag > Belopp{}) {
            skriv_summarad(
                s, QStringLiteral("Varav Rabatt på tidsersättning ") + k.procent + QStringLiteral("%: "),
                QLatin1Char('-') + common::format_0_00(k.avdrag));
            regel(s);
        }
    }

    // Cars: the last car line stays on the page it comes to.
    QString bil_text;
    Belopp bil_netto;
    if (!order.bilrader.isEmpty()) {
        Belopp summa;
        for (qsizetype i = 0; i < order.bilrader.size(); ++i) {
            const orders::Bilrad& rad = order.bilrader.at(i);
            const Belopp pris = Belopp::fran_text_eller_noll(rad.bilpris);
            const Belopp belopp = gange_delat(Belopp::fran_text_eller_noll(rad.antal), pris, 1).avrunda_ore();
            summa += belopp;
            if (spec.sidan_full() && i + 1 < order.bilrader.size())
                spec.sidbrytning();
            skriv_rad(s, QString(), common::fast_bredd(rad.radtext, kTextbredd), rad.antal + rad.enhet,
                      common::format_belopp_nil(pris), common::format_belopp_nil(belopp));
        }
        regel(s);
        const Kundrabatt k = kundrabatt(order.brabb, summa);
        bil_netto = k.netto;
        // The car net is formatted with format_belopp_nil, where material and time use
        // format_0_00.
        bil_text = common::format_belopp_nil(k.netto);
        if (k.avdrag > Belopp{}) {
            skriv_summarad(
                s, QStringLiteral("Varav Rabatt på Bilsersättning ") + k.procent + QStringLiteral("%: "),
                QLatin1Char('-') + common::format_0_00(k.avdrag));
            regel(s);
        }
    }

    // The totals stand at fixed places; a body that has reached them first gets its ordinary page break.
    if (s.aktuell_y() > kSummarad)
        spec.sidbrytning();

    // The three nets are added and rounded to öre, and VAT is 25 % of that: a sum of 1 000,00
    // gives 250,00 VAT and 1 250,00 gross before the kronor rounding.
    const Belopp summa = (matr_netto + tid_netto + bil_netto).avrunda_ore();
    const Belopp moms = gange_delat(summa, Belopp::fran_kronor(25), 100);
    const Belopp brutto = summa + moms;
    const common::Kronavrundning rundat = common::avrunda_till_krona(brutto);
    const QString avr = avrundningstext(brutto, rundat);

    s.satt_fontstorlek(10);
    s.linje(0.6, 9.02, 7.8, 9.02);
    // Labels and values are paired by index: each label at 9.3, with its value under it at 9.48 in
    // the same column.
    const std::array<std::pair<double, QString>, 7> etiketter{{
        {0.6, QStringLiteral("Matr")},
        {1.8, QStringLiteral("Tid")},
        {2.8, QStringLiteral("Bil")},
        {3.8, QStringLiteral("Summa")},
        {4.8, QStringLiteral("Moms")},
        {5.8, QStringLiteral("Avr")},
        {6.6, QStringLiteral("Att betala")},
    }};
    const std::array<QString, 7> varden{matr_text,
                                        tid_text,
                                        bil_text,
                                        common::format_belopp_nil(summa),
                                        common::format_belopp_nil(moms),
                                        avr,
                                        common::format_belopp_nil(rundat.rundat)};
    for (size_t i = 0; i < etiketter.size(); ++i) {
        skriv_vid(s, etiketter[i].first, 9.3, etiketter[i].second);
        skriv_vid(s, etiketter[i].first, 9.48, varden[i]);
    }
    s.linje(0.6, 9.76, kRegelSlut, 9.76);
    // The company block is written under the last rule, then the document is finished.
    firmablock(s, firma, {9.84, 10.02, 10.2, 10.38, 10.56});
    s.avsluta_dokument();
}

} // namespace invoicing
