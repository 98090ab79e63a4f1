#pragma once

#include "pricelists/prisfil.h"
#include "pricelists/prisinstallningar.h"

#include "common/pengar.h"
#include "orders/orderrader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace pricelists
{

// The line layouts of the sources' price files and the material line that a line found in each gives.

namespace ekmark
{
inline constexpr Kolumner rsk{1, 7};
inline constexpr Kolumner beskrivning{8, 34};
inline constexpr Kolumner kronor{35, 40};
inline constexpr Kolumner ore{41, 42};
inline constexpr Kolumner enhet{61, 64};
inline constexpr Kolumner bokstav{65, 65};
inline constexpr Kolumner siffror{66, 69};
inline constexpr Kolumner eget_nr{65, 69};
} // namespace ekmark

namespace dahl
{
inline constexpr Kolumner rsk{2, 8};
inline constexpr Kolumner beskrivning{9, 38};
inline constexpr Kolumner enhet{39, 42};
inline constexpr Kolumner rabattgrupp{43, 48};
inline constexpr Kolumner kronor{51, 57};
inline constexpr Kolumner separator{58, 58};
inline constexpr Kolumner decimaler{59, 61};
// The discount-agreement file.
inline constexpr Kolumner avtal_grupp{1, 6};
inline constexpr Kolumner avtal_procent{40, 41};
inline constexpr Kolumner avtal_tiondelar{43, 43};
// Dahlkod.txt, the product groups.
inline constexpr Kolumner kod_grupp{11, 16};
} // namespace dahl

namespace rpris
{
inline constexpr Kolumner rsk{2, 8};
inline constexpr Kolumner beskrivning{9, 35};
inline constexpr Kolumner inkop_kronor{36, 41};
inline constexpr Kolumner inkop_ore{42, 43};
inline constexpr Kolumner pris_kronor{44, 49};
inline constexpr Kolumner pris_ore{50, 51};
inline constexpr Kolumner kategori{52, 55};
inline constexpr Kolumner enhet{61, 64};
} // namespace rpris

namespace ahlsell
{
inline constexpr Kolumner rsk{1, 7};
inline constexpr Kolumner kronor{9, 14};
inline constexpr Kolumner ore{15, 16};
inline constexpr Kolumner enhet{21, 23};
inline constexpr Kolumner beskrivning{39, 73};
} // namespace ahlsell

namespace gg
{
inline constexpr Kolumner rsk{1, 7};
inline constexpr Kolumner kronor{14, 20};
inline constexpr Kolumner ore{21, 22};
inline constexpr Kolumner beskrivning{24, 53};
} // namespace gg

// The sparse indexes: RSK in columns 1-7, the position read from column 10 (column 9 in pdsvfp6.idx, whose
// RSK and position stand the same way).
inline constexpr Kolumner index_rsk{1, 7};
inline constexpr int index_positionskolumn = 10;
inline constexpr int dahlindex_positionskolumn = 9;

// An Ahlsell or GG Carat line with an RSK number: column 8 a blank and columns 1-7 a number of exactly
// seven digits (1000000 to 9999999). "0123456" is no RSK line.
bool ar_rsk_rad(QByteArrayView rad);

// --- Writing price-file lines (for files of one's own and for tests) ---

// An article as the sources' files carry it. Texts are bytes as they stand in the file (a description
// may hold DOS letters); the prices are written in each source's price columns.
struct Prisartikel {
    QByteArray rsk; // 7 characters
    QByteArray beskrivning;
    QByteArray enhet;
    common::Belopp pris;   // purchase price (R-Prislistan: price 1)
    common::Belopp utpris; // R-Prislistan price 2, the selling price
    QByteArray grupp;      // Dahl discount group (6), R-Prislistan category (4)
    QByteArray eget_nr;    // EkmarkGrossisten own number, letter and four digits
};

QByteArray ekmark_rad(const Prisartikel& a);
QByteArray dahl_rad(const Prisartikel& a);
QByteArray rpris_rad(const Prisartikel& a);
QByteArray ahlsell_rad(const Prisartikel& a);
QByteArray gg_rad(const Prisartikel& a);
// A Dahl agreement line: the group and its discount, a percent below 100 with one decimal.
QByteArray dahl_avtalsrad(const QByteArray& grupp, common::Belopp procent);

// --- The material line of a hit ---

// A computed price as the program writes a number: decimal comma, no grouping, no trailing zeros
// ("1234,5", "0").
QString taltext(common::Belopp belopp);

orders::Materialrad egen_artikel_rad(const EgenArtikel& artikel, const QString& antal);
orders::Materialrad ekmark_materialrad(QByteArrayView rad, const QString& antal);
// `inpris`, `inpris_rab` and `flik` differ between an exact and a free-text hit; the caller sets them.
orders::Materialrad dahl_materialrad(QByteArrayView rad, const QString& antal, bool exakt);
orders::Materialrad rpris_materialrad(QByteArrayView rad, const QString& antal);
// `rsk_langd`: an exact hit takes as many of the line's first characters as the key has, a free-text
// hit columns 1-7.
orders::Materialrad ahlsell_materialrad(QByteArrayView rad, const QString& antal, int rsk_langd);
orders::Materialrad gg_materialrad(QByteArrayView rad, const QString& antal, int rsk_langd);

// --- Dahl prices and the discount agreement ---

// The full value of columns 51-57 & "," & columns 59-61; 0 when both are blank or it is no number.
common::Belopp dahl_pris(QByteArrayView rad);

// The discount per discount group of an agreement file; when several lines carry a group, the last one
// counts, and a discount that is no number counts as none.
class Dahlavtal
{
public:
    Dahlavtal() = default;
    static Dahlavtal las(QByteArrayView bytes);
    // The discount in percent; 0 for a group the agreement does not name.
    common::Belopp rabatt(QByteArrayView grupp) const;

private:
    std::map<QByteArray, common::Belopp> m_rabatt;
};

// p x (100 - g) / 100, where a factor of 0 (a 100 % discount) counts as 100, rounded half away from zero.
common::Belopp rabatterat_pris(common::Belopp pris, common::Belopp procent);

// --- rorpris.idx: one 96-byte record per block of lines of the R price files ---

struct Rorpost {
    static constexpr int postlangd = 96;
    static constexpr int sokvagslangd = 72;
    QByteArray forsta_rsk; // 7
    QByteArray sista_rsk;  // 7
    QByteArray start;      // 10, decimal digits left-justified
    QByteArray prisfil;    // 72, the path of the R price file

    // A record as the indexing writes it. A path longer than its field keeps its last 72 bytes, so the
    // file name at its end is never lost.
    static Rorpost ny(QByteArrayView forsta, QByteArrayView sista, qint64 start, const QString& sokvag);
    QByteArray post() const;
    double startposition() const { return prefix_varde(start); }
    // The file the record names: the last nine characters of the trimmed path, to be found in the data
    // folder; nullopt when that name is refused.
    std::optional<QString> filnamn() const;
    bool operator==(const Rorpost&) const = default;
};

// Every record in order; a last record cut short is read as far as it goes, the rest zero bytes.
std::vector<Rorpost> las_rorpris_idx(QByteArrayView bytes);

} // namespace pricelists
