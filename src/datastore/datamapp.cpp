#include "datastore/datamapp.h"

#include "platform/filer.h"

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

} // namespace datastore
