/*
 * Maps drive letters to folders through the [enheter] section of the platform settings. Lookup,
 * listing and setting share one check on a lowered letter. Keys are read as one letter with an
 * optional trailing colon.
 */
#include "platform/enheter.h"

#include "platform/plattform.h"

#include <QDir>

#include <algorithm>

namespace platform
{

namespace
{

const QString sektion = QStringLiteral("enheter");

bool ar_enhetsbokstav(QChar c)
{
    // Only lowercase ASCII passes, so callers lower the letter first; digits, other scripts and
    // empty give false.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The letter a key of [enheter] names, or a null QChar; "d" and "d:" both name d.
QChar nyckelns_bokstav(QString nyckel)
{
    if (nyckel.endsWith(QLatin1Char(':'))) {
        nyckel.chop(1);
    }
    if (nyckel.size() != 1) {
        return {};
    }
    const QChar c = nyckel.at(0).toLower();
    return ar_enhetsbokstav(c) ? c : QChar();
}

} // namespace

QString enhet_till_mapp(QChar bokstav)
{
    const QChar b = bokstav.toLower();
    if (!ar_enhetsbokstav(b)) {
        return {};
    }
    // The first key naming the letter with a non-empty folder wins; later duplicates such as "d"
    // after "d:" are ignored.
    for (const auto& [nyckel, mapp] : plattform_sektion(sektion)) {
        if (nyckelns_bokstav(nyckel) == b && !mapp.isEmpty()) {
            return QDir::cleanPath(mapp);
        }
    }
    // With no usable line, only "c" falls back to the root; an entry "c=" with an empty folder
    // also lands here.
    return b == QLatin1Char('c') ? QStringLiteral("/") : QString();
}

QStringList enheter()
{
    // "c" is listed even without a line; keys "E", "d:" and "x1" give "c:", "d:", "e:".
    QList<QChar> bokstaver{QLatin1Char('c')};
    for (const auto& [nyckel, mapp] : plattform_sektion(sektion)) {
        const QChar b = nyckelns_bokstav(nyckel);
        if (!b.isNull() && !mapp.isEmpty() && !bokstaver.contains(b)) {
            bokstaver.append(b);
        }
    }
    std::sort(bokstaver.begin(), bokstaver.end());
    QStringList lista;
    for (QChar b : bokstaver) {
        lista.append(QString(b) + QLatin1Char(':'));
    }
    return lista;
}

bool satt_enhet(QChar bokstav, const QString& mapp)
{
    const QChar b = bokstav.toLower();
    if (!ar_enhetsbokstav(b)) {
        return false;
    }
    return satt_plattform_varde(sektion, QString(b), mapp);
}

} // namespace platform
