#pragma once

#include "pricelists/prisfil.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace pricelists
{

// The index and group files derived from the sources' price files. Each writer takes the whole input
// file and gives the bytes of what it writes, every line ended by CR LF; lines copied from a price file
// keep their bytes unchanged. After each line read the writer calls `framsteg`, from which the indexing
// draws its progress and lets the event queue run.

// ekmark2.dat: the price file's lines regrouped by own-number letter (column 65), A to Z without W, each
// group in file order; one reading of the file per letter. `framsteg` gets the letter and the position
// within that reading.
QByteArray skriv_ekmark2(const QByteArray& prisfil,
                         const std::function<void(char bokstav, qint64 position)>& framsteg = {});

// ekmark.idx: after every 199th line, its columns 1-7, two blanks and the block position less 300.
QByteArray skriv_ekmark_idx(const QByteArray& prisfil, const Framsteg& framsteg = {});

// ekmarkl.idx: "A  1", then for each line of ekmark2.dat whose letter differs from the line before it, the
// letter, two blanks and the block position after that line less 300.
QByteArray skriv_ekmarkl_idx(const QByteArray& ekmark2, const Framsteg& framsteg = {});

// A group file's lines, ended by CR LF, to be appended to data\<namn>.
struct Gruppinnehall {
    QString namn;
    QByteArray rader;
};

// The Dahl price file read once: pdsvfp6.idx (after the 2nd line and every 300th after it, the 303rd,
// 603rd, ...: columns 2-8, two blanks, the block position) and each line for the group file named by its
// columns 43-48.
struct Dahlindex {
    QByteArray pdsvfp6;
    std::vector<Gruppinnehall> grupper;
};
Dahlindex indexera_dahl(const QByteArray& prisfil, const Framsteg& framsteg = {});

// The group codes of Dahlkod.txt (columns 11-16 trimmed, a code of five characters with a leading "0"):
// the group files the indexing empties before it appends.
QStringList dahlkod_grupper(const QByteArray& dahlkod);

// One R price file read once (`filnummer` 1 to 5): its rorpris.idx records, one per 300-line block
// (Ror01.dat from its 2nd line, the others from the 1st) and one for the last partial block, and each
// line for the group file of its category (columns 52-55), except lines whose category is empty or
// begins with a blank. In Ror05.dat the last record's last RSK is that of the second-to-last line.
// `sokvag` is the file's path as the records name it.
struct Rindex {
    QByteArray poster;
    std::vector<Gruppinnehall> grupper;
};
Rindex indexera_ror(const QByteArray& prisfil, int filnummer, const QString& sokvag,
                    const Framsteg& framsteg = {});

// The R group files emptied before each R price file: the first four characters of each rkod.dat line
// whose third character is not a blank and whose first four differ from the line before's.
QStringList rkod_grupper(const QByteArray& rkod);

// ahlsell.idx (the first RSK line with position 1, then every 200th RSK line after it, the 201st,
// 401st, ..., with its block position less 300) and ahlsell2.idx (every line that is no RSK line).
struct Ahlsellindex {
    QByteArray idx;
    QByteArray idx2;
};
Ahlsellindex indexera_ahlsell(const QByteArray& prisfil, const Framsteg& framsteg = {});

// GG.idx, built as ahlsell.idx; other lines go nowhere.
QByteArray skriv_gg_idx(const QByteArray& prisfil, const Framsteg& framsteg = {});

// rkat.txt: the lines of rkat.dat whose text from column 58 has a prefix value above 0.
QByteArray skriv_rkat_txt(const QByteArray& rkat_dat, const Framsteg& framsteg = {});
// rkat.tx1: columns 1-2 of the first line, a blank and 1; then for each line whose columns 1-2 exceed
// the highest main group met so far (from 10), columns 1-2, a blank and the block position after it.
QByteArray skriv_rkat_tx1(const QByteArray& rkat_txt, const Framsteg& framsteg = {});

// --- Group files in the folder data of the data folder ---

// The path of data\<namn>; "" when the name is refused (see sakert_filnamn), so that no column of a
// price file can name a file outside the folder.
QString gruppfil_sokvag(const QString& datamapp, const QString& namn);
// Appends to a group file, creating it (and the folder data) when missing.
bool lagg_till_gruppfil(const QString& datamapp, const QString& namn, const QByteArray& rader);
// Empties a group file; a missing one is created empty only when `skapa` is set.
bool tom_gruppfil(const QString& datamapp, const QString& namn, bool skapa);

} // namespace pricelists
