#include "invoicing/kundregister.h"

#include "invoicing/rapporter.h"
#include "output/rapport.h"

namespace invoicing
{

void visa_kundregister(const QString& datamapp)
{
    // The order window's report control: its viewer stays open until the user closes it. The control is
    // never destroyed: a viewer still open when the program ends goes with the program, and deleting it
    // after the application object is gone would crash the exit.
    static output::Rapportkontroll* const Report1 = new output::Rapportkontroll;
    skriv_kundregister(*Report1, datamapp);
}

} // namespace invoicing
