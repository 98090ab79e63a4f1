#pragma once

#include <QString>

namespace app
{

// The registry of the About box, read from plattform.ini in the Windows folder. A key is a section named by
// its root and path, its values are the lines of the section, all of them texts:
//
//     [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//     PATH=/usr/bin/hardinfo
//
// The program only reads these keys; nothing here writes to the file.
enum class Registerrot { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS };

QString rotnamn(Registerrot rot);

// Reads the value SubKeyRef of the key KeyName under KeyRoot into KeyVal. False, with KeyVal empty, when
// the key or the value is missing.
bool GetKeyValue(Registerrot KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);

} // namespace app
