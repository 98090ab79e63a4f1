/*
 * Rewrites one fixed-length record of egnaart.dat by reading the whole file, replacing that
 * record's bytes and writing the file back atomically.
 */
#include "pricelists/egna_artiklar.h"

#include "pricelists/prisfil.h"

#include "platform/filer.h"

namespace pricelists
{

bool skriv_egen_artikel(const QString& datamapp, qsizetype post, const EgenArtikel& artikel)
{
    const QString sokvag = platform::sokvag(datamapp, QStringLiteral("egnaart.dat"));
    QByteArray bytes = las_hela(sokvag).value_or(QByteArray());
    // The count rounds up, so a missing file gives 0 and appends. With 100-byte records and 250
    // bytes on disk, antal is 3, and record 2 is padded with zero bytes to 300 before its bytes
    // are replaced.
    const qsizetype antal = (bytes.size() + EgenArtikel::postlangd - 1) / EgenArtikel::postlangd;
    if (post < 0 || post >= antal)
        return lagg_till_egen_artikel(datamapp, artikel);
    const qsizetype borjan = post * EgenArtikel::postlangd;
    if (bytes.size() < borjan + EgenArtikel::postlangd)
        bytes.append(borjan + EgenArtikel::postlangd - bytes.size(), '\0');
    bytes.replace(borjan, EgenArtikel::postlangd, artikel.post());
    return platform::skriv_fil_atomiskt(sokvag, bytes);
}

} // namespace pricelists
