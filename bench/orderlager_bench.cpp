// Loading and saving an order with many orders stored, beside plain SQLite doing the same reads and writes
// on the same files in the same run. Run by hand: build/orderlager_bench [orders, default 100000]
// (for example 10000 and 1000000 to see that the times do not grow with the number of orders).
#include "app/forms.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "orders/form1.h"
#include "orders/form7.h"
#include "orders/orderlager.h"
#include "platform/dialoger.h"
#include "support/skriptade_dialoger.h"

#include "egna_mappar.h"
#include "orderinstallation.h"
#include "ra_sqlite.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace datastore;
using bench::forbered;
using bench::kor;
using bench::median_ms;

namespace
{

constexpr int kKunder = 20000;

// The rows straight through SQLite, in one transaction: quicker to build than through the program.
void fyll(const QString& fil, int ordrar)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(fil).constData(), &db);
    kor(db, "BEGIN");
    sqlite3_stmt* kund = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO kund (kundnummer, debiteras, debadress, villkor) VALUES (?1, ?2, ?3, '30')", -1,
        &kund, nullptr);
    for (int i = 1; i <= kKunder; ++i) {
        const QByteArray nr = QByteArray::number(i), namn = "Kund " + nr, adress = "Gatan " + nr;
        sqlite3_bind_text(kund, 1, nr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kund, 2, namn.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kund, 3, adress.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(kund);
        sqlite3_reset(kund);
    }
    sqlite3_stmt *order = nullptr, *fakt = nullptr, *tid = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO FAKTURA (ordernummer, kundnummer, arbetsadress, beskrivning, ej_klar, pris_yn, "
        "pris_totplus) VALUES (?1, ?2, ?3, 'Byte av blandare och kontroll av ventiler', '1', 'n', "
        "'0,00')",
        -1, &order, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO FAKT (forder, fartnr, fbeskr, fantal, fpris, typ, idx) VALUES (?1, '1234567', "
        "'Rör 15 mm', '2', '10,50', 'ST', ?2)",
        -1, &fakt, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO TIDOBIL (\"order\", typ, timme, antal, timpris, datum, idx1) VALUES (?1, '1', "
        "'Normaltid', '2', '450', '2024-04-02', ?2)",
        -1, &tid, nullptr);
    qint64 faktidx = 0;
    for (int i = 1; i <= ordrar; ++i) {
        const QByteArray nr = QByteArray::number(i), kundnr = QByteArray::number(i % kKunder + 1),
                         adress = "Arbetsplats " + nr;
        sqlite3_bind_text(order, 1, nr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 2, kundnr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 3, adress.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(order);
        sqlite3_reset(order);
        for (int r = 0; r < 2; ++r) {
            sqlite3_bind_text(fakt, 1, nr.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(fakt, 2, ++faktidx);
            sqlite3_step(fakt);
            sqlite3_reset(fakt);
        }
        sqlite3_bind_text(tid, 1, nr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(tid, 2, i);
        sqlite3_step(tid);
        sqlite3_reset(tid);
    }
    sqlite3_finalize(kund);
    sqlite3_finalize(order);
    sqlite3_finalize(fakt);
    sqlite3_finalize(tid);
    kor(db, "UPDATE _vx_raknare SET senaste = (SELECT max(idx) FROM FAKT) WHERE tabell = 'FAKT'");
    kor(db, "UPDATE _vx_raknare SET senaste = (SELECT max(idx1) FROM TIDOBIL) WHERE tabell = 'TIDOBIL'");
    kor(db, "COMMIT");
    sqlite3_close(db);
}

// Every column of every row of a statement read as text, as a screen would take them.
int las_allt(sqlite3_stmt* st)
{
    int rader = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text16(st, c);
        ++rader;
    }
    sqlite3_reset(st);
    return rader;
}

// The load's reads in plain SQLite over connections kept open, as a plain program keeps them: the line-text
// option of faktura.cfg, the order row, its time lines, its customer and its material lines.
void las_ra(sqlite3* installning, sqlite3* db, const QByteArray& nummer, const QByteArray& kund)
{
    sqlite3_stmt* tb = forbered(installning, "SELECT tbdatum FROM tidobil ORDER BY rowid DESC LIMIT 1");
    las_allt(tb);
    sqlite3_finalize(tb);
    const std::pair<const char*, const QByteArray*> lasningar[] = {
        {"SELECT * FROM FAKTURA WHERE trim(ordernummer) = ?1 ORDER BY rowid DESC LIMIT 1", &nummer},
        {"SELECT * FROM TIDOBIL WHERE trim(\"order\") = ?1 ORDER BY rowid DESC", &nummer},
        {"SELECT * FROM kund WHERE kundnummer = ?1 COLLATE NOCASE ORDER BY rowid", &kund},
        {"SELECT * FROM FAKT WHERE trim(forder) = ?1 ORDER BY rowid DESC", &nummer}};
    for (const auto& [sql, varde] : lasningar) {
        sqlite3_stmt* st = forbered(db, sql);
        sqlite3_bind_text(st, 1, varde->constData(), -1, SQLITE_TRANSIENT);
        las_allt(st);
        sqlite3_finalize(st);
    }
}

// The save's writes in plain SQLite: one transaction, the order row looked up and added, the customer
// looked up and edited, the order row written again, 40 material lines.
void spara_ra(const QString& fil, const QByteArray& nummer)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(fil).constData(), &db);
    kor(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* st = forbered(db, "SELECT rowid FROM FAKTURA WHERE trim(ordernummer) = ?1");
    sqlite3_bind_text(st, 1, nummer.constData(), -1, SQLITE_TRANSIENT);
    las_allt(st);
    sqlite3_finalize(st);
    st = forbered(
        db, "INSERT INTO FAKTURA (ordernummer, kundnummer, arbetsadress) VALUES (?1, '17', 'Storgatan 1')");
    sqlite3_bind_text(st, 1, nummer.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    const qint64 rad = sqlite3_last_insert_rowid(db);
    st = forbered(db, "SELECT rowid FROM kund WHERE kundnummer = '17' COLLATE NOCASE");
    las_allt(st);
    sqlite3_finalize(st);
    kor(db, "UPDATE kund SET debiteras = 'Kund 17', villkor = '30' WHERE kundnummer = '17' COLLATE NOCASE");
    st = forbered(db, "UPDATE FAKTURA SET ej_klar = '1', telefon = '?', portkod = '?' WHERE rowid = ?1");
    sqlite3_bind_int64(st, 1, rad);
    sqlite3_step(st);
    sqlite3_finalize(st);
    st = forbered(
        db, "INSERT INTO FAKT (forder, fartnr, fbeskr, fantal, fpris, fmoms, typ) VALUES (?1, '1234567', "
            "?2, '1', '14', '3,5', 'ST')");
    for (int i = 0; i < 40; ++i) {
        const QByteArray beskr = "Rad " + QByteArray::number(i);
        sqlite3_bind_text(st, 1, nummer.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, beskr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    kor(db, "COMMIT");
    sqlite3_close(db);
}

void rad(const char* vad, double var, double ra)
{
    std::printf("| %-44s | %8.2f ms | %8.2f ms | %6.1f |\n", vad, var, ra, var / ra);
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::EgnaMappar mappar;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int ordrar = 100000;
    if (const QStringList arg = app.arguments(); arg.size() > 1) {
        bool ok = false;
        ordrar = arg[1].toInt(&ok);
        if (!ok || ordrar < 1 || arg.size() > 2) {
            std::fprintf(stderr, "usage: orderlager_bench [number of orders, default 100000]\n");
            return 2;
        }
    }
    const bench::Orderinstallation installation;
    auto& dialoger = installation.dialoger();

    const QString fil = installation.faktura();
    QElapsedTimer t;
    t.start();
    fyll(fil, ordrar);
    std::printf("%d orders, %d customers, %d material lines and %d time lines: built in %lld ms\n\n", ordrar,
                kKunder, 2 * ordrar, ordrar, t.elapsed());

    orders::Form7& f7 = forms().form7();
    orders::Form1& f1 = forms().form1();
    std::printf("| %-44s | %11s | %11s | %6s |\n", "operation", "Vexmora", "SQLite", "ratio");
    std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(13, '-').c_str(),
                std::string(13, '-').c_str(), std::string(8, '-').c_str());

    for (const int nummer : {1, ordrar}) {
        const QByteArray nr = QByteArray::number(nummer), kund = QByteArray::number(nummer % kKunder + 1);
        const double var = median_ms([&] {
            f7.Text2->setText(QString::number(nummer));
            f7.las_order();
        });
        if (f1.antal_materialrader() != 2 || f7.antal_tidrader() != 1)
            std::printf("unexpected lines: %d material, %d time\n", f1.antal_materialrader(),
                        f7.antal_tidrader());
        // The store's read alone, as a batch run reads an order: no window.
        std::optional<orders::Orderbild> bild;
        const double lager = median_ms([&] {
            const auto l = orders::Orderlager::oppna();
            bild = l ? l->las(QString::number(nummer)) : std::nullopt;
        });
        const double oppna = median_ms([&] { (void)orders::Orderlager::oppna(); });
        if (!bild || bild->materialrader.size() != 2 || bild->tidrader.size() != 1)
            std::printf("unexpected value read\n");
        sqlite3 *installning = nullptr, *db = nullptr;
        sqlite3_open(QFile::encodeName(datafil("faktura.cfg")).constData(), &installning);
        sqlite3_open(QFile::encodeName(fil).constData(), &db);
        las_ra(installning, db, nr, kund); // a plain program has read its pages once already
        const double ra = median_ms([&] { las_ra(installning, db, nr, kund); });
        sqlite3_close(db);
        sqlite3_close(installning);
        rad(nummer == 1 ? "load the oldest order (las_order)" : "load the newest order (las_order)", var, ra);
        rad(nummer == 1 ? "read the oldest order (Orderlager::las)"
                        : "read the newest order (Orderlager::las)",
            lager, ra);
        rad("  of which Orderlager::oppna", oppna, ra);
    }

    int nasta = ordrar + 1;
    std::vector<double> tider;
    for (int gang = 0; gang < 5; ++gang) {
        f7.rensa_Click();
        f7.Text2->setText(QString::number(nasta++));
        f7.Text3->setText("17");
        f7.Text4->setText("Storgatan 1");
        f7.Text6->setText("Kund 17");
        for (int i = 0; i < 40; ++i)
            f1.lagg_till_materialrad({"1234567", QString("Rad %1").arg(i), "10", "Pris", "1", "STK", "0,00",
                                      "0", "0", "0,00", "?"});
        t.restart();
        if (f7.spara_hela_ordern() != Fel::Inget)
            std::printf("the save failed\n");
        tider.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(tider.begin(), tider.end());
    const double var = tider[tider.size() / 2];
    const double ra = median_ms([&] { spara_ra(fil, QByteArray::number(nasta++)); });
    rad("save a new 40-line order, commit included", var, ra);

    (void)dialoger;
    forms().stang_alla();
    return 0;
}
