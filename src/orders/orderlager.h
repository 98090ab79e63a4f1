#pragma once

#include "datastore/databas.h"

#include <QString>

#include <functional>
#include <memory>

namespace orders
{

// The order database as the load and the save of an order use it: faktura.mdb of the data folder, opened
// once for the whole operation, the order's rows found through the indexes on their trimmed order number.
// Order numbers are compared trimmed (blanks only) and case-sensitive; a customer number as a find
// compares it.
class Orderlager
{
public:
    // nullptr when the database is missing, not ours or cannot be read; the reason is then in
    // datastore::senaste_fel().
    static std::unique_ptr<Orderlager> oppna();

    datastore::Databas& databas() { return *m_db; }

    // The order's row of FAKTURA, positioned on the newest row of the number; empty (tom()) when no row
    // has it. nullptr when the table is missing or cannot be read.
    std::unique_ptr<datastore::Recordset> orderrad(const QString& ordernummer);
    // The order's rows of TIDOBIL and of FAKT, in the order they were added, positioned on the newest.
    std::unique_ptr<datastore::Recordset> tid_och_bilrader(const QString& ordernummer);
    std::unique_ptr<datastore::Recordset> materialrader(const QString& ordernummer);
    // The kund rows whose kundnummer equals the number as a find compares it (letter case not
    // significant), positioned on the first of them.
    std::unique_ptr<datastore::Recordset> kundrad(const QString& kundnummer);

    // Runs `arbete` in one write transaction with one commit; false, with nothing stored, when it returns
    // false or the transaction cannot be started or committed.
    bool i_transaktion(const std::function<bool()>& arbete) { return m_db->i_transaktion(arbete); }

private:
    explicit Orderlager(std::unique_ptr<datastore::Databas> db) : m_db(std::move(db)) {}
    std::unique_ptr<datastore::Databas> m_db;
};

} // namespace orders
