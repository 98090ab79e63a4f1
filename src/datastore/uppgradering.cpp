#include "datastore/uppgradering.h"

#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/schema.h"
#include "datastore/skapa_databaser.h"
#include "platform/logg.h"

#include <QFileInfo>

#include <memory>

namespace datastore
{

namespace
{

std::unique_ptr<Databas> oppna(Databasfil databas)
{
    const QString fil =
        datafil(QString::fromLatin1(databas == Databasfil::Order ? kOrderdatabas : kInstallningsdatabas));
    auto db = Databas::oppna(fil);
    // A first start upgrades before it builds the databases: a missing file leaves nothing to upgrade.
    if (!db && !QFileInfo::exists(fil))
        qCInfo(lcDatastore) << "Nothing to upgrade:" << fil << "does not exist yet";
    else if (!db)
        qCWarning(lcDatastore) << "No upgrade of" << fil << "(not a database of this program)";
    return db;
}

// True when the field was missing and has now been added.
bool lagg_till_om_saknas(Databas& db, const Uppgraderingsfalt& u)
{
    if (!u.bara_utan_tabell.isEmpty() && db.har_tabell(u.bara_utan_tabell))
        return false;
    if (!db.har_tabell(u.tabell)) {
        qCWarning(lcDatastore) << "No table" << u.tabell << "for the field" << u.falt.namn << "in"
                               << db.sokvag();
        return false;
    }
    if (db.har_falt(u.tabell, u.falt.namn))
        return false;
    if (!db.lagg_till_falt(u.tabell, u.falt)) {
        qCWarning(lcDatastore) << "Cannot add the field" << u.tabell + '.' + u.falt.namn << "to"
                               << db.sokvag();
        return false;
    }
    return true;
}

// A new settings field starts with its value in the own-company row; a firma table without rows gets none.
void satt_i_forsta_raden(Databas& db, const Uppgraderingsfalt& u)
{
    const auto rs = db.oppna_tabell(u.tabell);
    if (!rs || rs->tom())
        return;
    rs->move_first();
    if (!rs->edit() || !rs->satt(u.falt.namn, u.startvarde) || !rs->update())
        qCWarning(lcDatastore) << "Cannot set" << u.tabell + '.' + u.falt.namn << "in" << db.sokvag();
}

void uppgradera_steg(int fran, int till)
{
    // A database is opened only when one of the steps needs it: d5 works on faktura.mdb alone and has no
    // reason to log a missing faktura.cfg.
    std::unique_ptr<Databas> order, installning;
    bool order_oppnad = false, installning_oppnad = false;
    int tillagda = 0;
    for (const auto& u : uppgraderingsfalten()) {
        if (u.steg < fran || u.steg > till)
            continue;
        const bool ar_order = u.databas == Databasfil::Order;
        bool& oppnad = ar_order ? order_oppnad : installning_oppnad;
        auto& db = ar_order ? order : installning;
        if (!oppnad) {
            db = oppna(u.databas);
            oppnad = true;
        }
        if (!db || !lagg_till_om_saknas(*db, u))
            continue;
        ++tillagda;
        qCInfo(lcDatastore) << "Upgrade added the field" << u.tabell + '.' + u.falt.namn << "to"
                            << db->sokvag();
        if (!u.startvarde.isEmpty())
            satt_i_forsta_raden(*db, u);
    }
    if (tillagda == 0 && (order || installning))
        qCInfo(lcDatastore).nospace() << "The databases are up to date: upgrade steps " << fran << " to "
                                      << till << " had nothing to do";
}

} // namespace

void uppgradera_prisfalt()
{
    uppgradera_steg(1, 1);
}

void uppgradera_databaser(const Databas::Mellan_bitarna& mellan)
{
    uppgradera_steg(2, 12);
    lagg_till_trimindex(mellan);
    skapa_printjust_vid_start();
    d5();
}

void lagg_till_trimindex(const Databas::Mellan_bitarna& mellan)
{
    const auto lagg_till = [&mellan](Databas& db, const Trimindex& t) {
        if (db.har_tabell(t.tabell) && db.har_falt(t.tabell, t.falt) && !skapa_index_enligt(db, t, mellan))
            qCWarning(lcDatastore) << "Cannot add the index on" << t.tabell + '.' + t.falt << "to"
                                   << db.sokvag();
    };
    if (const auto db = oppna(Databasfil::Order))
        for (const auto& t : trimindexen())
            lagg_till(*db, t);
    // The invoice journal is made by the first invoice; until then there is nothing to upgrade.
    const QString journal = datafil(QString::fromLatin1(kJournaldatabas));
    if (QFileInfo::exists(journal)) {
        if (const auto db = Databas::oppna(journal)) {
            lagg_till(*db, journalens_trimindex());
            const auto& ordning = journalens_talindex();
            if (db->har_tabell(ordning.tabell) && db->har_falt(ordning.tabell, ordning.falt) &&
                !db->skapa_talindex(ordning.tabell, ordning.falt))
                qCWarning(lcDatastore) << "Cannot add the number order index on"
                                       << ordning.tabell + '.' + ordning.falt << "to" << db->sokvag();
        } else
            qCWarning(lcDatastore) << "No upgrade of" << journal << "(not a database of this program)";
    }
}

void skapa_printjust_vid_start()
{
    const auto db = oppna(Databasfil::Installning);
    if (!db)
        return;
    const Tabelldef* printjust = hitta_tabelldef(installningsdatabasens_tabeller(), "printjust");
    if (!db->har_tabell(printjust->namn) && !skapa_tabell_enligt(*db, *printjust)) {
        qCWarning(lcDatastore) << "Cannot add the table printjust to" << db->sokvag();
        return;
    }
    // A new faktura.cfg has the table without a row, and the weekly report reads its offsets from the first.
    const auto rs = db->oppna_tabell(printjust->namn);
    if (!rs || !rs->tom())
        return;
    rs->add_new();
    for (const auto& f : printjust->falt)
        rs->satt(f.namn, QStringLiteral("0"));
    if (!rs->update())
        qCWarning(lcDatastore) << "Cannot add the row of printjust to" << db->sokvag();
}

void d5()
{
    uppgradera_steg(14, 14);
}

} // namespace datastore
