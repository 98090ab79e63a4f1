#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace datastore
{

// faktura.ini in the Windows folder: one setting a line, the key and its value with nothing between them.
// A key is known only by the exact, case-sensitive start of its line ("path=" is no Path line), and when a
// key stands on several lines the last one counts.
constexpr char kPathNyckel[] = "Path=";
constexpr char kCdNyckel[] = "CD=";
constexpr char kAcrobatNyckel[] = "Acrobat=";

// hamta_windowsmapp() & "faktura.ini".
QString faktura_ini();

// The lines of faktura.ini; a missing or unreadable file reads as no lines.
QStringList las_faktura_ini();

// The last line that begins with the key, whole; nullopt when no line does.
std::optional<QString> sista_rad(const QStringList& rader, const QString& nyckel);
// The text after the key on that line; "" when no line has the key.
QString sista_varde(const QStringList& rader, const QString& nyckel);

// What a path window writes: a value for each key it changes, nothing for a key it leaves as it stood.
struct Iniandring {
    std::optional<QString> path;
    std::optional<QString> cd;
    std::optional<QString> acrobat;
};

// The three lines Path, CD, Acrobat that replace the old file: a changed key as key & new value; an
// unchanged key as its last line in the old file, whole, or an empty line when the old file lacks it.
// Every other line of the old file is dropped.
QStringList nya_iniraderna(const QStringList& gamla, const Iniandring& andring);

// Reads faktura.ini, writes it back as nya_iniraderna() gives.
[[nodiscard]] bool skriv_om_faktura_ini(const Iniandring& andring);

} // namespace datastore
