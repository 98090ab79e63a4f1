/*
 * Computes an order's money: each material line's amount, the sums per time and car type, each
 * section's customer discount, the VAT and the amount to pay. It follows one of two rule sets:
 * Skarm for the screen, and Utskrift for print, which rounds to öre at set steps.
 * berakna_ordersummor then formats the screen totals and the material window's grid. A non-zero
 * agreed price replaces the computed order totals.
 */
#include "orders/summor.h"

#include "common/moms.h"
#include "common/tal.h"
#include "orders/orderbild.h"

#include <algorithm>

namespace orders
{

using common::Belopp;

namespace
{

using common::med_moms;
using common::momssats;

constexpr Belopp hundradel = Belopp::fran_enheter(100); // 0,01
constexpr Belopp hundra = Belopp::fran_kronor(100);

Belopp belopp_av(const QString& text)
{
    return Belopp::fran_text_eller_noll(text);
}

// (100 - procent) x belopp / 100, multiplied before dividing so that no decimals are lost on the way.
Belopp minus_procent(Belopp belopp, Belopp procent)
{
    // For example, belopp 200 and procent 15 give 200 × 85 = 17000, then × 0,01 = 170.
    return belopp.multiplicera(hundra - procent).multiplicera(hundradel);
}

// The VAT and total cells of the grid are computed from the net cell as it is shown.
void moms_och_total(const QString& netto, QString& moms, QString& total)
{
    const Belopp visat = belopp_av(netto);
    moms = common::format_belopp(visat.multiplicera(momssats));
    total = common::format_belopp(visat.multiplicera(med_moms));
}

// The customer's discount on a section's sum. On screen by its leading number; in print as the box's
// value written to the given decimals, the discount and the net each rounded to öre.
Sektionssumma kundrabatt_pa(Belopp summa, const QString& rabatt, Summaregler regler, int decimaler)
{
    Sektionssumma s;
    s.summa = summa;
    if (regler == Summaregler::Skarm) {
        // On screen only the leading number of the discount box counts: "10 %" gives 10.
        const double procent = common::prefix_varde(rabatt);
        s.procent = common::tal_text(procent);
        s.netto = minus_procent(summa, Belopp::fran_double(procent));
        s.rabatt = summa - s.netto;
        return s;
    }
    const Belopp varde = belopp_av(rabatt);
    // Print takes the discount from the written percent text, not from the raw box value. With a
    // sum of 1000 and "12,5" at 1 decimal, the discount is 125,00 and the net 875,00.
    s.procent = decimaler == 1 ? common::format_0_0(varde) : common::format_0_00(varde);
    s.rabatt = summa.multiplicera(belopp_av(s.procent)).multiplicera(hundradel).avrunda_ore();
    s.netto = (summa - s.rabatt).avrunda_ore();
    return s;
}

// Lines grouped by their trimmed type name, in order of first appearance.
template <class Rad, class Namn, class Pris>
QList<Typsumma> per_typ(const QList<Rad>& rader, Namn namn, Pris pris)
{
    QList<Typsumma> typer;
    for (const Rad& rad : rader) {
        const QString typ = trimma(namn(rad));
        // Lines are matched by trimmed name, so "Normaltid " and "Normaltid" fall into one group.
        auto it = std::find_if(typer.begin(), typer.end(), [&](const Typsumma& t) { return t.namn == typ; });
        if (it == typer.end()) {
            typer.append(Typsumma{typ, 0, {}, {}, {}});
            it = typer.end() - 1;
        }
        // antal adds the quantities and belopp adds price × quantity for each line. enhet and pris
        // end up as the type's last line's values.
        it->antal += common::fullt_varde_eller_noll(rad.antal);
        it->belopp += ganger(belopp_av(pris(rad)), rad.antal);
        it->enhet = rad.enhet;
        it->pris = pris(rad);
    }
    return typer;
}

Belopp summa_av(const QList<Typsumma>& typer)
{
    Belopp summa;
    for (const Typsumma& t : typer)
        summa += t.belopp;
    return summa;
}

} // namespace

Materialberakning berakna_materialrad(const Materialrad& rad, const QString& prisfaktor, Summaregler regler)
{
    Materialberakning m;
    const Belopp fpris = belopp_av(rad.fpris);
    // A selling price above 0 wins over the purchase price; otherwise the amount is inpris ×
    // prisfaktor / 100.
    m.eget_pris = fpris > Belopp{};

    if (regler == Summaregler::Skarm) {
        const Belopp rabatt = belopp_av(rad.rabatt);
        // The line discount applies only when it is above 0; zero or a negative value leaves the
        // amount as it is.
        auto efter_rabatt = [&](Belopp b) { return rabatt > Belopp{} ? minus_procent(b, rabatt) : b; };
        const Belopp inpris = belopp_av(rad.inpris);
        if (m.eget_pris) {
            m.odiskonterat = ganger(fpris, rad.fantal);
            m.belopp = efter_rabatt(m.odiskonterat);
        } else if (inpris > Belopp{}) {
            // With inpris 50, fantal 2, prisfaktor 140 and rabatt 10: odiskonterat is 100 × 140 ×
            // 0,01 = 140, and belopp is 90 × 140 × 0,01 = 126.
            m.odiskonterat = ganger(ganger(inpris, rad.fantal), prisfaktor).multiplicera(hundradel);
            m.belopp = ganger(efter_rabatt(ganger(inpris, rad.fantal)), prisfaktor).multiplicera(hundradel);
        }
        // A line with neither a selling price nor a purchase price above 0 keeps both amounts at
        // their default.
        return m;
    }

    // Print always applies the leading number of the discount, even 0 or negative, and rounds the
    // purchase sum to öre before the factor.
    const Belopp rabatt = Belopp::fran_double(common::prefix_varde(rad.rabatt));
    if (m.eget_pris) {
        m.odiskonterat = ganger(fpris, rad.fantal);
    } else {
        const Belopp inkop = ganger(belopp_av(rad.inpris), rad.fantal).avrunda_ore();
        m.odiskonterat = ganger(inkop, prisfaktor).multiplicera(hundradel);
    }
    m.belopp = minus_procent(m.odiskonterat, rabatt);
    return m;
}

Belopp materialradens_belopp(const Materialrad& rad, const QString& prisfaktor)
{
    return berakna_materialrad(rad, prisfaktor).belopp;
}

Orderberakning berakna_order(const Summaunderlag& u, Summaregler regler)
{
    const bool utskrift = regler == Summaregler::Utskrift;
    Orderberakning o;

    Belopp radsumma;
    for (const Materialrad& rad : u.materialrader) {
        Materialberakning m = berakna_materialrad(rad, u.prisfaktor, regler);
        if (utskrift) {
            // In print, a line's discount counts toward artikelrabatt before the line is rounded
            // to öre, and the section sum adds the rounded lines.
            if (m.belopp != m.odiskonterat)
                o.artikelrabatt += m.odiskonterat - m.belopp;
            m.belopp = m.belopp.avrunda_ore();
        } else {
            o.artikelrabatt += m.odiskonterat - m.belopp;
        }
        radsumma += m.belopp;
        o.material.append(m);
    }
    // The customer percent is written to 1 decimal for material and to 2 decimals for time and
    // car.
    o.materialsumma = kundrabatt_pa(radsumma, u.mrabb, regler, 1);

    o.tidtyper = per_typ(
        u.tidrader, [](const Tidrad& r) { return r.timme; }, [](const Tidrad& r) { return r.timpris; });
    o.tidsumma = kundrabatt_pa(summa_av(o.tidtyper), u.trabb, regler, 2);
    o.biltyper = per_typ(
        u.bilrader, [](const Bilrad& r) { return r.bilers; }, [](const Bilrad& r) { return r.bilpris; });
    o.bilsumma = kundrabatt_pa(summa_av(o.biltyper), u.brabb, regler, 2);

    o.netto = o.tidsumma.netto + o.bilsumma.netto + o.materialsumma.netto;
    o.moms = o.netto.multiplicera(momssats);
    // Print adds the separately computed VAT to the net, while the screen multiplies the net by
    // med_moms directly.
    o.att_betala = utskrift ? o.netto + o.moms : o.netto.multiplicera(med_moms);
    return o;
}

Belopp ganger(Belopp belopp, const QString& faktor)
{
    // A factor that multiplicera cannot use gives zero instead of a failure.
    return belopp.multiplicera(faktor).value_or(Belopp{});
}

Belopp ganger(Belopp belopp, double faktor)
{
    // The double goes through tal_text, so both overloads multiply by the same text form.
    return ganger(belopp, common::tal_text(faktor));
}

Summor berakna_ordersummor(const Summaunderlag& u)
{
    Summor s;
    const Orderberakning o = berakna_order(u, Summaregler::Skarm);

    // Material.
    Belopp netto_ej_rab;
    Belopp netto_rab;
    for (const Materialrad& rad : u.materialrader) {
        const Belopp inpris = belopp_av(rad.inpris);
        const Belopp inpris_rab = belopp_av(rad.inpris_rab);
        netto_ej_rab += ganger(inpris, rad.fantal);
        // An inpris_rab of zero, including one that cannot be read, falls back to inpris.
        netto_rab += ganger(inpris_rab != Belopp{} ? inpris_rab : inpris, rad.fantal);
    }
    const Belopp matr = o.materialsumma.netto;
    const Belopp tid = o.tidsumma.netto;
    const Belopp bil = o.bilsumma.netto;

    s.order.TID = common::format_belopp(tid);
    s.order.BIL = common::format_belopp(bil);
    s.order.MATR = common::format_belopp(matr);

    // The order: net, VAT, amount to pay, or the agreed price.
    Belopp moms = o.moms;
    Belopp total_ex = o.netto;
    Belopp att_betala = o.att_betala;
    const std::optional<double> avtalat = common::fullt_varde(u.pris_totplus);
    // A non-zero agreed amount to pay replaces the VAT, net and total with the stored agreed
    // boxes. A Null, unreadable or zero amount keeps the computed ones.
    if (avtalat && *avtalat != 0.0) {
        moms = belopp_av(u.pris_moms);
        total_ex = belopp_av(u.pris_total);
        att_betala = belopp_av(u.pris_totplus);
    }
    s.order.MOMS = common::format_belopp(moms);
    s.order.TOTAL_EX = common::format_belopp(total_ex);
    // Only the amount to pay is rounded to whole kronor; MOMS and TOTAL_EX stay to öre.
    s.order.TOTAL = common::format_belopp(common::avrunda_till_krona(att_betala).rundat);

    // The material window's grid.
    Materialsummor& m = s.material;
    m.netto_ej_rab = common::format_belopp(netto_ej_rab);
    m.netto_rab = common::format_belopp(netto_rab);
    // netto_utpris is the same text as MATR: the material section's net after the customer
    // discount.
    m.netto_utpris = s.order.MATR;
    moms_och_total(m.netto_ej_rab, m.moms_ej_rab, m.total_ej_rab);
    moms_och_total(m.netto_rab, m.moms_rab, m.total_rab);
    moms_och_total(m.netto_utpris, m.moms_utpris, m.total_utpris);
    return s;
}

Summaunderlag summaunderlag(const Orderbild& b)
{
    Summaunderlag u;
    // Only what the sums need is copied, and the agreed price comes from the prisjobb boxes as
    // they are shown.
    u.materialrader = b.materialrader;
    u.tidrader = b.tidrader;
    u.bilrader = b.bilrader;
    u.mrabb = b.mrabb;
    u.trabb = b.trabb;
    u.brabb = b.brabb;
    u.prisfaktor = b.prisfaktor;
    u.pris_moms = b.prisjobb.moms;
    u.pris_total = b.prisjobb.total;
    u.pris_totplus = b.prisjobb.totplus;
    return u;
}

Summor berakna_ordersummor(const Orderbild& bild)
{
    return berakna_ordersummor(summaunderlag(bild));
}

Belopp storsta_att_betala()
{
    // over_beloppsgransen checks the amount rounded to whole kronor against this limit on both
    // signs, so a credit of the same size counts as over it too.
    return Belopp::fran_kronor(99'999'999);
}

bool over_beloppsgransen(Belopp med_moms)
{
    const Belopp rundat = common::avrunda_till_krona(med_moms).rundat;
    return rundat > storsta_att_betala() || -rundat > storsta_att_betala();
}

} // namespace orders
