#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <limits>
#include <optional>

namespace common
{

// An amount of money as a whole number of 1/10000 krona: the four decimals of the databases'
// currency fields, kept exact. Arithmetic that leaves the grid (a factor with decimals) rounds
// decimally, half away from zero, never through binary doubles. Sums, differences and products that
// pass the range of the currency fields (about ±922 337 203 685 477,58) stop at its end, the largest or
// the smallest amount, instead of wrapping round.
struct Belopp {
    qint64 enheter = 0;

    static constexpr qint64 enheter_per_krona = 10000;
    static constexpr qint64 enheter_per_ore = 100;

    // The ends of the range.
    static constexpr Belopp storsta() { return Belopp{std::numeric_limits<qint64>::max()}; }
    static constexpr Belopp minsta() { return Belopp{std::numeric_limits<qint64>::min()}; }

    static constexpr Belopp fran_enheter(qint64 enheter) { return Belopp{enheter}; }
    static constexpr Belopp fran_ore(qint64 ore) { return Belopp{mattad(__int128(ore) * enheter_per_ore)}; }
    static constexpr Belopp fran_kronor(qint64 kronor)
    {
        return Belopp{mattad(__int128(kronor) * enheter_per_krona)};
    }

    // The full value of the text (decimal comma, groups, sign; see fullt_varde), read digit by digit;
    // digits past the fourth decimal round half away from zero. nullopt when the text is no number or
    // the amount does not fit.
    static std::optional<Belopp> fran_text(const QString& text);
    static Belopp fran_text_eller_noll(const QString& text);

    // A double is first taken to its 15 significant digits, the precision the program shows doubles
    // in, and then rounded half away from zero to four decimals: 10.02 * 1.25 computed in binary
    // (12.52499999...) is the amount 12,525. Prefer fran_text and Belopp arithmetic where the value
    // is at hand as text or money; this is for values that already are doubles. Not a finite number
    // gives 0; beyond the range the amount saturates.
    static Belopp fran_double(double varde);

    double to_double() const { return double(enheter) / enheter_per_krona; }

    // To whole öre (two decimals), half away from zero; at the ends of the range, the whole öre inside it.
    Belopp avrunda_ore() const;

    // This amount times a decimal factor, rounded half away from zero to four decimals. With a
    // text factor (full reading, any number of decimals), nullopt when the text is no number or the
    // result does not fit.
    Belopp multiplicera(Belopp faktor) const;
    std::optional<Belopp> multiplicera(const QString& faktor) const;

    constexpr Belopp operator-() const { return Belopp{mattad(-__int128(enheter))}; }
    constexpr Belopp& operator+=(Belopp b) { return *this = *this + b; }
    constexpr Belopp& operator-=(Belopp b) { return *this = *this - b; }
    friend constexpr Belopp operator+(Belopp a, Belopp b)
    {
        return Belopp{mattad(__int128(a.enheter) + b.enheter)};
    }
    friend constexpr Belopp operator-(Belopp a, Belopp b)
    {
        return Belopp{mattad(__int128(a.enheter) - b.enheter)};
    }
    friend constexpr Belopp operator*(Belopp a, qint64 n) { return Belopp{mattad(__int128(a.enheter) * n)}; }
    friend constexpr Belopp operator*(qint64 n, Belopp a) { return a * n; }
    friend constexpr bool operator==(Belopp, Belopp) = default;
    friend constexpr std::strong_ordering operator<=>(Belopp, Belopp) = default;

    // A number of units held to the range.
    static constexpr qint64 mattad(__int128 v)
    {
        return v > std::numeric_limits<qint64>::max()   ? std::numeric_limits<qint64>::max()
               : v < std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::min()
                                                        : qint64(v);
    }
};

// The program's money formats, with Swedish conventions but a plain space between digit groups and
// "-" as minus. Every amount is first rounded to the shown decimals, half away from zero; an amount
// that rounds to zero is shown without a sign.

// "##,#0.00": "1 234,50", "0,00", "-12,53".
QString format_belopp(Belopp belopp);
QString format_belopp(double varde);

// "##,#0.00;;;nil": as format_belopp (the empty negative and zero sections fall back to the first
// section), and "nil" for a missing value.
QString format_belopp_nil(std::optional<Belopp> belopp);
QString format_belopp_nil(double varde);

// "0.00": two decimals without grouping, "1234,50".
QString format_0_00(Belopp belopp);
QString format_0_00(double varde);

// "0.0": one decimal without grouping, "1234,5".
QString format_0_0(Belopp belopp);
QString format_0_0(double varde);

// The amount to pay taken to whole kronor by its size: the amount is written to two decimals, an
// öre part of 50 or more goes up to the next krona, one of 49 or less is dropped; a negative amount
// keeps its sign. diff is the size of the change, 0,00 to 0,50, always positive; uppat tells whether the
// size went up (an öre part of 50 or more), which the credit invoice prints by.
struct Kronavrundning {
    Belopp rundat;
    Belopp diff;
    bool uppat = false;
};

Kronavrundning avrunda_till_krona(Belopp att_betala);
Kronavrundning avrunda_till_krona(double att_betala);

} // namespace common
