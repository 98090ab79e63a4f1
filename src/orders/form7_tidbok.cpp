// The order window's ways to the time book.

#include "orders/form7.h"

#include "app/forms.h"
#include "orders/form12.h"

#include <QScreen>

namespace orders
{

namespace
{

// The time book fills the screen over the order window.
void visa_tidboken()
{
    Form12& f = forms().form12();
    // Without a window manager nobody maximises a window; it gets the screen's size first.
    if (const QScreen* skarm = f.screen())
        f.setGeometry(skarm->availableGeometry());
    f.showMaximized();
    f.raise();
    f.activateWindow();
}

} // namespace

void Form7::Tidbok_Click()
{
    visa_tidboken();
}

void Form7::Picture5_Click()
{
    visa_tidboken();
}

} // namespace orders
