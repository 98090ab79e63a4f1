#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace app
{

// The choice stored in a one-character option field (firma.fskatt, firma.funamn) as the number its text
// begins with, blanks before it skipped ("1 " is 1); nullopt when the text does not begin with a number,
// so that such a value selects no option.
std::optional<double> valt_alternativ(const QString& lagrat);

// The lines of os.prn for the text of the free-text box: each line break of the box ends a line, and the
// text is followed by one line end, so an empty box writes one empty line.
QStringList os_prn_rader(const QString& text);

// The text of the free-text box for the lines read from os.prn.
QString os_prn_text(const QStringList& rader);

// A size box of the logo (millimetres) as page inches for the preview: its leading number divided by 25.
double logomatt_tum(const QString& millimeter);

} // namespace app
