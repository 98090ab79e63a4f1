#pragma once

namespace invoicing
{
class Orderfonster;
}

namespace orders
{

// The order window as the invoice runs see it: the order on screen, the boxes a run changes, the load, save
// and clear, and the print menus of the order and material windows.
invoicing::Orderfonster& orderfonstret();

} // namespace orders
