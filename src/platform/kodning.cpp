/*
 * Translates between Unicode text and the single-byte code pages, and reads and writes line-based
 * text files through the path resolver. Reading decodes the whole file and then splits it into
 * lines. Writing encodes each line, adds CR LF, and hands the bytes to skriv_fil_atomiskt, or to
 * an append for a single line.
 */
#include "platform/kodning.h"

#include "platform/filer.h"
#include "platform/logg.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace platform
{

namespace
{

// 0x80-0x9F of Windows-1252; the undefined five keep their own number.
constexpr std::array<char16_t, 32> tabell_1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

// 0x80-0xFF of code page 437.
constexpr std::array<char16_t, 128> tabell_437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0, // F8
};

char koda_tecken_1252(char16_t c)
{
    // These ranges hold the same code point in Unicode and in 1252, so the byte is the code unit
    // itself.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    for (std::size_t i = 0; i < tabell_1252.size(); ++i) {
        if (tabell_1252[i] == c) {
            // The table index gives the byte: an entry found at index 3 is written as 0x83. A code
            // point that is in neither range and not in the table falls through to '?'.
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

QByteArray koda_rader(const QStringList& rader)
{
    QByteArray bytes;
    // Every line gets CR LF, the last one included, and an empty list gives no bytes.
    for (const QString& rad : rader) {
        bytes += koda_1252(rad);
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

QChar avkoda_1252(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    // Only 0x80–0x9F need the table. Every other byte is its own code point.
    if (b >= 0x80 && b < 0xA0) {
        return QChar(tabell_1252[b - 0x80]);
    }
    return QChar(static_cast<char16_t>(b));
}

QString avkoda_1252(const QByteArray& bytes)
{
    // Each byte becomes exactly one character, so the text has the same length as the bytes and
    // every slot is written.
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        text[i] = avkoda_1252(bytes.at(i));
    }
    return text;
}

QByteArray koda_1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A full surrogate pair is one character outside the BMP, so both units give one '?'. A
        // lone surrogate goes to koda_tecken_1252, is not in the table, and also gives '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            bytes += '?';
        } else {
            bytes += koda_tecken_1252(c.unicode());
        }
    }
    return bytes;
}

QChar avkoda_437(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return b < 0x80 ? QChar(static_cast<char16_t>(b)) : QChar(tabell_437[b - 0x80]);
}

QString avkoda_437(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        text[i] = avkoda_437(bytes.at(i));
    }
    return text;
}

QStringList dela_rader(const QString& text)
{
    QStringList rader;
    qsizetype borjan = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            rader.append(text.mid(borjan, i - borjan));
            // CR followed by LF is one line end. "a\r\nb\n" gives "a", "b", while "a\r\rb" gives
            // "a", "", "b".
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            borjan = i + 1;
        }
    }
    // A text that ends in a line end leaves borjan at its size, so no empty line is added.
    if (borjan < text.size()) {
        rader.append(text.mid(borjan));
    }
    return rader;
}

std::optional<QStringList> las_textfil(const QString& sokvag)
{
    const QString los = los_sokvag(sokvag);
    if (los.isEmpty() || !QFileInfo(los).isFile()) {
        return std::nullopt;
    }
    QFile fil(los);
    if (!fil.open(QIODevice::ReadOnly)) {
        qCWarning(lcPlatform) << "Text file could not be read:" << los << fil.errorString();
        return std::nullopt;
    }
    // The whole file is read at once before it is split into lines.
    return dela_rader(avkoda_1252(fil.readAll()));
}

bool skriv_textfil(const QString& sokvag, const QStringList& rader)
{
    return skriv_fil_atomiskt(sokvag, koda_rader(rader));
}

bool lagg_till_textfil(const QString& sokvag, const QString& rad)
{
    const QString los = los_sokvag(sokvag);
    QFile fil(los);
    // The empty name is tested before open, so no file is opened under it. WriteOnly with Append
    // creates the file when it is missing.
    if (los.isEmpty() || !fil.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCWarning(lcPlatform) << "Text file could not be appended to:" << sokvag << fil.errorString();
        return false;
    }
    const QByteArray bytes = koda_rader({rad});
    // flush pushes the line out while the file is still open, so a write that fails to reach the
    // file is reported here.
    if (fil.write(bytes) != bytes.size() || !fil.flush()) {
        qCWarning(lcPlatform) << "Text file could not be appended to:" << los << fil.errorString();
        return false;
    }
    return true;
}

} // namespace platform
