/*
 * Reads and writes plattform.ini as plain lines. Each call reads the whole file again, and readers
 * scan section and key lines with case-blind names. The writer replaces or inserts one line and
 * writes every line back in one atomic step. Nothing is cached, so the next read sees a value as
 * soon as it is set.
 */
#include "platform/plattform.h"

#include "platform/filer.h"
#include "platform/mappar.h"

#include <QFile>

#include <QStringList>

#include <optional>

namespace platform
{

namespace
{

QStringList las_rader()
{
    QFile fil(los_sokvag(plattform_ini()));
    if (!fil.open(QIODevice::ReadOnly)) {
        return {};
    }
    // CRLF becomes LF so that a file edited on Windows splits into the same lines. The empty piece
    // after a final newline is dropped, so rewriting does not add a blank line each time.
    QString text = QString::fromUtf8(fil.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList rader = text.split(QLatin1Char('\n'));
    if (!rader.isEmpty() && rader.last().isEmpty()) {
        rader.removeLast();
    }
    return rader;
}

bool ar_kommentar(const QString& rad)
{
    return rad.startsWith(QLatin1Char(';')) || rad.startsWith(QLatin1Char('#'));
}

// The name of a section line "[name]", or nothing for any other line.
std::optional<QString> sektionsnamn(const QString& rad)
{
    const QString t = rad.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
        return t.mid(1, t.size() - 2).trimmed();
    }
    return std::nullopt;
}

std::optional<std::pair<QString, QString>> nyckelrad(const QString& rad)
{
    const QString t = rad.trimmed();
    const qsizetype lika = t.indexOf(QLatin1Char('='));
    // lika <= 0 rejects lines with no '=' and lines such as "=x" whose key is empty.
    if (t.isEmpty() || ar_kommentar(t) || lika <= 0) {
        return std::nullopt;
    }
    return std::pair{t.left(lika).trimmed(), t.mid(lika + 1).trimmed()};
}

bool samma_namn(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString plattform_ini()
{
    return windowsmapp() + QStringLiteral("/plattform.ini");
}

QList<std::pair<QString, QString>> plattform_sektion(const QString& sektion)
{
    QList<std::pair<QString, QString>> varden;
    bool i_sektionen = false;
    for (const QString& rad : las_rader()) {
        if (const auto namn = sektionsnamn(rad)) {
            // Every section line resets the flag, so a section that appears twice gives the keys
            // of both parts.
            i_sektionen = samma_namn(*namn, sektion);
        } else if (i_sektionen) {
            if (const auto par = nyckelrad(rad)) {
                varden.append(*par);
            }
        }
    }
    return varden;
}

QString plattform_varde(const QString& sektion, const QString& nyckel)
{
    // The first match wins, which is what makes the first line of a key count.
    for (const auto& [namn, varde] : plattform_sektion(sektion)) {
        if (samma_namn(namn, nyckel)) {
            return varde;
        }
    }
    return {};
}

bool satt_plattform_varde(const QString& sektion, const QString& nyckel, const QString& varde)
{
    QStringList rader = las_rader();
    const QString ny = nyckel + QLatin1Char('=') + varde;

    qsizetype sektionsrad = -1;
    qsizetype sista_i_sektionen = -1;
    bool klar = false;
    for (qsizetype i = 0; i < rader.size() && !klar; ++i) {
        if (const auto namn = sektionsnamn(rader[i])) {
            // Scanning stops at the next section line after the wanted one, so a later repeat of
            // the section is not searched.
            if (sektionsrad >= 0) {
                break;
            }
            if (samma_namn(*namn, sektion)) {
                sektionsrad = sista_i_sektionen = i;
            }
        } else if (sektionsrad >= 0) {
            const auto par = nyckelrad(rader[i]);
            if (par && samma_namn(par->first, nyckel)) {
                rader[i] = ny;
                klar = true;
            } else if (!rader[i].trimmed().isEmpty()) {
                sista_i_sektionen = i;
            }
        }
    }
    if (!klar) {
        if (sektionsrad < 0) {
            // Example: with no [enheter] section, setting d=/media/cdrom appends "[enheter]" and
            // "d=/media/cdrom" at the end of the file.
            rader << QLatin1Char('[') + sektion + QLatin1Char(']') << ny;
        } else {
            rader.insert(sista_i_sektionen + 1, ny);
        }
    }

    QByteArray bytes;
    for (const QString& rad : rader) {
        bytes += (rad + QLatin1Char('\n')).toUtf8();
    }
    return skriv_fil_atomiskt(plattform_ini(), bytes);
}

} // namespace platform
