/*
 * Reads and writes pris.cfg, either in the data folder or in a given folder. prisvarden splits the
 * file's lines into values. The readers take the first or the last of those values and turn it
 * into a number through the common number helpers. Writers replace the whole file with a single
 * line. A missing or unreadable file reads as no lines, so every reader then returns nullopt or
 * "".
 */
#include "datastore/prisfaktor.h"

#include "common/tal.h"
#include "datastore/datamapp.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "platform/logg.h"

namespace datastore
{

namespace
{

const QString kPrisfil = QStringLiteral("pris.cfg");

QString prisfil()
{
    return datafil(kPrisfil);
}

QString prisfil(const QString& mapp)
{
    return platform::sokvag(mapp, kPrisfil);
}

QStringList las_rader(const QString& fil)
{
    return platform::las_textfil(fil).value_or(QStringList());
}

QStringList las_rader()
{
    return las_rader(prisfil());
}

bool skriv_rad(const QString& fil, const QString& rad)
{
    // The whole file becomes this one line, and whatever followed it before is lost.
    if (!platform::skriv_textfil(fil, {rad})) {
        qCWarning(lcDatastore) << "pris.cfg could not be written:" << fil;
        return false;
    }
    return true;
}

void skapa_om_saknas(const QString& fil)
{
    // An existing file is left as it stands, even when it is empty; only a missing file gets the
    // default line.
    if (!platform::fil_finns(fil))
        (void)skriv_rad(fil, QString::number(standard_prisfaktor));
}

} // namespace

QStringList prisvarden(const QStringList& rader)
{
    QStringList varden;
    for (const QString& rad : rader) {
        if (rad.trimmed().isEmpty())
            continue;
        qsizetype i = 0;
        // The test `<=` lets a trailing comma give a final empty value: for "140," the loop reads
        // "140" at index 0, then at i = 4 = size it finds no comma and adds "".
        while (i <= rad.size()) {
            while (i < rad.size() && rad.at(i) == u' ')
                ++i;
            QString varde;
            // A quoted value runs up to the next quote, and anything between that quote and the
            // following comma is dropped. For `"1,5" x,2` this gives "1,5" and then "2". An
            // unclosed quote takes the rest of the line.
            if (i < rad.size() && rad.at(i) == u'"') {
                const qsizetype slut = rad.indexOf(u'"', i + 1);
                varde = slut < 0 ? rad.mid(i + 1) : rad.mid(i + 1, slut - i - 1);
                const qsizetype komma = slut < 0 ? -1 : rad.indexOf(u',', slut);
                varden << varde;
                if (komma < 0)
                    break;
                i = komma + 1;
                continue;
            }
            const qsizetype komma = rad.indexOf(u',', i);
            varde = (komma < 0 ? rad.mid(i) : rad.mid(i, komma - i)).trimmed();
            varden << varde;
            if (komma < 0)
                break;
            i = komma + 1;
        }
    }
    return varden;
}

std::optional<double> sista_prisfaktor(const QStringList& rader)
{
    const QStringList varden = prisvarden(rader);
    if (varden.isEmpty())
        return std::nullopt;
    return common::fullt_varde(varden.last());
}

std::optional<double> forsta_prisfaktor(const QStringList& rader)
{
    const QStringList varden = prisvarden(rader);
    if (varden.isEmpty())
        return std::nullopt;
    const QString forsta = varden.first().trimmed();
    // A first value such as "abc" or "" gives nullopt here, before prefix_varde is ever called.
    if (forsta.isEmpty() ||
        !(forsta.at(0).isDigit() || forsta.at(0) == u'.' || forsta.at(0) == u'+' || forsta.at(0) == u'-'))
        return std::nullopt;
    return common::prefix_varde(forsta);
}

std::optional<double> las_sista_prisfaktor()
{
    return sista_prisfaktor(las_rader());
}

std::optional<double> las_forsta_prisfaktor()
{
    return forsta_prisfaktor(las_rader());
}

std::optional<double> las_forsta_prisfaktor(const QString& mapp)
{
    return forsta_prisfaktor(las_rader(prisfil(mapp)));
}

QString las_forsta_prisrad()
{
    // value(0) gives "" when the file has no lines.
    return las_rader().value(0);
}

QString las_forsta_prisvarde()
{
    return prisvarden(las_rader()).value(0);
}

bool skriv_prisfil(const QString& rad)
{
    return skriv_rad(prisfil(), rad);
}

void skapa_prisfil_om_saknas()
{
    skapa_om_saknas(prisfil());
}

void skapa_prisfil_om_saknas(const QString& mapp)
{
    skapa_om_saknas(prisfil(mapp));
}

} // namespace datastore
