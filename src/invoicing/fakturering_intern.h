#pragma once

// Steps the invoice runs share; not for use outside the runs.

#include "datastore/databas.h"
#include "invoicing/dokumentindata_las.h"
#include "invoicing/fakturalagring.h"
#include "orders/orderbild.h"
#include "orders/summor.h"

#include <QString>

#include <optional>
#include <vector>

namespace invoicing
{

class Orderfonster;

// One run of the print menus: while it lives the print menus are disabled and every other run refuses to
// start, so that nothing a record loop lets run can begin a second run in the middle of this one.
class Korning
{
public:
    explicit Korning(Orderfonster& fonster);
    ~Korning();
    Korning(const Korning&) = delete;
    Korning& operator=(const Korning&) = delete;

    // True (and logged) while a run is under way.
    static bool pagar();

private:
    Orderfonster& m_fonster;
};

// The totals of the order, computed now from the order itself: a run never trusts labels that only the
// timer refreshes.
orders::Ordersummor summor_for(const orders::Orderbild& order);

// The amount's full value is below zero ("-12,50").
bool ar_negativt(const QString& belopp);

// The order's invoice number into the order and onto the screen; false, with both unchanged, when none can
// be had. With orderdatabas the number is taken there, not on a faktura.mdb opened for it.
bool numrera(Orderfonster& fonster, orders::Orderbild& order, datastore::Databas* orderdatabas = nullptr);
// The same for an order whose invoice number is empty or blank; when no number can be had the user is told
// and false returned: nothing may be printed, journaled or marked for the order then.
bool numrera_eller_meddela(Orderfonster& fonster, orders::Orderbild& order,
                           datastore::Databas* orderdatabas = nullptr);
// Tells the user that the order got no invoice number, with the reason of the failure just noted
// (datastore::senaste_fel), and prints nothing.
void meddela_inget_nummer(const QString& ordernummer);

// What the database said, for a message: "disken är full", "databasen används av en annan dator", ...
// No reason noted (Inget) reads as the general one, as Annat does.
QString felorsak(datastore::Fel fel);
// `text` followed by the reason, a message whole: "… kunde inte sparas: disken är full." A busy database
// is asked to be tried again.
QString med_orsak(const QString& text, datastore::Fel fel);

enum class Fakturautfall {
    Klar,         // every copy printed, the invoice stored on its rows and in the journal
    Utskriftsfel, // a copy could not be written: nothing stored, the run stops; the user was told
    Lagringsfel,  // printed, but its rows or its journal row could not be stored; the user was told
};

// An invoice whose copies have printed, with what its store writes.
struct UtskrivenFaktura {
    orders::Orderbild order; // as it printed: a credit invoice dated the day it printed
    Fakturatotaler totaler;
    Fakturaslag slag = Fakturaslag::Faktura;
    QString tecken;    // of its journal row
    QString kreditrad; // see lagra_fakturans_rader
    int antal = 0;     // copies printed
    QDate idag;        // the day of the run that printed it
};

// An invoice about to print, from the run's input: its order as it prints (a credit invoice dated the day
// it prints) and its totals, computed here once. No copy is counted yet. nullopt, after telling the user,
// when it would ask more than the program can bill and store.
std::optional<UtskrivenFaktura> forbered_faktura(const orders::Orderbild& order, const Dokumentindata& indata,
                                                 Fakturaslag slag, const QString& tecken,
                                                 const QString& kreditrad = QString());

// Prints `antal` copies of a prepared invoice (a credit invoice citing krediterat_fnr) and stores nothing;
// false, after telling the user, when a copy could not be written.
bool skriv_kopiorna(Orderfonster& fonster, UtskrivenFaktura& faktura, const Dokumentindata& indata, int antal,
                    const QString& krediterat_fnr);

// Prepares and prints an invoice (forbered_faktura, skriv_kopiorna); nullopt when it was refused or a copy
// could not be written.
std::optional<UtskrivenFaktura> skriv_fakturan(Orderfonster& fonster, const orders::Orderbild& order,
                                               const Dokumentindata& indata, int antal, Fakturaslag slag,
                                               const QString& krediterat_fnr, const QString& tecken,
                                               const QString& kreditrad = QString());

// Stores printed invoices once: their journal rows in one write transaction, then the footers' amounts
// and dates on the orders' rows in one, each from the invoice's own totals. The amounts on the rows mark
// an invoice whole: until they stand, its order holds its number only, and the next run prints it again
// and overwrites its journal row. False, after telling the user of each invoice, when either could not be
// written: then none of the rows holds the amounts. With orderdatabas the rows are stored there.
bool lagra_fakturor(const std::vector<UtskrivenFaktura>& fakturor,
                    datastore::Databas* orderdatabas = nullptr);

// Prints the copies of a prepared invoice with the input it was prepared from, then stores it
// (skriv_kopiorna, lagra_fakturor). A failed print stores nothing.
Fakturautfall skriv_och_lagra(Orderfonster& fonster, UtskrivenFaktura faktura, const Dokumentindata& indata,
                              int antal, const QString& krediterat_fnr,
                              datastore::Databas* orderdatabas = nullptr);
// The same for an invoice of this order, prepared from input read for it now.
Fakturautfall skriv_och_lagra(Orderfonster& fonster, const orders::Orderbild& order, int antal,
                              Fakturaslag slag, const QString& krediterat_fnr, const QString& tecken,
                              const QString& kreditrad = QString(),
                              datastore::Databas* orderdatabas = nullptr);

// The credit run without its guard, on the order the run read from the screen: for the invoice run that
// turns into it.
void kreditera(Orderfonster& fonster, const orders::Orderbild& skarm);

} // namespace invoicing
