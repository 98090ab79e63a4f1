#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace common
{

// "yyyy-mm-dd"; an invalid date gives "".
QString datum_text(const QDate& datum);

// "hh:nn:ss" on the 24-hour clock; an invalid time gives "".
QString tid_text(const QTime& tid);

// Sunday = 1, Monday = 2 ... Saturday = 7; 0 for an invalid date.
int veckodag(const QDate& datum);

// "Sön", "Mån", "Tis", "Ons", "Tor", "Fre", "Lör" for 1 to 7; "" otherwise.
QString veckodag_namn(int veckodag);

// A stored date: "yyyy-mm-dd", "yyyy-m-d" (single-digit month and day), either of them followed by
// " hh:mm:ss", blanks around allowed. nullopt when the text is no such date or no real day.
std::optional<QDate> las_datum(const QString& text);

} // namespace common
