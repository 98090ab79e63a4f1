// The batch invoice run over 100 ready orders in a database of 100 000 orders, to the recording printer,
// every answer scripted; beside it, the same reads and writes done with plain SQLite statements.
// Run by hand: build/fakturering_bench [orders] [all|run|baseline|fill|invoice]; "run", "baseline" and
// "fill" do only that part after the fill, so that the disk syncs of each can be counted, e.g.
// strace -f -c -e trace=fsync,fdatasync build/fakturering_bench 100000 run (less those of "fill").
// The run prints a line as it starts and one as its first confirmation question comes, so that a trace
// (strace -f -y -e trace=fsync,fdatasync,write) tells the syncs of the print-and-store phase from those
// of the confirmations. "invoice" invoices one ready order on screen with three copies, to count the
// opens of each database file: strace -f -e trace=openat build/fakturering_bench 1000 invoice.
#include "app/forms.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "datastore/startvarden.h"
#include "invoicing/journal.h"
#include "orders/form7.h"
#include "output/inspelandeskrivare.h"
#include "output/skrivare.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "support/skriptade_dialoger.h"

#include "egna_mappar.h"
#include "orderinstallation.h"
#include "orderdatabas.h"
#include "ra_sqlite.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace datastore;

namespace
{

// The database's size; a smaller one may be given on the command line, for profiling.
int kOrdrar = 100000;
constexpr int kKlara = 100;
constexpr int kKunder = 20000;

void sql(sqlite3* db, const char* text)
{
    sqlite3_exec(db, text, nullptr, nullptr, nullptr);
}

// A prepared statement, reset and bound afresh for each use.
class Sats
{
public:
    Sats(sqlite3* db, const char* text) { sqlite3_prepare_v2(db, text, -1, &m_st, nullptr); }
    ~Sats() { sqlite3_finalize(m_st); }
    Sats& med(std::initializer_list<std::string> varden)
    {
        sqlite3_reset(m_st);
        int i = 0;
        for (const auto& v : varden)
            sqlite3_bind_text(m_st, ++i, v.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    bool rad() { return sqlite3_step(m_st) == SQLITE_ROW; }
    void kor()
    {
        while (rad()) {
        }
    }
    std::string text(int kol) const
    {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, kol));
        return t ? t : "";
    }

private:
    sqlite3_stmt* m_st = nullptr;
};

// The same work done the natural fast way with plain statements, on a copy of the database as it was
// before the run, in the program's transaction layout: find the ready orders by a scan of their state,
// give them all their invoice numbers in one transaction, read each order with its customer and lines
// through the indexes, write every journal row in one transaction and every invoice's fields on its
// order's rows in one, then mark each confirmed order invoiced in a transaction of its own (each "Ja"
// stored as it is given). The order rows are found by the trimmed order number through its index, as the
// run finds them.
double baslinje(const QString& fil, const QString& journal)
{
    sqlite3* db = nullptr;
    sqlite3* jdb = nullptr;
    sqlite3_open(fil.toUtf8().constData(), &db);
    sqlite3_open(journal.toUtf8().constData(), &jdb);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_busy_timeout(jdb, 5000);
    QElapsedTimer t;
    t.start();
    {
        std::vector<std::string> klara;
        Sats lista(db, "SELECT ordernummer FROM FAKTURA WHERE ej_klar = '2' ORDER BY rowid");
        for (lista.med({}); lista.rad();)
            klara.push_back(lista.text(0));

        Sats order(db, "SELECT * FROM FAKTURA WHERE trim(ordernummer) = ?1 ORDER BY rowid DESC");
        Sats kund(db, "SELECT * FROM kund WHERE kundnummer = ?1 COLLATE NOCASE");
        Sats fakt(db, "SELECT * FROM fakt WHERE trim(forder) = ?1 ORDER BY rowid");
        Sats tid(db, "SELECT * FROM tidobil WHERE trim(\"order\") = ?1 ORDER BY rowid");
        Sats raknare(db, "SELECT fnr FROM fnr");
        Sats steg(db, "UPDATE fnr SET fnr = ?1");
        Sats numrera(db, "UPDATE FAKTURA SET fnr = ?2 WHERE trim(ordernummer) = ?1 AND "
                         "(fnr IS NULL OR trim(fnr) = '')");
        Sats fot_nyaste(db, "UPDATE FAKTURA SET pris_matr = ?2, pris_tid = ?2, pris_bil = ?2, "
                            "pris_total = ?2, pris_moms = ?2, pris_totplus = ?2, fakt_dag = ?3 WHERE rowid = "
                            "(SELECT max(rowid) FROM FAKTURA WHERE trim(ordernummer) = ?1)");
        Sats fot_alla(db, "UPDATE FAKTURA SET s_bet_dat = ?3, fakt_bet = ?2, fakt_dag = ?3, bet_in = '0', "
                          "pris_totplus = ?2 WHERE trim(ordernummer) = ?1");
        Sats journalrad(jdb, "SELECT rowid FROM FAKT WHERE trim(ORDERNR) = ?1 AND ORDERNR = ?1");
        Sats ny_journalrad(jdb, "INSERT INTO FAKT (ORDERNR, \"ORDER\", TID, BIL, MATR, TOTAL_EX, MOMS, "
                                "TOTAL, FAKTNR, DATUM, BDATUM, KUND) "
                                "VALUES (?1, ?2, ?3, ?3, ?3, ?3, ?3, ?3, ?1, ?4, ?4, ?2)");
        Sats fakturerad(db, "UPDATE FAKTURA SET ej_klar = '3' WHERE trim(ordernummer) = ?1");

        std::vector<std::string> fnr;
        sql(db, "BEGIN IMMEDIATE");
        raknare.med({});
        long long nasta = raknare.rad() ? std::atoll(raknare.text(0).c_str()) : 0;
        raknare.med({});
        for (const auto& nr : klara) {
            fnr.push_back(std::to_string(++nasta));
            numrera.med({nr, fnr.back()}).kor();
        }
        steg.med({std::to_string(nasta)}).kor();
        sql(db, "COMMIT");

        for (const auto& nr : klara) {
            std::string kundnummer;
            for (order.med({nr}); order.rad();)
                if (kundnummer.empty())
                    kundnummer = order.text(1);
            kund.med({kundnummer}).kor();
            fakt.med({nr}).kor();
            tid.med({nr}).kor();
        }

        sql(jdb, "BEGIN IMMEDIATE");
        for (const auto& f : fnr) {
            if (!journalrad.med({f}).rad())
                ny_journalrad.med({f, "Arbetsplats", "945,00", "2024-04-02"}).kor();
            journalrad.med({});
        }
        sql(jdb, "COMMIT");

        sql(db, "BEGIN IMMEDIATE");
        for (const auto& nr : klara) {
            fot_nyaste.med({nr, "945,00", "2024-04-02"}).kor();
            fot_alla.med({nr, "1 181,00", "2024-05-02"}).kor();
        }
        sql(db, "COMMIT");

        for (const auto& nr : klara)
            fakturerad.med({nr}).kor();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close(jdb);
    sqlite3_close(db);
    return ms;
}

// What a run left that both sides must agree on: each invoiced order with its invoice number, and the
// journal's invoice numbers.
std::string resultat(const QString& fil, const QString& journal)
{
    std::string ut;
    sqlite3* db = nullptr;
    sqlite3_open(fil.toUtf8().constData(), &db);
    {
        Sats s(db, "SELECT DISTINCT trim(ordernummer), trim(fnr) FROM FAKTURA WHERE ej_klar = '3' ORDER BY "
                   "CAST(trim(ordernummer) AS INTEGER)");
        for (s.med({}); s.rad();)
            ut += s.text(0) + ":" + s.text(1) + " ";
    }
    sqlite3_close(db);
    sqlite3_open(journal.toUtf8().constData(), &db);
    {
        Sats s(db, "SELECT trim(FAKTNR) FROM FAKT ORDER BY CAST(FAKTNR AS INTEGER)");
        for (s.med({}); s.rad();)
            ut += "j" + s.text(0) + " ";
    }
    sqlite3_close(db);
    return ut;
}

// Puts the file back as it was before the first run: a new file, so that no connection takes it for the
// one it held.
void aterstall(const QString& kopia, const QString& fil)
{
    QFile::remove(fil);
    QFile::copy(kopia, fil);
}

// Scripted answers that say on standard output when the first confirmation question comes.
class Merkta : public testsupport::SkriptadeDialoger
{
public:
    platform::Svar meddelande(const platform::Meddelande& m) override
    {
        if (!m_fragat && m.text.contains(QStringLiteral("utskriven OK"))) {
            m_fragat = true;
            std::printf("confirmations begin\n");
            std::fflush(stdout);
        }
        return SkriptadeDialoger::meddelande(m);
    }

private:
    bool m_fragat = false;
};

} // namespace

int main(int argc, char* argv[])
{
    const bench::EgnaMappar mappar;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        kOrdrar = std::max(kKlara, std::atoi(argv[1]) / kKlara * kKlara);
    const std::string del = argc > 2 ? argv[2] : "all";
    const bool korning = del == "all" || del == "run";
    const bool med_baslinje = del == "all" || del == "baseline";
    const bench::Orderinstallation installation;
    platform::installera_dialoger(std::make_unique<Merkta>());
    auto& dialoger = installation.dialoger();
    auto* skrivare = new output::InspelandeSkrivare;
    output::installera_skrivare(std::unique_ptr<output::Skrivare>(skrivare));

    fyll_startvarden(installation.mapp());
    QElapsedTimer t;
    t.start();
    {
        auto db = Databas::oppna(datafil("faktura.mdb"));
        bench::fyll_ordrar(*db, kOrdrar, kKunder, kOrdrar / kKlara);
    }
    std::printf("fill: %d orders, %d of them ready: %lld ms\n", kOrdrar, kKlara, t.elapsed());
    std::fflush(stdout);

    // The baseline works on a copy of the database as it stands before the run, with a journal of its own.
    QTemporaryDir basmapp;
    const QString baskopia = basmapp.filePath("faktura.mdb");
    QFile::copy(datafil("faktura.mdb"), baskopia);
    invoicing::skapa_journaldatabas(basmapp.path());
    const QString basjournal = platform::los_sokvag(invoicing::journalfil(basmapp.path()));
    // The run's journal is there before it, as the baseline's is: made once, it costs its syncs once.
    invoicing::skapa_journaldatabas(installation.mapp());

    orders::Form7& f7 = forms().form7();
    if (del == "invoice") {
        f7.Text2->setText(QString::number(kOrdrar / kKlara));
        f7.las_order();
        std::printf("invoice of order %d with three copies:\n", kOrdrar / kKlara);
        std::fflush(stdout);
        dialoger.svara(platform::Svar::Ja);
        dialoger.svara_inmatning("3");
        t.restart();
        f7.faktra1_Click();
        std::printf("invoice run: %.1f ms (%lld print jobs, %d questions)\n", t.nsecsElapsed() / 1e6,
                    qlonglong(skrivare->jobb().size()), int(dialoger.meddelanden().size()));
        forms().stang_alla();
        return 0;
    }
    const auto kor_var = [&] {
        dialoger.svara(platform::Svar::Ja);
        dialoger.svara_inmatning("1");
        for (int i = 0; i < kKlara; ++i)
            dialoger.svara(platform::Svar::Ja);
        skrivare->rensa();
        QElapsedTimer tid;
        tid.start();
        f7.fakturera_Click();
        return tid.nsecsElapsed() / 1e6;
    };
    if (del != "all") {
        // One run of one side, for counting its syncs.
        if (korning) {
            std::printf("batch invoice run begins\n");
            std::fflush(stdout);
            const double var = kor_var();
            std::printf("batch invoice run: %.1f ms (%lld print jobs, %d questions)\n", var,
                        qlonglong(skrivare->jobb().size()), int(dialoger.meddelanden().size()));
        }
        if (med_baslinje)
            std::printf("baseline, plain SQLite statements doing the same reads and writes: %.1f ms\n",
                        baslinje(baskopia, basjournal));
        forms().stang_alla();
        return 0;
    }

    // Rounds of both sides, each from the files as they were before the first run, the side that goes
    // first alternating.
    QTemporaryDir fore;
    const QString orderfore = fore.filePath("faktura.mdb"), journalfore = fore.filePath("rapp.mdb");
    const QString varjournal = platform::los_sokvag(invoicing::journalfil(installation.mapp()));
    QFile::copy(datafil("faktura.mdb"), orderfore);
    QFile::copy(varjournal, journalfore);
    constexpr int kVarv = 5;
    bench::Tider var, plain;
    bool samma = true;
    for (int varv = 0; varv < kVarv; ++varv) {
        for (int sida = 0; sida < 2; ++sida) {
            if ((sida + varv) % 2 == 0) {
                aterstall(orderfore, datafil("faktura.mdb"));
                aterstall(journalfore, varjournal);
                var.ms.push_back(kor_var());
            } else {
                aterstall(orderfore, baskopia);
                aterstall(journalfore, basjournal);
                plain.ms.push_back(baslinje(baskopia, basjournal));
            }
        }
        const std::string vart = resultat(datafil("faktura.mdb"), varjournal),
                          plains = resultat(baskopia, basjournal);
        samma = samma && vart == plains && !vart.empty();
        if (vart != plains && varv == 0)
            std::printf("DIFFERENT RESULTS\n  ours:  %.300s\n  plain: %.300s\n", vart.c_str(),
                        plains.c_str());
    }
    std::printf("\n");
    bench::jamforelsehuvud("operation", kVarv);
    const std::string vad =
        "batch invoice run, " + std::to_string(kKlara) + " of " + std::to_string(kOrdrar) + " orders";
    bench::jamforelse(vad.c_str(), var, plain, samma, 1);

    forms().stang_alla();
    return 0;
}
