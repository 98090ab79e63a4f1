/*
 * Reads and rewrites faktura.ini in the folder hamta_windowsmapp() gives. Lookups scan the lines
 * from the end, so the last line with a key wins. A rewrite reads the current lines, builds the
 * three replacement lines from them and the change, and writes those back as the whole file.
 */
#include "datastore/inifil.h"

#include "datastore/datamapp.h"
#include "platform/kodning.h"
#include "platform/logg.h"

namespace datastore
{

QString faktura_ini()
{
    return hamta_windowsmapp() + QStringLiteral("faktura.ini");
}

QStringList las_faktura_ini()
{
    return platform::las_textfil(faktura_ini()).value_or(QStringList());
}

std::optional<QString> sista_rad(const QStringList& rader, const QString& nyckel)
{
    for (auto it = rader.crbegin(); it != rader.crend(); ++it) {
        if (it->startsWith(nyckel, Qt::CaseSensitive))
            return *it;
    }
    return std::nullopt;
}

QString sista_varde(const QStringList& rader, const QString& nyckel)
{
    const auto rad = sista_rad(rader, nyckel);
    // Only the key's own length is cut off, so with the key "CD=" the line "CD=D:\" gives "D:\".
    return rad ? rad->mid(nyckel.size()) : QString();
}

QStringList nya_iniraderna(const QStringList& gamla, const Iniandring& andring)
{
    auto rad = [&gamla](const char* nyckel, const std::optional<QString>& nytt) {
        const QString n = QString::fromLatin1(nyckel);
        if (nytt)
            return n + *nytt;
        // The line is kept whole, so any text after the key survives unchanged.
        return sista_rad(gamla, n).value_or(QString());
    };
    return {rad(kPathNyckel, andring.path), rad(kCdNyckel, andring.cd), rad(kAcrobatNyckel, andring.acrobat)};
}

bool skriv_om_faktura_ini(const Iniandring& andring)
{
    // The old file is read before it is written. A missing file reads as no lines, so every key
    // the change leaves alone comes out as an empty line.
    if (!platform::skriv_textfil(faktura_ini(), nya_iniraderna(las_faktura_ini(), andring))) {
        qCWarning(lcDatastore) << "faktura.ini could not be written:" << faktura_ini();
        return false;
    }
    return true;
}

} // namespace datastore
