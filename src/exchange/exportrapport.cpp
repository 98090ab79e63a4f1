/*
 * Exports the orders that faktura.mdb marks ready (ej_klar "2") into a new exp.mdb and reports
 * what it holds. exportera_till_expdb collects those order numbers, deletes any old exp.mdb and
 * makes a new one with the order schema. It then copies every row of fakt, FAKTURA and TIDOBIL
 * that belongs to one of the orders. Only orders whose rows were all copied are set to "3", and
 * the report then goes to the clipboard. exportrapport_text and skriv_exportrapport read FAKTURA
 * back from exp.mdb, so both show the last export.
 */
#include "exchange/exportrapport.h"

#include "datastore/firmafalt.h"
#include "common/datum.h"
#include "common/klocka.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "invoicing/dokumentindata_las.h"
#include "invoicing/dokumenthuvud.h"
#include "invoicing/orderfonster.h"
#include "platform/timglas.h"
#include "output/skrivare.h"
#include "platform/dialoger.h"
#include "platform/logg.h"
#include "platform/urklipp.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <memory>

namespace exchange
{

namespace
{

const QString kExpdb = QStringLiteral("exp.mdb");

// Cuts or pads text to exactly bredd characters: "ab" at 4 gives "ab  ", and "12345" at 3 gives
// "123".
QString vanster(const QString& text, int bredd)
{
    return text.left(bredd).leftJustified(bredd, QLatin1Char(' '));
}

// A table to copy and the name of its field holding the order number.
struct Exporttabell {
    const char* namn;
    const char* orderfalt;
};

// Material lines first, then the orders, then the time and car lines.
constexpr Exporttabell kTabeller[] = {{"fakt", "forder"}, {"FAKTURA", "ordernummer"}, {"TIDOBIL", "order"}};

// One source row into a new row of the same table of exp.mdb, field by field as the new table lists them.
// The auto-numbered id is the new database's own.
bool kopiera_rad(const datastore::Recordset& kalla, datastore::Recordset& mal,
                 const QList<datastore::Faltdef>& falt, const QString& referens)
{
    if (!mal.add_new())
        return false;
    for (const auto& f : falt) {
        if (f.autoraknare)
            continue;
        if (f.namn.compare(QLatin1String("exref"), Qt::CaseInsensitive) == 0) {
            if (!referens.isEmpty() && !mal.satt(f.namn, referens))
                qCWarning(lcExchange) << "exref refused in exp.mdb";
            continue;
        }
        const auto varde = kalla.varde(f.namn);
        if (!varde || varde->isNull())
            continue;
        if (varde->typeId() == QMetaType::QString && varde->toString().isEmpty())
            continue;
        if (!mal.satt(f.namn, *varde))
            qCWarning(lcExchange) << "Field not copied to exp.mdb:" << f.namn;
    }
    return mal.update();
}

} // namespace

bool exportera_till_expdb()
{
    // A missing reference gives empty text, and exref is then left unset.
    const QString referens = datastore::las_firmafalt(QStringLiteral("referens")).value_or(QString());
    const auto kalla = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    // Without a source the export still goes on and leaves an empty exp.mdb.
    if (!kalla)
        qCWarning(lcExchange) << "faktura.mdb could not be opened for the export";

    QStringList ordrar;
    if (kalla) {
        if (const auto faktura = kalla->oppna_tabell(QStringLiteral("FAKTURA"))) {
            platform::Handelsepaus paus;
            for (faktura->move_first(); !faktura->eof(); faktura->move_next()) {
                // Only orders marked "2" are exported.
                if (faktura->text(QStringLiteral("ej_klar")) == QLatin1String("2"))
                    ordrar.append(faktura->text(QStringLiteral("ordernummer")));
                paus.efter_rad();
            }
        }
    }

    // A fresh file or none: rows are never added to an earlier export.
    const QString expfil = datastore::datafil(kExpdb);
    const QFileInfo gammal(expfil);
    // A dangling link does not count as existing to QFileInfo::exists, so isSymLink also catches
    // it. Rows are never added to an old file.
    if ((gammal.exists() || gammal.isSymLink()) && !QFile::remove(expfil)) {
        qCWarning(lcExchange) << "The old exp.mdb could not be deleted:" << expfil;
        return false;
    }
    // The order schema gives the new file the same three tables, with the fields that copying is
    // driven by.
    if (!datastore::skapa_orderdatabas(expfil)) {
        qCWarning(lcExchange) << "exp.mdb could not be created:" << expfil;
        return false;
    }
    const auto mal = datastore::Databas::oppna(expfil);
    if (!mal) {
        qCWarning(lcExchange) << "The new exp.mdb could not be opened:" << expfil;
        return false;
    }

    // The orders of which a row could not be copied; they stay ready to invoice.
    QSet<QString> ofullstandiga;
    if (kalla && !ordrar.isEmpty()) {
        for (const auto& t : kTabeller) {
            const QString namn = QString::fromUtf8(t.namn);
            const QString orderfalt = QString::fromUtf8(t.orderfalt);
            const auto fran = kalla->oppna_tabell(namn);
            const auto till = mal->oppna_tabell(namn);
            // A table missing in either database marks every order as incomplete, so none of them
            // is set to invoiced.
            if (!fran || !till) {
                qCWarning(lcExchange) << "Table missing for the export:" << namn;
                for (const QString& o : ordrar)
                    ofullstandiga.insert(o);
                continue;
            }
            // The copy follows the target table's fields; a field the source lacks gives no value
            // and is skipped.
            const auto falt = mal->falt(namn);
            platform::Handelsepaus paus;
            for (fran->move_first(); !fran->eof(); fran->move_next()) {
                const QString order = fran->text(orderfalt);
                if (ordrar.contains(order) && !kopiera_rad(*fran, *till, falt, referens)) {
                    qCWarning(lcExchange) << "A row could not be copied to exp.mdb from" << namn;
                    ofullstandiga.insert(order);
                }
                paus.efter_rad();
            }
        }
        // An order counts as invoiced once all its rows have been handed over.
        if (const auto faktura = kalla->oppna_tabell(QStringLiteral("FAKTURA"))) {
            platform::Handelsepaus paus;
            for (faktura->move_first(); !faktura->eof(); faktura->move_next()) {
                const QString order = faktura->text(QStringLiteral("ordernummer"));
                // An order is set to "3" only when it was exported and none of its rows failed to
                // copy.
                if (ordrar.contains(order) && !ofullstandiga.contains(order) &&
                    !(faktura->edit() && faktura->satt(QStringLiteral("ej_klar"), QStringLiteral("3")) &&
                      faktura->update()))
                    qCWarning(lcExchange) << "An exported order could not be marked as invoiced";
                paus.efter_rad();
            }
        }
    }
    // The clipboard report is written even when nothing was exported, and the function then still
    // returns true.
    skriv_urklippsrapport();
    return true;
}

std::optional<QString> exportrapport_text()
{
    const auto db = datastore::Databas::oppna(datastore::datafil(kExpdb));
    if (!db)
        return std::nullopt;
    const auto rs = db->oppna_tabell(QStringLiteral("FAKTURA"));
    if (!rs)
        return std::nullopt;
    // A fixed-width header line, then one line per exported order with its number, work address
    // and exref.
    QString text = QStringLiteral("\n") + vanster(QStringLiteral("Ordnr"), 10) +
                   QString(9, QLatin1Char(' ')) + vanster(QStringLiteral("Arbetsadress"), 35) +
                   QString(3, QLatin1Char(' ')) + vanster(QStringLiteral("Avsändare"), 35);
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        text += QLatin1Char('\n') + vanster(rs->text(QStringLiteral("ordernummer")), 10) +
                QString(9, QLatin1Char(' ')) + vanster(rs->text(QStringLiteral("arbetsadress")), 35) +
                QLatin1Char(' ') + vanster(rs->text(QStringLiteral("exref")), 35);
    }
    return text;
}

void skriv_urklippsrapport()
{
    if (const auto text = exportrapport_text())
        platform::satt_urklipp(*text);
}

void skriv_exportrapport(const invoicing::Orderfonster& fonster)
{
    // The user is told to turn the printer on before printing starts.
    platform::dialoger().msgbox(QStringLiteral("Se till att skrivaren är igång!"));
    platform::Timglas timglas;

    const auto db = datastore::Databas::oppna(datastore::datafil(kExpdb));
    const auto rs = db ? db->oppna_tabell(QStringLiteral("FAKTURA")) : nullptr;
    if (!rs) {
        qCWarning(lcExchange) << "exp.mdb could not be read for the export report";
        return;
    }

    auto& p = output::skrivare();
    // The document header is laid out in inches, and the list below it in millimetres.
    p.satt_skala(output::Skala::Tum);
    invoicing::skriv_dokumenthuvud(p, invoicing::las_dokumentindata(datastore::datamapp()),
                                   QStringLiteral("Export Rapport ") + common::datum_text(common::idag()),
                                   fonster.kopia());
    p.satt_skala(output::Skala::Millimeter);
    p.satt_fontstorlek(12);
    p.satt_position(10, 50);
    p.skriv(QStringLiteral("Ordernumer"));
    p.satt_position(50, 50);
    p.skriv(QStringLiteral("Arbetsplatsadress"));

    // Rows start 10 mm below the column titles.
    double y = 60;
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        // A list longer than the page goes on at the top of a new one rather than off the sheet.
        if (y + p.texthojd() > p.skalhojd()) {
            p.ny_sida();
            y = 10;
        }
        p.satt_position(10, y);
        p.skriv(vanster(rs->text(QStringLiteral("ordernummer")), 10));
        p.satt_position(50, y);
        p.skriv(vanster(rs->text(QStringLiteral("arbetsadress")), 35));
        // The next row starts where the printer's position ended up after this one.
        y = p.aktuell_y();
    }
    p.avsluta_dokument();
}

} // namespace exchange
