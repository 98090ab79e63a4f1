#pragma once

#include <QString>

namespace orders
{

// pris.cfg in the data folder holds the price factor, 100 plus the markup percent ("140").

// Writes pris.cfg as the one line "140" when the data folder has none.
void skapa_prisfil_om_saknas();

// The first value of pris.cfg as Basic's Input # reads it: blanks around it dropped, ending at a comma or
// the line's end, a quoted value without its quotes. "" when the file is missing or empty.
QString forsta_prisvarde();

} // namespace orders
