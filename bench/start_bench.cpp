// The start-up on a large data folder: 100 000 orders, 20 000 customers and 50 fitters, beside a plain Qt
// program doing the same work in the same run, each start a program of its own, exec'd anew, timed from
// just before the exec (so that loading the libraries, making the application, the platform plugin and
// the fonts are in the time, as they are in a start by the user). Two times of each:
// - to the login window's input: until a key typed into the shown password box is taken. The program reads
// its customers only after that, so the plain program reads before it
//   what the program does (the markup factor, the print offsets, the newest 301 orders, the hour types and
//   the fitters into a hidden main window's lists and the login's name box, the fitters and the address
//   suggestions in Swedish order) and no customers;
// - to the full customer list: until every customer is in its list too (the plain program reads them all
//   in one statement and fills its list in one step once its login has taken the key).
// Two plain programs: one with small windows (only the lists it fills), and one whose windows hold what
// the program's hold when the login takes the key: as many controls of each kind, menus, menu items,
// shortcuts and toolbar buttons, counted in the program's windows at that moment. That second one builds
// and fills windows as the program does, and it is the baseline of the goal (start-up within 1.5 times
// it). The program draws its toolbar pictures only once the order window is shown, after the login, so
// the plain toolbar buttons have no pictures either.
// Run by hand: build/start_bench [customers, default 20000] [runs, default 15] (for example 200000 to see
// how the start-up grows with the customers). The runs of the three programs take turns, the first of
// them turning from round to round, so that a busy moment of the machine falls on all of them alike;
// medians and quartiles.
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

#include "barnprocess.h"
#include "forsta_tangent.h"
#include "ra_sqlite.h"

#include <QApplication>
#include <QGridLayout>
#include <QToolButton>
#include <QToolBar>
#include <QStyle>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QMenuBar>
#include <QMenu>
#include <QLabel>
#include <QGroupBox>
#include <QCheckBox>
#include <QAbstractScrollArea>
#include <QCollator>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <cstdio>
#include <cstring>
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

// The controls of a window, by kind, as its start-up builds them (the parts Qt builds inside a control
// not counted).
struct Kontroller {
    int rader = 0, listor = 0, kombor = 0, redigerbara = 0, flerrader = 0, etiketter = 0, knappar = 0,
        val = 0, kryss = 0, grupper = 0, ovriga = 0, verktygsknappar = 0, menyer = 0, menyval = 0,
        menyradsval = 0, genvagar = 0;
    bool operator==(const Kontroller&) const = default;
};

Kontroller rakna(const QWidget& fonster)
{
    Kontroller k;
    for (const QAction* a : fonster.findChildren<QAction*>())
        k.genvagar += !a->shortcut().isEmpty();
    if (const auto* huvud = qobject_cast<const QMainWindow*>(&fonster); huvud && huvud->menuWidget())
        for (const QAction* a : huvud->menuWidget()->actions())
            k.menyradsval += !a->menu() && !a->isSeparator();
    for (QWidget* w : fonster.findChildren<QWidget*>()) {
        if (auto* m = qobject_cast<QMenu*>(w)) {
            ++k.menyer;
            for (QAction* a : m->actions())
                k.menyval += !a->isSeparator() && !a->menu();
            continue;
        }
        bool inuti = w->objectName().startsWith("qt_");
        for (QWidget* f = w->parentWidget(); f && f != &fonster && !inuti; f = f->parentWidget())
            inuti = qobject_cast<QComboBox*>(f) || qobject_cast<QAbstractScrollArea*>(f) ||
                    qobject_cast<QMenuBar*>(f) || qobject_cast<QLineEdit*>(f) || qobject_cast<QMenu*>(f);
        if (inuti)
            continue;
        if (auto* c = qobject_cast<QComboBox*>(w))
            ++(c->isEditable() ? k.redigerbara : k.kombor);
        else if (qobject_cast<QListWidget*>(w))
            ++k.listor;
        else if (qobject_cast<QPlainTextEdit*>(w))
            ++k.flerrader;
        else if (qobject_cast<QLineEdit*>(w))
            ++k.rader;
        else if (qobject_cast<QLabel*>(w))
            ++k.etiketter;
        else if (qobject_cast<QPushButton*>(w))
            ++k.knappar;
        else if (qobject_cast<QRadioButton*>(w))
            ++k.val;
        else if (qobject_cast<QCheckBox*>(w))
            ++k.kryss;
        else if (qobject_cast<QGroupBox*>(w))
            ++k.grupper;
        else if (qobject_cast<QToolButton*>(w))
            ++k.verktygsknappar;
        else if (!qobject_cast<QMenuBar*>(w) && !qobject_cast<QToolBar*>(w))
            ++k.ovriga;
    }
    return k;
}

// The plain controls one window was built with, for the start-up to fill.
struct Byggt {
    std::vector<QListWidget*> listor;
    std::vector<QComboBox*> kombor;
    std::vector<QLineEdit*> rader;
};

// Builds plain Qt controls of those kinds and numbers into the window, in a grid, and when it is a main
// window its menus (their items spread over them) with as many shortcuts, its own items on the menu bar
// and a toolbar of buttons without pictures.
Byggt bygg(QWidget& fonster, const Kontroller& k)
{
    auto* yta = new QWidget(&fonster);
    auto* huvud = qobject_cast<QMainWindow*>(&fonster);
    if (huvud)
        huvud->setCentralWidget(yta);
    else
        (new QVBoxLayout(&fonster))->addWidget(yta);
    auto* rutnat = new QGridLayout(yta);
    Byggt byggt;
    int n = 0;
    const auto lagg = [&](QWidget* w) {
        rutnat->addWidget(w, n / 8, n % 8);
        ++n;
    };
    for (int i = 0; i < k.rader; ++i)
        lagg(byggt.rader.emplace_back(new QLineEdit(yta)));
    for (int i = 0; i < k.listor; ++i)
        lagg(byggt.listor.emplace_back(new QListWidget(yta)));
    for (int i = 0; i < k.kombor + k.redigerbara; ++i) {
        auto* c = byggt.kombor.emplace_back(new QComboBox(yta));
        c->setEditable(i >= k.kombor);
        lagg(c);
    }
    for (int i = 0; i < k.flerrader; ++i)
        lagg(new QPlainTextEdit(yta));
    for (int i = 0; i < k.etiketter; ++i)
        lagg(new QLabel(QString("Etikett %1").arg(i), yta));
    for (int i = 0; i < k.knappar; ++i)
        lagg(new QPushButton(QString("Knapp %1").arg(i), yta));
    for (int i = 0; i < k.val; ++i)
        lagg(new QRadioButton(QString("Val %1").arg(i), yta));
    for (int i = 0; i < k.kryss; ++i)
        lagg(new QCheckBox(QString("Kryss %1").arg(i), yta));
    for (int i = 0; i < k.grupper; ++i)
        lagg(new QGroupBox(QString("Grupp %1").arg(i), yta));
    // The surface the controls lie on is one of the other widgets.
    for (int i = 1; i < k.ovriga; ++i)
        lagg(new QFrame(yta));
    if (!huvud)
        return byggt;
    int genvagar = 0;
    const auto genvag = [&](QAction* a) {
        if (genvagar < k.genvagar)
            a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_A + genvagar++)));
    };
    for (int i = 0; i < k.menyer; ++i) {
        QMenu* meny = huvud->menuBar()->addMenu(QString("Meny %1").arg(i));
        for (int j = i; j < k.menyval; j += k.menyer)
            genvag(meny->addAction(QString("Val %1").arg(j)));
    }
    for (int i = 0; i < k.menyradsval; ++i)
        genvag(huvud->menuBar()->addAction(QString("Rad %1").arg(i)));
    if (k.verktygsknappar > 0) {
        QToolBar* rad = huvud->addToolBar("Verktyg");
        for (int i = 0; i < k.verktygsknappar; ++i)
            rad->addWidget(new QToolButton(rad));
    }
    return byggt;
}

// The controls of the small plain program: the lists the start-up fills in a hidden main window, and a
// login window of a name box, a password box and two buttons.
const std::pair<Kontroller, Kontroller> kSmaFonster{Kontroller{.listor = 4, .kombor = 1},
                                                    Kontroller{.rader = 1, .redigerbara = 1, .knappar = 2}};

// The plain program's windows, built by the counts, with the lists and boxes the start-up fills taken
// from what was built.
struct RaFonster {
    QMainWindow fonster;
    QWidget inloggning;
    QListWidget* orderlista;
    QListWidget* forslag;
    QListWidget* kundlista;
    QListWidget* typlista;
    QComboBox* montorer;
    QComboBox* namn;
    QLineEdit* losenord;

    explicit RaFonster(const std::pair<Kontroller, Kontroller>& som)
    {
        const Byggt huvud = bygg(fonster, som.first);
        const Byggt login = bygg(inloggning, som.second);
        if (huvud.listor.size() < 4 || huvud.kombor.empty() || login.kombor.empty() || login.rader.empty())
            qFatal("the plain windows lack the lists and boxes the start-up fills");
        orderlista = huvud.listor[0];
        forslag = huvud.listor[1];
        kundlista = huvud.listor[2];
        typlista = huvud.listor[3];
        montorer = huvud.kombor[0];
        namn = login.kombor.back();
        losenord = login.rader[0];
        namn->setEditable(true);
        losenord->setEchoMode(QLineEdit::Password);
    }
};

// The monotonic clock in nanoseconds, the same in every process of the machine.
qint64 nu_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// When the login's password box first takes a key (see ForstaTangent), in milliseconds.
class Inmatning : public bench::ForstaTangent
{
public:
    double ms = -1;
    // `start`: the moment counted from, as nu_ns() gives it (in another process too).
    explicit Inmatning(qint64 start, std::function<void()> vid_inmatning = {})
        : ForstaTangent([this, start, vid = std::move(vid_inmatning)] {
              ms = double(nu_ns() - start) / 1e6;
              if (vid)
                  vid();
          })
    {
    }
};

// The start-up's work in a plain program: the markup factor, the settings database's table of print
// offsets, the newest 301 orders, the hour types and the fitters, each row as one text into its list in
// one step (the newest 300 work addresses also into the suggestions, and they and the fitters in Swedish
// order), then the login window shown and ready; once it has taken input, every customer into the
// customer list in one step. Gives the number of customers listed.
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
    QStringList ordrar, typer, montorer;
    rader(db,
          "SELECT kundnummer, arbetsadress, sk_göras_dat, ordernummer FROM FAKTURA ORDER BY rowid DESC LIMIT "
          "301",
          ordrar);
    rader(db, "SELECT typtb, timtyp, timpris, enhet FROM timmar ORDER BY rowid", typer);
    rader(db, "SELECT montor FROM montor ORDER BY rowid", montorer);
    f.orderlista->addItems(ordrar);
    QCollator svenska(QLocale(QLocale::Swedish, QLocale::Sweden));
    svenska.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList forslag = ordrar.mid(0, 300);
    std::stable_sort(forslag.begin(), forslag.end(), svenska);
    f.forslag->addItems(forslag);
    f.typlista->addItems(typer);
    std::stable_sort(montorer.begin(), montorer.end(), svenska);
    f.montorer->addItems(montorer);
    f.namn->addItems(montorer);
    f.namn->setEditText("bench");
    f.inloggning.show();
    f.inloggning.activateWindow();
    f.losenord->setFocus();
    QCoreApplication::processEvents();
    QStringList kunder;
    rader(db, "SELECT kundnummer, debiteras FROM kund ORDER BY rowid", kunder);
    sqlite3_close(db);
    f.kundlista->addItems(kunder);
    return f.kundlista->count();
}

// The two times of one start-up, in milliseconds: to the login's input and to the full customer list.
struct Tider {
    double inmatning = -1;
    double kunder = -1;
};

// Starts this program anew as a start-up of `slag` ("var" or "ra") and gives back its times, counted from
// just before the exec: the child loads its libraries, makes its application, its platform plugin and
// its fonts within the time, as a program that the user starts does. A default value when it failed.
Tider i_eget_program(const char* slag, const QString& data, int kunder,
                     const std::pair<Kontroller, Kontroller>& som = {})
{
    int ror[2];
    if (pipe(ror) != 0)
        return {};
    const QByteArray rakning = QByteArray(reinterpret_cast<const char*>(&som), sizeof som).toHex();
    const QByteArray fd = QByteArray::number(ror[1]), mapp = data.toUtf8(),
                     antal = QByteArray::number(kunder);
    const qint64 start = nu_ns();
    const QByteArray startad = QByteArray::number(start);
    const pid_t barn = fork();
    if (barn == 0) {
        close(ror[0]);
        const char* arg[] = {"start_bench",
                             "--barn",
                             slag,
                             startad.constData(),
                             fd.constData(),
                             mapp.constData(),
                             antal.constData(),
                             rakning.constData(),
                             nullptr};
        execv("/proc/self/exe", const_cast<char* const*>(arg));
        _exit(127);
    }
    return bench::svar_fran_barn<Tider>(barn, ror);
}

// A start-up in a program of its own (see i_eget_program): the program's, or the plain program's with
// the windows of the counts given.
int barn(int argc, char* argv[])
{
    if (argc < 8)
        return 2;
    const qint64 start = std::atoll(argv[3]);
    const int fd = std::atoi(argv[4]);
    const QString data = QString::fromUtf8(argv[5]);
    const int kunder = std::atoi(argv[6]);
    std::pair<Kontroller, Kontroller> som;
    const QByteArray rakning = QByteArray::fromHex(argv[7]);
    if (rakning.size() == sizeof som)
        std::memcpy(static_cast<void*>(&som), rakning.constData(), sizeof som);
    int ett = 1;
    QApplication app(ett, argv);
    QApplication::setApplicationName("Vexmora");
    QApplication::setApplicationVersion("1.0.0");
    Tider t;
    if (std::strcmp(argv[2], "var") == 0) {
        platform::installera_dialoger(std::make_unique<testsupport::SkriptadeDialoger>());
        Inmatning inmatning(start);
        orders::Form7& f7 = forms().form7();
        f7.Form_Load();
        const double kunder_ms = double(nu_ns() - start) / 1e6;
        QCoreApplication::processEvents();
        if (forms().frmsplash().Command1->isVisible() && forms().frmsplash().Combo1->count() == 50 &&
            f7.List21->antal() == kunder && f7.List26->count() == 300)
            t = Tider{inmatning.ms, kunder_ms};
    } else {
        Inmatning inmatning(start);
        RaFonster f(som);
        if (start_ra(data, f) == kunder)
            t = Tider{inmatning.ms, double(nu_ns() - start) / 1e6};
    }
    (void)!write(fd, &t, sizeof t);
    _exit(0);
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
    if (argc > 1 && std::strcmp(argv[1], "--barn") == 0)
        return barn(argc, argv);
    QApplication app(argc, argv);
    int kunder = 20000;
    int varv = 15;
    if ((argc > 1 && (kunder = std::atoi(argv[1])) < 1) || (argc > 2 && (varv = std::atoi(argv[2])) < 1)) {
        std::fprintf(stderr, "usage: start_bench [customers, default 20000] [runs, default 15]\n");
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
    // The program's windows as they are when the login takes the key, counted in a child of their own, and
    // the plain windows built by those counts, counted the same way: they must hold the same.
    using Rakning = std::pair<Kontroller, Kontroller>;
    const Rakning var_rakning = bench::i_eget_barn<Rakning>([] {
        Rakning r;
        Inmatning inmatning(nu_ns(), [&] { r = {rakna(forms().form7()), rakna(forms().frmsplash())}; });
        forms().form7().Form_Load();
        QCoreApplication::processEvents();
        return r;
    });
    const auto& [ordern, inloggningen] = var_rakning;
    const Rakning plain = bench::i_eget_barn<Rakning>([&] {
        RaFonster f(var_rakning);
        return Rakning{rakna(f.fonster), rakna(f.inloggning)};
    });
    std::printf("at the login's input the order window holds %d text boxes, %d lists, %d drop-downs, %d "
                "labels, %d other controls, %d menus of %d items, %d items on the menu bar, %d shortcuts "
                "and %d toolbar buttons; the login window %d controls\n",
                ordern.rader + ordern.flerrader, ordern.listor, ordern.kombor + ordern.redigerbara,
                ordern.etiketter, ordern.knappar + ordern.val + ordern.kryss + ordern.grupper + ordern.ovriga,
                ordern.menyer, ordern.menyval, ordern.menyradsval, ordern.genvagar, ordern.verktygsknappar,
                inloggningen.rader + inloggningen.etiketter + inloggningen.knappar +
                    inloggningen.redigerbara + inloggningen.kombor);
    if (!(plain == var_rakning)) {
        std::printf("the plain windows do not hold what the program's hold\n");
        return 1;
    }

    // The three programs take turns, the one that starts first turning from round to round.
    std::vector<double> var_in, var_kund, ra_in, ra_kund, lika_in, lika_kund;
    for (int i = 0; i < varv; ++i) {
        Tider var, bas, lika;
        for (int n = 0; n < 3; ++n) {
            switch ((n + i) % 3) {
            case 0:
                var = i_eget_program("var", data, kunder);
                break;
            case 1:
                bas = i_eget_program("ra", data, kunder, kSmaFonster);
                break;
            default:
                lika = i_eget_program("ra", data, kunder, var_rakning);
                break;
            }
        }
        for (const Tider& t : {var, bas, lika}) {
            if (t.inmatning < 0 || t.kunder < 0) {
                std::printf("a start-up did not fill what it should, or its login took no key\n");
                return 1;
            }
        }
        var_in.push_back(var.inmatning);
        var_kund.push_back(var.kunder);
        ra_in.push_back(bas.inmatning);
        ra_kund.push_back(bas.kunder);
        lika_in.push_back(lika.inmatning);
        lika_kund.push_back(lika.kunder);
    }
    // Both sides were checked to fill the same lists and to take the key (a run that did not stopped the
    // bench above).
    const auto tider = [](const std::vector<double>& v) { return bench::Tider{v}; };
    std::printf("\n");
    bench::jamforelsehuvud("operation, from the exec", varv);
    bench::jamforelse("to the login's input, plain: windows as the program's (goal)", tider(var_in),
                      tider(lika_in), true);
    bench::jamforelse("to the login's input, plain: small windows", tider(var_in), tider(ra_in), true);
    bench::jamforelse("to the full customer list, plain: windows as the program's", tider(var_kund),
                      tider(lika_kund), true);
    bench::jamforelse("to the full customer list, plain: small windows", tider(var_kund), tider(ra_kund),
                      true);
    // A run's three start-ups follow each other, so the ratio within a run is the steadier figure.
    const auto kvoter = [](const std::vector<double>& var, const std::vector<double>& bas) {
        std::vector<double> k;
        for (size_t i = 0; i < var.size(); ++i)
            k.push_back(var[i] / bas[i]);
        return k;
    };
    const auto spann = [](const char* namn, const std::vector<double>& v, const char* enhet) {
        std::printf("(%s: median %.2f%s, %.2f to %.2f%s)\n", namn, median(v), enhet,
                    *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()), enhet);
    };
    spann("Vexmora to the input", var_in, " ms");
    spann("plain, windows as the program's, to the input", lika_in, " ms");
    spann("plain, small windows, to the input", ra_in, " ms");
    spann("ratio within each run to the input, windows as the program's", kvoter(var_in, lika_in), "");
    return 0;
}
