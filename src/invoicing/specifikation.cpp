#include "invoicing/dokument.h"

namespace invoicing
{

void skriv_tid_och_materialspec(output::Skrivare&, const orders::Orderbild&, const QString&, bool) {}

} // namespace invoicing
