/*
 * Tells busy-database failures apart and reports them. Upptagen and Wal both count as busy, and
 * meddela_upptagen shows the message that matches the failure. meddela_wal_vid_start probes each
 * existing data file at start and reports only the write-ahead case.
 */
#include "orders/databasfel.h"

#include "datastore/datamapp.h"
#include "platform/dialoger.h"
#include "platform/filer.h"

namespace orders
{

bool ar_upptagen(datastore::Fel fel)
{
    return fel == datastore::Fel::Upptagen || fel == datastore::Fel::Wal;
}

bool meddela_upptagen(datastore::Fel fel, const QString& vad, const QString& fil)
{
    if (fel == datastore::Fel::Upptagen) {
        // The locked case names no file; it only asks the user to try later.
        platform::dialoger().msgbox(vad + QStringLiteral(": databasen är upptagen av en annan dator.\n"
                                                         "Försök igen om en stund."));
        return true;
    }
    if (fel == datastore::Fel::Wal) {
        platform::dialoger().msgbox(
            vad + QStringLiteral(": databasen ") + fil +
                QStringLiteral(" är satt i WAL-läge av ett annat program, som har den öppen. Vexmora "
                               "skriver inte i en databas i det läget på en delad mapp.\nStäng det andra "
                               "programmet och försök igen; då ställer Vexmora tillbaka databasen."),
            QString(), platform::Knappar::Ok, platform::Ikon::Kritisk);
        return true;
    }
    return false;
}

void meddela_wal_vid_start(const QStringList& filnamn)
{
    for (const QString& namn : filnamn) {
        const QString fil = datastore::datafil(namn);
        if (!platform::fil_finns(fil))
            continue;
        // The error is reset before each open, so senaste_fel describes only this file's attempt.
        datastore::nollstall_fel();
        // Other reasons for a failed open are not shown here.
        if (!datastore::Databas::oppna(fil) && datastore::senaste_fel() == datastore::Fel::Wal)
            meddela_upptagen(datastore::Fel::Wal, QStringLiteral("Databasen kan inte användas"), fil);
    }
}

QString orderdatabasen()
{
    return datastore::datafil(QStringLiteral("faktura.mdb"));
}

} // namespace orders
