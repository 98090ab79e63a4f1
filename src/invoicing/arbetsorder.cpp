#include "invoicing/dokument.h"

namespace invoicing
{

void skriv_arbetsorder(output::Skrivare&, const orders::Orderbild&, const QString&, bool) {}

} // namespace invoicing
