#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace platform
{

// Drive letters stay in stored values ("c:\data", "d:"); each letter stands for a folder. "c" is the root
// folder "/"; the others come from the section [enheter] of plattform.ini (a line "d=/media/cdrom"), which
// may also move "c".

// The folder of a drive letter (either case); empty for a letter that is not mapped.
QString enhet_till_mapp(QChar bokstav);

// The mapped drives as "c:", "d:", ..., in letter order.
QStringList enheter();

// Maps a drive letter to a folder in plattform.ini.
bool satt_enhet(QChar bokstav, const QString& mapp);

} // namespace platform
