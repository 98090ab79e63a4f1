// The start-up on a large data folder: 100 000 orders, 20 000 customers and 50 fitters, from the order
// window's load to the login window ready for input, beside plain SQLite and a plain file read doing the
// start-up's reads of the same files in the same run. Run by hand: build/start_bench
#include "app/forms.h"
#include "app/frmsplash.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "datastore/startvarden.h"
#include "orders/form7.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/kodning.h"

#include "support/skriptade_dialoger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace datastore;

namespace
{

void fyll(const QString& fil, const QString& tabell, int antal,
          const std::function<void(Recordset&, int)>& rad)
{
    auto db = Databas::oppna(fil);
    db->i_transaktion([&] {
        auto rs = db->oppna_tabell(tabell);
        for (int i = 1; i <= antal; ++i) {
            rs->add_new();
            rad(*rs, i);
            rs->update();
        }
        return true;
    });
}

// Each row of the statement as one text of its columns, added to the list.
qsizetype rader(sqlite3* db, const char* sql, QStringList& lista)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
    qsizetype antal = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QString rad;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            rad += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                     sqlite3_column_bytes(st, c));
        lista << rad;
        ++antal;
    }
    sqlite3_finalize(st);
    return antal;
}

// The start-up's reads in plain SQLite and a plain file read: the markup factor, the settings database's
// table of print offsets, the newest 301 orders, every customer, the hour types and the fitters, each row
// as one text as the lists show them.
qsizetype start_ra(const QString& data)
{
    QFile pris(data + "/pris.cfg");
    pris.open(QIODevice::ReadOnly);
    QStringList listor{QString::fromLatin1(pris.readAll())};
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(data + "/faktura.cfg").constData(), &db);
    rader(db, "SELECT * FROM printjust LIMIT 1", listor);
    sqlite3_close(db);
    sqlite3_open(QFile::encodeName(data + "/faktura.mdb").constData(), &db);
    rader(db,
          "SELECT kundnummer, arbetsadress, sk_göras_dat, ordernummer FROM FAKTURA ORDER BY rowid DESC LIMIT "
          "301",
          listor);
    const qsizetype kunder = rader(db, "SELECT kundnummer, debiteras FROM kund ORDER BY rowid", listor);
    rader(db, "SELECT typtb, timtyp, timpris, enhet FROM timmar ORDER BY rowid", listor);
    rader(db, "SELECT montor FROM montor ORDER BY rowid", listor);
    sqlite3_close(db);
    return kunder;
}

double median(std::vector<double> tider)
{
    std::sort(tider.begin(), tider.end());
    return tider[tider.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vexmora");
    QApplication::setApplicationVersion("1.0.0");

    QTemporaryDir rot;
    const QString windows = rot.filePath("windows"), program = rot.filePath("program"),
                  data = rot.filePath("data");
    for (const QString& m : {windows, program, data})
        QDir().mkpath(m);
    qputenv("VEXMORA_WINDOWS", windows.toUtf8());
    qputenv("VEXMORA_PROGRAM", program.toUtf8());
    qputenv("USER", "bench");
    platform::installera_dialoger(std::make_unique<testsupport::SkriptadeDialoger>());

    QElapsedTimer t;
    t.start();
    satt_datamapp(data);
    skapa_installningsdatabas(data);
    skapa_orderdatabas(data + "/faktura.mdb");
    fyll_startvarden(data);
    if (!platform::skriv_textfil(windows + "/faktura.ini", {"Path=" + data}) ||
        !platform::skriv_textfil(data + "/pris.cfg", {"140"}))
        qFatal("the installation could not be written");
    const QString mdb = data + "/faktura.mdb";
    const QString idag = QDate::currentDate().toString("yyyy-MM-dd");
    fyll(mdb, "FAKTURA", 100000, [&](Recordset& rs, int i) {
        rs.satt("ordernummer", QString::number(i));
        rs.satt("kundnummer", QString::number(1 + i % 20000));
        rs.satt("arbetsadress", QString("Storgatan %1").arg(i % 997));
        rs.satt("bestallare", QString("Beställare %1").arg(i));
        rs.satt("beskrivning", QString("Byte av blandare i kök och badrum, order %1").arg(i));
        if (i % 50 == 0) {
            rs.satt("sk_göras_dat", idag);
            rs.satt("sk_göras_diff", "23:00:00");
            rs.satt("sk_göras", "23:30:00");
        }
    });
    fyll(mdb, "kund", 20000, [](Recordset& rs, int i) {
        rs.satt("kundnummer", QString::number(i));
        rs.satt("debiteras", QString("Kund nummer %1 AB").arg(i));
        rs.satt("debadress", QString("Kundvägen %1").arg(i));
    });
    fyll(mdb, "montor", 49, [](Recordset& rs, int i) { rs.satt("montor", QString("Montör %1").arg(i)); });
    fyll(mdb, "timmar", 6, [](Recordset& rs, int i) {
        rs.satt("timtyp", QString("Typ %1").arg(i));
        rs.satt("timpris", "450,00");
        rs.satt("typtb", i % 2 ? "1" : "2");
        rs.satt("enhet", "tim");
    });
    std::printf("data folder of 100000 orders, 20000 customers, 50 fitters made in %lld ms\n", t.elapsed());

    constexpr int kVarv = 7;
    std::vector<double> tider, ra;
    for (int varv = 0; varv < kVarv; ++varv) {
        t.restart();
        forms().form7().Form_Load();
        tider.push_back(t.nsecsElapsed() / 1e6);
        if (!forms().frmsplash().Command1->isVisible() || forms().frmsplash().Combo1->count() != 50 ||
            forms().form7().List21->count() != 20000 || forms().form7().List26->count() != 300) {
            std::printf("the start-up did not fill what it should\n");
            return 1;
        }
        forms().stang_alla();
        t.restart();
        if (start_ra(data) < 20000)
            qFatal("the plain reads found too few rows");
        ra.push_back(t.nsecsElapsed() / 1e6);
    }
    const double var = median(tider), bas = median(ra);
    std::printf("\n| %-44s | %11s | %11s | %6s |\n", "operation (median of 7)", "Vexmora", "SQLite", "ratio");
    std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(13, '-').c_str(),
                std::string(13, '-').c_str(), std::string(8, '-').c_str());
    std::printf("| %-44s | %8.2f ms | %8.2f ms | %6.1f |\n", "start-up to the ready login window", var, bas,
                var / bas);
    std::printf("(start-up min %.2f ms, max %.2f ms)\n", *std::min_element(tider.begin(), tider.end()),
                *std::max_element(tider.begin(), tider.end()));
    return 0;
}
