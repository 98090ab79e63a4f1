/*
 * Brings the Form15 that forms() holds into view, raised and active, and always reports true.
 */
#include "pricelists/prislisteimport.h"

#include "app/forms.h"
#include "pricelists/form15.h"

namespace pricelists
{

bool visa_prislisteimport()
{
    pricelists::Form15& fonster = forms().form15();
    fonster.show();
    fonster.raise();
    fonster.activateWindow();
    return true;
}

} // namespace pricelists
