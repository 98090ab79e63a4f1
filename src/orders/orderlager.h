#pragma once

#include "datastore/databas.h"
#include "orders/orderbild.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orders
{

// The order database as the load and the save of an order use it: faktura.mdb of the data folder, opened
// once for the whole operation, the order's rows found through the indexes on their trimmed order number.
// Order numbers are compared trimmed (blanks only) and case-sensitive; a customer number as a find
// compares it. It reads and stores an order as a value and knows no window.
class Orderlager
{
public:
    // nullptr when the database is missing, not ours or cannot be read; the reason is then in
    // datastore::senaste_fel().
    static std::unique_ptr<Orderlager> oppna();

    datastore::Databas& databas() { return *m_db; }

    // --- The order as a value ---

    // The stored order of the number as a load shows it on a cleared screen: the newest order row of the
    // number, its agreed price and reminder, its customer, its time, car and material lines newest first.
    // A field that is Null or missing keeps what the clear leaves (the order date and the work date are
    // today); the number stays as given. A state the row does not name is "", an agreed-price choice it
    // does not name is Behall: efter_laddning() gives them their value on screen. tbdatum is the setting
    // that puts the weekday and date in the text of a time or car line (las_tbdatum_for_laddning). nullopt
    // when no row has the number or the order table cannot be read; `fel`, when given, then tells which:
    // Fel::Inget for no such order, otherwise why the rows could not be read. A database that another
    // computer holds is never taken for one without the order or its lines: the whole load then fails with
    // Fel::Upptagen.
    std::optional<Orderbild> las(const QString& ordernummer, bool tbdatum, datastore::Fel* fel = nullptr);

    // The save of the order: the order row when its number is new, the customer edited or added with every
    // field, then the order row with its state and every header field, the time and car lines not yet
    // stored (under the number saved, with the date each was added for; a number too long for TIDOBIL
    // leaves them unstored), and every material line without a stored id; each new line takes the id of
    // its row. All in one write transaction with one commit:
    // the order is stored whole or not at all. Nothing is stored without both numbers, nor unless
    // FAKTURA, kund and fakt are all there.
    //
    // Empty boxes get their fill values in the value (fyll_tomma_falt), so that a window showing the value
    // afterwards shows what was stored. A row that breaks a unique index is left out and the save
    // goes on, as a refused field is; any other failed row rolls the whole save back. Fel::Inget when
    // the order was stored; otherwise the reason, and the value is left as it was. Inside a transaction
    // of the caller it is a part of that one. prisfaktor (100 plus the markup percent) derives the price
    // of a material line that has none of its own; the caller reads it from pris.cfg for this save.
    datastore::Fel spara(Orderbild& order, double prisfaktor);

    // --- The rows themselves ---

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
    // The two steps of the save; each gives the reason of the first row that failed.
    datastore::Fel lagg_till_order_och_kund(Orderbild& order);
    datastore::Fel spara_order(Orderbild& order, double prisfaktor);
    std::unique_ptr<datastore::Databas> m_db;
};

// The order as a save stores it, once both its numbers are filled: every empty box given its fill value,
// since a text field refuses an empty text (" " for text, "0" for the three discounts, "30" for the terms,
// "?" for the order's phone and door code). Without both numbers it is left as it is.
void fyll_tomma_falt(Orderbild& order);

// The order on screen after a load of `lagrad` over `fore`: the state and the agreed-price choice stay as
// they were where the stored row names none, and the price factor and the logged-in fitter are the
// screen's own.
Orderbild efter_laddning(Orderbild lagrad, const Orderbild& fore);

} // namespace orders
