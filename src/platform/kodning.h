#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform
{

// Text files of the data folder and the Windows folder are Windows-1252, as other installations and older
// data folders hold them. The five bytes 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the
// control characters of the same number and write back as the same bytes, so no byte is lost on the way
// through.
QString avkoda_1252(const QByteArray& bytes);
QChar avkoda_1252(char byte);
// A character that 1252 cannot hold is written as '?' (a character outside the BMP as one '?').
QByteArray koda_1252(const QString& text);

// The IBM PC code page 437 of the wholesalers' files. Bytes below 0x80 are ASCII (control characters
// included, so line ends stay line ends); the rest by the full table (0x86 'å', 0x94 'ö', 0xB3 '│', ...).
QChar avkoda_437(char byte);
QString avkoda_437(const QByteArray& bytes);

// Splits a text into lines: CR LF, LF alone and CR alone each end a line; a last line without a line end
// is kept; a line end at the very end starts no further line ("" gives no lines).
QStringList dela_rader(const QString& text);

// Reads a text file in Windows-1252 as lines. The name goes through the file resolver (filer.h). A missing
// or unreadable file gives nothing.
std::optional<QStringList> las_textfil(const QString& sokvag);

// Writes a text file in Windows-1252 with CR LF after every line. The file is written in full to a
// temporary file in the same folder and then takes the old file's place, so a failed write leaves the old
// file as it was.
[[nodiscard]] bool skriv_textfil(const QString& sokvag, const QStringList& rader);

// Appends one line (and CR LF) to a text file in Windows-1252, creating the file when it is missing.
bool lagg_till_textfil(const QString& sokvag, const QString& rad);

} // namespace platform
