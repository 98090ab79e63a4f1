#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace common
{

// Numbers held as text are read in two ways, and each rule of the program says which one it uses.
//
// The full value reads the whole text the Swedish way: decimal comma, an optional leading sign
// (+, - or U+2212), blanks around the number, digit groups in the whole part separated by one
// U+0020 or U+00A0 ("1 234,50"), and an optional exponent ("1,5E3"), so that every text tal_text
// writes reads back. A point is no decimal separator ("12.5" is no number).
std::optional<double> fullt_varde(const QString& text);
double fullt_varde_eller_noll(const QString& text);
bool ar_tal(const QString& text);

// The prefix value reads only the leading number, as Basic's Val did: blanks before it are skipped,
// then an optional + or -, digits and a point as the only decimal separator; reading stops at the
// first other character. "12,50" is 12, " 12.5x" is 12.5, "abc" and "" are 0.
double prefix_varde(const QString& text);

// The plain text of a computed number: decimal comma, no grouping, at most 15 significant digits,
// no trailing zeros, "-" as minus. 140 * 10.1 / 100 gives "14,14"; 3.0 gives "3"; 0.5 gives "0,5".
// Only magnitudes from 1E15 up or below 1E-4 get an exponent ("1E+15", "1E-05").
QString tal_text(double varde);

namespace detail
{

// A number read as exact decimal digits: value = (negativ ? -1 : 1) * siffror * 10^exponent.
// siffror holds ASCII digits only, without leading zeros ("" is zero). Money is read through this,
// never through double.
struct Decimaltal {
    bool negativ = false;
    QByteArray siffror;
    int exponent = 0;
};

std::optional<Decimaltal> las_decimaltal(const QString& text);

} // namespace detail

// The exact product of two numbers, every decimal kept (12,345 x 0,25 is 3,08625).
detail::Decimaltal multiplicera(const detail::Decimaltal& a, const detail::Decimaltal& b);

// A number as plain text in at most `hogst` characters: decimal comma, no grouping, no exponent, "-" as
// minus, every decimal that fits; the decimals that do not fit are rounded off, half away from zero.
// nullopt when not even the whole part fits.
std::optional<QString> decimal_text(const detail::Decimaltal& tal, int hogst);

} // namespace common
