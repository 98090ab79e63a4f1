/*
 * Opens the printer set-up, font and open-file dialogs through the installed dialog service. It
 * presets the first two from the program's printer and writes confirmed choices back to it, so
 * cancelling leaves the printer as it was.
 */
#include "output/skrivardialoger.h"

#include "output/skrivare.h"
#include "platform/dialoger.h"

namespace output
{

bool visa_skrivarinstallning()
{
    Skrivare& skrivaren = skrivare();
    platform::Skrivarval val = skrivaren.skrivarval();
    // The printer is changed only after confirmation; on cancel the edited copy in val is dropped.
    if (!platform::dialoger().skrivarinstallning(val))
        return false;
    skrivaren.satt_skrivarval(val);
    return true;
}

bool visa_typsnitt()
{
    Skrivare& skrivaren = skrivare();
    platform::Typsnitt val;
    val.namn = skrivaren.fontnamn();
    val.storlek = skrivaren.fontstorlek();
    val.fet = skrivaren.fet();
    val.kursiv = skrivaren.kursiv();
    if (!platform::dialoger().typsnitt(val))
        return false;
    skrivaren.satt_fontnamn(val.namn);
    skrivaren.satt_fontstorlek(val.storlek);
    skrivaren.satt_fet(val.fet);
    skrivaren.satt_kursiv(val.kursiv);
    return true;
}

QString visa_oppna_fil(const QString& mapp, const QString& filter, const QString& titel)
{
    return platform::dialoger().oppnaFil(mapp, filter, titel);
}

} // namespace output
