/*
 * Converts report definitions between Rapportdefinition values and their text lines, and loads
 * them from files. rapportdefinition_text writes the header line, the title, table and sort key
 * lines, and one pipe-separated line per column. tolka_rapportdefinition reads such lines back and
 * returns the first error it meets, with a 1-based line number. las_rapportdefinition reads up to
 * 1 MiB and turns binary content away. Otherwise it decodes the bytes as Windows-1252, splits them
 * into lines and hands them to the parser. Writing and reading share the kSlag table, so a kind's
 * name maps both ways.
 */
#include "output/rapportdefinition.h"

#include "platform/filer.h"
#include "platform/kodning.h"

#include <QFile>

namespace output
{

namespace
{

// The header line: it is written first and compared after trimming when read, and
// las_rapportdefinition also matches its Latin-1 bytes at the very start of a file.
const QString kForstaRad = QStringLiteral("Vexmora rapport 1");

struct Slagnamn {
    Kolumnslag slag;
    const char* namn;
};
// Used both ways: slagnamn maps a kind to its name when writing, and the parser maps a lowercased
// name back to the kind when reading.
constexpr Slagnamn kSlag[] = {
    {Kolumnslag::Text, "text"},
    {Kolumnslag::Tal, "tal"},
    {Kolumnslag::Belopp, "belopp"},
    {Kolumnslag::Datum, "datum"},
};

QString slagnamn(Kolumnslag slag)
{
    for (const auto& s : kSlag)
        if (s.slag == slag)
            return QString::fromLatin1(s.namn);
    // Reached only for a kind that has no entry in kSlag.
    return QStringLiteral("text");
}

QString formatfel(int radnummer, const QString& vad)
{
    return QStringLiteral("Rapportdefinitionen är felaktig på rad %1: %2.").arg(radnummer).arg(vad);
}

} // namespace

QStringList rapportdefinition_text(const Rapportdefinition& def)
{
    // Values are written as they stand; the parser trims them, so leading or trailing blanks do
    // not survive a round trip.
    QStringList rader{kForstaRad, QStringLiteral("Titel=") + def.titel,
                      QStringLiteral("Tabell=") + def.tabell, QStringLiteral("Sortering=") + def.sortering};
    // {FAKTNR, Faktnr, 8, Tal, false} gives "Kolumn=FAKTNR|Faktnr|8|tal|": the empty fifth part
    // still counts in split, so the parser sees five parts.
    for (const auto& k : def.kolumner)
        rader << QStringLiteral("Kolumn=%1|%2|%3|%4|%5")
                     .arg(k.falt, k.rubrik, QString::number(k.bredd), slagnamn(k.slag),
                          k.summa ? QStringLiteral("summa") : QString());
    return rader;
}

std::variant<Rapportdefinition, QString> tolka_rapportdefinition(const QStringList& rader)
{
    if (rader.isEmpty() || rader.first().trimmed() != kForstaRad)
        return QStringLiteral("Filen är ingen rapportdefinition som programmet kan läsa.");
    Rapportdefinition def;
    // Index 0 is the header; errors report i + 1 so the number matches the file's 1-based line.
    for (int i = 1; i < rader.size(); ++i) {
        const QString rad = rader[i].trimmed();
        if (rad.isEmpty() || rad.startsWith(QLatin1Char(';')))
            continue;
        // Only the first '=' splits the line, so a value may itself contain '='.
        const int lika = rad.indexOf(QLatin1Char('='));
        if (lika < 0)
            return formatfel(i + 1, QStringLiteral("\"=\" saknas"));
        // Keys are case-insensitive. A repeated Titel, Tabell or Sortering line overwrites the
        // earlier value, while each Kolumn line appends a column.
        const QString nyckel = rad.left(lika).trimmed().toLower();
        const QString varde = rad.mid(lika + 1).trimmed();
        if (nyckel == QLatin1String("titel")) {
            def.titel = varde;
        } else if (nyckel == QLatin1String("tabell")) {
            def.tabell = varde;
        } else if (nyckel == QLatin1String("sortering")) {
            def.sortering = varde;
        } else if (nyckel == QLatin1String("kolumn")) {
            const QStringList delar = varde.split(QLatin1Char('|'));
            // "A|B|8|tal" has four parts and fails, and so does a heading containing '|'.
            if (delar.size() != 5)
                return formatfel(i + 1, QStringLiteral("en kolumn har fem delar"));
            Rapportkolumn k;
            k.falt = delar[0].trimmed();
            k.rubrik = delar[1].trimmed();
            bool ok = false;
            k.bredd = delar[2].trimmed().toInt(&ok);
            if (k.falt.isEmpty())
                return formatfel(i + 1, QStringLiteral("kolumnens fält saknas"));
            // "8x" leaves ok false; widths outside 1 to 200, such as 0 or 201, also fail.
            if (!ok || k.bredd < 1 || k.bredd > 200)
                return formatfel(i + 1, QStringLiteral("bredden ska vara 1 till 200 tecken"));
            const QString slag = delar[3].trimmed().toLower();
            bool kant = false;
            for (const auto& s : kSlag) {
                if (slag == QLatin1String(s.namn)) {
                    k.slag = s.slag;
                    kant = true;
                }
            }
            if (!kant)
                return formatfel(i + 1, QStringLiteral("okänt slag \"%1\"").arg(delar[3].trimmed()));
            const QString summa = delar[4].trimmed().toLower();
            // The fifth part is compared lowercased, so "Summa" counts as summed.
            if (!summa.isEmpty() && summa != QLatin1String("summa"))
                return formatfel(i + 1, QStringLiteral("sista delen är \"summa\" eller tom"));
            k.summa = !summa.isEmpty();
            def.kolumner << k;
        } else {
            return formatfel(i + 1, QStringLiteral("okänd nyckel \"%1\"").arg(rad.left(lika).trimmed()));
        }
    }
    // Table and columns are checked after every line is read, so their place in the file does not
    // matter; title and sort key may stay empty.
    if (def.tabell.isEmpty())
        return QStringLiteral("Rapportdefinitionen anger ingen tabell.");
    if (def.kolumner.isEmpty())
        return QStringLiteral("Rapportdefinitionen har inga kolumner.");
    return def;
}

std::variant<Rapportdefinition, QString> las_rapportdefinition(const QString& sokvag)
{
    // Checked before opening, so a missing file and an unreadable one get different texts.
    if (!platform::fil_finns(sokvag))
        return QStringLiteral("Rapportfilen %1 saknas.").arg(sokvag);
    QFile fil(platform::los_sokvag(sokvag));
    if (!fil.open(QIODevice::ReadOnly))
        return QStringLiteral("Rapportfilen %1 kan inte läsas.").arg(sokvag);
    // Report files of other programs are binary; only the head is needed to tell.
    const QByteArray bytes = fil.read(1 << 20);
    // A NUL byte in the first MiB, or any bytes beyond it, mark the file as binary, and such a
    // file is never parsed.
    const bool binar = bytes.contains('\0') || !fil.atEnd();
    auto def = binar ? std::variant<Rapportdefinition, QString>(QString())
                     : tolka_rapportdefinition(platform::dela_rader(platform::avkoda_1252(bytes)));
    // A parse error in a file whose bytes do not start with the header is reported as an unknown
    // format. A file that does start with it gets the parser's line-numbered text below.
    if (binar || (std::holds_alternative<QString>(def) && !bytes.startsWith(kForstaRad.toLatin1())))
        return QStringLiteral("Rapportfilen %1 har ett format som programmet inte kan läsa.").arg(sokvag);
    if (auto* fel = std::get_if<QString>(&def))
        return QStringLiteral("Rapportfilen %1: %2").arg(sokvag, *fel);
    return def;
}

} // namespace output
