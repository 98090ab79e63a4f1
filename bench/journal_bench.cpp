// The invoice journal at 100 000 and 300 000 rows: to the report viewer's first page, and to a text file;
// and the month report from 100 000 invoiced orders to a text file. Each beside a plain program that does
// the same work over raw SQLite kept open for the run: the viewer's beside one query of the first page
// through an index of the plain program's own, shown in a plain window of the same rows and columns; the
// files beside a program that writes the same bytes. The first pages over sixteen rounds, the files over
// five; medians. Then what the journal's number order index costs on writing one journal row.
// Run by hand: build/journal_bench [visare] [fil] [rad] [manad]
#include "common/pengar.h"
#include "datastore/databas.h"
#include "datastore/skapa_databaser.h"
#include "invoicing/journal.h"
#include "invoicing/rapporter.h"
#include "orders/orderbild.h"
#include "orders/summor.h"
#include "output/rapport.h"
#include "output/rapportvisare.h"
#include "platform/kodning.h"

#include "egna_mappar.h"
#include "ra_sqlite.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace datastore;

namespace
{

constexpr int kOrdrar = 100000;
constexpr int kManader = 60; // five years of invoices
constexpr int kVarv = 9;

QDate fakturadag(int i)
{
    return QDate(1998, 1, 1).addMonths(i % kManader).addDays(i % 28);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The process's peak resident memory since the last reset, in MiB.
void nollstall_topp()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
double topp_mib()
{
    std::ifstream in("/proc/self/status");
    std::string rad;
    while (std::getline(in, rad))
        if (rad.rfind("VmHWM:", 0) == 0)
            return std::stod(rad.substr(6)) / 1024.0;
    return 0;
}

void fyll_ordrar(const QString& fil)
{
    skapa_orderdatabas(fil);
    auto db = Databas::oppna(fil);
    db->i_transaktion([&] {
        auto rs = db->oppna_tabell("FAKTURA");
        auto kund = db->oppna_tabell("kund");
        for (int i = 1; i <= kOrdrar; ++i) {
            rs->add_new();
            rs->satt("ordernummer", QString::number(i));
            rs->satt("kundnummer", QString::number(i % 1000));
            rs->satt("arbetsadress", QString("Arbetsvägen %1").arg(i));
            rs->satt("pris_tid", "1 250,00");
            rs->satt("pris_bil", "300,00");
            rs->satt("pris_matr", "2 480,50");
            rs->satt("pris_total", "4 030,50");
            rs->satt("pris_moms", "1 007,63");
            rs->satt("pris_totplus", "5 038,00");
            rs->satt("fnr", QString::number(i + 1));
            rs->satt("fakt_dag", fakturadag(i));
            rs->satt("s_bet_dat", fakturadag(i).addDays(30));
            rs->update();
            if (i <= 1000) {
                kund->add_new();
                kund->satt("kundnummer", QString::number(i % 1000));
                kund->satt("debiteras", QString("Kund %1").arg(i));
                kund->update();
            }
        }
        return true;
    });
}

// The rows the journal report takes.
constexpr char kFran[] = "FROM FAKT WHERE FAKTNR >= '1' AND FAKTNR <= '999999999'";
// The first page as a plain program would read it with an index of its own on the invoice number's value
// (made once, beside the program's): the same rows, in the same order, as the program's first page.
constexpr char kPlainIndex[] = "CREATE INDEX IF NOT EXISTS plain_nummer ON FAKT (CAST(FAKTNR AS INTEGER))";
constexpr char kValjSida[] =
    "SELECT ORDERNR, \"ORDER\", TID, BIL, MATR, TOTAL_EX, MOMS, TOTAL, FAKTNR, DATUM, "
    "BDATUM, KUND FROM FAKT INDEXED BY plain_nummer WHERE FAKTNR >= '1' AND "
    "FAKTNR <= '999999999' ORDER BY CAST(FAKTNR AS INTEGER)";

// The journal made by the program's builder, its rows written straight in SQL for speed of the set-up.
void fyll_journal(const QString& mapp, int antal)
{
    invoicing::skapa_journaldatabas(mapp);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(invoicing::journalfil(mapp).replace('\\', '/')).constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO FAKT (ORDERNR, \"ORDER\", TID, BIL, MATR, TOTAL_EX, MOMS, TOTAL, FAKTNR, "
                       "DATUM, BDATUM, KUND) VALUES (?1, ?2, ?3, ?3, ?3, ?3, ?4, ?5, ?1, ?6, ?7, ?8)",
                       -1, &s, nullptr);
    for (int i = 1; i <= antal; ++i) {
        const std::string nr = std::to_string(i);
        const QByteArray order = QString("Arbetsvägen %1").arg(i).toUtf8();
        const QByteArray dag = fakturadag(i).toString("yyyy-MM-dd").toUtf8();
        const QByteArray bdag = fakturadag(i).addDays(30).toString("yyyy-MM-dd").toUtf8();
        const std::string kund = "Kund " + std::to_string(i % 1000);
        sqlite3_bind_text(s, 1, nr.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, order.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 3, 10076300 + i % 997);
        sqlite3_bind_int64(s, 4, (i % 5 == 0 ? -1 : 1) * 2519075);
        sqlite3_bind_int64(s, 5, 125953800 + i);
        sqlite3_bind_text(s, 6, dag.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 7, bdag.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 8, kund.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_exec(db, kPlainIndex, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// What writing one journal row costs with the journal's number order index and without it: invoices
// written one at a time, as the invoice runs write them, into a journal of `antal` rows.
void journalrad_med_och_utan_index(int antal)
{
    const auto skriv = [](const QString& mapp, int fran) {
        orders::Orderbild order;
        orders::Ordersummor summor{"1 250,00", "300,00", "2 480,50", "4 030,50", "1 007,63", "5 038,00"};
        order.arbetsadress = "Arbetsvägen 1";
        order.debiteras = "Kund 1";
        order.villkor = "30";
        std::vector<double> tider;
        for (int i = 0; i < 200; ++i) {
            order.fnr = QString::number(fran + i);
            QElapsedTimer t;
            t.start();
            if (!invoicing::spara_journalrad(order, summor, mapp, "+"))
                std::printf("  ERROR journal row %d not written\n", fran + i);
            tider.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        return median(tider);
    };
    QTemporaryDir med, utan;
    fyll_journal(med.path(), antal);
    fyll_journal(utan.path(), antal);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(invoicing::journalfil(utan.path()).replace('\\', '/')).constData(), &db);
    sqlite3_exec(db, "DROP INDEX \"_vx_tal.FAKT.FAKTNR\"", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const double m = skriv(med.path(), antal + 1), u = skriv(utan.path(), antal + 1);
    std::printf("one journal row written into %d rows: %.3f ms with the number order index, %.3f ms without; "
                "ratio %.2f\n",
                antal, m, u, m / u);
}

sqlite3* oppna(const QString& fil)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(QString(fil).replace('\\', '/')).constData(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    return db;
}

// A cell of the plain program: amounts (columns 2 to 7) as "##,#0.00", the rest as stored.
QString plain_cell(sqlite3_stmt* s, int c)
{
    if (sqlite3_column_type(s, c) == SQLITE_NULL)
        return QString();
    if (c >= 2 && c <= 7)
        return common::format_belopp(common::Belopp::fran_enheter(sqlite3_column_int64(s, c)));
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                             sqlite3_column_bytes(s, c));
}

// The first paint of a table as the window system asks for it, through the event loop: the time at which
// the event that painted the table's rows (and put them on screen) is through. A grab() would paint at
// once, before whatever work the window left for the event loop.
class Bankapp : public QApplication
{
public:
    using QApplication::QApplication;

    // Runs events until `yta` is first painted; the milliseconds from `t`'s start until then.
    double till_forsta_malning(QWidget* yta, const QElapsedTimer& t)
    {
        m_yta = yta;
        m_t = &t;
        m_malad = false;
        m_ms = -1;
        while (m_ms < 0 && t.elapsed() < 10000)
            processEvents(QEventLoop::AllEvents, 5);
        m_yta = nullptr;
        if (m_ms < 0)
            std::printf("  ERROR no paint\n");
        return m_ms;
    }

    bool notify(QObject* mottagare, QEvent* e) override
    {
        if (m_yta && mottagare == m_yta && e->type() == QEvent::Paint)
            m_malad = true;
        if (m_djup == 0)
            m_handelse.start();
        ++m_djup;
        const bool svar = QApplication::notify(mottagare, e);
        if (--m_djup == 0) {
            m_langsta = std::max(m_langsta, double(m_handelse.nsecsElapsed()) / 1e6);
            if (m_yta && m_malad && m_ms < 0)
                m_ms = double(m_t->nsecsElapsed()) / 1e6;
        }
        return svar;
    }

    // The longest the window was held by one event since the last call: no input is taken meanwhile.
    double langsta_handelse() { return std::exchange(m_langsta, 0.0); }

private:
    QWidget* m_yta = nullptr;
    const QElapsedTimer* m_t = nullptr;
    bool m_malad = false;
    double m_ms = -1;
    int m_djup = 0;
    QElapsedTimer m_handelse;
    double m_langsta = 0;
};

Bankapp& bankapp()
{
    return *static_cast<Bankapp*>(QCoreApplication::instance());
}

double till_forsta_malning(QWidget* yta, const QElapsedTimer& t)
{
    return static_cast<Bankapp*>(QCoreApplication::instance())->till_forsta_malning(yta, t);
}

// The plain program's first page: one query, its rows in a window laid out as the viewer is (a title,
// the table, two buttons) with the same column widths and row height, so that it paints as many cells.
struct Plainsida {
    QWidget fonster;
    QLabel* rubrik = new QLabel("Fakturajournal", &fonster);
    QTableWidget* tabell = new QTableWidget(&fonster);

    Plainsida(const QList<int>& bredder, int radhojd)
    {
        QFont f = rubrik->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.4);
        rubrik->setFont(f);
        tabell->setColumnCount(12);
        for (int c = 0; c < 12; ++c)
            tabell->setColumnWidth(c, bredder[c]);
        tabell->verticalHeader()->hide();
        tabell->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        tabell->verticalHeader()->setDefaultSectionSize(radhojd);
        auto* knappar = new QHBoxLayout;
        knappar->addStretch();
        knappar->addWidget(new QPushButton("Skriv ut", &fonster));
        knappar->addWidget(new QPushButton("Stäng", &fonster));
        auto* layout = new QVBoxLayout(&fonster);
        layout->addWidget(rubrik);
        layout->addWidget(tabell, 1);
        layout->addLayout(knappar);
        fonster.resize(900, 600);
    }
};

// What a first page showed: its rows' texts, and how many rows and columns were in view.
struct Sida {
    QList<QStringList> rader;
    int synliga_rader = 0, synliga_kolumner = 0;
    // The whole report: its rows, the sum to pay, and how long the rest took after the first page.
    qint64 antal = 0;
    QString summa;
    double resten_ms = 0;
};

Sida sida_av(const QTableView& vy, int rader)
{
    Sida s;
    for (int r = 0; r < rader; ++r) {
        QStringList celler;
        for (int c = 0; c < 12; ++c)
            celler << vy.model()->index(r, c).data().toString();
        s.rader << celler;
    }
    s.synliga_rader = vy.rowAt(vy.viewport()->height() - 1) + 1;
    s.synliga_kolumner = vy.columnAt(vy.viewport()->width() - 1) + 1;
    return s;
}

// Lets what a closed window left run out (its deletion, its last events), so that nothing of one side is
// timed with the other.
void tills_lugnt()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The plain program's first page of `rader` rows, from the start to its first paint, its window made
// within the time as the viewer is.
double plain_forsta_sida(const QString& fil, const QList<int>& bredder, int radhojd, int rader, Sida& ut)
{
    QElapsedTimer t;
    t.start();
    double ms = 0;
    {
        Plainsida sida(bredder, radhojd);
        sqlite3* db = oppna(fil);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, (std::string(kValjSida) + " LIMIT " + std::to_string(rader)).c_str(), -1, &s,
                           nullptr);
        sida.tabell->setRowCount(rader);
        int r = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < 12; ++c)
                sida.tabell->setItem(r, c, new QTableWidgetItem(plain_cell(s, c)));
            ++r;
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        sida.fonster.show();
        ms = till_forsta_malning(sida.tabell->viewport(), t);
        ut = sida_av(*sida.tabell, rader);
        // The rest as a plain program would have it: the number of rows and the sums, in one query.
        t.restart();
        db = oppna(fil);
        s = nullptr;
        sqlite3_prepare_v2(
            db,
            "SELECT count(*), sum(TOTAL_EX), sum(MOMS), sum(TOTAL) FROM FAKT WHERE FAKTNR >= '1' "
            "AND FAKTNR <= '999999999'",
            -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW) {
            ut.antal = sqlite3_column_int64(s, 0);
            ut.summa = common::format_belopp(common::Belopp::fran_enheter(sqlite3_column_int64(s, 3)));
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        ut.resten_ms = double(t.nsecsElapsed()) / 1e6;
    }
    tills_lugnt();
    return ms;
}

// The journal's text file as a plain program streams it: one aggregate query over the rows `fran` takes
// for the columns' widths (each text column's longest value, each amount column's smallest and largest)
// and the sums, then the rows of `rader` written as they are read, a piece of 32 K characters at a time.
// Each column widens to its longest cell so that no field is cut, and the sums come last.
void plain_textfil(sqlite3* db, const std::string& fran, const std::string& rader,
                   const output::Rapportdefinition& def, const QString& fil)
{
    const auto& kol = def.kolumner;
    const char* namn[12] = {"ORDERNR", "\"ORDER\"", "TID",    "BIL",   "MATR",   "TOTAL_EX",
                            "MOMS",    "TOTAL",     "FAKTNR", "DATUM", "BDATUM", "KUND"};
    std::string matt = "SELECT ";
    for (int c = 0; c < 12; ++c) {
        if (c)
            matt += ", ";
        if (c >= 2 && c <= 7)
            matt += std::string("min(") + namn[c] + "), max(" + namn[c] + "), sum(" + namn[c] + ")";
        else
            matt += std::string("max(length(") + namn[c] + "))";
    }
    matt += " " + fran;
    QList<int> bredder;
    for (const auto& k : kol)
        bredder << k.bredd;
    QStringList summa(12);
    summa[0] = "Summa";
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, matt.c_str(), -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) {
        int i = 0;
        for (int c = 0; c < 12; ++c) {
            if (c >= 2 && c <= 7) {
                for (int j = 0; j < 2; ++j, ++i)
                    if (sqlite3_column_type(s, i) != SQLITE_NULL)
                        bredder[c] = std::max<int>(
                            bredder[c], int(common::format_belopp(
                                                common::Belopp::fran_enheter(sqlite3_column_int64(s, i)))
                                                .size()));
                if (c >= 5)
                    summa[c] =
                        common::format_belopp(common::Belopp::fran_enheter(sqlite3_column_int64(s, i)));
                ++i;
            } else {
                bredder[c] = std::max(bredder[c], sqlite3_column_int(s, i++));
            }
        }
    }
    sqlite3_finalize(s);
    QStringList rubriker;
    for (const auto& k : kol)
        rubriker << k.rubrik;
    for (int i = 0; i < bredder.size(); ++i)
        bredder[i] = std::max({bredder[i], int(rubriker[i].size()), int(summa[i].size())});

    QFile f(fil);
    f.open(QIODevice::WriteOnly);
    QString text;
    const auto skriv = [&](const QString& rad, bool sist = false) {
        text += rad;
        if (sist || text.size() >= 32768) {
            f.write(platform::koda_1252(text));
            text.clear();
        }
    };
    const auto hoger = [&kol](int i) {
        return kol[i].slag == output::Kolumnslag::Tal || kol[i].slag == output::Kolumnslag::Belopp;
    };
    const auto rad = [&](const QStringList& celler, bool rubrik, bool summarad) {
        QString ut;
        for (int i = 0; i < kol.size(); ++i) {
            if (i)
                ut += ' ';
            if (!rubrik && hoger(i) && !(summarad && i == 0))
                ut += celler[i].rightJustified(bredder[i]);
            else
                ut += celler[i].leftJustified(bredder[i]);
        }
        while (ut.endsWith(' '))
            ut.chop(1);
        return ut + "\r\n";
    };
    int bredd = -1;
    for (const int b : bredder)
        bredd += b + 1;
    const QString streck = QString(bredd, '-') + "\r\n";
    skriv(def.titel + "\r\n\r\n" + rad(rubriker, true, false) + streck);
    sqlite3_prepare_v2(db, rader.c_str(), -1, &s, nullptr);
    QStringList celler(12);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < 12; ++c)
            celler[c] = plain_cell(s, c);
        skriv(rad(celler, false, false));
    }
    sqlite3_finalize(s);
    skriv(streck + rad(summa, false, true), true);
}

double plain_journalfil(const QString& mapp, const QString& ut)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = oppna(invoicing::journalfil(mapp));
    plain_textfil(db, kFran, kValjSida, invoicing::journalens_rapport(), ut);
    sqlite3_close(db);
    return double(t.nsecsElapsed()) / 1e6;
}

// The same month extract and text file, by hand in SQL: select the month, copy it, read it back, write it.
double plain_manad(const QString& mapp, const QString& ut)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(mapp + "/faktura.mdb").constData(), &db);
    const QString extrakt = mapp + "/baslinje.mdb";
    QFile::remove(extrakt);
    sqlite3_exec(db, ("ATTACH '" + extrakt.toStdString() + "' AS m").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(
        db,
        "BEGIN; CREATE TABLE m.FAKT (ORDERNR, \"ORDER\", TID, BIL, MATR, TOTAL_EX, MOMS, TOTAL, FAKTNR, "
        "DATUM, BDATUM, KUND);"
        "INSERT INTO m.FAKT SELECT f.ordernummer, f.arbetsadress, "
        "CAST(replace(replace(f.pris_tid, ' ', ''), ',', '') AS INTEGER) * 100, "
        "CAST(replace(replace(f.pris_bil, ' ', ''), ',', '') AS INTEGER) * 100, "
        "CAST(replace(replace(f.pris_matr, ' ', ''), ',', '') AS INTEGER) * 100, "
        "CAST(replace(replace(f.pris_total, ' ', ''), ',', '') AS INTEGER) * 100, "
        "CAST(replace(replace(f.pris_moms, ' ', ''), ',', '') AS INTEGER) * 100, "
        "CAST(replace(replace(f.pris_totplus, ' ', ''), ',', '') AS INTEGER) * 100, f.fnr, f.fakt_dag, "
        "f.s_bet_dat, (SELECT debiteras FROM kund k WHERE trim(k.kundnummer) = trim(f.kundnummer) LIMIT 1) "
        "FROM FAKTURA f WHERE f.fakt_dag >= '2002-05-01' AND f.fakt_dag < '2002-06-01'; COMMIT;",
        nullptr, nullptr, nullptr);
    plain_textfil(
        db, "FROM m.FAKT WHERE FAKTNR >= '1' AND FAKTNR <= '999999999'",
        "SELECT ORDERNR, \"ORDER\", TID, BIL, MATR, TOTAL_EX, MOMS, TOTAL, FAKTNR, DATUM, BDATUM, KUND "
        "FROM m.FAKT WHERE FAKTNR >= '1' AND FAKTNR <= '999999999' ORDER BY CAST(FAKTNR AS INTEGER)",
        invoicing::manadsrapporten(), ut);
    sqlite3_close(db);
    return double(t.nsecsElapsed()) / 1e6;
}

QByteArray las(const QString& fil)
{
    QFile f(fil);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A median and the spread around it: "median (first quartile-third quartile; lowest-highest)".
std::string spridning(std::vector<double> v, int decimaler = 1)
{
    std::sort(v.begin(), v.end());
    const auto andel = [&v](double p) { return v[size_t(p * double(v.size() - 1) + 0.5)]; };
    char ut[96];
    std::snprintf(ut, sizeof ut, "%.*f (%.*f-%.*f; %.*f-%.*f)", decimaler, andel(0.5), decimaler, andel(0.25),
                  decimaler, andel(0.75), decimaler, v.front(), decimaler, v.back());
    return ut;
}

// One journal on screen, round by round: ours and the plain program's first page.
struct Visning {
    QString mapp;
    int antal = 0;
    output::Rapportkontroll rapport;
    std::vector<double> var, last, plain, kvot, stang, topp, resten, resten_topp, langsta, summarad,
        plain_hela, var_hela;
    bool samma = true;
};

// Our viewer's first page: the report run (the read, and the window made and shown) until the first paint;
// then the rest ordered behind it as events run, and the window closed.
double var_forsta_sida(Visning& j, int rader, Sida& ut)
{
    nollstall_topp();
    QElapsedTimer t;
    t.start();
    const auto fel = j.rapport.kor();
    const double last_ms = double(t.nsecsElapsed()) / 1e6;
    output::Rapportvisare* v = j.rapport.visare();
    if (fel || !v) {
        std::printf("  ERROR %s\n", fel ? qPrintable(*fel) : "no viewer");
        std::exit(1);
    }
    const double ms = till_forsta_malning(v->Tabell->viewport(), t);
    j.var.push_back(ms);
    j.last.push_back(last_ms);
    j.topp.push_back(topp_mib());
    bankapp().langsta_handelse();
    while (!v->rapport().fullstandig() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    j.resten.push_back(double(t.nsecsElapsed()) / 1e6 - ms);
    j.var_hela.push_back(double(t.nsecsElapsed()) / 1e6);
    j.langsta.push_back(bankapp().langsta_handelse());
    j.resten_topp.push_back(topp_mib());
    if (v->antal_rader() != j.antal + 1)
        std::printf("  ERROR the viewer lists %d rows\n", v->antal_rader());
    ut = sida_av(*v->Tabell, rader);
    ut.antal = v->antal_rader() - 1;
    // Scrolled to the sum row, until it is painted.
    QElapsedTimer rulla;
    rulla.start();
    v->Tabell->scrollToBottom();
    till_forsta_malning(v->Tabell->viewport(), rulla);
    j.summarad.push_back(bankapp().langsta_handelse());
    ut.summa = v->Tabell->model()->index(v->antal_rader() - 1, 7).data().toString();
    t.restart();
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    j.stang.push_back(double(t.nsecsElapsed()) / 1e6);
    tills_lugnt();
    return ms;
}

template <typename T> void utan_forsta(std::vector<T>& v, size_t antal)
{
    v.erase(v.begin(), v.begin() + qsizetype(std::min(antal, v.size())));
}

// The journals of every length side by side: in each round each journal once, ours and the plain
// program's page one after the other, the order of the journals and of ours and plain turning from round
// to round, so that neither the process's warming nor the machine's load favours one length or one side.
void journaler_i_visaren(const std::vector<std::pair<QString, int>>& journaler)
{
    constexpr int kSidvarv = 16;
    // Rounds first that are not counted: the process's first viewers and queries are slower for a few
    // rounds (its memory and caches warming).
    constexpr int kUppvarmning = 2;
    std::vector<std::unique_ptr<Visning>> j;
    for (const auto& [mapp, antal] : journaler) {
        j.push_back(std::make_unique<Visning>());
        j.back()->mapp = mapp;
        j.back()->antal = antal;
        auto& r = j.back()->rapport;
        r.destination = 0;
        r.urvalsformel = "{fakt.FAKTNR} in '1' to '999999999'";
        r.datafil = mapp + "\\rapp.mdb";
        r.rapportfil = mapp + "\\faktura1.rpt";
    }
    // The viewer's table as the plain window copies it: its columns, its rows' height and how many show.
    QList<int> bredder;
    int radhojd = 0, sidrader = 0;
    {
        output::Rapportkontroll r;
        r.urvalsformel = j.front()->rapport.urvalsformel;
        r.datafil = j.front()->rapport.datafil;
        r.rapportfil = j.front()->rapport.rapportfil;
        if (const auto fel = r.kor()) {
            std::printf("  ERROR %s\n", qPrintable(*fel));
            return;
        }
        r.visare()->grab();
        const QTableView* vy = r.visare()->Tabell;
        for (int c = 0; c < 12; ++c)
            bredder << vy->columnWidth(c);
        radhojd = vy->verticalHeader()->defaultSectionSize();
        sidrader = vy->rowAt(vy->viewport()->height() - 1) + 1;
        r.visare()->close();
        tills_lugnt();
    }
    Sida var, plain;
    for (int varv = 0; varv < kUppvarmning + kSidvarv; ++varv) {
        for (size_t n = 0; n < j.size(); ++n) {
            Visning& v = *j[varv % 2 ? j.size() - 1 - n : n];
            double plain_ms = 0;
            if (varv / 2 % 2 == 0) {
                var_forsta_sida(v, sidrader, var);
                plain_ms =
                    plain_forsta_sida(invoicing::journalfil(v.mapp), bredder, radhojd, sidrader, plain);
            } else {
                plain_ms =
                    plain_forsta_sida(invoicing::journalfil(v.mapp), bredder, radhojd, sidrader, plain);
                var_forsta_sida(v, sidrader, var);
            }
            v.samma = v.samma && var.rader == plain.rader && var.synliga_rader == plain.synliga_rader &&
                      var.synliga_kolumner == plain.synliga_kolumner && var.antal == plain.antal &&
                      var.summa == plain.summa && !var.summa.isEmpty();
            v.plain.push_back(plain_ms);
            v.plain_hela.push_back(plain_ms + plain.resten_ms);
            v.kvot.push_back(v.var.back() / plain_ms);
        }
    }
    std::printf("first page: %d rows of %d columns in view (the plain window: %d of %d); %d rounds, median "
                "(quartiles; lowest–highest)\n",
                var.synliga_rader, var.synliga_kolumner, plain.synliga_rader, plain.synliga_kolumner,
                kSidvarv);
    for (auto& v : j) {
        for (auto* serie : {&v->var, &v->last, &v->topp, &v->resten, &v->resten_topp, &v->stang, &v->plain,
                            &v->kvot, &v->langsta, &v->summarad, &v->plain_hela, &v->var_hela})
            utan_forsta(*serie, kUppvarmning);
        std::printf(
            "journal of %d rows to the viewer's first page: %s ms (the run before the paint %s); plain "
            "query of the page %s ms; ratio %s; same page: %s; closing %.1f ms; peak memory %.0f MiB\n",
            v->antal, spridning(v->var).c_str(), spridning(v->last).c_str(), spridning(v->plain).c_str(),
            spridning(v->kvot, 2).c_str(), v->samma ? "yes" : "NO", median(v->stang), median(v->topp));
        std::printf("  the other rows ordered behind the first page in %.1f ms (peak memory then %.0f MiB); "
                    "the longest the window was held meanwhile: %s ms; scrolling to the sum row: %s ms\n",
                    median(v->resten), median(v->resten_topp), spridning(v->langsta).c_str(),
                    spridning(v->summarad).c_str());
        std::vector<double> kvot;
        for (size_t i = 0; i < v->var_hela.size(); ++i)
            kvot.push_back(v->var_hela[i] / v->plain_hela[i]);
        std::printf(
            "  the whole, every row ordered and summed: %s ms; plain first page, count and sums %s ms; "
            "ratio %s (same rows and sums: %s)\n",
            spridning(v->var_hela).c_str(), spridning(v->plain_hela).c_str(), spridning(kvot, 2).c_str(),
            v->samma ? "yes" : "NO");
    }
}

void journal_till_fil(const QString& mapp, int antal)
{
    output::Rapportkontroll rapport;
    rapport.destination = 2;
    rapport.filtyp = 2;
    rapport.urvalsformel = "{fakt.FAKTNR} in '1' to '999999999'";
    rapport.datafil = mapp + "\\rapp.mdb";
    rapport.rapportfil = mapp + "\\faktura1.rpt";
    rapport.utskriftsfil = mapp + "\\journal.txt";
    bench::Tider var, plain;
    std::vector<double> var_topp, plain_topp;
    bool samma = true;
    const auto vart = [&] {
        nollstall_topp();
        QElapsedTimer t;
        t.start();
        if (const auto fel = rapport.kor()) {
            std::printf("  ERROR %s\n", qPrintable(*fel));
            std::exit(1);
        }
        var.ms.push_back(double(t.nsecsElapsed()) / 1e6);
        var_topp.push_back(topp_mib());
    };
    const auto plains = [&] {
        nollstall_topp();
        plain.ms.push_back(plain_journalfil(mapp, mapp + "/plain_journal.txt"));
        plain_topp.push_back(topp_mib());
    };
    for (int varv = 0; varv < kVarv; ++varv) {
        // What the other side left in the process goes back to the system first, so that each peak is
        // that side's own.
        malloc_trim(0);
        if (varv % 2 == 0) {
            vart();
            malloc_trim(0);
            plains();
        } else {
            plains();
            malloc_trim(0);
            vart();
        }
        samma = samma && las(mapp + "/journal.txt") == las(mapp + "/plain_journal.txt");
    }
    const std::string vad = "journal of " + std::to_string(antal) + " rows to a text file";
    bench::jamforelse(vad.c_str(), var, plain, samma, 1);
    std::printf("  peak memory: ours %.0f MiB, plain %.0f MiB (medians)\n", median(var_topp),
                median(plain_topp));
}

void manadsrapport(const QString& mapp)
{
    fyll_ordrar(mapp + "/faktura.mdb");
    output::Rapportkontroll rapport;
    rapport.destination = 2;
    rapport.filtyp = 2;
    rapport.urvalsformel = "{fakt.FAKTNR} in '1' to '999999999'";
    rapport.datafil = mapp + "\\mrapp.mdb";
    rapport.rapportfil = mapp + "\\mfakt.rpt";
    rapport.utskriftsfil = mapp + "\\manad.txt";
    std::vector<double> var, utdrag, plain;
    // Every run after the first also empties the extract the one before left.
    for (int varv = 0; varv < kVarv; ++varv) {
        QElapsedTimer t;
        t.start();
        invoicing::bygg_manadsutdrag(mapp, "2002", "4");
        utdrag.push_back(double(t.nsecsElapsed()) / 1e6);
        if (const auto fel = rapport.kor()) {
            std::printf("  ERROR %s\n", qPrintable(*fel));
            return;
        }
        var.push_back(double(t.nsecsElapsed()) / 1e6);
        plain.push_back(plain_manad(mapp, mapp + "/plain_manad.txt"));
    }
    const bool samma = las(mapp + "/manad.txt") == las(mapp + "/plain_manad.txt");
    const double m = median(var), b = median(plain);
    std::printf("month extract of %d orders and its report to a text file: %s ms (the extract %s ms); "
                "plain SQLite %s ms; ratio %.2f; same bytes: %s\n",
                kOrdrar, spridning(var).c_str(), spridning(utdrag).c_str(), spridning(plain).c_str(), m / b,
                samma ? "yes" : "NO");
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::EgnaMappar mappar;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Bankapp app(argc, argv);

    // Parts may be named on the command line: visare, fil, rad, manad; every part when none is.
    const QStringList delar = app.arguments().mid(1);
    const auto del = [&delar](const char* namn) { return delar.isEmpty() || delar.contains(namn); };

    std::vector<std::unique_ptr<QTemporaryDir>> journalmappar;
    std::vector<std::pair<QString, int>> journaler;
    if (del("visare") || del("fil"))
        for (const int antal : {100000, 300000}) {
            journalmappar.push_back(std::make_unique<QTemporaryDir>());
            const QString mapp = journalmappar.back()->path();
            invoicing::skriv_rapportfiler_om_de_saknas(mapp);
            fyll_journal(mapp, antal);
            journaler.emplace_back(mapp, antal);
        }
    if (del("visare"))
        journaler_i_visaren(journaler);
    if (del("fil")) {
        std::printf("\n");
        bench::jamforelsehuvud("the journal to a file, \"Text Format\"", kVarv);
        for (const auto& [mapp, antal] : journaler)
            journal_till_fil(mapp, antal);
    }
    if (del("rad"))
        journalrad_med_och_utan_index(100000);
    if (del("manad")) {
        QTemporaryDir dir;
        invoicing::skriv_rapportfiler_om_de_saknas(dir.path());
        manadsrapport(dir.path());
    }
    return 0;
}
