/*
 * Prints the body of an invoice, credit invoice or cash receipt. A Kropp holds the printer, the
 * order and the run's input, and skriv drives it from the column heading through the material,
 * time and car sections to the footer. The totals are computed once by berakna_fakturatotaler: the
 * sections print its per-row amounts and the footer gets its Fotvarden. The current height is
 * checked before each row and before the footer. When a page is full, fortsattningssida closes it
 * with the company block and opens the next with the logo, page number, date, invoice number and
 * heading.
 */
#include "invoicing/dokumentkropp.h"

#include "common/pengar.h"
#include "common/tal.h"
#include "invoicing/dokumentfot.h"
#include "invoicing/fakturatotaler.h"
#include "invoicing/dokumenthjalp.h"
#include "invoicing/dokumenthuvud.h"
#include "orders/orderbild.h"
#include "orders/summor.h"
#include "output/skrivare.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace invoicing
{

namespace
{

using common::Belopp;
using output::Skrivare;

// A row waits below this height for a new page.
constexpr double sidans_sista_rad = 225;
// A footer is not begun closer than this above its top.
constexpr double fotmarginal = 2;

// Which section is printing when a page fills; it decides where the closing rule goes on the full
// page.
enum class Vantande { Material, Tid, Bil, Fot };

class Kropp
{
public:
    Kropp(Skrivare& p, const orders::Orderbild& order, const Dokumentindata& indata)
        : p(p), order(order), indata(indata)
    {
    }

    void skriv(const QString& slag);

private:
    // Every text of a row at the same height; afterwards the position is one line below the row.
    void rad(double y, std::initializer_list<std::pair<double, QString>> delar)
    {
        for (const auto& [x, text] : delar)
            skriv_vid(p, x, y, text);
    }
    void regel(double y) { p.linje(15, y, 200, y); }
    double y() const { return p.aktuell_y(); }

    void rubriker(double y)
    {
        rad(y, {{15, QStringLiteral("Art-nr")},
                {38, QStringLiteral("Benämning")},
                {110, QStringLiteral("Antal")},
                {135, QStringLiteral("A Pris")},
                {165, QStringLiteral("Belopp")}});
    }

    // Example: a row about to start at 226 mm moves to a new page, while one at 225 mm still
    // prints on this page.
    void ny_sida_om_full(Vantande vantande)
    {
        if (y() > sidans_sista_rad)
            fortsattningssida(vantande);
    }
    void fortsattningssida(Vantande vantande);

    void skriv_material(const orders::Orderberakning& b);
    void skriv_tid(const orders::Orderberakning& b);
    void skriv_bil(const orders::Orderberakning& b);

    Skrivare& p;
    const orders::Orderbild& order;
    const Dokumentindata& indata;
};

void Kropp::fortsattningssida(Vantande vantande)
{
    // Material rows get their closing rule 1 mm below the last row and time rows right at it. Car
    // rows get theirs after the company block, and a break before the footer draws none.
    if (vantande == Vantande::Material)
        regel(y() + 1);
    else if (vantande == Vantande::Tid)
        regel(y());

    // Without a company row the labels still print, beside empty values.
    const Firmarad f = indata.firma.value_or(Firmarad{});
    rad(255, {{15, QStringLiteral("Adress")},
              {75, QStringLiteral("Fax")},
              {105, QStringLiteral("Registreringsnr")},
              {165, QStringLiteral("Postgiro")}});
    rad(260, {{15, f.fnamn}, {75, f.ffax}, {105, f.fregnr}, {165, f.fpostgiro}});
    rad(265, {{15, f.fadress}, {75, QStringLiteral("Telefon")}, {165, QStringLiteral("Bankgiro")}});
    rad(270, {{15, f.fpostnr}, {75, f.ftel}, {165, f.fbankgiro}});
    rad(275, {{15, f.fort}});
    if (vantande == Vantande::Bil)
        regel(y() + 1);

    // The new page sets its own millimetres and 10 pt, because the logo step may have left the
    // unit in inches.
    p.ny_sida();
    skriv_fortsattningslogo(p, indata);
    p.satt_skala(output::Skala::Millimeter);
    p.satt_fontstorlek(10);
    skriv_vid(p, 140, 1, sidtext(p.sidnummer()));
    skriv_vid(p, 140, 6, QStringLiteral("Datum     :") + dagens_datum(indata));
    skriv_vid(p, 140, 11, QStringLiteral("fakturanr :") + order.fnr);
    // The rows of the new page continue under this heading's rule.
    rubriker(99);
    regel(y() + 1);
}

void Kropp::skriv_material(const orders::Orderberakning& b)
{
    for (qsizetype i = 0; i < order.materialrader.size(); ++i) {
        const orders::Materialrad& m = order.materialrader[i];
        const orders::Materialberakning& belopp = b.material[i];
        QString apris;
        // A row with its own price shows fpris. Otherwise the unit price is derived as amount over
        // quantity: an amount of 250.00 with fantal "4" shows 62.50.
        if (belopp.eget_pris) {
            apris = common::format_belopp(Belopp::fran_text_eller_noll(m.fpris));
        } else {
            // A quantity of 0 or no number has no unit price to show.
            const double antal = common::fullt_varde_eller_noll(m.fantal);
            apris = common::format_belopp(antal != 0 ? belopp.belopp.to_double() / antal : 0.0);
        }
        ny_sida_om_full(Vantande::Material);
        rad(y() + 1, {{15, QStringLiteral(" ") + m.fartnr},
                      {38, m.fbeskr},
                      {110, m.fantal + enhetstext(m.typ)},
                      {135, apris},
                      {165, common::format_belopp(belopp.belopp)}});
    }

    regel(y() + 1);
    const orders::Sektionssumma& s = b.materialsumma;
    bool rabattrader = false;
    if (s.rabatt > Belopp{}) {
        // A three-character percentage gets a leading zero: "5,0" prints as "05,0".
        const QString procent = s.procent.size() == 3 ? QStringLiteral("0") + s.procent : s.procent;
        rad(y() + 1, {{38, QStringLiteral("Varav Material-Rabatt ") + procent + QStringLiteral("%:")},
                      {165, QStringLiteral("-") + common::format_0_00(s.rabatt)}});
        rabattrader = true;
    }
    // The article-discount line stands 2 mm down; either discount line gets one rule below the
    // section.
    if (b.artikelrabatt > Belopp{}) {
        rad(y() + 2, {{38, QStringLiteral("Rabatt på enskilda artiklar har utgått med:")},
                      {165, QStringLiteral("-") + common::format_belopp(b.artikelrabatt)}});
        rabattrader = true;
    }
    p.satt_aktuell_y(y() + 1);
    if (rabattrader)
        regel(y() + 1);
}

void Kropp::skriv_tid(const orders::Orderberakning& b)
{
    for (const orders::Typsumma& t : b.tidtyper) {
        ny_sida_om_full(Vantande::Tid);
        rad(y() + 1, {{38, t.namn},
                      {110, common::tal_text(t.antal) + t.enhet},
                      {135, common::format_belopp(Belopp::fran_text_eller_noll(t.pris))},
                      {165, common::format_belopp(t.belopp)}});
    }

    regel(y() + 1);
    const orders::Sektionssumma& s = b.tidsumma;
    // Unlike the material percentage, the time percentage prints as stored, without padding.
    const bool rabattrad = s.rabatt > Belopp{};
    if (rabattrad)
        rad(y() + 2,
            {{38, QStringLiteral("Varav Rabatt på tidsersättning ") + s.procent + QStringLiteral("%: ")},
             {165, QStringLiteral("-") + common::format_0_00(s.rabatt)}});
    p.satt_aktuell_y(y() + 1);
    if (rabattrad)
        regel(y() + 1);
}

void Kropp::skriv_bil(const orders::Orderberakning& b)
{
    for (const orders::Typsumma& t : b.biltyper) {
        ny_sida_om_full(Vantande::Bil);
        rad(y() + 1, {{38, t.namn},
                      {110, common::tal_text(t.antal) + t.enhet},
                      {135, common::format_belopp(Belopp::fran_text_eller_noll(t.pris))},
                      {165, common::format_belopp(t.belopp)}});
    }

    // The car section's rules stand at the current height rather than 1 mm below it.
    regel(y());
    const orders::Sektionssumma& s = b.bilsumma;
    if (s.rabatt > Belopp{}) {
        rad(y() + 1,
            {{38, QStringLiteral("Varav Rabatt på Bilsersättning ") + s.procent + QStringLiteral("%: ")},
             {165, QStringLiteral("-") + common::format_0_00(s.rabatt)}});
        regel(y());
    }
    p.satt_aktuell_y(y() + 1);
}

void Kropp::skriv(const QString& slag)
{
    // Column heading, one line down.
    p.skriv(QString());
    // The heading is placed where the empty line left the printer, with its rule 4.5 mm below.
    const double rubrik_y = y();
    rubriker(rubrik_y);
    regel(rubrik_y + 4.5);

    // The factor is passed as text, the form in which the totals take it.
    const Fakturatotaler t = berakna_fakturatotaler(order, common::tal_text(indata.prisfaktor), indata.idag);
    // Without calculated rows the order is an agreed-price job: the sections are skipped and only
    // its description prints, wrapped at 65 characters.
    if (t.rader) {
        const orders::Orderberakning& b = *t.rader;
        if (!order.materialrader.isEmpty())
            skriv_material(b);
        if (!order.tidrader.isEmpty())
            skriv_tid(b);
        if (!order.bilrader.isEmpty())
            skriv_bil(b);
    } else {
        p.satt_fontstorlek(12);
        radbryt_beskrivning(p, order.prisjobb.beskrivning, 65);
    }
    const Fotvarden& v = t.fot;
    p.satt_fontstorlek(10);

    using Fot = void (*)(Skrivare&, const orders::Orderbild&, const Dokumentindata&, const Fotvarden&);
    Fot fot = nullptr;
    double topp = 0;
    if (slag == QLatin1String("matr")) {
        fot = skriv_fakturafot;
        topp = fakturafotens_topp;
    } else if (slag == QLatin1String("kred")) {
        fot = skriv_kreditfot;
        topp = kreditfotens_topp;
    } else if (slag == QLatin1String("Kvitto")) {
        fot = skriv_kvittofot;
        topp = kvittofotens_topp;
    }
    // Any other kind ends here, after the body, with no page check and no footer.
    if (!fot)
        return;
    // The last rows would otherwise print over the totals.
    if (y() >= topp - fotmarginal) {
        fortsattningssida(Vantande::Fot);
        p.satt_fontstorlek(10);
    }
    fot(p, order, indata, v);
}

} // namespace

// The caller's factor replaces whatever summaunderlag put in the basis.
orders::Summaunderlag summaunderlag_for(const orders::Orderbild& order, const QString& prisfaktor)
{
    auto u = orders::summaunderlag(order);
    u.prisfaktor = prisfaktor;
    return u;
}

void skriv_dokumentkropp(Skrivare& skrivare, const orders::Orderbild& order, const Dokumentindata& indata,
                         const QString& slag)
{
    // A new Kropp is made for each call, so nothing carries over between documents or copies.
    Kropp(skrivare, order, indata).skriv(slag);
}

} // namespace invoicing
