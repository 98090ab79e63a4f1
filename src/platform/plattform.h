#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace platform
{

// plattform.ini in the Windows folder holds the settings of the stand-ins for Windows services, such as
// the drive map:
//
//     [enheter]
//     d=/media/cdrom
//
// Lines "[section]" and "key=value"; names of sections and keys match without regard to case, blanks
// around names and values are dropped, a line starting with ';' or '#' is a comment. The first line of a
// key counts. The file is UTF-8, because its values name Linux folders.
QString plattform_ini();

// The keys and values of one section in file order; empty when the file or the section is missing.
QList<std::pair<QString, QString>> plattform_sektion(const QString& sektion);

// One value; empty when missing.
QString plattform_varde(const QString& sektion, const QString& nyckel);

// Sets one value, keeping every other line; creates the file and the section when missing.
bool satt_plattform_varde(const QString& sektion, const QString& nyckel, const QString& varde);

} // namespace platform
