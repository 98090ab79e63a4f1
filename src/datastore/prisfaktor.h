#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace datastore
{

// pris.cfg in the data folder holds the price factor: 100 plus the markup percent, as a number on the first
// line ("140" for a markup of 40 %). Every reader and writer of the file goes through here.

// The factor that stands in when pris.cfg is missing or holds no number, and that a new file holds.
inline constexpr double standard_prisfaktor = 140;

// Every value of the lines as Basic's Input # reads them: a value ends at a comma or at the end of its
// line, blanks around it are dropped and a quoted value loses its quotes. Empty lines give no value.
QStringList prisvarden(const QStringList& rader);

// The factor of the material lines on screen: the full value of the last value.
std::optional<double> sista_prisfaktor(const QStringList& rader);
// The factor of a sum: the prefix value of the first value; nullopt without a value that begins with a
// number.
std::optional<double> forsta_prisfaktor(const QStringList& rader);

// The two factors of the file as it is now; nullopt when it is missing or holds no such value. `mapp` names
// another folder than the data folder (a document printed for a given folder).
std::optional<double> las_sista_prisfaktor();
std::optional<double> las_forsta_prisfaktor();
std::optional<double> las_forsta_prisfaktor(const QString& mapp);
// The first line of the file as it stands; "" when the file is missing or empty.
QString las_forsta_prisrad();
// The first value of the file; "" when it has none.
QString las_forsta_prisvarde();

// Writes the file as the one line `rad`, replacing what it held. False, logged, when it cannot be written.
[[nodiscard]] bool skriv_prisfil(const QString& rad);
// Writes the file as the one line "140" when the data folder (or `mapp`) has none.
void skapa_prisfil_om_saknas();
void skapa_prisfil_om_saknas(const QString& mapp);

} // namespace datastore
