/*
 * Writes the seed rows of a new installation. Every row goes through one helper that opens the
 * named file, opens the table, adds a row, sets each field and then commits. fyll_startvarden
 * calls satt_datamapp before its first row, because each row's file is found by datafil. The other
 * two functions seed placeholder rows and rely on the data folder already being set.
 */
#include "datastore/startvarden.h"

#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/schema.h"
#include "platform/logg.h"

#include <QList>
#include <QPair>
#include <QVariant>

namespace datastore
{

namespace
{

using Rad = QList<QPair<QString, QVariant>>;

// Adds one row. A field that refuses its value is logged and left out; the row is still written.
void skriv_rad(const char* databas, const QString& tabell, const Rad& rad)
{
    // The database is opened anew for each row; no handle is kept between rows.
    const QString fil = datafil(QString::fromLatin1(databas));
    const auto db = Databas::oppna(fil);
    // When the file or the table cannot be opened, nothing is written and only a warning is
    // logged.
    if (!db) {
        qCWarning(lcDatastore) << "Cannot open" << fil << "to add a row to" << tabell;
        return;
    }
    const auto rs = db->oppna_tabell(tabell);
    if (!rs) {
        qCWarning(lcDatastore) << "No table" << tabell << "in" << fil;
        return;
    }
    // add_new must come before any satt. update then stores the row with whatever fields accepted
    // their values.
    rs->add_new();
    for (const auto& [falt, varde] : rad)
        if (!rs->satt(falt, varde))
            qCWarning(lcDatastore) << "Cannot set" << tabell + '.' + falt << "to" << varde.toString();
    // When update fails the row is lost, and only the log shows it.
    if (!rs->update())
        qCWarning(lcDatastore) << "Cannot add a row to" << tabell << "in" << fil;
}

// Pairs each name with the same value, keeping the list's order.
Rad alla_med(const QStringList& falt, const QString& varde)
{
    Rad rad;
    for (const auto& f : falt)
        rad.append({f, varde});
    return rad;
}

} // namespace

void fyll_startvarden(const QString& mapp)
{
    satt_datamapp(mapp);
    // Only the name is set, so the fitter's password stays empty.
    skriv_rad(kOrderdatabas, "montor", {{"montor", "Ditt Namn"}});
    skriv_rad(kInstallningsdatabas, "firma",
              {{"fnamn", "Ditt Företagsnamn"},
               {"fadress", "Gatuadress till företaget"},
               {"fpostnr", "Företagets Postnummer"},
               {"fort", "Företagets Postort"},
               {"ftel", "Telefonnummer"},
               {"ffax", "Faxnummer"},
               {"fbankgiro", "Bankgiro"},
               {"fpostgiro", "Postgiro"},
               {"fregnr", "Momsregnr"},
               {"referens", "Namn"},
               {"logo", "test.bmp"},
               {"logox", "2"},
               {"logoy", "2"},
               {"fskatt", "0"},
               {"funamn", "1"}});
    // A real bool, not text, for the Boolean field tbdatum.
    skriv_rad(kInstallningsdatabas, "tidobil", {{"tbdatum", true}});
    // Each name serves as both table and field: table fnr gets fnr = "1", and likewise onr and
    // knr.
    for (const char* raknare : {"fnr", "onr", "knr"})
        skriv_rad(kOrderdatabas, raknare, {{raknare, "1"}});
}

void lagg_in_tidobil_platshallare()
{
    skriv_rad(kOrderdatabas, "TIDOBIL", {{"idx", "0"}});
}

void lagg_in_nollposter()
{
    // 33 FAKTURA fields get "0". undernr is not in the list, so it stays empty.
    Rad order =
        alla_med({"kontant",      "kred1",      "kred2",       "exto",      "exref",       "referens",
                  "fakt_moms",    "fakt_bet",   "bet_in",      "fnr",       "underskrift", "overskrift",
                  "ej_klar",      "faktureras", "fakt_lamnad", "debdatum",  "ordernummer", "kundnummer",
                  "arbetsadress", "bestallare", "beskrivning", "info",      "monttill",    "pris_beskr",
                  "pris_tid",     "pris_bil",   "pris_matr",   "pris_moms", "pris_total",  "pris_totplus",
                  "pris_yn",      "telefon",    "portkod"},
                 "0");
    // The five date fields get the string "1998-1-1", which the date field has to accept as a
    // date.
    order += alla_med({"sk_göras_dat", "sk_göras_diff", "sk_göras", "fakt_dag", "s_bet_dat"}, "1998-1-1");
    skriv_rad(kOrderdatabas, "FAKTURA", order);
    // All eleven kund fields get "0". kundnummer has a unique key, so a second call fails at
    // update and is only logged.
    skriv_rad(kOrderdatabas, "kund",
              alla_med({"kundnummer", "debiteras", "debadress", "debpostnummer", "debort", "mrabb", "trabb",
                        "brabb", "villkor", "telefon", "co"},
                       "0"));
}

} // namespace datastore
