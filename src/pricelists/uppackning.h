#pragma once

#include <QString>
#include <QStringList>

namespace pricelists
{

// Unpacks the files of a zip archive, or of a self-extracting program that is a zip archive behind its
// program stub, into a folder. The wholesalers' archives are read here rather than run: no program that
// came with a price list is ever started.
struct Uppackning {
    bool arkiv = false;  // the file could be read as an archive
    QStringList skrivna; // the names written, in archive order
    QStringList vagrade; // entries refused: a name that leads out of the folder, or no plain file
};

// Entries are written flat into `malmapp` under their own names, replacing a file of that name. A name
// holding "/", "\" or ".." (folders included) is refused, so nothing is written outside the folder.
Uppackning packa_upp(const QString& arkiv, const QString& malmapp);

} // namespace pricelists
