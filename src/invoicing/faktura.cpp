#include "invoicing/dokument.h"

namespace invoicing
{

void skriv_faktura(output::Skrivare&, const orders::Orderbild&, const QString&, bool, const QString&) {}
void skriv_kreditfaktura(output::Skrivare&, const orders::Orderbild&, const QString&, bool, const QString&) {}
void skriv_kvitto(output::Skrivare&, const orders::Orderbild&, const QString&, bool) {}

} // namespace invoicing
