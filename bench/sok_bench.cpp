// The order window's searches and the customer pick list on a large order database, beside a plain
// program doing the same work in the same run: plain SQLite over a connection kept open, the same indexed
// query prepared for each search, the hits put into plain Qt lists in one step. Each pair must find the same
// rows in the same order. Run by hand: build/sok_bench [orders, default 100000] [customers, default 200000]
// (for example 100000 and 1000000 orders to see that the searches by state and invoice number do not grow
// with the number of orders).
#include "app/forms.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "orders/form7.h"
#include "platform/dialoger.h"
#include "platform/kontroller.h"
#include "support/skriptade_dialoger.h"

#include "egna_mappar.h"
#include "orderinstallation.h"
#include "ra_sqlite.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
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

// Orders ready to invoice: as many at every size, as a contractor has them whatever the history (half the
// orders of a database smaller than twice this).
constexpr int kKlara = 500;

int klara(int ordrar)
{
    return std::min(kKlara, ordrar / 2);
}

// The state of order i: the ready ones spread evenly over the numbers, every third of the rest invoiced.
char tillstand(int i, int ordrar)
{
    const int var_klar = std::max(1, ordrar / klara(ordrar));
    if (i % var_klar == 0 && i / var_klar <= klara(ordrar))
        return '2';
    return i % 3 == 0 ? '3' : '1';
}

// An invoiced order in the middle of the numbers, at any size: its number is its invoice number.
int fakturerad_order(int ordrar)
{
    for (int i = ordrar / 2; i <= ordrar; ++i)
        if (tillstand(i, ordrar) == '3')
            return i;
    return 0;
}

// A part of a work address that 11 orders hold at any size from 40 orders: "Arbetsplats k" and the ten
// numbers k0 to k9, none with three digits more.
QString adressdel(int ordrar)
{
    return QStringLiteral("plats %1").arg(ordrar / 20 + 1);
}

// The rows straight through SQLite in one transaction, into the program's own tables and indexes (kept
// current by the file's own triggers, as for any other writer). Every third order is invoiced and carries
// its order number as invoice number.
void fyll(const QString& fil, int ordrar, int kunder)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(fil).constData(), &db);
    kor(db, "BEGIN");
    sqlite3_stmt* kund =
        forbered(db, "INSERT INTO kund (kundnummer, debiteras, debadress, villkor) VALUES (?1, "
                     "?2, 'Gatan 1', '30')");
    const char* fornamn[] = {"Anna",  "Åke",   "Östen", "bertil", "Ärlig",
                             "Zelda", "Cesar", "Örjan", "Eva",    "Bo"};
    for (int i = 1; i <= kunder; ++i) {
        const QByteArray nr = QByteArray::number(i, 36), namn = QByteArray(fornamn[(i * 7) % 10]) + " " +
                                                                QByteArray::number((i * 7919) % kunder);
        sqlite3_bind_text(kund, 1, nr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kund, 2, namn.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(kund);
        sqlite3_reset(kund);
    }
    sqlite3_stmt* order = forbered(
        db, "INSERT INTO FAKTURA (ordernummer, kundnummer, arbetsadress, beskrivning, ej_klar, fnr, pris_yn, "
            "pris_totplus) VALUES (?1, ?2, ?3, 'Byte av blandare och kontroll av ventiler', ?4, ?5, 'n', "
            "'0,00')");
    for (int i = 1; i <= ordrar; ++i) {
        const QByteArray nr = QByteArray::number(i), kundnr = QByteArray::number(i % kunder + 1, 36),
                         adress = "Arbetsplats " + nr;
        const char t = tillstand(i, ordrar);
        sqlite3_bind_text(order, 1, nr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 2, kundnr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 3, adress.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 4, &t, 1, SQLITE_TRANSIENT);
        if (t == '3')
            sqlite3_bind_text(order, 5, nr.constData(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(order, 5);
        sqlite3_step(order);
        sqlite3_reset(order);
    }
    sqlite3_finalize(kund);
    sqlite3_finalize(order);
    kor(db, "COMMIT");
    sqlite3_close(db);
}

// A query as a plain program runs it on its open connection: prepared, its value bound (when there is one),
// read by `las`, finalised.
void fraga(sqlite3* db, const char* sql, const QString& varde, const std::function<void(sqlite3_stmt*)>& las)
{
    sqlite3_stmt* st = forbered(db, sql);
    if (!varde.isNull())
        sqlite3_bind_text(st, 1, varde.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    las(st);
    sqlite3_finalize(st);
}

// The hits of a plain order search, put into two plain combos and a plain list as the pick lists hold them.
struct Raval {
    QComboBox adresser, nummer;
    QListWidget beskrivningar;

    void fyll(sqlite3_stmt* st)
    {
        adresser.clear();
        nummer.clear();
        beskrivningar.clear();
        QStringList a, n, b;
        const auto text = [st](int c) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            return p && *p ? QString::fromUtf8(p, sqlite3_column_bytes(st, c)) : QStringLiteral(" ");
        };
        while (sqlite3_step(st) == SQLITE_ROW) {
            a << text(0);
            n << text(1);
            b << text(2);
        }
        adresser.addItems(a);
        nummer.addItems(n);
        beskrivningar.addItems(b);
    }

    QStringList poster() const
    {
        QStringList ut;
        for (int i = 0; i < adresser.count(); ++i)
            ut << adresser.itemText(i) + '|' + nummer.itemText(i) + '|' + beskrivningar.item(i)->text();
        return ut;
    }
};

QStringList orderval(const orders::Form7& f)
{
    QStringList ut;
    for (int i = 0; i < f.Combo2->antal(); ++i)
        ut << f.Combo2->lista(i) + '|' + f.Combo3->lista(i) + '|' + f.List22->text(i);
    return ut;
}

QStringList poster(const QComboBox& k)
{
    QStringList ut;
    for (int i = 0; i < k.count(); ++i)
        ut << k.itemText(i);
    return ut;
}

QStringList poster(const platform::Kombo& k)
{
    QStringList ut;
    for (int i = 0; i < k.antal(); ++i)
        ut << k.lista(i);
    return ut;
}

void rad(const char* vad, double var, double ra, bool lika)
{
    std::printf("| %-50s | %8.2f ms | %8.2f ms | %6.2f |%s\n", vad, var, ra, var / ra,
                lika ? "" : "  DIFFERENT HITS");
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::EgnaMappar mappar;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int ordrar = 100000, kunder = 200000;
    const QStringList arg = app.arguments();
    bool ok = arg.size() <= 3;
    if (arg.size() > 1)
        ordrar = ok ? arg[1].toInt(&ok) : 0;
    if (ok && arg.size() > 2)
        kunder = arg[2].toInt(&ok);
    if (!ok || ordrar < 40 || kunder < 1) {
        std::fprintf(stderr, "usage: sok_bench [orders, at least 40, default 100000] [customers, default "
                             "200000]\n");
        return 2;
    }
    const bench::Orderinstallation installation;
    auto& dialoger = installation.dialoger();

    const QString fil = installation.faktura();
    QElapsedTimer t;
    t.start();
    fyll(fil, ordrar, kunder);
    std::printf("%d orders (%d ready to invoice), %d customers: built in %lld ms\n\n", ordrar, klara(ordrar),
                kunder, t.elapsed());

    orders::Form7& f7 = forms().form7();
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(fil).constData(), &db);
    std::printf("| %-50s | %11s | %11s | %6s |\n", "operation (median of 5)", "Vexmora", "plain", "ratio");
    std::printf("|%s|%s|%s|%s|\n", std::string(52, '-').c_str(), std::string(13, '-').c_str(),
                std::string(13, '-').c_str(), std::string(8, '-').c_str());

    Raval raval;
    {
        const double var = median_ms([&] { f7.klar_Click(); }, [&] { f7.listbort_Click(); });
        const double ra = median_ms([&] {
            fraga(db,
                  "SELECT arbetsadress, ordernummer, beskrivning FROM FAKTURA WHERE trim(ej_klar) = ?1 ORDER "
                  "BY "
                  "rowid",
                  "2", [&](sqlite3_stmt* st) { raval.fyll(st); });
        });
        rad("orders ready to invoice (klar_Click)", var, ra,
            orderval(f7) == raval.poster() && raval.poster().size() == klara(ordrar));
    }
    {
        const QString adress = adressdel(ordrar);
        const double var = median_ms(
            [&] {
                int k = 13;
                f7.Text4_KeyPress(k);
            },
            [&] {
                f7.listbort_Click();
                f7.Text4->setText(adress);
            });
        // A plain program's part-of-text search: SQLite's trigram index of the addresses, which the file
        // holds already (the program's own), asked for the phrase.
        const double ra = median_ms([&] {
            fraga(db,
                  "SELECT arbetsadress, ordernummer, beskrivning FROM FAKTURA WHERE rowid IN (SELECT rowid "
                  "FROM _vx_del_FAKTURA_arbetsadress WHERE _vx_del_FAKTURA_arbetsadress MATCH '\"' || ?1 || "
                  "'\"') ORDER BY rowid",
                  adress, [&](sqlite3_stmt* st) { raval.fyll(st); });
        });
        rad(qPrintable(QString("orders by work address (%1 hits)").arg(orderval(f7).size())), var, ra,
            orderval(f7) == raval.poster() && !raval.poster().isEmpty());
    }
    {
        // Enter in the invoice number loads the order it finds; the load alone is timed too, in the same
        // rounds, and the search's own share is the difference within each round (the share is small).
        constexpr int kGanger = 201;
        const QString fnr = QString::number(fakturerad_order(ordrar));
        bool hittad = true;
        QString ra_nummer;
        const auto tider = bench::interfoliera(
            {[&] {
                 f7.Text15->setText(fnr);
                 int k = 13;
                 f7.Text15_KeyPress(k);
                 hittad = hittad && f7.Text2->text() == fnr;
             },
             [&] {
                 f7.Text2->setText(fnr);
                 f7.las_order();
             },
             [&] {
                 fraga(db, "SELECT ordernummer FROM FAKTURA WHERE trim(fnr) = ?1 ORDER BY rowid", fnr,
                       [&](sqlite3_stmt* st) {
                           while (sqlite3_step(st) == SQLITE_ROW)
                               ra_nummer = QString::fromUtf8(
                                   reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                       });
             }},
            kGanger, [&] { f7.Text2->setText(QStringLiteral("1")); });
        bench::Tider andel;
        for (int i = 0; i < kGanger; ++i)
            andel.ms.push_back(tider[0].ms[size_t(i)] - tider[1].ms[size_t(i)]);
        std::printf("| %-50s | %8.3f ms | %11s | %6s |\n", "invoice number, Enter (search and load)",
                    tider[0].median(), "", "");
        std::printf("| %-50s | %8.3f ms | %11s | %6s |\n", "the load alone (las_order)", tider[1].median(),
                    "", "");
        std::printf("| %-50s | %8.3f ms | %8.3f ms | %6.2f |%s\n", "invoice number, the search's share",
                    andel.median(), tider[2].median(), andel.median() / tider[2].median(),
                    hittad && ra_nummer == fnr ? "" : "  DIFFERENT HITS");
        std::printf("|   %-48s | %.3f-%.3f ms | %.3f-%.3f ms | %6s |\n", "quartiles", andel.andel(0.25),
                    andel.andel(0.75), tider[2].andel(0.25), tider[2].andel(0.75), "");
    }
    QComboBox rakund;
    // A plain program's customer pick list: the names its query gives, sorted the Swedish way, in one step.
    const auto ra_kunder = [&](const char* sql, const QString& varde) {
        QStringList namn;
        fraga(db, sql, varde, [&](sqlite3_stmt* st) {
            while (sqlite3_step(st) == SQLITE_ROW)
                namn << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                          sqlite3_column_bytes(st, 0));
        });
        QCollator svenska(QLocale(QLocale::Swedish, QLocale::Sweden));
        svenska.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(namn.begin(), namn.end(),
                         [&](const QString& a, const QString& b) { return svenska.compare(a, b) < 0; });
        rakund.clear();
        rakund.addItems(namn);
    };
    {
        const double var = median_ms([&] { f7.lista_alla_kunder(); });
        const double ra = median_ms([&] { ra_kunder("SELECT debiteras FROM kund ORDER BY rowid", {}); });
        const QStringList var_poster = poster(*f7.Combo1);
        rad(qPrintable(QString("all %1 customers in the pick list").arg(kunder)), var, ra,
            var_poster == poster(rakund) && var_poster.size() == kunder);
    }
    {
        // Customer 7's name as the fill makes it, typed in lower case: its hits at every size.
        const QString del = QStringLiteral("bo %1").arg(qint64(7) * 7919 % kunder);
        const double var = median_ms(
            [&] {
                int k = 13;
                f7.Text6_KeyPress(k);
            },
            [&] { f7.Text6->setText(del); });
        // The plain program scans the names' own index, as the program does.
        const double ra = median_ms([&] {
            ra_kunder("SELECT debiteras FROM kund WHERE rowid IN (SELECT rowid FROM kund WHERE "
                      "instr(upper(debiteras), ?1) > 0) ORDER BY rowid",
                      del.toUpper());
        });
        const QStringList var_poster = poster(*f7.Combo1);
        rad(qPrintable(QString("customers by part of the name (%1 hits)").arg(var_poster.size())), var, ra,
            var_poster == poster(rakund) && !var_poster.isEmpty());
    }
    sqlite3_close(db);
    if (!dialoger.texter().isEmpty())
        std::printf("messages: %s\n", qPrintable(dialoger.texter().join(" / ")));
    forms().stang_alla();
    return 0;
}
