#include "orders/summor.h"

#include "common/moms.h"
#include "common/tal.h"
#include "orders/orderbild.h"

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

// The amount times a quantity or factor held as text; a text that is no number gives 0.
Belopp ganger(Belopp belopp, const QString& faktor)
{
    return belopp.multiplicera(faktor).value_or(Belopp{});
}

// (100 - procent) x belopp / 100, multiplied before dividing so that no decimals are lost on the way.
Belopp minus_procent(Belopp belopp, Belopp procent)
{
    return belopp.multiplicera(hundra - procent).multiplicera(hundradel);
}

// The customer discounts are whole percent in two-character boxes; a box holding "5,5" counts as 5.
Belopp kundrabatt(const QString& text)
{
    return Belopp::fran_double(common::prefix_varde(text));
}

// The VAT and total cells of the grid are computed from the net cell as it is shown.
void moms_och_total(const QString& netto, QString& moms, QString& total)
{
    const Belopp visat = belopp_av(netto);
    moms = common::format_belopp(visat.multiplicera(momssats));
    total = common::format_belopp(visat.multiplicera(med_moms));
}

} // namespace

Belopp materialradens_belopp(const Materialrad& rad, const QString& prisfaktor)
{
    const Belopp rabatt = belopp_av(rad.rabatt);
    auto efter_rabatt = [&](Belopp b) { return rabatt > Belopp{} ? minus_procent(b, rabatt) : b; };

    const Belopp fpris = belopp_av(rad.fpris);
    if (fpris > Belopp{})
        return efter_rabatt(ganger(fpris, rad.fantal));
    const Belopp inpris = belopp_av(rad.inpris);
    if (inpris > Belopp{})
        return ganger(efter_rabatt(ganger(inpris, rad.fantal)), prisfaktor).multiplicera(hundradel);
    return Belopp{};
}

Summor berakna_ordersummor(const Summaunderlag& u)
{
    Summor s;

    // Material.
    Belopp netto_ej_rab;
    Belopp netto_rab;
    Belopp radsumma;
    for (const Materialrad& rad : u.materialrader) {
        const Belopp inpris = belopp_av(rad.inpris);
        const Belopp inpris_rab = belopp_av(rad.inpris_rab);
        netto_ej_rab += ganger(inpris, rad.fantal);
        netto_rab += ganger(inpris_rab != Belopp{} ? inpris_rab : inpris, rad.fantal);
        radsumma += materialradens_belopp(rad, u.prisfaktor);
    }
    const Belopp matr = minus_procent(radsumma, kundrabatt(u.mrabb));

    // Time and car.
    Belopp tidsumma;
    for (const Tidrad& rad : u.tidrader)
        tidsumma += ganger(belopp_av(rad.timpris), rad.antal);
    const Belopp tid = minus_procent(tidsumma, kundrabatt(u.trabb));
    Belopp bilsumma;
    for (const Bilrad& rad : u.bilrader)
        bilsumma += ganger(belopp_av(rad.bilpris), rad.antal);
    const Belopp bil = minus_procent(bilsumma, kundrabatt(u.brabb));

    s.order.TID = common::format_belopp(tid);
    s.order.BIL = common::format_belopp(bil);
    s.order.MATR = common::format_belopp(matr);

    // The order: net, VAT, amount to pay, or the agreed price.
    const Belopp netto = tid + bil + matr;
    Belopp moms = netto.multiplicera(momssats);
    Belopp total_ex = netto;
    Belopp att_betala = netto.multiplicera(med_moms);
    const std::optional<double> avtalat = common::fullt_varde(u.pris_totplus);
    if (avtalat && *avtalat != 0.0) {
        moms = belopp_av(u.pris_moms);
        total_ex = belopp_av(u.pris_total);
        att_betala = belopp_av(u.pris_totplus);
    }
    s.order.MOMS = common::format_belopp(moms);
    s.order.TOTAL_EX = common::format_belopp(total_ex);
    s.order.TOTAL = common::format_belopp(common::avrunda_till_krona(att_betala).rundat);

    // The material window's grid.
    Materialsummor& m = s.material;
    m.netto_ej_rab = common::format_belopp(netto_ej_rab);
    m.netto_rab = common::format_belopp(netto_rab);
    m.netto_utpris = s.order.MATR;
    moms_och_total(m.netto_ej_rab, m.moms_ej_rab, m.total_ej_rab);
    moms_och_total(m.netto_rab, m.moms_rab, m.total_rab);
    moms_och_total(m.netto_utpris, m.moms_utpris, m.total_utpris);
    return s;
}

Summaunderlag summaunderlag(const Orderbild& b)
{
    Summaunderlag u;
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

} // namespace orders
