/*
 * Reads amounts, does Belopp's 128-bit arithmetic and formats amounts. Text and doubles both
 * become a Decimaltal (sign, digit string, power of ten), which enheter_av scales to 1/10000 krona
 * with one decimal rounding; a double is therefore read through its 15-digit text, not its binary
 * value. Text readings and the text factor give nullopt when the result is out of range;
 * fran_double, the Belopp factor and öre rounding stop at the range ends instead. The formats
 * round with dela_avrundat before splitting kronor from the fraction.
 */
#include "pengar.h"

#include "tal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace common
{

namespace
{

using Stor = __int128;

constexpr qint64 storst = std::numeric_limits<qint64>::max();
constexpr qint64 minst = std::numeric_limits<qint64>::min();

// The largest number of significant digits kept of a text factor: the product with any amount still
// fits in 128 bits.
constexpr qsizetype max_faktorsiffror = 18;

Stor absolut(Stor v)
{
    return v < 0 ? -v : v;
}

// v / d rounded half away from zero; d > 0.
Stor dela_avrundat(Stor v, Stor d)
{
    // Adding half the divisor before truncating rounds the magnitude up at the half: 125 / 10
    // gives 13 and -125 / 10 gives -13.
    Stor q = (absolut(v) + d / 2) / d;
    return v < 0 ? -q : q;
}

Stor tiopotens(int n)
{
    Stor p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

std::optional<qint64> till_qint64(Stor v)
{
    if (v > storst || v < minst)
        return std::nullopt;
    return qint64(v);
}

// The value of exact decimal digits counted in 1/10000 krona, rounded half away from zero.
std::optional<qint64> enheter_av(const detail::Decimaltal& tal)
{
    const QByteArray& siffror = tal.siffror;
    if (siffror.isEmpty())
        return 0;
    // Counts the digits standing at or above 1/10000 krona. For 12,345 (digits 12345, exponent -3)
    // this is 5 - 3 + 4 = 6, so 12345 gets one trailing zero: 123450 units.
    const qsizetype heltalssiffror = siffror.size() + tal.exponent + 4;
    Stor v = 0;
    if (heltalssiffror > siffror.size()) {
        // More than 19 such digits is at least 10^19, past the qint64 range, so the reading fails
        // before the loop could overflow; 19 digits are left to till_qint64.
        if (heltalssiffror > 19)
            return std::nullopt;
        for (char c : siffror)
            v = v * 10 + (c - '0');
        v *= tiopotens(int(heltalssiffror - siffror.size()));
    } else if (heltalssiffror >= 0) {
        if (heltalssiffror > 19)
            return std::nullopt;
        // For 1,23456 (digits 123456, exponent -5), five digits are kept, 12345, and the sixth, 6,
        // rounds them to 12346 units.
        for (qsizetype i = 0; i < heltalssiffror; ++i)
            v = v * 10 + (siffror[i] - '0');
        // Any digit from 5 on is at least half a unit, whatever follows it.
        if (heltalssiffror < siffror.size() && siffror[heltalssiffror] >= '5')
            v += 1;
    }
    // heltalssiffror < 0: below a tenth of a unit, rounds to 0.
    return till_qint64(tal.negativ ? -v : v);
}

} // namespace

std::optional<Belopp> Belopp::fran_text(const QString& text)
{
    auto tal = detail::las_decimaltal(text);
    if (!tal)
        return std::nullopt;
    auto enheter = enheter_av(*tal);
    if (!enheter)
        return std::nullopt;
    return Belopp{*enheter};
}

Belopp Belopp::fran_text_eller_noll(const QString& text)
{
    return fran_text(text).value_or(Belopp{});
}

Belopp Belopp::fran_double(double varde)
{
    if (!std::isfinite(varde))
        return Belopp{};
    // "d.ddddddddddddddde±x": exactly 15 significant digits, correctly rounded.
    const QByteArray text = QByteArray::number(varde, 'e', 14);
    detail::Decimaltal tal;
    qsizetype i = 0;
    if (text.startsWith('-')) {
        tal.negativ = true;
        ++i;
    }
    const qsizetype e = text.indexOf('e');
    for (; i < e; ++i) {
        if (text[i] != '.')
            tal.siffror += text[i];
    }
    // The 15 digits stand for d.ddd… times 10^x, so the whole digit string has exponent x - 14.
    // For 12.525 the digits are 125250000000000 and the exponent is 1 - 14 = -13.
    tal.exponent = text.mid(e + 1).toInt() - 14;
    auto enheter = enheter_av(tal);
    // A double outside the range gives the range end on its side instead of failing.
    if (!enheter)
        return Belopp{tal.negativ ? minst : storst};
    return Belopp{*enheter};
}

Belopp Belopp::avrunda_ore() const
{
    const Stor ore = dela_avrundat(enheter, enheter_per_ore);
    // Clamped in whole öre so that multiplying back by 100 cannot overflow; 125250 units (12,525)
    // give 1253 öre, which is 125300 units.
    const Stor innanfor = std::clamp<Stor>(ore, minst / enheter_per_ore, storst / enheter_per_ore);
    return Belopp{qint64(innanfor * enheter_per_ore)};
}

Belopp Belopp::multiplicera(Belopp faktor) const
{
    // Both factors are in units, so the product is 10000 times too large and is divided once: 100
    // kr times 1,25 is 1000000 × 12500 / 10000 = 1250000 units.
    return Belopp{mattad(dela_avrundat(Stor(enheter) * faktor.enheter, enheter_per_krona))};
}

std::optional<Belopp> Belopp::multiplicera(const QString& faktor) const
{
    auto tal = detail::las_decimaltal(faktor);
    if (!tal)
        return std::nullopt;

    QByteArray siffror = tal->siffror;
    long long exponent = tal->exponent;
    Stor mantissa = 0;
    // At most 18 digits are kept, rounded on the 19th, and the exponent moves by the dropped
    // digits; this keeps enheter times mantissa below 10^37.
    const bool avkortad = siffror.size() > max_faktorsiffror;
    const qsizetype antal = avkortad ? max_faktorsiffror : siffror.size();
    for (qsizetype i = 0; i < antal; ++i)
        mantissa = mantissa * 10 + (siffror[i] - '0');
    if (avkortad) {
        if (siffror[max_faktorsiffror] >= '5')
            mantissa += 1;
        exponent += siffror.size() - max_faktorsiffror;
    }
    if (tal->negativ)
        mantissa = -mantissa;

    Stor produkt = Stor(enheter) * mantissa;
    if (produkt == 0)
        return Belopp{};
    if (exponent >= 0) {
        for (long long n = 0; n < exponent; ++n) {
            // Checking before each multiplication keeps the product inside 128 bits; a product
            // already past qint64 cannot come back into range.
            if (absolut(produkt) > storst)
                return std::nullopt;
            produkt *= 10;
        }
    } else if (exponent < -38) {
        // The product is below 10^37, so dividing by 10^39 or more leaves less than half a unit.
        return Belopp{};
    } else {
        produkt = dela_avrundat(produkt, tiopotens(int(-exponent)));
    }
    auto enheter = till_qint64(produkt);
    if (!enheter)
        return std::nullopt;
    return Belopp{*enheter};
}

namespace
{

QString grupperat(qint64 heltal)
{
    QString siffror = QString::number(heltal);
    // Only magnitudes are passed in. A space goes before each group of three digits from the
    // right, so 1234567 gives 1 234 567.
    for (qsizetype i = siffror.size() - 3; i > 0; i -= 3)
        siffror.insert(i, u' ');
    return siffror;
}

// The amount rounded to the given number of decimals (1 or 2), written with a decimal comma.
QString formatera(Belopp belopp, int decimaler, bool med_grupper)
{
    // steg is the number of units per shown decimal step: 100 for hundredths, 1000 for tenths.
    // 12345678 units divided by 100 and rounded give 123457, split into 1234 kronor and 57 and
    // written 1 234,57. The sign is taken after rounding, so -0,004 shows as 0,00.
    const qint64 steg = decimaler == 1 ? 1000 : 100;
    const qint64 delar_per_krona = Belopp::enheter_per_krona / steg;
    const Stor avrundat = dela_avrundat(belopp.enheter, steg);
    const bool negativ = avrundat < 0;
    const Stor storlek = absolut(avrundat);
    const qint64 kronor = qint64(storlek / delar_per_krona);
    const qint64 delar = qint64(storlek % delar_per_krona);

    QString text;
    if (negativ)
        text += u'-';
    text += med_grupper ? grupperat(kronor) : QString::number(kronor);
    text += u',';
    text += QString::number(delar).rightJustified(decimaler, u'0');
    return text;
}

} // namespace

QString format_belopp(Belopp belopp)
{
    return formatera(belopp, 2, true);
}

QString format_belopp(double varde)
{
    return format_belopp(Belopp::fran_double(varde));
}

QString format_belopp_nil(std::optional<Belopp> belopp)
{
    if (!belopp)
        return QStringLiteral("nil");
    return format_belopp(*belopp);
}

QString format_belopp_nil(double varde)
{
    return format_belopp_nil(Belopp::fran_double(varde));
}

QString format_0_00(Belopp belopp)
{
    return formatera(belopp, 2, false);
}

QString format_0_00(double varde)
{
    return format_0_00(Belopp::fran_double(varde));
}

QString format_0_0(Belopp belopp)
{
    return formatera(belopp, 1, false);
}

QString format_0_0(double varde)
{
    return format_0_0(Belopp::fran_double(varde));
}

Kronavrundning avrunda_till_krona(Belopp att_betala)
{
    // Works on the magnitude of the amount in öre. For -12,53: 1253 öre with an öre part of 53, so
    // uppat holds, diff is 47 and the size becomes 1300, giving -13,00 with diff 0,47.
    const qint64 ore = att_betala.avrunda_ore().enheter / Belopp::enheter_per_ore;
    const qint64 storlek = ore < 0 ? -ore : ore;
    const qint64 orestal = storlek % 100;
    // The next krona up would lie past the largest amount: the amount goes down instead.
    const bool uppat = orestal >= 50 && storlek + (100 - orestal) <= storst / Belopp::enheter_per_ore;
    const qint64 diff = uppat ? 100 - orestal : orestal;
    const qint64 rundad_storlek = uppat ? storlek + diff : storlek - diff;
    return Kronavrundning{Belopp::fran_ore(ore < 0 ? -rundad_storlek : rundad_storlek),
                          Belopp::fran_ore(diff), uppat};
}

Kronavrundning avrunda_till_krona(double att_betala)
{
    return avrunda_till_krona(Belopp::fran_double(att_betala));
}

} // namespace common
