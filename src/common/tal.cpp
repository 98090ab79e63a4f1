/*
 * Reads and writes numbers held as text. las_decimaltal parses the Swedish form into an exact
 * Decimaltal, and normalisera gives it one form. From there, till_double makes the double for
 * fullt_varde and its wrappers, while avrunda and plain_text give decimal_text its bounded text.
 * multiplicera works on Decimaltal values without rounding. prefix_varde and tal_text stand apart:
 * one reads a point-decimal prefix and the other writes a double. No state is kept between calls.
 */
#include "tal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace common
{

namespace
{

constexpr QChar minustecken(0x2212);
constexpr QChar hart_mellanslag(0x00A0);

bool ar_blank(QChar c)
{
    return c == u' ' || c == u'\t' || c == hart_mellanslag;
}

bool ar_siffra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool ar_minus(QChar c)
{
    return c == u'-' || c == minustecken;
}

// Leading zeros off the digits, trailing zeros into the exponent, so that every value has one form; zero
// has no digits and the exponent 0.
detail::Decimaltal normalisera(detail::Decimaltal tal)
{
    // Example: digits "00120" with exponent -3 (0,120) become "12" with exponent -2 (0,12), and
    // "000" becomes "" with exponent 0.
    qsizetype forsta = 0;
    while (forsta < tal.siffror.size() && tal.siffror[forsta] == '0')
        ++forsta;
    tal.siffror.remove(0, forsta);
    while (!tal.siffror.isEmpty() && tal.siffror.endsWith('0')) {
        tal.siffror.chop(1);
        ++tal.exponent;
    }
    if (tal.siffror.isEmpty())
        tal.exponent = 0;
    return tal;
}

// Turns exact digits into the nearest double, without any locale: "<digits>e<exponent>".
std::optional<double> till_double(const detail::Decimaltal& tal)
{
    if (tal.siffror.isEmpty())
        return 0.0;
    QByteArray text = tal.siffror + 'e' + QByteArray::number(tal.exponent);
    bool ok = false;
    double varde = text.toDouble(&ok);
    if (!ok) {
        // Out of range: too large is no number, too small is as good as 0.
        if (tal.siffror.size() + qint64(tal.exponent) > 0)
            return std::nullopt;
        varde = 0.0;
    }
    if (!std::isfinite(varde))
        return std::nullopt;
    if (varde == 0.0)
        return 0.0; // never -0
    return tal.negativ ? -varde : varde;
}

} // namespace

namespace detail
{

std::optional<Decimaltal> las_decimaltal(const QString& text)
{
    // "−1 234,50E1" reads as negative, digits "123450", two decimals and exponent 1, so the
    // exponent becomes -1, and normalisera turns that into "12345" with exponent 0, which is
    // -12345.
    qsizetype i = 0;
    qsizetype slut = text.size();
    while (i < slut && ar_blank(text[i]))
        ++i;
    while (slut > i && ar_blank(text[slut - 1]))
        --slut;

    Decimaltal tal;
    if (i < slut && (text[i] == u'+' || ar_minus(text[i]))) {
        tal.negativ = ar_minus(text[i]);
        ++i;
    }

    QByteArray siffror;
    int antal_heltalssiffror = 0;
    while (i < slut) {
        if (ar_siffra(text[i])) {
            siffror += char(text[i].unicode());
            ++antal_heltalssiffror;
            ++i;
        } else if (antal_heltalssiffror > 0 && (text[i] == u' ' || text[i] == hart_mellanslag) &&
                   i + 1 < slut && ar_siffra(text[i + 1])) {
            // One group separator between two digits of the whole part.
            ++i;
        } else {
            break;
        }
    }

    int antal_decimaler = 0;
    // Decimals may be empty or stand without a whole part: "12," is 12 and ",5" is 0,5. A lone
    // comma has no digits and is refused below.
    if (i < slut && text[i] == u',') {
        ++i;
        while (i < slut && ar_siffra(text[i])) {
            siffror += char(text[i].unicode());
            ++antal_decimaler;
            ++i;
        }
    }
    if (siffror.isEmpty())
        return std::nullopt;

    long long exponent = 0;
    if (i < slut && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativ_exponent = false;
        if (i < slut && (text[i] == u'+' || ar_minus(text[i]))) {
            negativ_exponent = ar_minus(text[i]);
            ++i;
        }
        if (i >= slut || !ar_siffra(text[i]))
            return std::nullopt;
        while (i < slut && ar_siffra(text[i])) {
            // Far beyond any double; capping keeps the sum below from overflowing.
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i].unicode() - '0');
            ++i;
        }
        if (negativ_exponent)
            exponent = -exponent;
    }
    // Anything left over refuses the whole text, so "12.5" fails here at its point.
    if (i != slut)
        return std::nullopt;

    tal.siffror = siffror;
    tal.exponent = int(exponent - antal_decimaler);
    return normalisera(tal);
}

} // namespace detail

namespace
{

// The digits plus one in their last place.
QByteArray plus_ett(QByteArray siffror)
{
    // "199" becomes "200", "99" grows to "100", and "" becomes "1".
    qsizetype i = siffror.size() - 1;
    while (i >= 0 && siffror[i] == '9')
        siffror[i--] = '0';
    if (i < 0)
        siffror.prepend('1');
    else
        ++siffror[i];
    return siffror;
}

// The number rounded to `decimaler` decimals, half away from zero.
detail::Decimaltal avrunda(detail::Decimaltal tal, int decimaler)
{
    // bort is how many trailing digits fall below the kept decimals. For "12345" with exponent -4
    // (1,2345) at two decimals, two digits are dropped; the first of them, 4, is below 5, which
    // leaves "123" with exponent -2. For "5" with exponent -1 at no decimals, the digits are
    // chopped to "" and plus_ett makes them 1.
    const qsizetype bort = qsizetype(-tal.exponent) - decimaler;
    if (bort <= 0)
        return tal;
    const bool upp = bort <= tal.siffror.size() && tal.siffror[tal.siffror.size() - bort] >= '5';
    tal.siffror.chop(std::min(bort, tal.siffror.size()));
    if (upp)
        tal.siffror = plus_ett(tal.siffror);
    tal.exponent = -decimaler;
    return normalisera(tal);
}

QString plain_text(const detail::Decimaltal& tal)
{
    // The sign is not looked at here, so a negative value rounded away to nothing prints "0",
    // never "-0".
    if (tal.siffror.isEmpty())
        return QStringLiteral("0");
    QString siffror = QString::fromLatin1(tal.siffror);
    if (tal.exponent >= 0) {
        siffror += QString(tal.exponent, u'0');
    } else {
        const qsizetype decimaler = -tal.exponent;
        if (siffror.size() <= decimaler)
            siffror.prepend(QString(decimaler - siffror.size() + 1, u'0'));
        siffror.insert(siffror.size() - decimaler, u',');
    }
    return tal.negativ ? u'-' + siffror : siffror;
}

} // namespace

detail::Decimaltal multiplicera(const detail::Decimaltal& a, const detail::Decimaltal& b)
{
    if (a.siffror.isEmpty() || b.siffror.isEmpty())
        return {};
    // Schoolbook multiplication: the values the program multiplies have a few dozen digits at most.
    std::vector<int> summa(size_t(a.siffror.size() + b.siffror.size()), 0);
    for (qsizetype i = a.siffror.size() - 1; i >= 0; --i)
        for (qsizetype j = b.siffror.size() - 1; j >= 0; --j)
            summa[size_t(i + j + 1)] += (a.siffror[i] - '0') * (b.siffror[j] - '0');
    for (size_t k = summa.size() - 1; k > 0; --k) {
        summa[k - 1] += summa[k] / 10;
        summa[k] %= 10;
    }
    detail::Decimaltal produkt;
    for (const int siffra : summa)
        produkt.siffror += char('0' + siffra);
    produkt.exponent = a.exponent + b.exponent;
    produkt.negativ = a.negativ != b.negativ;
    return normalisera(produkt);
}

std::optional<QString> decimal_text(const detail::Decimaltal& tal, int hogst)
{
    QString text = plain_text(tal);
    if (text.size() <= hogst)
        return text;
    const qsizetype komma = text.indexOf(u',');
    // With no comma, a whole number is too long for hogst; with the comma past hogst, the whole
    // part alone does not fit.
    if (komma < 0 || komma > hogst)
        return std::nullopt;
    // As many decimals as fit after the comma; rounding up may add a digit to the whole part.
    for (int decimaler = std::max(0, int(hogst - komma - 1)); decimaler >= 0; --decimaler) {
        // For 3,08625 in 5 characters, the comma at index 1 leaves 3 decimals to try first, which
        // gives "3,086" and fits.
        text = plain_text(avrunda(tal, decimaler));
        if (text.size() <= hogst)
            return text;
    }
    return std::nullopt;
}

std::optional<double> fullt_varde(const QString& text)
{
    auto tal = detail::las_decimaltal(text);
    if (!tal)
        return std::nullopt;
    return till_double(*tal);
}

double fullt_varde_eller_noll(const QString& text)
{
    return fullt_varde(text).value_or(0.0);
}

bool ar_tal(const QString& text)
{
    return fullt_varde(text).has_value();
}

double prefix_varde(const QString& text)
{
    qsizetype i = 0;
    const qsizetype slut = text.size();
    while (i < slut && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
        ++i;

    QByteArray ascii;
    if (i < slut && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            ascii += '-';
        ++i;
    }
    bool nagon_siffra = false;
    while (i < slut && ar_siffra(text[i])) {
        ascii += char(text[i].unicode());
        nagon_siffra = true;
        ++i;
    }
    if (i < slut && text[i] == u'.') {
        ascii += '.';
        ++i;
        while (i < slut && ar_siffra(text[i])) {
            ascii += char(text[i].unicode());
            nagon_siffra = true;
            ++i;
        }
    }
    // A sign or point without digits, as in "-" or ".", reads as 0, while ".5" has a digit and
    // reads as 0.5.
    if (!nagon_siffra)
        return 0.0;
    // No exponent is read, so "1e5" stops at the e and gives 1.
    double varde = ascii.toDouble();
    if (!std::isfinite(varde) || varde == 0.0)
        return 0.0; // also turns -0 into 0
    return varde;
}

QString tal_text(double varde)
{
    if (varde == 0.0)
        return QStringLiteral("0"); // never "-0"
    QString text = QString::number(varde, 'g', 15);
    // The ASCII minus, the exponent sign and its leading zeros, as in "1E-05", are all accepted by
    // las_decimaltal, so fullt_varde reads back what is written here.
    text.replace(u'.', u',');
    text.replace(u'e', u'E');
    return text;
}

} // namespace common
