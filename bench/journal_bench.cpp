// The month report from 100 000 invoiced orders: the month extract and its report to a text file, and the
// journal report of a 100 000-row journal to a file, each beside the same work in plain SQLite.
// Run by hand: build/journal_bench
#include "datastore/databas.h"
#include "datastore/skapa_databaser.h"
#include "invoicing/journal.h"
#include "invoicing/rapporter.h"
#include "output/rapport.h"

#include "egna_mappar.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace datastore;

namespace
{

constexpr int kAntal = 100000;
constexpr int kManader = 60; // five years of invoices

QDate fakturadag(int i)
{
    return QDate(1998, 1, 1).addMonths(i % kManader).addDays(i % 28);
}

void fyll_ordrar(const QString& fil)
{
    skapa_orderdatabas(fil);
    auto db = Databas::oppna(fil);
    db->i_transaktion([&] {
        auto rs = db->oppna_tabell("FAKTURA");
        auto kund = db->oppna_tabell("kund");
        for (int i = 1; i <= kAntal; ++i) {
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

void fyll_journal(const QString& mapp)
{
    invoicing::skapa_journaldatabas(mapp);
    auto db = Databas::oppna(invoicing::journalfil(mapp));
    db->i_transaktion([&] {
        auto rs = db->oppna_tabell("FAKT");
        for (int i = 1; i <= kAntal; ++i) {
            rs->add_new();
            rs->satt("ORDERNR", QString::number(i));
            rs->satt("ORDER", QString("Arbetsvägen %1").arg(i));
            for (const char* f : {"TID", "BIL", "MATR", "TOTAL_EX", "MOMS", "TOTAL"})
                rs->satt(f, "1 007,63");
            rs->satt("FAKTNR", QString::number(i));
            rs->satt("DATUM", fakturadag(i));
            rs->satt("BDATUM", fakturadag(i).addDays(30));
            rs->satt("KUND", QString("Kund %1").arg(i % 1000));
            rs->update();
        }
        return true;
    });
}

// The same month extract and text file, by hand in SQL: select the month, copy it, read it back, write it.
long long baslinje_manad(const QString& mapp)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(mapp + "/faktura.mdb").constData(), &db);
    const QString ut = mapp + "/baslinje.mdb";
    QFile::remove(ut);
    sqlite3_exec(db, ("ATTACH '" + ut.toStdString() + "' AS m").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(
        db,
        "BEGIN; CREATE TABLE m.FAKT (ORDERNR, \"ORDER\", TID, BIL, MATR, TOTAL_EX, MOMS, TOTAL, FAKTNR, "
        "DATUM, BDATUM, KUND);"
        "INSERT INTO m.FAKT SELECT f.ordernummer, f.arbetsadress, f.pris_tid, f.pris_bil, f.pris_matr, "
        "f.pris_total, f.pris_moms, f.pris_totplus, f.fnr, f.fakt_dag, f.s_bet_dat, "
        "(SELECT debiteras FROM kund k WHERE trim(k.kundnummer) = trim(f.kundnummer) LIMIT 1) "
        "FROM FAKTURA f WHERE f.fakt_dag >= '2002-05-01' AND f.fakt_dag < '2002-06-01'; COMMIT;",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM m.FAKT ORDER BY CAST(FAKTNR AS INTEGER)", -1, &s, nullptr);
    QByteArray text;
    int rader = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < 12; ++c) {
            text += reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            text += ' ';
        }
        text += "\r\n";
        ++rader;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    QFile f(mapp + "/baslinje.txt");
    f.open(QIODevice::WriteOnly);
    f.write(text);
    std::printf("  (baseline month: %d rows)\n", rader);
    return t.elapsed();
}

long long baslinje_journal(const QString& mapp)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(invoicing::journalfil(mapp).replace('\\', '/')).constData(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM FAKT ORDER BY CAST(FAKTNR AS INTEGER)", -1, &s, nullptr);
    QByteArray text;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < 12; ++c) {
            text += reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            text += ' ';
        }
        text += "\r\n";
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    QFile f(mapp + "/baslinje_journal.txt");
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return t.elapsed();
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::EgnaMappar mappar;
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString mapp = dir.path();
    invoicing::skriv_rapportfiler_om_de_saknas(mapp);

    QElapsedTimer t;
    t.start();
    fyll_ordrar(mapp + "/faktura.mdb");
    fyll_journal(mapp);
    std::printf("fill: %lld ms\n", t.elapsed());

    output::Rapportkontroll rapport;
    rapport.destination = 2;
    rapport.filtyp = 2;
    rapport.urvalsformel = "{fakt.FAKTNR} in '1' to '999999999'";

    // Twice: the second run also empties the extract the first one left.
    for (int varv = 1; varv <= 2; ++varv) {
        t.restart();
        invoicing::bygg_manadsutdrag(mapp, "2002", "4");
        const long long extrakt = t.elapsed();
        rapport.datafil = mapp + "\\mrapp.mdb";
        rapport.rapportfil = mapp + "\\mfakt.rpt";
        rapport.utskriftsfil = mapp + "\\manad.txt";
        const auto fel = rapport.kor();
        const long long total = t.elapsed();
        const long long bas = baslinje_manad(mapp);
        std::printf(
            "month extract + report to a file, run %d: %lld ms (extract %lld ms)%s; plain SQLite %lld ms; "
            "ratio %.1f\n",
            varv, total, extrakt, fel ? qPrintable(" ERROR " + *fel) : "", bas,
            bas > 0 ? double(total) / double(bas) : 0.0);
    }

    t.restart();
    rapport.datafil = mapp + "\\rapp.mdb";
    rapport.rapportfil = mapp + "\\faktura1.rpt";
    rapport.utskriftsfil = mapp + "\\journal.txt";
    const auto fel = rapport.kor();
    const long long journal = t.elapsed();
    const long long bas = baslinje_journal(mapp);
    std::printf("journal report of %d rows to a file: %lld ms%s; plain SQLite %lld ms; ratio %.1f\n", kAntal,
                journal, fel ? qPrintable(" ERROR " + *fel) : "", bas,
                bas > 0 ? double(journal) / double(bas) : 0.0);
    return 0;
}
