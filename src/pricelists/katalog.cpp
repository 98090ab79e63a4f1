/*
 * Reads the R catalogue files for the catalogue view. It takes main groups and subgroups from
 * rkod.dat and the article lines of a category from an R price file. It finds a catalogue line
 * through rkat.tx1 and rkat.txt, reads its picture pages, lists manufacturers from rfab and builds
 * a PDF viewer's page arguments. Each reader walks its bytes line by line with Radlasare and picks
 * fields by column with falt, with numbers through prefix_varde. hitta_katalograd and
 * hitta_rprisplats depend on the block positions that the indexing writes.
 */
#include "pricelists/katalog.h"

#include "common/pengar.h"

#include <QFileInfo>

#include <algorithm>

namespace pricelists
{

namespace
{

QString rad_text(QByteArrayView rad)
{
    return las_text(rad, dos_alla);
}

common::Belopp kronor_ore(QByteArrayView rad, Kolumner kronor, Kolumner ore)
{
    // Each column's prefix value is truncated to an integer before it becomes kronor and öre.
    const auto kr = static_cast<qint64>(prefix_varde(falt(rad, kronor)));
    const auto o = static_cast<qint64>(prefix_varde(falt(rad, ore)));
    return common::Belopp::fran_kronor(kr) + common::Belopp::fran_ore(o);
}

double talvarde(const QString& text)
{
    const auto bytes = som_bytes(text);
    // Text that som_bytes cannot turn into bytes counts as 0.
    return bytes ? prefix_varde(*bytes) : 0;
}

} // namespace

QString katalogkolumn(const QString& text, int bredd)
{
    // Cut to the width or padded with blanks, so catalogue columns line up.
    return text.left(bredd).leftJustified(bredd, QLatin1Char(' '));
}

QStringList rkod_huvudgrupper(QByteArrayView rkod)
{
    QStringList grupper;
    Radlasare lasare{QByteArray(rkod.data(), rkod.size())};
    while (const auto rad = lasare.nasta()) {
        // A main group line has columns 3-4 worth 0, for instance a code ending in "00".
        if (prefix_varde(falt(*rad, {3, 4})) == 0) {
            grupper << rad_text(*rad);
        }
    }
    return grupper;
}

QStringList rkod_undergrupper(QByteArrayView rkod, const QString& huvudgrupp)
{
    const double grupp = talvarde(huvudgrupp.left(2));
    QStringList undergrupper;
    QString foregaende;
    bool har_foregaende = false;
    Radlasare lasare{QByteArray(rkod.data(), rkod.size())};
    while (const auto rad = lasare.nasta()) {
        // Columns 1-2 are compared as numbers, so "01" and "1" name the same main group.
        if (prefix_varde(falt(*rad, {1, 2})) != grupp) {
            continue;
        }
        const QString text = rad_text(*rad);
        // The main group's own line is skipped, and so is a line identical to the subgroup just
        // listed.
        if (text == huvudgrupp || (har_foregaende && text == foregaende)) {
            continue;
        }
        // A blank is inserted after the four-character code.
        undergrupper << text.left(4) + QLatin1Char(' ') + text.mid(4);
        foregaende = text;
        har_foregaende = true;
    }
    return undergrupper;
}

QString rkatalog_artikelpost(QByteArrayView rad)
{
    const common::Belopp pris = kronor_ore(rad, rpris::pris_kronor, rpris::pris_ore);
    // The selling price multiplied by 1,25 gives the price with 25 % VAT.
    const common::Belopp med_moms = pris.multiplicera(common::Belopp::fran_ore(125));
    return las_text(falt(rad, rpris::rsk), dos_alla) + QStringLiteral("  ") +
           katalogkolumn(common::format_belopp(pris)) + QLatin1Char(' ') +
           katalogkolumn(common::format_belopp(med_moms)) + QLatin1Char(' ') +
           las_text(falt(rad, rpris::enhet), dos_alla) + QLatin1Char(' ') +
           las_text(falt(rad, {9, 34}), dos_alla);
}

QStringList rkatalog_artiklar(QByteArrayView artikelfil, const QString& kod)
{
    QStringList artiklar;
    const auto kodbytes = som_bytes(kod);
    if (!kodbytes) {
        return artiklar;
    }
    Radlasare lasare{QByteArray(artikelfil.data(), artikelfil.size())};
    while (const auto rad = lasare.nasta()) {
        // The category must match the code byte for byte over columns 52-55, padding included.
        if (falt(*rad, rpris::kategori) == QByteArrayView(*kodbytes)) {
            artiklar << rkatalog_artikelpost(*rad);
        }
    }
    return artiklar;
}

QStringList filtrera_artiklar(const QStringList& artiklar, const QString& soktext)
{
    // Both sides are compared in upper case; an empty search text matches every article.
    const QString sok = soktext.toUpper();
    QStringList traffar;
    for (const QString& a : artiklar) {
        if (a.toUpper().contains(sok)) {
            traffar << a;
        }
    }
    return traffar;
}

QString hitta_katalograd(const QString& rkat_tx1, const QString& rkat_txt, const QString& rsk)
{
    const auto grupp = som_bytes(rsk.left(2));
    const auto nyckel = som_bytes(rsk.left(7));
    if (!grupp || !nyckel) {
        return {};
    }
    std::optional<double> start;
    // rkat.tx1 is read from its start, and the first line whose columns 1-2 equal the group gives
    // the position from column 4 on.
    Radlasare index(rkat_tx1, 0);
    while (const auto rad = index.nasta()) {
        if (falt(*rad, {1, 2}) == QByteArrayView(*grupp)) {
            start = prefix_varde(falt_fran(*rad, 4));
            break;
        }
    }
    if (!start) {
        return {};
    }
    // The position is the block after the line that opened the group, so the group's first lines lie
    // before it: reading begins 300 bytes earlier.
    Radlasare katalog(rkat_txt, offset_for(*start - 300));
    int missar = 0;
    while (const auto rad = katalog.nasta()) {
        if (falt(*rad, {1, 7}) == QByteArrayView(*nyckel)) {
            return las_text(*rad);
        }
        // At most 301 lines that do not match are read before the search gives up with "".
        if (++missar > 300) {
            break;
        }
    }
    return {};
}

std::array<int, 10> bildsidor(const QString& katalograd)
{
    std::array<int, 10> sidor{};
    for (int k = 0; k < 10; ++k) {
        // Ten four-character page fields from column 60 on; a field that is no number gives page
        // 0.
        sidor[k] = static_cast<int>(talvarde(katalograd.mid(59 + 4 * k, 4)));
    }
    return sidor;
}

std::vector<Fabrikant> las_rfab(QByteArrayView rfab, int filbredd)
{
    std::vector<Fabrikant> fabrikanter;
    Radlasare lasare{QByteArray(rfab.data(), rfab.size())};
    while (const auto rad = lasare.nasta()) {
        // Only lines with a backslash in column 36 are manufacturers.
        if (falt(*rad, {36, 36}) != QByteArrayView("\\")) {
            continue;
        }
        Fabrikant f;
        f.nummer = static_cast<qint64>(prefix_varde(falt(*rad, {1, 3})));
        f.namn = rad_text(falt(*rad, {4, 32}));
        f.mapp = rad_text(falt(*rad, {36, 59})).trimmed();
        // The file name runs from column 60 over `filbredd` columns.
        f.fil = rad_text(falt(*rad, {60, 59 + filbredd})).trimmed();
        fabrikanter.push_back(f);
    }
    return fabrikanter;
}

QStringList sidargument(const QString& lasare, const QString& pdf, int sida)
{
    // The viewer's name is its last path part, in lower case and without ".exe"; a viewer not
    // listed gets no arguments.
    QString namn = lasare.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1).toLower();
    if (namn.endsWith(QLatin1String(".exe"))) {
        namn.chop(4);
    }
    const QString s = QString::number(sida);
    if (namn == QLatin1String("okular")) {
        return {QStringLiteral("-p"), s, pdf};
    }
    if (namn == QLatin1String("evince")) {
        return {QStringLiteral("-i"), s, pdf};
    }
    if (namn == QLatin1String("zathura")) {
        return {QStringLiteral("-P"), s, pdf};
    }
    if (namn == QLatin1String("xpdf") || namn == QLatin1String("mupdf")) {
        return {pdf, s};
    }
    return {};
}

Rprisplats hitta_rprisplats(const std::vector<Rorpost>& index, const QString& rsk)
{
    const double r = talvarde(rsk);
    // With no matching block, the result is ror01.dat at position 0.
    Rprisplats plats{QStringLiteral("ror01.dat"), 0};
    for (const Rorpost& post : index) {
        const double forsta = prefix_varde(post.forsta_rsk);
        const double sista = prefix_varde(post.sista_rsk);
        // The loop does not stop at a match, so the last block that holds the RSK wins. A file
        // name that filnamn refuses gives "".
        if (forsta == r || sista == r || (forsta < r && r < sista)) {
            plats.prisfil = post.filnamn().value_or(QString());
            // A block at the start of its file gives a position below 1: read from the first byte then.
            plats.start = std::max(1.0, post.startposition() - 127);
        }
    }
    return plats;
}

} // namespace pricelists
