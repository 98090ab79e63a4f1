#include "tal.h"

#include <cmath>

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
    if (i != slut)
        return std::nullopt;

    qsizetype forsta = 0;
    while (forsta < siffror.size() && siffror[forsta] == '0')
        ++forsta;
    siffror.remove(0, forsta);
    exponent -= antal_decimaler;
    while (!siffror.isEmpty() && siffror.endsWith('0')) {
        siffror.chop(1);
        ++exponent;
    }
    if (siffror.isEmpty())
        exponent = 0;

    tal.siffror = siffror;
    tal.exponent = int(exponent);
    return tal;
}

} // namespace detail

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
    if (!nagon_siffra)
        return 0.0;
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
    text.replace(u'.', u',');
    text.replace(u'e', u'E');
    return text;
}

} // namespace common
