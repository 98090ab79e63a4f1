#pragma once

#include "pricelists/kallfiler.h"
#include "pricelists/prisfil.h"

#include "orders/orderrader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace pricelists
{

// What the VVS-Installatörerna catalogue reads from the R-Prislistan's group, article, picture-page and
// manufacturer files. Lines are bytes as the files hold them; texts come out with the DOS letters converted.

// A money text ("##,#0.00") left-aligned in a column of `bredd` characters: padded with blanks, or cut.
QString katalogkolumn(const QString& text, int bredd = 10);

// rkod.dat: a line whose columns 3-4 read as 0 is a main group; the whole line is its item.
QStringList rkod_huvudgrupper(QByteArrayView rkod);
// The subgroups of the clicked main group: the lines whose columns 1-2 read as the same number as the item's
// first two characters, as columns 1-4 & " " & the rest; the group's own line and a line equal to the one
// just before it are left out.
QStringList rkod_undergrupper(QByteArrayView rkod, const QString& huvudgrupp);

// One article list item of an R price file line: RSK, two blanks, price 2 and price 2 x 1.25 in columns of
// ten, the unit and the description.
QString rkatalog_artikelpost(QByteArrayView rad);
// The items of every line of an article file whose category (columns 52-55) is the subgroup code.
QStringList rkatalog_artiklar(QByteArrayView artikelfil, const QString& kod);

// The filter: the items whose upper-cased text holds the upper-cased search text.
QStringList filtrera_artiklar(const QStringList& artiklar, const QString& soktext);

// The catalogue line of an article: rkat.tx1 gives the start of its main group in rkat.txt, from which
// the first line that begins with the RSK is taken; the search gives up after 301 other lines. "" when
// there is none or a file is missing.
QString hitta_katalograd(const QString& rkat_tx1, const QString& rkat_txt, const QString& rsk);

// The ten picture-page fields of a catalogue line (columns 60, 64, ... 96, four characters each), as
// numbers; a page not above 0 has no button.
std::array<int, 10> bildsidor(const QString& katalograd);

// A manufacturer catalogue named by rfab.dat.
struct Fabrikant {
    QString namn;  // columns 4-32
    qint64 nummer; // columns 1-3
    QString mapp;  // columns 36-59, trimmed
    QString fil;   // trimmed
};
// The lines of rfab.dat with "\" in column 36; `filbredd` 9 for the load's list, 8 for opening a catalogue.
std::vector<Fabrikant> las_rfab(QByteArrayView rfab, int filbredd);

// The page argument a known PDF reader takes to open at a page; empty when the reader is none of them and
// the page cannot be passed.
QStringList sidargument(const QString& lasare, const QString& pdf, int sida);

// Taking an article from the catalogue: where rorpris.idx says the RSK lies.
struct Rprisplats {
    QString prisfil;  // a file name in the data folder
    double start = 0; // 1-based position; below 1 when no record covers the RSK
};
Rprisplats hitta_rprisplats(const std::vector<Rorpost>& index, const QString& rsk);

// The failures of taking an article, shown as "Error " & code & " har uppstått!".
enum class Katalogfel { Ingen = 0, Typfel = 13, Filfel = 53, Positionsfel = 63 };

} // namespace pricelists
