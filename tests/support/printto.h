#pragma once

#include <QtGlobal>

#include <iosfwd>

class QByteArray;
class QChar;
class QDate;
class QDateTime;
class QString;

// GoogleTest finds these through the argument's namespace, so a failed comparison prints
// "\"Åsa\"" instead of the bytes of the object. QStringList and other lists print element by element
// through them.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* ut);
void PrintTo(QChar tecken, std::ostream* ut);
// Printable ASCII as it is, other bytes as \xNN, so that code-page tests show the byte that differs.
void PrintTo(const QByteArray& bytes, std::ostream* ut);
void PrintTo(const QDate& datum, std::ostream* ut);
void PrintTo(const QDateTime& tid, std::ostream* ut);
QT_END_NAMESPACE
