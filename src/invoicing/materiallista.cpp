#include "invoicing/dokument.h"

namespace invoicing
{

void skriv_materiallista(output::Skrivare&, const orders::Orderbild&, const QString&, bool, int) {}

} // namespace invoicing
