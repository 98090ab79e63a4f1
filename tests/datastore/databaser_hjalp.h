#pragma once

// What the tests of the builders, seeds and upgrades share: a first start run step by step, and readable
// pictures of a database's layout and rows to compare whole.

#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/schema.h"
#include "datastore/skapa_databaser.h"
#include "datastore/startvarden.h"
#include "datastore/uppgradering.h"

#include "support/installation.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace databastest
{

// "forder T30, idx Long auto, s_bet_dat Date, timmpris Currency, tbdatum Boolean".
inline QString beskriv(const QList<datastore::Faltdef>& falt)
{
    using datastore::Falttyp;
    QStringList delar;
    for (const auto& f : falt) {
        switch (f.typ) {
        case Falttyp::Text:
            delar << f.namn + " T" + QString::number(f.storlek);
            break;
        case Falttyp::Long:
            delar << f.namn + (f.autoraknare ? " Long auto" : " Long");
            break;
        case Falttyp::Date:
            delar << f.namn + " Date";
            break;
        case Falttyp::Currency:
            delar << f.namn + " Currency";
            break;
        case Falttyp::Boolean:
            delar << f.namn + " Boolean";
            break;
        }
    }
    return delar.join(", ");
}

inline QString rad_som_text(const datastore::Recordset& rs, const QList<datastore::Faltdef>& falt)
{
    QStringList delar;
    for (const auto& f : falt)
        delar << f.namn + "=" + (rs.ar_null(f.namn) ? QString("<null>") : rs.text(f.namn));
    return delar.join(", ");
}

// Each row as "falt=värde" pairs, Null shown as "<null>", in row order; empty when the table is missing.
inline QStringList rader(const QString& fil, const QString& tabell)
{
    QStringList ut;
    const auto db = datastore::Databas::oppna(fil);
    if (!db)
        return ut;
    const auto rs = db->oppna_tabell(tabell);
    if (!rs)
        return ut;
    const auto falt = db->falt(tabell);
    for (rs->move_first(); !rs->eof(); rs->move_next())
        ut << rad_som_text(*rs, falt);
    return ut;
}

// The whole database: every table with its fields, indexes and rows; empty when the file cannot be opened
// as one of ours.
inline QString ogonblicksbild(const QString& fil)
{
    const auto db = datastore::Databas::oppna(fil);
    if (!db)
        return {};
    QStringList ut;
    for (const auto& tabell : db->tabeller()) {
        ut << "[" + tabell + "] " + beskriv(db->falt(tabell));
        for (const auto& i : db->index(tabell))
            ut << QString("  index %1 on %2%3%4")
                      .arg(i.namn, i.falt, i.primar ? " primary" : "", i.unik ? " unique" : "");
        for (const auto& rad : rader(fil, tabell))
            ut << "  " + rad;
    }
    return ut.join('\n');
}

using Rad = std::vector<std::pair<QString, QVariant>>;

struct GammalTabell {
    QString namn;
    QList<datastore::Faltdef> falt;
    std::vector<Rad> rader;
};

// A database with tables of any layout and rows, built with the layer itself: what an older version of the
// program left behind.
inline void bygg_gammal_databas(const QString& fil, const std::vector<GammalTabell>& tabeller)
{
    const auto db = datastore::Databas::skapa(fil);
    ASSERT_TRUE(db) << fil.toStdString();
    for (const auto& t : tabeller) {
        ASSERT_TRUE(db->skapa_tabell(t.namn, t.falt)) << t.namn.toStdString();
        const auto rs = db->oppna_tabell(t.namn);
        for (const auto& rad : t.rader) {
            rs->add_new();
            for (const auto& [falt, varde] : rad)
                ASSERT_TRUE(rs->satt(falt, varde)) << t.namn.toStdString() << "." << falt.toStdString();
            ASSERT_TRUE(rs->update());
        }
    }
}

// The fields of a table of a new database, less the ones named.
inline QList<datastore::Faltdef> falt_utom(const QList<datastore::Tabelldef>& layout, const QString& tabell,
                                           const QStringList& utan)
{
    QList<datastore::Faltdef> ut;
    for (const auto& f : datastore::hitta_tabelldef(layout, tabell)->falt)
        if (!utan.contains(f.namn, Qt::CaseInsensitive))
            ut << f;
    return ut;
}

class Databastest : public testsupport::Installation
{
protected:
    Databastest() { datastore::satt_datamapp(datamapp()); }

    QString orderfil() const { return datafil("faktura.mdb"); }
    QString installningsfil() const { return datafil("faktura.cfg"); }

    // The steps of a first start that touch the databases, in the start-up's order.
    void kor_forsta_start()
    {
        datastore::uppgradera_prisfalt();
        datastore::skapa_installningsdatabas(datamapp());
        datastore::skapa_orderdatabas(datamapp() + "\\faktura.mdb");
        datastore::fyll_startvarden(datamapp());
        datastore::lagg_in_tidobil_platshallare();
        datastore::uppgradera_databaser();
        datastore::lagg_in_nollposter();
    }

    // The steps of every later start.
    void kor_vanlig_start()
    {
        datastore::uppgradera_prisfalt();
        datastore::uppgradera_databaser();
    }
};

} // namespace databastest
