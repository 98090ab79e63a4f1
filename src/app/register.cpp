/*
 * Looks registry values up in the platform sections. The section name joins the root's name and
 * the key path with a backslash; the value name is matched without regard to case, and the first
 * match wins.
 */
#include "app/register.h"

#include "platform/plattform.h"

namespace app
{

QString rotnamn(Registerrot rot)
{
    switch (rot) {
    case Registerrot::HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case Registerrot::HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case Registerrot::HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case Registerrot::HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

bool GetKeyValue(Registerrot KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal)
{
    KeyVal.clear();
    const QString nyckel = rotnamn(KeyRoot) + QLatin1Char('\\') + KeyName;
    for (const auto& [namn, varde] : platform::plattform_sektion(nyckel)) {
        if (namn.compare(SubKeyRef, Qt::CaseInsensitive) == 0) {
            KeyVal = varde;
            return true;
        }
    }
    return false;
}

} // namespace app
