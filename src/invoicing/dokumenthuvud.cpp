#include "invoicing/dokumenthuvud.h"

namespace invoicing
{

void skriv_dokumenthuvud(output::Skrivare&, const QString&, const QString&, bool) {}
void radbryt_beskrivning(output::Skrivare&, const QString&, int, bool) {}

} // namespace invoicing
