#pragma once

#include <QString>

namespace platform
{

// The Windows folder holds faktura.ini, Vexmora.ini, plattform.ini and the log: $VEXMORA_WINDOWS when set,
// else ~/.config/vexmora. It is created when missing. No separator at the end.
QString windowsmapp();

// The folder of the program's executable, or $VEXMORA_PROGRAM when set. No separator at the end.
QString programmapp();

// The Windows user name: $USER.
QString windows_anvandare();

} // namespace platform
