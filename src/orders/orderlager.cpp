#include "orders/orderlager.h"

#include "datastore/datamapp.h"
#include "orders/orderrader.h"
#include "platform/logg.h"

namespace orders
{

using datastore::Jamforelse;
using datastore::Recordset;

std::unique_ptr<Orderlager> Orderlager::oppna()
{
    datastore::nollstall_fel();
    auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    if (!db) {
        qCWarning(lcOrders) << "The order database cannot be opened";
        return nullptr;
    }
    return std::unique_ptr<Orderlager>(new Orderlager(std::move(db)));
}

std::unique_ptr<Recordset> Orderlager::orderrad(const QString& ordernummer)
{
    return m_db->oppna_urval(QStringLiteral("FAKTURA"), QStringLiteral("ordernummer"), trimma(ordernummer));
}

std::unique_ptr<Recordset> Orderlager::tid_och_bilrader(const QString& ordernummer)
{
    return m_db->oppna_urval(QStringLiteral("tidobil"), QStringLiteral("order"), trimma(ordernummer));
}

std::unique_ptr<Recordset> Orderlager::materialrader(const QString& ordernummer)
{
    return m_db->oppna_urval(QStringLiteral("fakt"), QStringLiteral("forder"), trimma(ordernummer));
}

std::unique_ptr<Recordset> Orderlager::kundrad(const QString& kundnummer)
{
    auto rs = m_db->oppna_urval(QStringLiteral("kund"), QStringLiteral("kundnummer"), kundnummer,
                                Jamforelse::SomVarde);
    if (rs)
        rs->move_first();
    return rs;
}

} // namespace orders
