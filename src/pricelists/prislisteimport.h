#pragma once

namespace pricelists
{

// Shows the price-list import window (Form15), modeless. True once it is shown, so the first-start chain
// can drop its marker newborn.zz1.
bool visa_prislisteimport();

} // namespace pricelists
