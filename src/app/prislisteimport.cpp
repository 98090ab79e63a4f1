#include "app/prislisteimport.h"

#include "app/forms.h"
#include "pricelists/form15.h"

namespace app
{

// Raises and activates the window held by forms().form15() and returns true on every call.
bool visa_prislisteimport()
{
    pricelists::Form15& fonster = forms().form15();
    fonster.show();
    fonster.raise();
    fonster.activateWindow();
    return true;
}

} // namespace app
