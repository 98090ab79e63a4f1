#pragma once

// The data folder an order bench works in: a temporary folder holding a new, empty faktura.mdb and
// faktura.cfg, with scripted dialogs installed so that a run never waits for a person.

#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "platform/dialoger.h"
#include "support/skriptade_dialoger.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace bench
{

class Orderinstallation
{
public:
    Orderinstallation()
    {
        datastore::satt_datamapp(m_dir.path());
        platform::installera_dialoger(std::make_unique<testsupport::SkriptadeDialoger>());
        datastore::skapa_orderdatabas(faktura());
        datastore::skapa_installningsdatabas(m_dir.path());
    }

    QString mapp() const { return m_dir.path(); }
    QString faktura() const { return datastore::datafil(QStringLiteral("faktura.mdb")); }
    testsupport::SkriptadeDialoger& dialoger() const
    {
        return static_cast<testsupport::SkriptadeDialoger&>(platform::dialoger());
    }

private:
    QTemporaryDir m_dir;
};

} // namespace bench
