// The agreed-price window's arithmetic between the parts, the net total, the VAT and the amount to pay.

#include "orders/form23.h"

#include "common/moms.h"
#include "common/pengar.h"

namespace orders
{

namespace
{

using common::Belopp;

Belopp full(const QString& text)
{
    return Belopp::fran_text_eller_noll(text);
}

// amount x taljare / namnare, rounded to whole öre half away from zero in one step: rounding the exact
// quotient once, never a rounded intermediate, so 100 x A / 125 shows what it is.
Belopp andel(Belopp belopp, qint64 taljare, qint64 namnare)
{
    const __int128 t = __int128(belopp.enheter) * taljare;
    const __int128 n = __int128(namnare) * Belopp::enheter_per_ore;
    const __int128 absolut = (t < 0 ? -t : t);
    __int128 ore = (absolut + n / 2) / n;
    if (t < 0)
        ore = -ore;
    return Belopp::fran_ore(qint64(ore));
}

QString format(Belopp b)
{
    return common::format_belopp(b);
}

} // namespace

QString formatera_prisbelopp(const QString& text)
{
    const auto belopp = Belopp::fran_text(text);
    return belopp ? format(*belopp) : text;
}

Prisjobbsbelopp berakna_fran_delarna(Prisjobbsbelopp b, Prisdel lamnad)
{
    const Belopp summa = full(b.tid) + full(b.bil) + full(b.matr);
    if (summa > Belopp{}) {
        b.total = format(andel(summa, 1, 1));
        // The amount to pay follows the total as shown, two decimals and all.
        b.totplus = format(andel(full(b.total), 100 + common::momsprocent, 100));
        b.moms = format(andel(summa, common::momsprocent, 100));
    }
    QString& ruta = lamnad == Prisdel::Tid ? b.tid : lamnad == Prisdel::Bil ? b.bil : b.matr;
    ruta = formatera_prisbelopp(ruta);
    return b;
}

Prisjobbsbelopp berakna_fran_total(Prisjobbsbelopp b)
{
    b.total = formatera_prisbelopp(b.total);
    const Belopp total = full(b.total);
    b.totplus = format(andel(total, 100 + common::momsprocent, 100));
    b.moms = format(andel(total, common::momsprocent, 100));
    return b;
}

Prisjobbsbelopp berakna_fran_att_betala(Prisjobbsbelopp b)
{
    const Belopp att_betala = full(b.totplus);
    b.totplus = formatera_prisbelopp(b.totplus);
    b.total = format(andel(att_betala, 100, 100 + common::momsprocent));
    b.moms = format(andel(att_betala, common::momsprocent, 100 + common::momsprocent));
    return b;
}

} // namespace orders
