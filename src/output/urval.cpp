/*
 * Reads a selection formula with two regular expressions, trying the range form before the
 * equality form, into an Urval. Its traffar then tests a field value against both ends.
 */
#include "output/urval.h"

#include <QRegularExpression>

namespace output
{

bool Urval::traffar(const std::optional<QString>& varde) const
{
    if (!varde)
        return false;
    // QString::compare defaults to case-sensitive UTF-16 order, so "B" misses 'a' to 'z' because
    // capitals sort before small letters.
    return QString::compare(*varde, fran) >= 0 && QString::compare(*varde, till) <= 0;
}

std::variant<std::optional<Urval>, QString> tolka_urval(const QString& formel)
{
    if (formel.trimmed().isEmpty())
        return std::optional<Urval>();
    // A quoted text holds no quote of its own.
    static const QRegularExpression mellan(
        QStringLiteral(R"(^\s*\{\s*(\w+)\s*\.\s*(\w+)\s*\}\s+in\s+'([^']*)'\s+to\s+'([^']*)'\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression lika(
        QStringLiteral(R"(^\s*\{\s*(\w+)\s*\.\s*(\w+)\s*\}\s*=\s*'([^']*)'\s*$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (const auto m = mellan.match(formel); m.hasMatch())
        return std::optional<Urval>(Urval{m.captured(1), m.captured(2), m.captured(3), m.captured(4)});
    if (const auto m = lika.match(formel); m.hasMatch())
        return std::optional<Urval>(Urval{m.captured(1), m.captured(2), m.captured(3), m.captured(3)});
    return QStringLiteral("Urvalsformeln kan inte tolkas: %1").arg(formel);
}

} // namespace output
