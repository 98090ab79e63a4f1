// Walks a 100 000-row order table from the last row back reading one field per row, and finds one
// customer among 100 000. Run by hand: build/databas_bench
#include "datastore/databas.h"

#include "egna_mappar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace datastore;

int main(int argc, char* argv[])
{
    // Made before the application, so the bench's own folders and their environment variables are
    // in place first; being declared first, it is also destroyed last, after the database is gone.
    const bench::EgnaMappar mappar;
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const int antal = 100000;

    auto db = Databas::skapa(dir.filePath("faktura.mdb"));
    QList<Faltdef> falt;
    for (int i = 0; i < 39; ++i)
        falt << text_falt(i == 1 ? "ordernummer" : QString("f%1").arg(i), 30);
    db->skapa_tabell("FAKTURA", falt, {Indexdef{"id", "ordernummer", false, false}});
    db->skapa_tabell("kund", {text_falt("kundnummer", 6), text_falt("debiteras", 36)},
                     {Indexdef{"deb", "kundnummer", true, true}});

    QElapsedTimer t;
    t.start();
    db->i_transaktion([&] {
        auto rs = db->oppna_tabell("FAKTURA");
        auto kund = db->oppna_tabell("kund");
        for (int i = 1; i <= antal; ++i) {
            rs->add_new();
            // Fills every fourth field (f0, f4 … f36, ten fields), which never includes field 1,
            // so the order number is set on its own below.
            for (int f = 0; f < 39; f += 4)
                rs->satt(falt[f].namn, QString("v%1").arg(i));
            rs->satt("ordernummer", QString::number(i));
            rs->update();
            kund->add_new();
            kund->satt("kundnummer", QString::number(i));
            kund->satt("debiteras", QString("Kund %1").arg(i));
            kund->update();
        }
        return true;
    });
    std::printf("fill: %lld ms\n", t.elapsed());

    t.restart();
    auto rs = db->oppna_tabell("FAKTURA");
    int rader = 0;
    // Each row adds one, and the row whose order number is "1" adds one more, so 100 000 rows
    // leave 100 001 and the print subtracts that one.
    for (rs->move_last(); !rs->bof(); rs->move_previous()) {
        if (rs->text("ordernummer") == "1")
            ++rader;
        ++rader;
    }
    std::printf("walk of %d rows from the last back, one field each: %lld ms\n", rader - 1, t.elapsed());

    // kundnummer has the index "deb" and debiteras has none, so the two finds of the same customer
    // compare an indexed search with a plain one.
    for (const char* falt : {"kundnummer", "debiteras"}) {
        const QString varde = QString(falt) == "kundnummer" ? "99999" : "Kund 99999";
        t.restart();
        auto kund = db->oppna_tabell("kund");
        const bool hittad = kund->find_first(falt, varde);
        std::printf("open + find first on %s (%s): %.2f ms\n", falt, hittad ? "found" : "not found",
                    t.nsecsElapsed() / 1e6);
    }
    return 0;
}
