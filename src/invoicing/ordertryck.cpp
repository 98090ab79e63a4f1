/*
 * Exact money arithmetic for the printed documents: products and quotients of Belopp amounts are
 * formed in 128-bit integers and rounded only once, in dela_avrundat, and the material-line
 * pricing and the initials column are built on them.
 */
#include "invoicing/ordertryck.h"

namespace invoicing
{

using common::Belopp;

namespace
{

// Needs namnare not 0. The sign moves to the numerator, and since integer division truncates
// toward zero, a remainder of at least half the divisor steps the quotient away from zero: 7/2
// gives 3 rest 1, then 4; -7/2 gives -3 rest -1, then -4.
qint64 dela_avrundat(__int128 taljare, __int128 namnare)
{
    if (namnare < 0) {
        taljare = -taljare;
        namnare = -namnare;
    }
    __int128 kvot = taljare / namnare;
    const __int128 rest = taljare % namnare;
    if (2 * (rest < 0 ? -rest : rest) >= namnare)
        kvot += taljare < 0 ? -1 : 1;
    return static_cast<qint64>(kvot);
}

} // namespace

Belopp gange_delat(Belopp a, Belopp b, qint64 namnare)
{
    if (namnare == 0)
        return Belopp{};
    // Both factors carry the unit scale, so dividing by enheter_per_krona removes one of them.
    return Belopp::fran_enheter(dela_avrundat(static_cast<__int128>(a.enheter) * b.enheter,
                                              static_cast<__int128>(Belopp::enheter_per_krona) * namnare));
}

Belopp delat(Belopp a, Belopp b)
{
    if (b.enheter == 0)
        return Belopp{};
    return Belopp::fran_enheter(
        dela_avrundat(static_cast<__int128>(a.enheter) * Belopp::enheter_per_krona, b.enheter));
}

Materialpris prissatt_materialrad(const orders::Materialrad& rad, const QString& inkopspris, Belopp faktor)
{
    Materialpris p;
    const Belopp antal = Belopp::fran_text_eller_noll(rad.fantal);
    p.fpris = Belopp::fran_text_eller_noll(rad.fpris);
    p.rabatt = Belopp::fran_text_eller_noll(rad.rabatt);
    p.har_rabatt = p.rabatt.enheter != 0;
    if (p.fpris > Belopp{}) {
        p.brutto = gange_delat(p.fpris, antal, 1);
    } else {
        const Belopp inkop = gange_delat(Belopp::fran_text_eller_noll(inkopspris), antal, 1).avrunda_ore();
        p.brutto = gange_delat(inkop, faktor, 100);
    }
    p.belopp = gange_delat(p.brutto, Belopp::fran_kronor(100) - p.rabatt, 100);
    return p;
}

QString initialer(const QString& montor)
{
    QString ut;
    for (qsizetype i = 0; i < montor.size(); ++i) {
        if (i == 0 || (montor.at(i) != u' ' && montor.at(i - 1) == u' '))
            ut += montor.at(i);
    }
    return ut.toUpper();
}

} // namespace invoicing
