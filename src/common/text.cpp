/*
 * Cuts, pads and trims QString by UTF-16 unit, and returns what exists where lengths or starts
 * fall outside the text.
 */
#include "text.h"

namespace common
{

QString fast_bredd(const QString& text, int n)
{
    if (n <= 0)
        return QString();
    if (text.size() >= n)
        return text.left(n);
    return text.leftJustified(n, u' ');
}

QString vanster(const QString& text, int n)
{
    return n <= 0 ? QString() : text.left(n);
}

QString hoger(const QString& text, int n)
{
    return n <= 0 ? QString() : text.right(n);
}

QString mitt(const QString& text, int start1, int langd)
{
    // A start of 0 or below counts as 1, so mitt("abc", 0, 2) is "ab".
    const qsizetype start = start1 < 1 ? 0 : start1 - 1;
    if (start >= text.size())
        return QString();
    return langd < 0 ? text.mid(start) : text.mid(start, langd);
}

QString trimma(const QString& text)
{
    qsizetype borjan = 0;
    qsizetype slut = text.size();
    // Only U+0020 is stripped, so " \tx " becomes "\tx".
    while (borjan < slut && text[borjan] == u' ')
        ++borjan;
    while (slut > borjan && text[slut - 1] == u' ')
        --slut;
    return text.mid(borjan, slut - borjan);
}

} // namespace common
