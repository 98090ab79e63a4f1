// The batch invoice run over 100 ready orders in a database of 100 000 orders, to the recording printer,
// every answer scripted; beside it, the same reads and writes done with plain SQLite statements.
// Run by hand: build/fakturering_bench
#include "app/forms.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "datastore/startvarden.h"
#include "orders/form7.h"
#include "output/inspelandeskrivare.h"
#include "output/skrivare.h"
#include "platform/dialoger.h"
#include "support/skriptade_dialoger.h"

#include "egna_mappar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace datastore;

namespace
{

constexpr int kOrdrar = 100000;
constexpr int kKlara = 100;
constexpr int kKunder = 20000;

void fyll(Databas& db)
{
    db.i_transaktion([&] {
        auto order = db.oppna_tabell("FAKTURA");
        auto kund = db.oppna_tabell("kund");
        auto fakt = db.oppna_tabell("fakt");
        auto tid = db.oppna_tabell("tidobil");
        for (int i = 1; i <= kKunder; ++i) {
            kund->add_new();
            kund->satt("kundnummer", QString::number(i));
            kund->satt("debiteras", QString("Kund %1").arg(i));
            kund->satt("debadress", QString("Gatan %1").arg(i));
            kund->satt("debpostnummer", "123 45");
            kund->satt("debort", "Staden");
            kund->satt("villkor", "30");
            kund->update();
        }
        for (int i = 1; i <= kOrdrar; ++i) {
            const QString nr = QString::number(i);
            order->add_new();
            order->satt("ordernummer", nr);
            order->satt("kundnummer", QString::number(i % kKunder + 1));
            order->satt("arbetsadress", QString("Arbetsplats %1").arg(i));
            order->satt("bestallare", "Eva");
            order->satt("beskrivning", "Byte av blandare och kontroll av ventiler");
            order->satt("ej_klar", i % (kOrdrar / kKlara) == 0 ? "2" : "1");
            order->satt("pris_yn", "n");
            order->satt("pris_totplus", "0,00");
            order->update();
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
            tid->satt("order", nr);
            tid->satt("typ", "1");
            tid->satt("timme", "Normaltid");
            tid->satt("antal", "2");
            tid->satt("timpris", "450");
            tid->satt("datum", "2024-04-02");
            tid->update();
        }
        return true;
    });
}

void sql(sqlite3* db, const char* text)
{
    sqlite3_exec(db, text, nullptr, nullptr, nullptr);
}

// The same work with plain statements: find the ready orders, read each order with its customer and lines
// through the indexes, number it, and mark it invoiced.
double baslinje(const QString& fil)
{
    sqlite3* db = nullptr;
    sqlite3_open(fil.toUtf8().constData(), &db);
    QElapsedTimer t;
    t.start();
    std::vector<std::string> klara;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT ordernummer, ej_klar FROM FAKTURA ORDER BY rowid", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto* tillstand = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        if (tillstand && std::string(tillstand) == "3")
            klara.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    }
    sqlite3_finalize(s);
    sqlite3_stmt* order = nullptr;
    sqlite3_stmt* kund = nullptr;
    sqlite3_stmt* fakt = nullptr;
    sqlite3_stmt* tid = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM FAKTURA WHERE ordernummer = ?1 ORDER BY rowid DESC LIMIT 1", -1,
                       &order, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM kund WHERE kundnummer = ?1", -1, &kund, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM fakt WHERE forder = ?1 ORDER BY rowid DESC", -1, &fakt, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM tidobil WHERE \"order\" = ?1 ORDER BY rowid DESC", -1, &tid,
                       nullptr);
    int nummer = 1;
    for (const auto& nr : klara) {
        for (sqlite3_stmt* st : {order, fakt, tid}) {
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, nr.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
        }
        sqlite3_reset(kund);
        sqlite3_bind_text(kund, 1, "17", -1, SQLITE_STATIC);
        while (sqlite3_step(kund) == SQLITE_ROW) {
        }
        sql(db, "BEGIN IMMEDIATE");
        const std::string upd = "UPDATE fnr SET fnr = '" + std::to_string(++nummer) +
                                "'; UPDATE FAKTURA SET fnr = '" + std::to_string(nummer) +
                                "' WHERE ordernummer = '" + nr + "'";
        sql(db, upd.c_str());
        sql(db, "COMMIT");
    }
    for (const auto& nr : klara) {
        const std::string upd = "UPDATE FAKTURA SET ej_klar = '3' WHERE ordernummer = '" + nr + "'";
        sql(db, upd.c_str());
    }
    const double ms = t.nsecsElapsed() / 1e6;
    for (sqlite3_stmt* st : {order, kund, fakt, tid})
        sqlite3_finalize(st);
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::EgnaMappar mappar;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    satt_datamapp(dir.path());
    platform::installera_dialoger(std::make_unique<testsupport::SkriptadeDialoger>());
    auto& dialoger = static_cast<testsupport::SkriptadeDialoger&>(platform::dialoger());
    auto* skrivare = new output::InspelandeSkrivare;
    output::installera_skrivare(std::unique_ptr<output::Skrivare>(skrivare));

    skapa_orderdatabas(datafil("faktura.mdb"));
    skapa_installningsdatabas(dir.path());
    fyll_startvarden(dir.path());
    QElapsedTimer t;
    t.start();
    {
        auto db = Databas::oppna(datafil("faktura.mdb"));
        fyll(*db);
    }
    std::printf("fill: %d orders, %d of them ready: %lld ms\n", kOrdrar, kKlara, t.elapsed());

    orders::Form7& f7 = forms().form7();
    dialoger.svara(platform::Svar::Ja);
    dialoger.svara_inmatning("1");
    for (int i = 0; i < kKlara; ++i)
        dialoger.svara(platform::Svar::Ja);
    t.restart();
    f7.fakturera_Click();
    const double var = t.nsecsElapsed() / 1e6;
    std::printf("batch invoice run: %.1f ms (%lld print jobs, %d questions)\n", var,
                qlonglong(skrivare->jobb().size()), int(dialoger.meddelanden().size()));

    // The baseline finds the same 100 orders by the state the run gave them.
    const double bas = baslinje(datafil("faktura.mdb"));
    std::printf("baseline, plain SQLite reads and writes of the same orders: %.1f ms\n", bas);
    std::printf("ratio: %.1f\n", var / bas);

    forms().stang_alla();
    return 0;
}
