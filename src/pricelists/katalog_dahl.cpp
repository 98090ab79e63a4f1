/*
 * Reads the Dahl catalogue's data: main and product groups from Dahlkod.txt lines, the agreed
 * discount text from agreement lines, article list items and new material lines from price lines,
 * and the price line of an RSK in Dahlpris.txt. The functions share no state. Each cuts fixed
 * columns with `falt`, reads numbers with `prefix_varde` and texts with `las_text`, and walks
 * lines with a `Radlasare`. `hitta_dahlartikel` starts its scan where the index file's `sokstart`
 * points, so only a few hundred lines are read.
 */
#include "pricelists/katalog_dahl.h"

#include "pricelists/kallfiler.h"
#include "pricelists/katalog.h"
#include "pricelists/prisfil.h"

#include "common/pengar.h"
#include "common/tal.h"

namespace pricelists
{

namespace
{

// A text that does not survive the round trip through Windows-1252 reads as 0; otherwise its
// leading number counts, e.g. "12 Rör" gives 12.
double talvarde(const QString& text)
{
    const auto bytes = som_bytes(text);
    return bytes ? prefix_varde(*bytes) : 0;
}

// The formatted amount, padded or cut to the catalogue's ten-character column.
QString kolumn(common::Belopp b)
{
    return katalogkolumn(common::format_belopp(b));
}

} // namespace

QString dahl_gruppkod(QByteArrayView rad)
{
    QString kod = las_text(falt(rad, dahl::kod_grupp)).trimmed();
    // Only a five-character code gets the "0", so "12345" becomes "012345"; an empty code stays
    // empty and other lengths stay as read.
    if (kod.size() == 5) {
        kod.prepend(QLatin1Char('0'));
    }
    return kod;
}

QStringList dahlkod_huvudgrupper(QByteArrayView dahlkod)
{
    QStringList grupper;
    Radlasare lasare{QByteArray(dahlkod.data(), dahlkod.size())};
    while (const auto rad = lasare.nasta()) {
        // Blanks or a non-numeric field also read as 0 here, so such lines count as main groups
        // too.
        if (prefix_varde(falt(*rad, {13, 16})) == 0) {
            grupper << las_text(falt(*rad, {11, 12}), dos_alla) + QLatin1Char(' ') +
                           las_text(falt_fran(*rad, 17), dos_alla);
        }
    }
    return grupper;
}

QStringList dahlkod_produktgrupper(QByteArrayView dahlkod, const QString& huvudgrupp,
                                   const std::function<bool(const QString&)>& finns)
{
    // The item starts with the two-digit group, e.g. "03 Rör" gives 3, so "03" and "3 " in columns
    // 11-12 both match.
    const double grupp = talvarde(huvudgrupp.left(2));
    QStringList grupper;
    Radlasare lasare{QByteArray(dahlkod.data(), dahlkod.size())};
    while (const auto rad = lasare.nasta()) {
        // "00" in columns 15-16 marks the main group's own line, which is not a product group.
        if (prefix_varde(falt(*rad, {11, 12})) != grupp || falt(*rad, {15, 16}) == QByteArrayView("00")) {
            continue;
        }
        const QString kod = dahl_gruppkod(*rad);
        // The code names the group's article file, so a code refused by `sakert_filnamn`, or one
        // whose file `finns` does not report, gives no item.
        if (kod.isEmpty() || !sakert_filnamn(kod) || !finns(kod)) {
            continue;
        }
        grupper << las_text(falt(*rad, {11, 16}), dos_alla) + QLatin1Char(' ') +
                       las_text(falt_fran(*rad, 17), dos_alla);
    }
    return grupper;
}

QString dahl_rabatttext(QByteArrayView avtal, const QString& grupp)
{
    QString text = QStringLiteral("00,0");
    const auto nyckel = som_bytes(grupp);
    if (!nyckel) {
        return text;
    }
    Radlasare lasare{QByteArray(avtal.data(), avtal.size())};
    // No break: a later line of the same group replaces the text, so the last one wins.
    while (const auto rad = lasare.nasta()) {
        if (falt(*rad, dahl::avtal_grupp) == QByteArrayView(*nyckel)) {
            // E.g. percent "12" and tenths "5" give "12,5".
            text = las_text(falt(*rad, dahl::avtal_procent)) + QLatin1Char(',') +
                   las_text(falt(*rad, dahl::avtal_tiondelar));
        }
    }
    return text;
}

QString dahlkatalog_artikelpost(QByteArrayView rad, double rabatt)
{
    const auto kronor = static_cast<qint64>(prefix_varde(falt(rad, dahl::kronor)));
    const auto ore = static_cast<qint64>(prefix_varde(falt(rad, {59, 60})));
    // Kronor plus the öre of columns 59-60: 123 and 45 give 123.45.
    const common::Belopp pris = common::Belopp::fran_kronor(kronor) + common::Belopp::fran_ore(ore);
    // 125 öre used as a factor is 1.25, the price with moms.
    const common::Belopp moms = common::Belopp::fran_ore(125);
    // The discount in percent scales the price: rabatt 20 gives factor 0.80, so 123.45 becomes
    // 98.76.
    const common::Belopp inpris = pris.multiplicera(common::Belopp::fran_double((100 - rabatt) / 100));
    return las_text(falt(rad, dahl::rsk), dos_alla) + QStringLiteral("  ") + kolumn(pris) + QLatin1Char(' ') +
           kolumn(pris.multiplicera(moms)) + QLatin1Char(' ') + kolumn(inpris) + QLatin1Char(' ') +
           kolumn(inpris.multiplicera(moms)) + QLatin1Char(' ') + las_text(falt(rad, {39, 41}), dos_alla) +
           QLatin1Char(' ') + las_text(falt(rad, dahl::beskrivning), dos_alla);
}

std::optional<QByteArray> hitta_dahlartikel(const QString& dahlpris, const QString& pdsvfp6,
                                            const QString& rsk)
{
    // An RSK that cannot be written in Windows-1252 can match no line, so no file is opened.
    const auto nyckel = som_bytes(rsk);
    if (!nyckel) {
        return std::nullopt;
    }
    // `sokstart` picks the last index point at or below the RSK and starts some 300 lines before
    // it, so the line is found within the 348 read.
    const auto index = las_indexfil(pdsvfp6, index_rsk, dahlindex_positionskolumn);
    Radlasare lasare(dahlpris, sokstart(*index, talvarde(rsk)));
    for (int i = 0; i < 348; ++i) {
        const auto rad = lasare.nasta();
        if (!rad) {
            break;
        }
        // The RSK field must equal the bytes exactly; a shorter or padded RSK does not match.
        if (falt(*rad, dahl::rsk) == QByteArrayView(*nyckel)) {
            return QByteArray(rad->data(), rad->size());
        }
    }
    return std::nullopt;
}

orders::Materialrad dahlkatalog_materialrad(QByteArrayView rad, const QString& antal, double rabatt)
{
    orders::Materialrad m = dahl_materialrad(rad, antal, true);
    const double inpris = dahl_pris(rad).to_double();
    // A 100 % discount is taken as none, so inpris_rab is the full price rather than 0.
    if (rabatt == 100) {
        rabatt = 0;
    }
    m.inpris = common::tal_text(inpris);
    // Not rounded: inpris 200 with rabatt 15 gives 170.
    m.inpris_rab = common::tal_text(inpris * (100 - rabatt) / 100);
    m.flik = las_text(falt(rad, dahl::rabattgrupp));
    // The catalogue fills the material line's price fields with fixed zero values.
    m.fpris = QStringLiteral("0,00");
    m.idx = QStringLiteral("0");
    m.rabatt = QStringLiteral("0");
    return m;
}

} // namespace pricelists
