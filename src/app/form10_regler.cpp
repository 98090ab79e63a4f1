#include "app/form10_regler.h"

#include "common/tal.h"

namespace app
{

std::optional<double> valt_alternativ(const QString& lagrat)
{
    qsizetype i = 0;
    while (i < lagrat.size() && lagrat[i] == QLatin1Char(' '))
        ++i;
    if (i < lagrat.size() && (lagrat[i] == QLatin1Char('+') || lagrat[i] == QLatin1Char('-')))
        ++i;
    if (i < lagrat.size() && lagrat[i] == QLatin1Char('.'))
        ++i;
    if (i >= lagrat.size() || !lagrat[i].isDigit() || lagrat[i].unicode() > '9')
        return std::nullopt;
    return common::prefix_varde(lagrat);
}

QStringList os_prn_rader(const QString& text)
{
    return text.split(QLatin1Char('\n'));
}

QString os_prn_text(const QStringList& rader)
{
    return rader.join(QLatin1Char('\n'));
}

double logomatt_tum(const QString& millimeter)
{
    // The labels say millimetres, yet the stored sizes have always been divided by 25; printed logos keep
    // the size they had.
    return common::prefix_varde(millimeter) / 25;
}

} // namespace app
