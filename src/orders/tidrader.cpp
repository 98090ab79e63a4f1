/*
 * Turns the order's time and car lines into rows of table TIDOBIL, stores and deletes those rows
 * in faktura.mdb, reads the tbdatum setting from faktura.cfg, and builds the text of a new line.
 * som_tidobilrad fills the shared fields through gemensamt and marks the row "1" for time or "2"
 * for car. lagra_tidobilrad branches on that mark to write the matching fields and returns the
 * database's id; radera_tidobilrad later looks for that id in idx1. Each function opens its
 * database itself, except the lagra_tidobilrad overload that is given one.
 */
#include "orders/tidrader.h"

#include "common/datum.h"
#include "common/tal.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "platform/logg.h"

namespace orders
{

namespace
{

const QString kTidobil = QStringLiteral("TIDOBIL");
const QString kIdx1 = QStringLiteral("idx1");

// The fields a time line and a car line store alike.
template <typename Rad>
Tidobilrad gemensamt(const QString& typ, const Rad& r, const QString& ordernummer, const QString& datum)
{
    Tidobilrad rad;
    rad.typ = typ;
    rad.order = ordernummer;
    rad.antal = r.antal;
    rad.datum = datum;
    rad.enhet = r.enhet;
    return rad;
}

} // namespace

Tidobilrad som_tidobilrad(const Tidrad& t, const QString& ordernummer, const QString& datum)
{
    // The "1" is what lagra_tidobilrad checks to write timme, timpris, montor and idx.
    Tidobilrad rad = gemensamt(QStringLiteral("1"), t, ordernummer, datum);
    rad.timme = t.timme;
    rad.timpris = t.timpris;
    rad.montor = t.montor;
    return rad;
}

Tidobilrad som_tidobilrad(const Bilrad& b, const QString& ordernummer, const QString& datum)
{
    // Any typ other than "1" is stored with the car fields.
    Tidobilrad rad = gemensamt(QStringLiteral("2"), b, ordernummer, datum);
    rad.bilers = b.bilers;
    rad.bilpris = b.bilpris;
    return rad;
}

bool ryms_i_tidobil(const QString& ordernummer)
{
    // Compares the QString length, so an order number of exactly 10 characters still fits.
    return ordernummer.size() <= kOrderTecken;
}

QString for_langt_ordernummer()
{
    return QStringLiteral("Ordernumret har fler än %1 tecken! Tid- och bilrader till den "
                          "här ordern sparas inte i databasen.")
        .arg(kOrderTecken);
}

QString datumtillagg(const QString& arbetsdatum, bool tbdatum)
{
    if (!tbdatum)
        return QString();
    const auto dag = common::las_datum(arbetsdatum);
    if (!dag)
        return QString();
    return common::veckodag_namn(common::veckodag(*dag)) + u' ' + QString::number(dag->day()) + u'/' +
           QString::number(dag->month());
}

QString ny_radtext(const QString& typnamn, const QString& arbetsdatum, bool tbdatum)
{
    // The blank is added even when the suffix is empty.
    return typnamn + u' ' + datumtillagg(arbetsdatum, tbdatum);
}

// Unlike las_tbdatum_for_laddning, this keeps "cannot be read" (nullopt) apart from off (false),
// and logs why.
std::optional<bool> las_tbdatum()
{
    auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.cfg")));
    if (!db) {
        qCWarning(lcOrders) << "tbdatum: faktura.cfg kunde inte öppnas";
        return std::nullopt;
    }
    auto rs = db->oppna_tabell(QStringLiteral("tidobil"));
    if (!rs || rs->tom()) {
        qCWarning(lcOrders) << "tbdatum: faktura.cfg har ingen rad i tidobil";
        return std::nullopt;
    }
    const auto varde = rs->varde(QStringLiteral("tbdatum"));
    if (!varde || varde->isNull())
        return std::nullopt;
    return varde->toBool();
}

bool las_tbdatum_for_laddning()
{
    const auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.cfg")));
    const auto rader =
        db ? db->las_texter(QStringLiteral("tidobil"), {QStringLiteral("tbdatum")}, std::nullopt)
           : std::nullopt;
    // Only the exact text "True" in the last row counts as on; any other text, an empty table or a
    // database that won't open all count as off.
    return rader && !rader->empty() && rader->back()[0] == QStringLiteral("True");
}

std::optional<qint64> lagra_tidobilrad(const Tidobilrad& rad)
{
    auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    if (!db) {
        qCWarning(lcOrders) << "tid och bil: faktura.mdb kunde inte öppnas";
        return std::nullopt;
    }
    return lagra_tidobilrad(*db, rad);
}

std::optional<qint64> lagra_tidobilrad(datastore::Databas& db, const Tidobilrad& rad)
{
    std::optional<qint64> id;
    // id is set only when the lambda reaches its end, so a false return from any step means the
    // caller gets nullopt.
    db.i_transaktion([&] {
        auto rs = db.oppna_sista(kTidobil);
        if (!rs)
            return false;
        // Read before add_new, so the new row is not yet the last one. An empty table predicts 1;
        // a last idx1 of "41" predicts 42.
        qint64 forutsagt = 1;
        if (!rs->tom() && rs->move_last())
            forutsagt = qint64(common::prefix_varde(rs->text(kIdx1))) + 1;
        if (!rs->add_new())
            return false;
        // Empty values are skipped, so those fields keep the table's default. A field that refuses
        // its value is only logged, and the row is still stored.
        auto satt = [&rs](const char* falt, const QString& varde) {
            if (!varde.isEmpty() && !rs->satt(QString::fromUtf8(falt), varde))
                qCInfo(lcOrders) << "tid och bil: fältet" << falt << "tog inte" << varde;
        };
        satt("typ", rad.typ);
        satt("order", rad.order);
        satt("antal", rad.antal);
        satt("datum", rad.datum);
        satt("enhet", rad.enhet);
        if (rad.typ == u"1") {
            satt("timme", rad.timme);
            satt("timpris", rad.timpris);
            satt("montor", rad.montor);
            // Only time lines get an idx; car rows are stored without it.
            satt("idx", QString::number(forutsagt));
        } else {
            satt("bilers", rad.bilers);
            satt("bilpris", rad.bilpris);
        }
        if (!rs->update())
            return false;
        // The returned id is the one the database gave, not the prediction stored in idx.
        id = rs->senaste_id();
        return true;
    });
    if (!id)
        qCWarning(lcOrders) << "tid och bil: raden kunde inte sparas för order" << rad.order;
    return id;
}

bool radera_tidobilrad(qint64 id)
{
    auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    if (!db)
        return false;
    auto rs = db->oppna_tabell(kTidobil);
    if (!rs || rs->tom())
        return false;
    // The walk stops at the first match and returns radera's result, so at most one row is
    // deleted; reaching the start of the table means no row matched.
    for (rs->move_last(); !rs->bof(); rs->move_previous()) {
        const auto varde = rs->varde(kIdx1);
        if (varde && !varde->isNull() && varde->toLongLong() == id)
            return rs->radera();
    }
    return false;
}

} // namespace orders
