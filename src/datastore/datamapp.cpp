/*
 * Keeps the data folder as one process-wide string that datamapp() and datafil() read and
 * las_datamapp() or satt_datamapp() set, so las_datamapp() should run before any data file is
 * named. datafil() builds each data file's path from that folder through the platform's path
 * resolver, and faktura.ini is created with a Path line for the program folder when it is missing.
 */
#include "datastore/datamapp.h"

#include "datastore/inifil.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "platform/logg.h"
#include "platform/mappar.h"

namespace datastore
{

namespace
{
QString g_datamapp;
}

QString datamapp()
{
    return g_datamapp;
}

void satt_datamapp(const QString& mapp)
{
    g_datamapp = mapp;
}

QString datafil(const QString& filnamn)
{
    return platform::sokvag(g_datamapp, filnamn);
}

QString hamta_windowsmapp()
{
    QString mapp = platform::windowsmapp();
    // Only a missing trailing backslash is added, so a folder that already ends in one never gets
    // two.
    if (!mapp.endsWith(QLatin1Char('\\')))
        mapp += QLatin1Char('\\');
    return mapp;
}

void las_datamapp()
{
    const QString programmapp = platform::programmapp();
    if (!platform::fil_finns(faktura_ini())) {
        if (!platform::skriv_textfil(faktura_ini(), {QString::fromLatin1(kPathNyckel) + programmapp}))
            qCWarning(lcDatastore) << "faktura.ini could not be created:" << faktura_ini();
    }

    const QString kandidat = sista_varde(las_faktura_ini(), QString::fromLatin1(kPathNyckel));
    // An empty Path names no folder; on its own "\faktura.mdb" would be looked for in the root folder.
    if (!kandidat.isEmpty() && platform::fil_finns(platform::sokvag(kandidat, QStringLiteral("faktura.mdb"))))
        g_datamapp = kandidat;
    else
        g_datamapp = programmapp;
}

} // namespace datastore
