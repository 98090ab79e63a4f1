/*
 * Holds the material window's rules that need no widgets: money formatting of box texts, reading a
 * markup answer, the clipboard amounts and texts, and the checks that decide whether a price or a
 * changed order is taken. A typed price is checked alone by prova_pris, and then, placed in a copy
 * of the order, by prova_orderbelopp. prova_orderbelopp recomputes the whole order under both the
 * screen's rules and the invoice's rules.
 */
#include "orders/form1_regler.h"

#include "orders/orderbild.h"
#include "orders/summor.h"
#include "common/moms.h"
#include "common/tal.h"
#include "common/text.h"

namespace orders
{

namespace
{

using common::Belopp;

// The line's own selling price, or nothing when the price is derived from the purchase price.
std::optional<Belopp> eget_pris(const Materialrad& rad)
{
    const auto pris = Belopp::fran_text(rad.fpris);
    // A missing, zero or negative fpris counts as no own price.
    if (!pris || *pris <= Belopp{})
        return std::nullopt;
    return pris;
}

double efter_rabatt(const Materialrad& rad)
{
    // The share left after the discount, taken from rabatt's leading number: 25 gives 0.75.
    return (100 - common::prefix_varde(rad.rabatt)) / 100;
}

} // namespace

QString formatera_pengatext(const QString& text)
{
    const auto belopp = Belopp::fran_text(text);
    return belopp ? common::format_belopp(*belopp) : text;
}

std::optional<int> las_paslag(const QString& svar)
{
    // For example, " 7 " gives 7 and "99" gives 99, while "0", "100", "5,5" and "-5" all give
    // nothing, since only one or two digits are accepted.
    const QString t = svar.trimmed();
    if (t.isEmpty() || t.size() > 2)
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int procent = t.toInt();
    if (procent < 1 || procent > 99)
        return std::nullopt;
    return procent;
}

Belopp urklippsbelopp(const Materialrad& rad)
{
    const auto pris = eget_pris(rad);
    if (!pris)
        return Belopp{};
    // fpris 100, quantity 3 and discount 10 give 270. A line without an own price gives 0 whatever
    // its purchase price.
    return ganger(ganger(*pris, rad.fantal), efter_rabatt(rad));
}

Belopp urklippsmoms(const Materialrad& rad)
{
    const auto pris = eget_pris(rad);
    if (!pris)
        return Belopp{};
    return ganger(ganger(pris->multiplicera(common::momssats), rad.fantal), efter_rabatt(rad));
}

Beloppsfel prova_pris(const QString& pris)
{
    // The checks run in order: empty is accepted, a non-number is IngetTal, a number the money
    // type cannot hold is ForStort, and any other price is tested with VAT added.
    if (common::trimma(pris).isEmpty())
        return Beloppsfel::Inget;
    if (!common::ar_tal(pris))
        return Beloppsfel::IngetTal;
    // A price beyond the money type reads as no amount at all; it is a number, only too large.
    const auto belopp = Belopp::fran_text(pris);
    if (!belopp)
        return Beloppsfel::ForStort;
    return over_beloppsgransen(belopp->multiplicera(common::med_moms)) ? Beloppsfel::ForStort
                                                                       : Beloppsfel::Inget;
}

Beloppsfel prova_orderbelopp(const Orderbild& order)
{
    const auto for_stort = over_beloppsgransen;
    const Summaunderlag underlag = summaunderlag(order);
    // Both rule sets must pass, and the first amount found over the limit refuses the order.
    for (const Summaregler regler : {Summaregler::Skarm, Summaregler::Utskrift}) {
        const Orderberakning o = berakna_order(underlag, regler);
        // A line or a sum past the money type stops at its end, far past the limit.
        for (const Materialberakning& m : o.material)
            if (for_stort(m.belopp.multiplicera(common::med_moms)))
                return Beloppsfel::ForStort;
        if (for_stort(o.netto.multiplicera(common::med_moms)) || for_stort(o.att_betala))
            return Beloppsfel::ForStort;
    }
    return Beloppsfel::Inget;
}

QString beloppsmeddelande(Beloppsfel fel, const QString& pris)
{
    switch (fel) {
    case Beloppsfel::Inget:
        return {};
    case Beloppsfel::IngetTal:
        return QStringLiteral("Priset måste vara ett tal med decimalkomma, till exempel 125,50. Du skrev ") +
               pris;
    case Beloppsfel::ForStort:
        return QStringLiteral("Beloppet är för stort! En order kan ge högst ") +
               common::format_belopp(storsta_att_betala()) + QStringLiteral(" kr att betala.");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

QString urklippsrad(const Materialrad& rad, Urklippstyp typ)
{
    // Every line starts with the article number and the description fitted to 36 characters.
    const QString borjan = rad.fartnr + u' ' + common::fast_bredd(rad.fbeskr, 36) + u' ';
    if (typ == Urklippstyp::UtanPris)
        return borjan + common::fast_bredd(rad.fantal + QStringLiteral(" St "), 10);
    const QString antal =
        typ == Urklippstyp::MedPrisSt ? rad.fantal + QStringLiteral(" St ") : rad.fantal + rad.typ;
    // The amount column is six characters; a longer amount widens it rather than losing digits.
    QString belopp = common::format_belopp(urklippsbelopp(rad));
    // A four-character amount is padded to six, while a nine-character amount stays whole.
    if (belopp.size() < 6)
        belopp = common::fast_bredd(belopp, 6);
    return borjan + common::fast_bredd(antal, 10) + belopp + QStringLiteral(" Kr + Moms a ") +
           common::format_belopp(urklippsmoms(rad));
}

QString urklippstext(const QList<Materialrad>& rader, Urklippstyp typ)
{
    QString text;
    for (const Materialrad& rad : rader)
        text += u'\n' + urklippsrad(rad, typ);
    return text;
}

} // namespace orders
