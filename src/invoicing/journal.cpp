#include "invoicing/journal.h"

namespace invoicing
{

void spara_journalrad(const orders::Orderbild&, const orders::Ordersummor&, const QString&, const QString&) {}

} // namespace invoicing
