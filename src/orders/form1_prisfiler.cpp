/*
 * Opens the two price-list windows from this window's menu, each shown, raised above other windows
 * and given focus.
 */
#include "orders/form1.h"

#include "app/forms.h"
#include "pricelists/form3.h"
#include "pricelists/form6.h"

namespace orders
{

namespace
{

void visa(QWidget& fonster)
{
    fonster.show();
    fonster.raise();
    fonster.activateWindow();
}

} // namespace

void Form1::filnamn_Click()
{
    visa(forms().form3());
}

void Form1::fri_Click()
{
    visa(forms().form6());
}

} // namespace orders
