#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace pricelists
{

// Unpacks the files of a zip archive, or of a self-extracting program that is a zip archive behind its
// program stub, into a folder. The wholesalers' archives are read here rather than run: no program that
// came with a price list is ever started.
struct Uppackning {
    enum class Utfall {
        Klart,    // every entry unpacked; the accepted ones are in the folder
        EjArkiv,  // the file is missing or cannot be read as an archive
        ForStort, // the entries together unpack past the limit; nothing was kept
        Skrivfel, // an entry could not be written or put in place
    };
    Utfall utfall = Utfall::EjArkiv;
    bool arkiv = false;     // the file could be read as an archive
    QStringList skrivna;    // the names put into the folder, in archive order
    QStringList utelamnade; // entries left out: not accepted, a name that leads elsewhere, no plain file
    QString felaktig;       // the entry that could not be written or put in place (Skrivfel)
};

// Archives of price lists unpack to some hundred megabytes; more than this is a damaged or hostile archive.
inline constexpr qint64 storsta_uppackning = qint64(2) << 30; // 2 GiB

// Entries are first streamed, block by block, into a fresh folder of their own inside `malmapp`, after the
// folders left there by killed imports are removed; only
// when the whole archive has unpacked within `grans` bytes are the entries that `tas_med` accepts put into
// `malmapp` under their own names, replacing a file of that name. The fresh folder is removed in every
// case, so an archive that is refused leaves nothing behind. A name holding "/", "\" or ".." (folders
// included) is left out, so nothing is written outside the folder.
Uppackning packa_upp(const QString& arkiv, const QString& malmapp,
                     const std::function<bool(const QString& namn)>& tas_med,
                     qint64 grans = storsta_uppackning);

// Removes the unpack folders that an import killed in the middle left in `mapp`. A folder that an import
// still works in, on this machine or another one sharing the folder, stays: each import holds a lock on a
// file in its folder while it unpacks. Called by every unpacking and at start, for the data folder and its
// folder temp.
void stada_uppackningar(const QString& mapp);

// The files that the import of the price-list sources reads, by name without regard to case: the price
// files named in filnamn.cfg of the data folder (or their usual names), the R-Prislistan's files and
// catalogue files, Dahlkod.txt and the GG Carat price file.
bool ar_prislistefil(const QString& datamapp, const QString& namn);

} // namespace pricelists
