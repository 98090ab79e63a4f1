// The first start of this version on a large order database that lacks the work address's index, beside the
// same start on the same file with the index, in one run, the two taking turns. Each start runs in a fresh
// child process; while it runs, two more processes stand for another installation on the same folder:
// - one loads orders and saves one, through the program's own database layer, again and again, and notes
//   the longest wait of each (a load reads one order by its number, a save changes one order in its own
//   write);
// - one asks for the write lock every few milliseconds and notes how long it waited for it at most: the
//   longest time the start held the lock in one go.
// Figures of each start: to the login's input (a key typed into the shown password box is taken), to the
// first drawing of the window that shows the preparation, the longest lock hold and the other
// installation's longest load and save. A third start, the index built in one transaction by plain SQL as
// a program that builds it at once would, gives the lock hold of that way.
// Run by hand: build/indexbygge_bench [orders, default 300000] [runs, default 3].
#include "app/forberedelse.h"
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

#include "barnprocess.h"
#include "egna_mappar.h"
#include "forsta_tangent.h"
#include "support/skriptade_dialoger.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

using namespace datastore;

namespace
{

double nu_ms()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Notes when the login's password box first takes a key (sent the moment the box is shown, taken once the
// program lets window events run), and when the preparation's window is first drawn.
class Klockor : public bench::ForstaTangent
{
public:
    double inmatning = -1;
    double forlopp = -1;
    explicit Klockor(const QElapsedTimer& klocka)
        : ForstaTangent([this] { inmatning = m_klocka.nsecsElapsed() / 1e6; }), m_klocka(klocka)
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && forlopp < 0) {
            if (auto* w = qobject_cast<QWidget*>(o); w && qobject_cast<app::Forberedelse*>(w->window()))
                forlopp = m_klocka.nsecsElapsed() / 1e6;
        }
        return ForstaTangent::eventFilter(o, e);
    }

private:
    const QElapsedTimer& m_klocka;
};

// What the other installation saw, shared with the processes that stand for it.
struct Sett {
    double langsta_laddning = 0, langsta_sparning = 0, langsta_las = 0;
    int laddningar = 0, sparningar = 0, misslyckade = 0;
};
struct Delat : Sett {
    std::atomic<bool> sluta{false};
    std::atomic<bool> igang{false};
};

// One start's figures, in milliseconds (-1: did not happen).
struct Tider {
    double inmatning = -1;
    double forlopp = -1;
    bool helt = false;
};

pid_t som_annan_installation(Delat& d, const QString& fil, int ordrar)
{
    const pid_t barn = fork();
    if (barn != 0)
        return barn;
    while (!d.igang)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int i = 0; !d.sluta; ++i) {
        const QString nr = QString::number(1 + (i * 7919) % ordrar);
        double t = nu_ms();
        {
            const auto db = Databas::oppna(fil);
            const auto rs = db ? db->oppna_urval("FAKTURA", "ordernummer", nr, Jamforelse::Trimmad) : nullptr;
            if (!rs || rs->tom() || rs->text("arbetsadress").isEmpty())
                ++d.misslyckade;
        }
        d.langsta_laddning = std::max(d.langsta_laddning, nu_ms() - t);
        ++d.laddningar;
        if (i % 4 == 0) {
            t = nu_ms();
            const auto db = Databas::oppna(fil);
            const bool ok = db && db->i_transaktion([&] {
                const auto rs = db->oppna_urval("FAKTURA", "ordernummer", nr, Jamforelse::Trimmad);
                return rs && !rs->tom() && rs->edit() &&
                       rs->satt("beskrivning", QString("Sparad %1").arg(i)) && rs->update();
            });
            d.misslyckade += !ok;
            d.langsta_sparning = std::max(d.langsta_sparning, nu_ms() - t);
            ++d.sparningar;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    _exit(0);
}

int snabb_vantan(void*, int)
{
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    return 1;
}

pid_t laskannare(Delat& d, const QString& fil)
{
    const pid_t barn = fork();
    if (barn != 0)
        return barn;
    while (!d.igang)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(fil).constData(), &db);
    sqlite3_busy_handler(db, &snabb_vantan, nullptr);
    while (!d.sluta) {
        const double t = nu_ms();
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            d.langsta_las = std::max(d.langsta_las, nu_ms() - t);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    sqlite3_close(db);
    _exit(0);
}

void kopiera(const QString& fran, const QString& till)
{
    QFile::remove(till);
    if (!QFile::copy(fran, till))
        qFatal("cannot copy %s", qPrintable(fran));
}

void ra_sql(const QString& fil, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(fil).constData(), &db);
    sqlite3_busy_timeout(db, 5000);
    char* fel = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &fel) != SQLITE_OK)
        qFatal("%s: %s", sql, fel);
    sqlite3_close(db);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

double hogst(const std::vector<double>& v)
{
    return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char* argv[])
{
    bench::EgnaMappar mappar;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int ordrar = 300000, varv = 3;
    if ((argc > 1 && (ordrar = std::atoi(argv[1])) < 1) || (argc > 2 && (varv = std::atoi(argv[2])) < 1)) {
        std::fprintf(stderr, "usage: indexbygge_bench [orders, default 300000] [runs, default 3]\n");
        return 2;
    }
    QApplication::setApplicationName("Vexmora");
    QApplication::setApplicationVersion("1.0.0");
    qputenv("USER", "bench");
    platform::installera_dialoger(std::make_unique<testsupport::SkriptadeDialoger>());

    QTemporaryDir rot;
    const QString data = rot.filePath("data");
    QDir().mkpath(data);
    QElapsedTimer t;
    t.start();
    satt_datamapp(data);
    skapa_installningsdatabas(data);
    const QString mdb = data + "/faktura.mdb";
    skapa_orderdatabas(mdb);
    fyll_startvarden(data);
    if (!platform::skriv_textfil(mappar.windows + "/faktura.ini", {"Path=" + data}) ||
        !platform::skriv_textfil(data + "/pris.cfg", {"140"}))
        qFatal("the installation could not be written");
    {
        const auto db = Databas::oppna(mdb);
        db->i_transaktion([&] {
            const auto rs = db->oppna_tabell("FAKTURA");
            for (int i = 1; i <= ordrar; ++i) {
                rs->add_new();
                rs->satt("ordernummer", QString::number(i));
                rs->satt("kundnummer", QString::number(1 + i % 2000));
                rs->satt("arbetsadress", QString("Storgatan %1, lgh %2").arg(i % 9973).arg(i % 1201));
                rs->satt("bestallare", QString("Beställare %1").arg(i));
                rs->satt("beskrivning", QString("Byte av blandare i kök och badrum, order %1").arg(i));
                rs->satt("ej_klar", i % 3 ? "1" : "3");
                rs->update();
            }
            const auto kund = db->oppna_tabell("kund");
            for (int i = 1; i <= 2000; ++i) {
                kund->add_new();
                kund->satt("kundnummer", QString::number(i));
                kund->satt("debiteras", QString("Kund nummer %1 AB").arg(i));
                kund->update();
            }
            return true;
        });
    }
    const QString med = rot.filePath("med.mdb"), utan = rot.filePath("utan.mdb");
    kopiera(mdb, med);
    kopiera(mdb, utan);
    ra_sql(utan,
           "DROP TRIGGER _vx_del_FAKTURA_arbetsadress_ny; DROP TRIGGER _vx_del_FAKTURA_arbetsadress_andrad;"
           "DROP TRIGGER _vx_del_FAKTURA_arbetsadress_bort; DROP TABLE _vx_del_FAKTURA_arbetsadress;"
           "DROP TABLE _vx_del_FAKTURA_arbetsadress_udda; VACUUM;");
    std::printf("data folder of %d orders made in %lld ms (%lld MB with the index, %lld MB without)\n",
                ordrar, t.elapsed(), QFileInfo(med).size() >> 20, QFileInfo(utan).size() >> 20);

    auto* delat = static_cast<Delat*>(
        mmap(nullptr, sizeof(Delat), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    struct Utfall {
        Tider tider;
        Sett andra;
    };
    const auto en_start = [&](const QString& fil, const std::function<Tider()>& start) {
        kopiera(fil, mdb);
        QFile::remove(mdb + "-journal");
        new (delat) Delat;
        const pid_t a = som_annan_installation(*delat, mdb, ordrar);
        const pid_t b = laskannare(*delat, mdb);
        delat->igang = true;
        Utfall u;
        u.tider = bench::i_eget_barn<Tider>(start);
        delat->sluta = true;
        waitpid(a, nullptr, 0);
        waitpid(b, nullptr, 0);
        u.andra = *delat;
        return u;
    };
    const auto programmet = [&] {
        QElapsedTimer klocka;
        klocka.start();
        Klockor klockor(klocka);
        forms().form7().Form_Load();
        QCoreApplication::processEvents();
        const auto db = Databas::oppna(mdb);
        return Tider{klockor.inmatning, klockor.forlopp, db && db->har_delindex("FAKTURA", "arbetsadress")};
    };
    // The whole index in one transaction, as its old build did (its statements, by hand).
    const auto i_ett_svep = [&] {
        QElapsedTimer klocka;
        klocka.start();
        ra_sql(mdb,
               "BEGIN IMMEDIATE;"
               "CREATE VIRTUAL TABLE _vx_del_FAKTURA_arbetsadress USING fts5(t, tokenize = 'trigram', "
               "columnsize = 0);"
               "INSERT INTO _vx_del_FAKTURA_arbetsadress (rowid, t) SELECT rowid, arbetsadress FROM FAKTURA "
               "WHERE arbetsadress IS NOT NULL; COMMIT;");
        return Tider{klocka.nsecsElapsed() / 1e6, -1, true};
    };

    std::vector<double> med_in, utan_in, utan_forlopp, kvot, med_las, utan_las, svep_las, svep_tid, utan_ladd,
        utan_spar, med_ladd, med_spar, svep_ladd, svep_spar;
    int fel = 0;
    for (int i = 0; i < varv; ++i) {
        const Utfall m = en_start(med, programmet);
        const Utfall u = en_start(utan, programmet);
        const Utfall s = en_start(utan, i_ett_svep);
        if (m.tider.inmatning < 0 || u.tider.inmatning < 0 || !m.tider.helt || !u.tider.helt) {
            std::printf("a start did not reach the login's input, or left the index part-way\n");
            return 1;
        }
        fel += m.andra.misslyckade + u.andra.misslyckade;
        med_in.push_back(m.tider.inmatning);
        utan_in.push_back(u.tider.inmatning);
        utan_forlopp.push_back(u.tider.forlopp);
        kvot.push_back(u.tider.inmatning / m.tider.inmatning);
        med_las.push_back(m.andra.langsta_las);
        utan_las.push_back(u.andra.langsta_las);
        svep_las.push_back(s.andra.langsta_las);
        svep_tid.push_back(s.tider.inmatning);
        med_ladd.push_back(m.andra.langsta_laddning);
        med_spar.push_back(m.andra.langsta_sparning);
        utan_ladd.push_back(u.andra.langsta_laddning);
        utan_spar.push_back(u.andra.langsta_sparning);
        svep_ladd.push_back(s.andra.langsta_laddning);
        svep_spar.push_back(s.andra.langsta_sparning);
        std::printf(
            "run %d: with the index %.0f ms to the input; without %.0f ms to the input, %.0f ms to the "
            "drawn progress, lock held %.0f ms at most, the other installation's %d loads and %d saves "
            "%.0f and %.0f ms at most; one transaction %.0f ms, lock held %.0f ms, load %.0f ms, save "
            "%.0f ms at most\n",
            i + 1, m.tider.inmatning, u.tider.inmatning, u.tider.forlopp, u.andra.langsta_las,
            u.andra.laddningar, u.andra.sparningar, u.andra.langsta_laddning, u.andra.langsta_sparning,
            s.tider.inmatning, s.andra.langsta_las, s.andra.langsta_laddning, s.andra.langsta_sparning);
    }
    std::printf("\n%d orders, median of %d runs (longest waits: the highest of the runs)\n", ordrar, varv);
    std::printf("| %-58s | %12s | %12s | %6s |\n", "", "with index", "without", "ratio");
    std::printf("|%s|%s|%s|%s|\n", std::string(60, '-').c_str(), std::string(14, '-').c_str(),
                std::string(14, '-').c_str(), std::string(8, '-').c_str());
    std::printf("| %-58s | %9.0f ms | %9.0f ms | %6.2f |\n", "to the login's input", median(med_in),
                median(utan_in), median(kvot));
    std::printf("| %-58s | %12s | %9.0f ms | %6s |\n", "to the first drawing of the preparation window", "-",
                median(utan_forlopp), "");
    std::printf("| %-58s | %9.0f ms | %9.0f ms | %6s |\n", "longest lock hold (another process's wait)",
                hogst(med_las), hogst(utan_las), "");
    std::printf("| %-58s | %9.0f ms | %9.0f ms | %6s |\n", "another installation's longest load",
                hogst(med_ladd), hogst(utan_ladd), "");
    std::printf("| %-58s | %9.0f ms | %9.0f ms | %6s |\n", "another installation's longest save",
                hogst(med_spar), hogst(utan_spar), "");
    std::printf(
        "\nthe index in one transaction instead: %.0f ms, lock held %.0f ms, another installation's load "
        "%.0f ms and save %.0f ms at most\n",
        median(svep_tid), hogst(svep_las), hogst(svep_ladd), hogst(svep_spar));
    if (fel > 0)
        std::printf("%d loads or saves of the other installation failed\n", fel);
    return 0;
}
