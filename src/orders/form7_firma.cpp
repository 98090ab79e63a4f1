#include "orders/form7.h"

#include "app/form10.h"
#include "app/forms.h"

#include <QScreen>

namespace orders
{

// The own-company window comes maximised to the front; a second Ctrl+D brings back the one already open.
void Form7::din_egen_Click()
{
    app::Form10& f = forms().form10();
    // Without a window manager nobody maximises a window; it gets the screen's size first.
    if (const QScreen* skarm = f.screen())
        f.setGeometry(skarm->availableGeometry());
    f.showMaximized();
    f.raise();
    f.activateWindow();
}

} // namespace orders
