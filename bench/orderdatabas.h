/*
 * Fills every table inside the single i_transaktion call, each table opened once before the loops.
 * Each row is begun with add_new, given its fields with satt and stored with update. All customers
 * are written first, then each order followed at once by its material and time lines, which refer
 * back to it by its number.
 */
#pragma once

// The order database the order and invoicing benches work on: customers, orders with two material lines
// and one time line each, in one transaction. Every `var_klar`-th order is ready to invoice (state "2"),
// the others in progress; 0 makes none ready.

#include "datastore/databas.h"

#include <QString>

namespace bench
{

// kunder must be at least 1, because each order's customer number is taken modulo kunder.
inline void fyll_ordrar(datastore::Databas& db, int ordrar, int kunder, int var_klar = 0)
{
    db.i_transaktion([&] {
        auto order = db.oppna_tabell("FAKTURA");
        auto kund = db.oppna_tabell("kund");
        auto fakt = db.oppna_tabell("fakt");
        auto tid = db.oppna_tabell("tidobil");
        for (int i = 1; i <= kunder; ++i) {
            kund->add_new();
            kund->satt("kundnummer", QString::number(i));
            kund->satt("debiteras", QString("Kund %1").arg(i));
            kund->satt("debadress", QString("Gatan %1").arg(i));
            kund->satt("debpostnummer", "123 45");
            kund->satt("debort", "Staden");
            kund->satt("villkor", "30");
            kund->update();
        }
        for (int i = 1; i <= ordrar; ++i) {
            const QString nr = QString::number(i);
            order->add_new();
            order->satt("ordernummer", nr);
            // Orders cycle through the customers, so no order is left without an existing
            // customer: with 20000 customers, order 1 gets customer 2, order 19999 gets 20000 and
            // order 20000 gets 1.
            order->satt("kundnummer", QString::number(i % kunder + 1));
            order->satt("arbetsadress", QString("Arbetsplats %1").arg(i));
            order->satt("bestallare", "Eva");
            order->satt("beskrivning", "Byte av blandare och kontroll av ventiler");
            // The var_klar > 0 test keeps the modulo from dividing by zero. With var_klar 3,
            // orders 3, 6, 9 and so on get state "2".
            order->satt("ej_klar", var_klar > 0 && i % var_klar == 0 ? "2" : "1");
            order->satt("pris_yn", "n");
            order->satt("pris_totplus", "0,00");
            order->update();
            // Material lines reach their order only through forder holding the same number text as
            // ordernummer.
            for (int r = 0; r < 2; ++r) {
                fakt->add_new();
                fakt->satt("forder", nr);
                fakt->satt("fartnr", "1234567");
                fakt->satt("fbeskr", "Rör 15 mm");
                fakt->satt("fantal", "2");
                fakt->satt("fpris", "10,50");
                fakt->satt("typ", "ST");
                fakt->update();
            }
            tid->add_new();
            // The time line likewise links to its order through the order column holding the
            // number text.
            tid->satt("order", nr);
            tid->satt("typ", "1");
            tid->satt("timme", "Normaltid");
            tid->satt("antal", "2");
            tid->satt("timpris", "450");
            tid->satt("datum", "2024-04-02");
            tid->update();
        }
        // This true is the result the transaction lambda hands back to i_transaktion.
        return true;
    });
}

} // namespace bench
