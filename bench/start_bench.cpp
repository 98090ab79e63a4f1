// The start-up on a large data folder: 100 000 orders, 20 000 customers and 50 fitters, from making the
// order window to the login window ready for input, beside a plain Qt program doing the same work in
// the same run: the same reads (plain SQLite, a plain file read), a hidden main window whose lists it fills
// in one step, and a shown login window with its name box filled and the focus in the password box.
// Run by hand: build/start_bench [customers, default 20000] (for example 200000 to see how the start-up
// grows with the customers).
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
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The plain program's windows: a hidden main window with the lists the start-up fills, and a login window.
struct RaFonster {
    QMainWindow fonster;
    QListWidget* orderlista = new QListWidget(&fonster);
    QListWidget* kundlista = new QListWidget(&fonster);
    QListWidget* typlista = new QListWidget(&fonster);
    QComboBox* montorer = new QComboBox(&fonster);
    QWidget inloggning;
    QComboBox* namn = new QComboBox(&inloggning);
    QLineEdit* losenord = new QLineEdit(&inloggning);

    RaFonster()
    {
        auto* lager = new QVBoxLayout(&inloggning);
        lager->addWidget(namn);
        lager->addWidget(losenord);
        lager->addWidget(new QPushButton("Login", &inloggning));
        lager->addWidget(new QPushButton("Avsluta", &inloggning));
        namn->setEditable(true);
    }
};

// The start-up's work in a plain program: the markup factor, the settings database's table of print
// offsets, the newest 301 orders, every customer, the hour types and the fitters, each row as one text
// into its list in one step, then the login window shown and ready.
qsizetype start_ra(const QString& data, RaFonster& f)
{
    QFile pris(data + "/pris.cfg");
    pris.open(QIODevice::ReadOnly);
    QStringList listor{QString::fromLatin1(pris.readAll())};
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(data + "/faktura.cfg").constData(), &db);
    rader(db, "SELECT * FROM printjust LIMIT 1", listor);
    sqlite3_close(db);
    sqlite3_open(QFile::encodeName(data + "/faktura.mdb").constData(), &db);
    QStringList ordrar, kunder, typer, montorer;
    rader(db,
          "SELECT kundnummer, arbetsadress, sk_göras_dat, ordernummer FROM FAKTURA ORDER BY rowid DESC LIMIT "
          "301",
          ordrar);
    rader(db, "SELECT kundnummer, debiteras FROM kund ORDER BY rowid", kunder);
    rader(db, "SELECT typtb, timtyp, timpris, enhet FROM timmar ORDER BY rowid", typer);
    rader(db, "SELECT montor FROM montor ORDER BY rowid", montorer);
    sqlite3_close(db);
    f.orderlista->addItems(ordrar);
    f.kundlista->addItems(kunder);
    f.typlista->addItems(typer);
    montorer.sort();
    f.montorer->addItems(montorer);
    f.namn->addItems(montorer);
    f.namn->setEditText("bench");
    f.inloggning.show();
    f.inloggning.activateWindow();
    f.losenord->setFocus();
    QCoreApplication::processEvents();
    return f.kundlista->count();
}

// Runs `arbete` in a forked child and gives back what it returned (a time in milliseconds, or below 0 for
// a failure); -1 when the child could not run.
double i_eget_barn(const std::function<double()>& arbete)
{
    int ror[2];
    if (pipe(ror) != 0)
        return -1;
    const pid_t barn = fork();
    if (barn == 0) {
        close(ror[0]);
        const double ms = arbete();
        (void)!write(ror[1], &ms, sizeof ms);
        _exit(0);
    }
    close(ror[1]);
    double ms = -1;
    if (barn < 0 || read(ror[0], &ms, sizeof ms) != sizeof ms)
        ms = -1;
    close(ror[0]);
    if (barn > 0)
        waitpid(barn, nullptr, 0);
    return ms;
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
    int kunder = 20000;
    if (argc > 1 && (kunder = std::atoi(argv[1])) < 1) {
        std::fprintf(stderr, "usage: start_bench [customers, default 20000]\n");
        return 2;
    }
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
    fyll(mdb, "kund", kunder, [](Recordset& rs, int i) {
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
    std::printf("data folder of 100000 orders, %d customers, 50 fitters made in %lld ms\n", kunder,
                t.elapsed());

    // Each start-up runs in a child process of its own, as a start-up runs in a fresh program: neither
    // side finds memory or windows that an earlier run left behind.
    constexpr int kVarv = 7;
    std::vector<double> tider, ra;
    for (int varv = 0; varv < kVarv; ++varv) {
        const double var = i_eget_barn([&] {
            QElapsedTimer klocka;
            klocka.start();
            orders::Form7& f7 = forms().form7();
            f7.Form_Load();
            QCoreApplication::processEvents();
            const double ms = klocka.nsecsElapsed() / 1e6;
            if (!forms().frmsplash().Command1->isVisible() || forms().frmsplash().Combo1->count() != 50 ||
                f7.List21->count() != kunder || f7.List26->count() != 300)
                return -1.0;
            return ms;
        });
        const double bas = i_eget_barn([&] {
            QElapsedTimer klocka;
            klocka.start();
            RaFonster f;
            if (start_ra(data, f) != kunder)
                return -1.0;
            return klocka.nsecsElapsed() / 1e6;
        });
        if (var < 0 || bas < 0) {
            std::printf("a start-up did not fill what it should\n");
            return 1;
        }
        tider.push_back(var);
        ra.push_back(bas);
    }
    const double var = median(tider), bas = median(ra);
    std::printf("\n| %-44s | %11s | %11s | %6s |\n", "operation (median of 7)", "Vexmora", "plain Qt",
                "ratio");
    std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(13, '-').c_str(),
                std::string(13, '-').c_str(), std::string(8, '-').c_str());
    std::printf("| %-44s | %8.2f ms | %8.2f ms | %6.1f |\n", "start-up to the ready login window", var, bas,
                var / bas);
    std::printf("(start-up min %.2f ms, max %.2f ms)\n", *std::min_element(tider.begin(), tider.end()),
                *std::max_element(tider.begin(), tider.end()));
    return 0;
}
