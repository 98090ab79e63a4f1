#pragma once

namespace app
{

// Shows the price-list import window (Form15). False while the program has no import window, so the
// first-start marker newborn.zz1 stays until the import can be offered.
bool visa_prislisteimport();

} // namespace app
