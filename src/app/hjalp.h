#pragma once

#include <QString>

class QWidget;

namespace app
{

// The program's help: the help file VEXMOR.HLP of the data folder, shown in the program's own help viewer.
// The calls keep the shape of the Windows help service: a window, the file, a command and its data.

constexpr int HELP_QUIT = 2;     // close the help viewer if this program opened it
constexpr int HELP_CONTENTS = 3; // show the contents of the file

// Runs one help command; false for an unknown command.
bool WinHelp(QWidget* fonster, const QString& hjalpfil, int kommando, int data);

// datamapp & "\VEXMOR.HLP".
QString hjalpfil();

// The window that the latest help set-up received.
QWidget* hjalpfonster();

// Module4: set-up (the order window at start-up, the material window when it loads), contents (the
// material window's "Hjälp Index"), close (the unload of either window; a failure is ignored).
void forbered_hjalp(QWidget* fonster);
void visa_hjalpinnehall();
void stang_hjalp();

// The program's own help text, an HTML page in Windows-1252.
QStringList hjalptext();
// Writes the help text as the help file of the data folder when that folder has none (a new installation).
bool skriv_hjalpfil_om_den_saknas();

} // namespace app
