// The order window's searches and the customer pick list on a large order database, beside a plain
// program doing the same work in the same run: plain SQLite over a connection kept open, the same indexed
// query prepared for each search, the hits put into plain Qt lists in one step. Each pair must find the same
// rows in the same order.
//
// The work addresses are a contractor's: a few hundred street names, some far more common than others, with
// house numbers, some with a town, a few blank or missing; a handful of streets were visited only a dozen
// times, whatever the size of the history. With --arbetsplats every address is "Arbetsplats N" instead:
// they share all their three-letter pieces, the worst case of the piece index.
//
// Run by hand: build/sok_bench [orders, default 100000] [customers, default 200000] [--arbetsplats]
// [--mapp FOLDER] (for example 100000 and 1000000 orders to see that the searches do not grow with the number
// of orders). --mapp keeps the data folder: a later run with the same sizes and addresses reuses its files
// instead of filling them again (a million orders take well over a minute to fill).
#include "app/forms.h"
#include "common/text.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "orders/form7.h"
#include "platform/dialoger.h"
#include "platform/kontroller.h"
#include "support/skriptade_dialoger.h"

#include "egna_mappar.h"
#include "ra_sqlite.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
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

// --- A contractor's work addresses ---

// Street names as Swedish towns have them: a first part and an ending, the first parts roughly from the
// most to the least common.
const char* const kForled[] = {
    "Stor",      "Kyrk",      "Skol",    "Sjö",    "Strand",     "Park",     "Björk",   "Ek",
    "Lind",      "Kvarn",     "Mölle",   "Hamn",   "Berg",       "Dal",      "Äng",     "Hag",
    "Lund",      "Skogs",     "Torg",    "Tall",   "Gran",       "Alm",      "Asp",     "Rönn",
    "Lönn",      "Hassel",    "Sälg",    "Bok",    "Al",         "Sol",      "Vinter",  "Sommar",
    "Vår",       "Höst",      "Norr",    "Söder",  "Öster",      "Väster",   "Nygårds", "Gårds",
    "Bryggare",  "Smeds",     "Snickar", "Murar",  "Fiskar",     "Jägar",    "Ryttar",  "Dragon",
    "Kungs",     "Drottning", "Prins",   "Slotts", "Järnvägs",   "Stations", "Fabriks", "Industri",
    "Verkstads", "Tegel",     "Kalk",    "Sten",   "Klint",      "Kulle",    "Mosse",   "Myr",
    "Ljung",     "Präst",     "Klockar", "Prost",  "Borgmästar", "Rådhus"};
const char* const kEfterled[] = {"gatan", "vägen", "gränd", "stigen", "backen", "allén"};
constexpr int kGator = int(std::size(kForled) * std::size(kEfterled));

QByteArray gata(int i)
{
    return QByteArray(kForled[i / int(std::size(kEfterled))]) + kEfterled[i % int(std::size(kEfterled))];
}

const char* const kOrter[] = {
    "Malmö",  "Lund",     "Helsingborg", "Eslöv",      "Höör",      "Hörby",   "Landskrona", "Staffanstorp",
    "Lomma",  "Kävlinge", "Svedala",     "Trelleborg", "Ystad",     "Sjöbo",   "Skurup",     "Vellinge",
    "Burlöv", "Bjuv",     "Åstorp",      "Klippan",    "Ängelholm", "Höganäs", "Perstorp",   "Örkelljunga"};

// Streets visited a dozen times, at any size of the history; a part of the first is searched.
const char* const kSallsynta[] = {"Lärkträdsgränd", "Vitsippsvägen", "Kattfotsstigen", "Myskmadravägen"};
constexpr int kSallsyntaGanger = 12;
const QString kSallsyntDel = QStringLiteral("lärkträd");
// A common street, typed as a user does: its hits grow with the orders.
const QString kVanligDel = QStringLiteral("björkv");
// The start of an address as it is typed before leaving the box: several recent addresses begin so (with
// "Arbetsplats N" addresses every one of them does).
QString adressborjan(bool arbetsplats)
{
    return arbetsplats ? QStringLiteral("arbets") : QStringLiteral("stor");
}

quint32 blanda(quint32 x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The work address of order i; a null array for a missing address.
QByteArray realistisk_adress(int i, int ordrar)
{
    const int var = std::max(1, ordrar / (kSallsyntaGanger * int(std::size(kSallsynta))));
    if (i % var == var / 2 && i / var < kSallsyntaGanger * int(std::size(kSallsynta)))
        return QByteArray(kSallsynta[(i / var) % int(std::size(kSallsynta))]) + ' ' +
               QByteArray::number(1 + i % 9);
    const quint32 h = blanda(quint32(i));
    const int slump = int(h % 100);
    if (slump < 2)
        return QByteArray();
    if (slump < 5)
        return QByteArray(" ");
    // The square of an even spread: the first streets are by far the most visited.
    const double u = double(blanda(h) % 100000) / 100000.0;
    QByteArray adress = gata(std::min(kGator - 1, int(u * u * kGator))) + ' ' +
                        QByteArray::number(1 + int(blanda(h + 1) % 80));
    if (blanda(h + 2) % 10 == 0)
        adress += 'A' + char(blanda(h + 3) % 3);
    if (blanda(h + 4) % 10 == 0)
        adress += " lgh " + QByteArray::number(1001 + int(blanda(h + 5) % 300));
    if (blanda(h + 6) % 10 < 3)
        adress += QByteArray(", ") + kOrter[blanda(h + 7) % std::size(kOrter)];
    return adress;
}

// The old worst case: a part that 11 orders hold at any size from 40 orders, "Arbetsplats k" and the ten
// numbers k0 to k9, none with three digits more.
QString arbetsplatsdel(int ordrar)
{
    return QStringLiteral("plats %1").arg(ordrar / 20 + 1);
}

// The rows straight through SQLite in one transaction, into the program's own tables and indexes (kept
// current by the file's own triggers, as for any other writer). Every third order is invoiced and carries
// its order number as invoice number.
void fyll(const QString& fil, int ordrar, int kunder, bool arbetsplats)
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
                         adress = arbetsplats ? "Arbetsplats " + nr : realistisk_adress(i, ordrar);
        const char t = tillstand(i, ordrar);
        sqlite3_bind_text(order, 1, nr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 2, kundnr.constData(), -1, SQLITE_TRANSIENT);
        if (adress.isNull())
            sqlite3_bind_null(order, 3);
        else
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

// The data folder of the run, with scripted dialogs so that a run never waits for a person: a temporary
// one, or a kept one whose files are reused while they were filled for the same sizes and addresses.
class Datamapp
{
public:
    Datamapp(const QString& behall, int ordrar, int kunder, bool arbetsplats)
    {
        if (behall.isEmpty()) {
            m_tillfallig = std::make_unique<QTemporaryDir>();
            m_mapp = m_tillfallig->path();
        } else {
            m_mapp = QDir(behall).absolutePath();
            QDir().mkpath(m_mapp);
        }
        satt_datamapp(m_mapp);
        platform::installera_dialoger(std::make_unique<testsupport::SkriptadeDialoger>());
        const QByteArray slag = QByteArray::number(ordrar) + ' ' + QByteArray::number(kunder) +
                                (arbetsplats ? " arbetsplats" : " realistisk") + '\n';
        QFile markering(QDir(m_mapp).filePath(QStringLiteral("sok_bench.txt")));
        if (!behall.isEmpty() && markering.open(QIODevice::ReadOnly) && markering.readAll() == slag &&
            QFile::exists(faktura())) {
            std::printf("data folder %s reused\n", qPrintable(m_mapp));
            return;
        }
        markering.close();
        markering.remove();
        for (const char* fil : {"faktura.mdb", "faktura.cfg"})
            QFile::remove(datafil(QString::fromLatin1(fil)));
        skapa_orderdatabas(faktura());
        skapa_installningsdatabas(m_mapp);
        QElapsedTimer t;
        t.start();
        fyll(faktura(), ordrar, kunder, arbetsplats);
        std::printf("data folder %s filled in %lld ms\n", qPrintable(m_mapp), t.elapsed());
        if (markering.open(QIODevice::WriteOnly))
            markering.write(slag);
    }

    QString faktura() const { return datafil(QStringLiteral("faktura.mdb")); }
    testsupport::SkriptadeDialoger& dialoger() const
    {
        return static_cast<testsupport::SkriptadeDialoger&>(platform::dialoger());
    }

private:
    std::unique_ptr<QTemporaryDir> m_tillfallig;
    QString m_mapp;
};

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
    // Padded by characters, not bytes: the keys hold Swedish letters.
    std::printf("| %s | %22.2f | %22.2f | %5.2f | %-4s |\n",
                qPrintable(QString::fromUtf8(vad).leftJustified(56)), var, ra, var / ra, lika ? "yes" : "NO");
}

void rad(const char* vad, const bench::Tider& var, const bench::Tider& ra, bool lika)
{
    std::printf("| %s | %22s | %22s | %5.2f | %-4s |\n", qPrintable(QString::fromUtf8(vad).leftJustified(56)),
                bench::kvartiler(var, 3).c_str(), bench::kvartiler(ra, 3).c_str(), var.median() / ra.median(),
                lika ? "yes" : "NO");
}

// Ours and the plain program's step in turns, the first alternating, each with its untimed set-up.
std::pair<bench::Tider, bench::Tider> par(const std::function<void()>& var,
                                          const std::function<void()>& var_fore,
                                          const std::function<void()>& ra,
                                          const std::function<void()>& ra_fore, int ganger = 9)
{
    const auto t = bench::interfoliera({{var_fore, var}, {ra_fore, ra}}, ganger);
    return {t[0], t[1]};
}

QString kolumntext(sqlite3_stmt* st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                             sqlite3_column_bytes(st, c));
}

// The customer list and the address suggestions as the start-up makes them: every customer's number laid
// into 6 characters, then the name; the newest 300 orders' number and address where the customer changes,
// without the repeats in a row.
struct Startlistor {
    QStringList kunder, senaste, forslag;
};

Startlistor las_startlistor(sqlite3* db)
{
    Startlistor s;
    fraga(db, "SELECT kundnummer, debiteras FROM kund ORDER BY rowid", {}, [&](sqlite3_stmt* st) {
        while (sqlite3_step(st) == SQLITE_ROW)
            s.kunder << common::fast_bredd(kolumntext(st, 0), 6) + kolumntext(st, 1);
    });
    fraga(db, "SELECT kundnummer, arbetsadress FROM FAKTURA ORDER BY rowid DESC LIMIT 300", {},
          [&](sqlite3_stmt* st) {
              QString forra;
              while (sqlite3_step(st) == SQLITE_ROW) {
                  if (sqlite3_column_type(st, 0) == SQLITE_NULL)
                      continue;
                  const QString kund = common::fast_bredd(kolumntext(st, 0), 6);
                  if (kund != forra)
                      s.senaste << kund + kolumntext(st, 1);
                  forra = kund;
              }
          });
    QString forra;
    for (const QString& post : std::as_const(s.senaste)) {
        const QString jamfor = post.trimmed().toUpper();
        if (jamfor != forra)
            s.forslag << post;
        forra = jamfor;
    }
    return s;
}

// A plain program's customer suggestions: its customers by number in a hash made as it read them, the
// names of the customers whose recent address begins with the typed text added to a plain combo in Swedish
// order, each name once.
struct RaForslag {
    QStringList forslag;
    QHash<QString, QStringList> namn;
    QComboBox kundval;

    void las_kunder(const QStringList& kunder)
    {
        namn.clear();
        for (const QString& post : kunder)
            namn[post.left(6).toUpper()] << post.mid(6);
    }

    void lamna(const QString& adress)
    {
        const QString borjan = adress.toUpper();
        QSet<QString> finns;
        for (int i = 0; i < kundval.count(); ++i)
            finns.insert(kundval.itemText(i));
        QStringList nya;
        for (const QString& post : std::as_const(forslag)) {
            if (!post.mid(6).toUpper().startsWith(borjan))
                continue;
            for (const QString& n : namn.value(post.left(6).toUpper()))
                if (!finns.contains(n)) {
                    finns.insert(n);
                    nya << n;
                }
        }
        QCollator svenska(QLocale(QLocale::Swedish, QLocale::Sweden));
        svenska.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(nya.begin(), nya.end(),
                         [&](const QString& a, const QString& b) { return svenska.compare(a, b) < 0; });
        kundval.addItems(nya);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    const bench::EgnaMappar mappar;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int ordrar = 100000, kunder = 200000;
    bool arbetsplats = false;
    QString behall;
    QStringList tal;
    bool ok = true;
    const QStringList arg = app.arguments();
    for (int i = 1; i < arg.size(); ++i) {
        if (arg[i] == u"--arbetsplats")
            arbetsplats = true;
        else if (arg[i] == u"--mapp" && i + 1 < arg.size())
            behall = arg[++i];
        else
            tal << arg[i];
    }
    ok = tal.size() <= 2;
    if (ok && !tal.isEmpty())
        ordrar = tal[0].toInt(&ok);
    if (ok && tal.size() > 1)
        kunder = tal[1].toInt(&ok);
    if (!ok || ordrar < 100 || kunder < 1) {
        std::fprintf(stderr, "usage: sok_bench [orders, at least 100, default 100000] [customers, default "
                             "200000] [--arbetsplats] [--mapp FOLDER]\n");
        return 2;
    }
    const Datamapp installation(behall, ordrar, kunder, arbetsplats);
    auto& dialoger = installation.dialoger();
    const QString fil = installation.faktura();
    std::printf("%d orders (%d ready to invoice, %s addresses), %d customers\n\n", ordrar, klara(ordrar),
                arbetsplats ? "\"Arbetsplats N\"" : "a contractor's", kunder);

    orders::Form7& f7 = forms().form7();
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(fil).constData(), &db);
    bench::jamforelsehuvud("operation", 9);

    Raval raval;
    {
        const auto [var, ra] =
            par([&] { f7.klar_Click(); }, [&] { f7.listbort_Click(); },
                [&] {
                    fraga(db,
                          "SELECT arbetsadress, ordernummer, beskrivning FROM FAKTURA WHERE "
                          "trim(ej_klar) = ?1 ORDER BY rowid",
                          "2", [&](sqlite3_stmt* st) { raval.fyll(st); });
                },
                {});
        rad("orders ready to invoice (klar_Click)", var, ra,
            orderval(f7) == raval.poster() && raval.poster().size() == klara(ordrar));
    }
    // The invoiced orders are a third of all, so this search fills its lists with tens of thousands of hits.
    {
        const auto [var, ra] =
            par([&] { f7.skickad_Click(); }, [&] { f7.listbort_Click(); },
                [&] {
                    fraga(db,
                          "SELECT arbetsadress, ordernummer, beskrivning FROM FAKTURA WHERE "
                          "trim(ej_klar) = ?1 ORDER BY rowid",
                          "3", [&](sqlite3_stmt* st) { raval.fyll(st); });
                },
                {});
        rad("invoiced orders (skickad_Click)", var, ra, orderval(f7) == raval.poster());
    }
    // A search of a dozen hits takes a fraction of a millisecond: more runs steady its median.
    constexpr int kAdressganger = 21;
    const auto sok_adress = [&](const QString& del) {
        // A plain program's part-of-text search: SQLite's trigram index of the addresses, which the file
        // holds already (the program's own), asked for the phrase.
        const auto [var, ra] = par(
            [&] {
                int k = 13;
                f7.Text4_KeyPress(k);
            },
            [&] {
                f7.listbort_Click();
                f7.Text4->setText(del);
            },
            [&] {
                fraga(db,
                      "SELECT arbetsadress, ordernummer, beskrivning FROM FAKTURA WHERE rowid IN (SELECT "
                      "rowid FROM _vx_del_FAKTURA_arbetsadress WHERE _vx_del_FAKTURA_arbetsadress MATCH "
                      "'\"' || ?1 || '\"') ORDER BY rowid",
                      del, [&](sqlite3_stmt* st) { raval.fyll(st); });
            },
            {}, kAdressganger);
        rad(qPrintable(QString("work address \"%1\" (%2 hits)").arg(del).arg(orderval(f7).size())), var, ra,
            orderval(f7) == raval.poster() && !raval.poster().isEmpty());
    };
    if (arbetsplats) {
        sok_adress(arbetsplatsdel(ordrar));
    } else {
        sok_adress(kSallsyntDel);
        sok_adress(kVanligDel);
    }
    f7.listbort_Click();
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
        std::printf("| %-56s | %22s | %22s | %5s | %-4s |\n", "invoice number, Enter (search and load)",
                    bench::kvartiler(tider[0], 3).c_str(), "", "", "");
        std::printf("| %-56s | %22s | %22s | %5s | %-4s |\n", "the load alone (las_order)",
                    bench::kvartiler(tider[1], 3).c_str(), "", "", "");
        rad("invoice number, the search's share", andel, tider[2], hittad && ra_nummer == fnr);
    }
    QComboBox rakund;
    // A plain program's customer pick list: the names its query gives, sorted the Swedish way, in one step.
    const auto ra_kunder = [&](const char* sql, const QString& varde) {
        QStringList namn;
        fraga(db, sql, varde, [&](sqlite3_stmt* st) {
            while (sqlite3_step(st) == SQLITE_ROW)
                namn << kolumntext(st, 0);
        });
        QCollator svenska(QLocale(QLocale::Swedish, QLocale::Sweden));
        svenska.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(namn.begin(), namn.end(),
                         [&](const QString& a, const QString& b) { return svenska.compare(a, b) < 0; });
        rakund.clear();
        rakund.addItems(namn);
    };
    {
        const auto [var, ra] = par([&] { f7.lista_alla_kunder(); }, {},
                                   [&] { ra_kunder("SELECT debiteras FROM kund ORDER BY rowid", {}); }, {});
        const QStringList var_poster = poster(*f7.Combo1);
        rad(qPrintable(QString("all %1 customers in the pick list").arg(kunder)), var, ra,
            var_poster == poster(rakund) && var_poster.size() == kunder);
    }
    {
        // Customer 7's name as the fill makes it, typed in lower case: its hits at every size.
        const QString del = QStringLiteral("bo %1").arg(qint64(7) * 7919 % kunder);
        // The plain program scans the names' own index, as the program does.
        const auto [var, ra] = par(
            [&] {
                int k = 13;
                f7.Text6_KeyPress(k);
            },
            [&] { f7.Text6->setText(del); },
            [&] {
                ra_kunder("SELECT debiteras FROM kund WHERE rowid IN (SELECT rowid FROM kund WHERE "
                          "instr(upper(debiteras), ?1) > 0) ORDER BY rowid",
                          del.toUpper());
            },
            {});
        const QStringList var_poster = poster(*f7.Combo1);
        rad(qPrintable(QString("customers by part of the name (%1 hits)").arg(var_poster.size())), var, ra,
            var_poster == poster(rakund) && !var_poster.isEmpty());
    }
    {
        const QString borjan = adressborjan(arbetsplats);
        // Leaving the work address of an order on screen whose customer is not yet filled: the customers
        // of the recent addresses that begin with the typed text are suggested. The first leave after the
        // lists are filled is timed alone.
        const Startlistor listor = las_startlistor(db);
        f7.List21->rensa();
        f7.List26->rensa();
        f7.List20->rensa();
        f7.List21->lagg_till_alla(listor.kunder);
        f7.List26->lagg_till_alla(listor.senaste);
        f7.List20->lagg_till_alla(listor.forslag);
        f7.Text2->setText(QStringLiteral("1"));
        for (platform::Textruta* ruta : {f7.Text6, f7.Text7, f7.Text8, f7.Text9})
            ruta->clear();
        const auto fore = [&] {
            f7.Combo1->rensa();
            f7.Text22->clear();
            f7.Text4->setText(borjan);
        };
        const auto lamna = [&] { f7.Text4_LostFocus(); };
        fore();
        QElapsedTimer t;
        t.start();
        lamna();
        const double forsta = t.nsecsElapsed() / 1e6;

        RaForslag ra_forslag;
        ra_forslag.forslag = listor.forslag;
        t.start();
        ra_forslag.las_kunder(listor.kunder);
        const double ra_las = t.nsecsElapsed() / 1e6;
        const auto [var, ra] = par(
            lamna, fore, [&] { ra_forslag.lamna(borjan); }, [&] { ra_forslag.kundval.clear(); });
        const QStringList var_poster = poster(*f7.Combo1);
        const bool lika = var_poster == poster(ra_forslag.kundval) && !var_poster.isEmpty();
        rad(qPrintable(QString("leaving the work address \"%1\" (%2 names), first")
                           .arg(borjan)
                           .arg(var_poster.size())),
            forsta, ra.median() + ra_las, lika);
        rad(qPrintable(QString("leaving the work address \"%1\", again").arg(borjan)), var, ra, lika);
        std::printf("| %-56s | %22s | %22.2f | %5s | %-4s |\n",
                    "  (plain: its customers by number, made once)", "", ra_las, "", "");
        // Leaving the customer name of that order compares the name with every customer's; a name nobody
        // has shows no message.
        const double namn =
            median_ms([&] { f7.Text6_LostFocus(); }, [&] { f7.Text6->setText("Ingen alls"); });
        std::printf("| %-56s | %22.2f | %22s | %5s | %-4s |\n",
                    "leaving the customer name (no such customer)", namn, "", "", "");
    }
    sqlite3_close(db);
    if (!dialoger.texter().isEmpty())
        std::printf("messages: %s\n", qPrintable(dialoger.texter().join(" / ")));
    forms().stang_alla();
    return 0;
}
