/*
 * Defines GoogleTest value printers for Qt's string, character, byte array and date types inside
 * Qt's namespace, where argument-dependent lookup finds them.
 */
#include "support/printto.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdio>
#include <ostream>

QT_BEGIN_NAMESPACE

void PrintTo(const QString& text, std::ostream* ut)
{
    *ut << '"' << text.toStdString() << '"';
}

void PrintTo(QChar tecken, std::ostream* ut)
{
    // Prints the character and its code point, for example 'Å' (U+00C5), so characters that look
    // alike still show different output.
    char kod[16];
    std::snprintf(kod, sizeof kod, "U+%04X", tecken.unicode());
    *ut << '\'' << QString(tecken).toStdString() << "' (" << kod << ')';
}

void PrintTo(const QByteArray& bytes, std::ostream* ut)
{
    *ut << '"';
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Backslash and quote are escaped as bytes too, which keeps the surrounding quotes
        // unambiguous: a quote byte prints as \x22.
        if (b >= 0x20 && b < 0x7F && b != '\\' && b != '"') {
            *ut << c;
        } else {
            char kod[8];
            std::snprintf(kod, sizeof kod, "\\x%02X", b);
            *ut << kod;
        }
    }
    *ut << '"';
}

void PrintTo(const QDate& datum, std::ostream* ut)
{
    *ut << (datum.isValid() ? datum.toString(Qt::ISODate).toStdString() : std::string("(ogiltigt datum)"));
}

void PrintTo(const QDateTime& tid, std::ostream* ut)
{
    *ut << (tid.isValid() ? tid.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toStdString()
                          : std::string("(ogiltig tid)"));
}

QT_END_NAMESPACE
