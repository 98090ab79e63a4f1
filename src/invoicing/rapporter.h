#pragma once

#include "output/rapportdefinition.h"

#include <QString>

namespace output
{
class Rapportkontroll;
}

namespace invoicing
{

// The program's three report definitions, as a new installation gets them in its data folder:
// kund.rpt lists the customers of faktura.mdb, faktura1.rpt the invoice journal RAPP.mdb and mfakt.rpt the
// month extract MRAPP.mdb, the last two with the sums of the net totals, the VAT and the amounts to pay.
output::Rapportdefinition kundregistrets_rapport();
output::Rapportdefinition journalens_rapport();
output::Rapportdefinition manadsrapporten();

// Writes each of kund.rpt, faktura1.rpt and mfakt.rpt into the data folder when it has none, so that a
// definition the user has changed is kept. False when a file could not be written.
bool skriv_rapportfiler_om_de_saknas(const QString& datamapp);

// The customer register: kund.rpt over faktura.mdb in a window on screen, through the window's report
// control. Without faktura.mdb nothing happens; a run that fails shows the engine's error text.
void skriv_kundregister(output::Rapportkontroll& Report1, const QString& datamapp);

} // namespace invoicing
