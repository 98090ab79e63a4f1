#pragma once

#include <QString>

namespace output
{

// The common dialogs of the printer, shown through the program's dialog service.

// Printer set-up, preset with the current choice. A confirmed choice becomes the printer of later jobs.
// True when the user confirmed.
bool visa_skrivarinstallning();

// Font, preset with the printer's font name, size, bold and italic; the four chosen values are set on the
// printer. True when the user confirmed.
bool visa_typsnitt();

// Open a file: the chosen full file name, empty when cancelled.
QString visa_oppna_fil(const QString& mapp, const QString& filter, const QString& titel = QString());

} // namespace output
