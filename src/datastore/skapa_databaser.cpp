#include "datastore/skapa_databaser.h"

#include "datastore/datamapp.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/logg.h"

namespace datastore
{

namespace
{

// Builds every table of the layout; a table that fails is logged and the rest are still built.
bool skapa_databas(const QString& sokvag, const QList<Tabelldef>& tabeller)
{
    const auto db = Databas::skapa(sokvag);
    if (!db) {
        qCWarning(lcDatastore) << "Cannot create the database" << sokvag
                               << "(it exists or cannot be written)";
        return false;
    }
    bool alla = true;
    for (const auto& tabell : tabeller) {
        if (!skapa_tabell_enligt(*db, tabell)) {
            qCWarning(lcDatastore) << "Cannot build table" << tabell.namn << "in" << sokvag;
            alla = false;
        }
    }
    return alla;
}

} // namespace

bool skapa_tabell_enligt(Databas& db, const Tabelldef& tabell)
{
    if (!db.skapa_tabell(tabell.namn, tabell.falt, tabell.index))
        return false;
    for (const auto& t : trimindexen())
        if (t.tabell.compare(tabell.namn, Qt::CaseInsensitive) == 0 && db.har_falt(t.tabell, t.falt) &&
            !skapa_index_enligt(db, t))
            return false;
    return true;
}

bool skapa_orderdatabas(const QString& sokvag)
{
    return skapa_databas(sokvag, orderdatabasens_tabeller());
}

bool skapa_installningsdatabas(const QString& mapp)
{
    satt_datamapp(mapp);
    const QString sokvag = mapp + '\\' + QString::fromLatin1(kInstallningsdatabas);
    if (!skapa_databas(sokvag, installningsdatabasens_tabeller()))
        return false;
    // Named by its path on this machine, as the printouts name theirs, so that the user finds the file;
    // a drive letter would name none here, and upper-cased the path would name another file.
    platform::dialoger().msgbox("Din Databas, " + platform::los_sokvag(sokvag) + ", är nu färdig.");
    return true;
}

} // namespace datastore
