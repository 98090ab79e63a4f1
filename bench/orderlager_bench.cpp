// Loading and saving an order with many orders stored, beside a plain program doing the same work on the
// same files in the same run. Run by hand: build/orderlager_bench [orders, default 100000] (for example
// 10000 and 1000000 to see that the times do not grow with the number of orders).
//
// "The load" is the order as the user sees it: Enter in the order number box until the order window and
// the material window show the order (read and shown, las_order). Its plain baseline is a plain Qt program
// that keeps its SQLite connections open, reads the same rows and puts the same values into the same kinds
// of widgets, shown as ours are. The store's read alone (Orderlager::las, no window) is set against the
// plain program's reads alone. Each pair runs interleaved, one of ours then one plain, and every line gives
// the median with the quartiles as spread.
#include "app/forms.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/skapa_databaser.h"
#include "orders/form1.h"
#include "orders/form23.h"
#include "orders/form7.h"
#include "orders/orderlager.h"
#include "orders/tidrader.h"
#include "platform/dialoger.h"
#include "support/skriptade_dialoger.h"

#include "egna_mappar.h"
#include "orderinstallation.h"
#include "ra_sqlite.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

using namespace datastore;
using bench::forbered;
using bench::kor;
using bench::median_ms;
using bench::Tider;

namespace
{

constexpr int kKunder = 20000;

// The lines of order i: 9 to 41 in all, as a contractor's jobs have them.
int materialrader(int i)
{
    return 6 + i % 25;
}
int tidrader(int i)
{
    return 2 + i % 7;
}
int bilrader(int i)
{
    return 1 + i % 3;
}
int rader(int i)
{
    return materialrader(i) + tidrader(i) + bilrader(i);
}

// The rows straight through SQLite, in one transaction: quicker to build than through the program. The
// lines show their weekday and date (tbdatum on, as a new installation has it).
void fyll(const QString& fil, const QString& installning, int ordrar)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(installning).constData(), &db);
    kor(db, "INSERT INTO tidobil (tbdatum) VALUES (-1)");
    sqlite3_close(db);

    sqlite3_open(QFile::encodeName(fil).constData(), &db);
    kor(db, "BEGIN");
    sqlite3_stmt* kund = forbered(db, "INSERT INTO kund (kundnummer, debiteras, debadress, debpostnummer, "
                                      "debort, telefon, mrabb, trabb, brabb, villkor) VALUES (?1, ?2, ?3, "
                                      "'123 45', 'Staden', '08-123 45', '10', '5', '0', '30')");
    for (int i = 1; i <= kKunder; ++i) {
        const QByteArray nr = QByteArray::number(i), namn = "Kund " + nr, adress = "Gatan " + nr;
        sqlite3_bind_text(kund, 1, nr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kund, 2, namn.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(kund, 3, adress.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(kund);
        sqlite3_reset(kund);
    }
    sqlite3_stmt* order = forbered(
        db, "INSERT INTO FAKTURA (ordernummer, kundnummer, arbetsadress, bestallare, debdatum, beskrivning, "
            "info, telefon, portkod, monttill, ej_klar, pris_yn, pris_totplus) VALUES (?1, ?2, ?3, 'Eva', "
            "'2024-04-01', ?4, ?5, '070-123 45', '1234', 'Anna', '1', 'n', '0,00')");
    sqlite3_stmt* fakt = forbered(db, "INSERT INTO FAKT (forder, fartnr, fbeskr, fantal, fpris, typ, rabatt, "
                                      "idx) VALUES (?1, ?2, ?3, ?4, '10,50', 'ST', '0', ?5)");
    sqlite3_stmt* tid = forbered(db, "INSERT INTO TIDOBIL (\"order\", typ, timme, antal, timpris, enhet, "
                                     "montor, datum, idx1) VALUES (?1, '1', 'Normaltid', ?2, '450', 'tim', "
                                     "'Anna', ?3, ?4)");
    sqlite3_stmt* bil =
        forbered(db, "INSERT INTO TIDOBIL (\"order\", typ, bilers, antal, bilpris, enhet, "
                     "datum, idx1) VALUES (?1, '2', 'Bilersättning', ?2, '3,50', 'km', ?3, ?4)");
    qint64 faktidx = 0, tididx = 0;
    const QDate start(2024, 1, 1);
    for (int i = 1; i <= ordrar; ++i) {
        const QByteArray nr = QByteArray::number(i), kundnr = QByteArray::number(i % kKunder + 1),
                         adress = "Arbetsplats " + nr,
                         beskrivning = "Byte av blandare och kontroll av ventiler i lägenhet " + nr,
                         info = "Ring " + QByteArray::number(i % 97) + " minuter före";
        sqlite3_bind_text(order, 1, nr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 2, kundnr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 3, adress.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 4, beskrivning.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(order, 5, info.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(order);
        sqlite3_reset(order);
        for (int r = 0; r < materialrader(i); ++r) {
            const QByteArray rsk = QByteArray::number(1000000 + (i * 31 + r) % 9000000),
                             beskr = "Rör 15 mm del " + QByteArray::number(r),
                             antal = QByteArray::number(1 + r % 4);
            sqlite3_bind_text(fakt, 1, nr.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(fakt, 2, rsk.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(fakt, 3, beskr.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(fakt, 4, antal.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(fakt, 5, ++faktidx);
            sqlite3_step(fakt);
            sqlite3_reset(fakt);
        }
        for (int r = 0; r < tidrader(i) + bilrader(i); ++r) {
            sqlite3_stmt* st = r < tidrader(i) ? tid : bil;
            const QByteArray antal = QByteArray::number(1 + r % 8),
                             datum = start.addDays((i + r) % 365).toString(Qt::ISODate).toLatin1();
            sqlite3_bind_text(st, 1, nr.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, antal.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, datum.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 4, ++tididx);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    for (sqlite3_stmt* st : {kund, order, fakt, tid, bil})
        sqlite3_finalize(st);
    kor(db, "UPDATE _vx_raknare SET senaste = (SELECT max(idx) FROM FAKT) WHERE tabell = 'FAKT'");
    kor(db, "UPDATE _vx_raknare SET senaste = (SELECT max(idx1) FROM TIDOBIL) WHERE tabell = 'TIDOBIL'");
    kor(db, "COMMIT");
    sqlite3_close(db);
}

// Every column of every row of a statement read as text, as a screen would take them.
int las_allt(sqlite3_stmt* st)
{
    int rader = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text16(st, c);
        ++rader;
    }
    sqlite3_reset(st);
    return rader;
}

QString text(sqlite3_stmt* st, int c)
{
    const void* p = sqlite3_column_text16(st, c);
    return p ? QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(st, c) / 2) : QString();
}

// The plain program's reads, over connections it keeps open: its statements prepared, the number bound,
// each row handed to `rad`, finalised.
void fraga(sqlite3* db, const char* sql, const QString& varde, const std::function<void(sqlite3_stmt*)>& rad)
{
    sqlite3_stmt* st = forbered(db, sql);
    if (!varde.isNull())
        sqlite3_bind_text16(st, 1, varde.utf16(), int(varde.size() * 2), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        rad(st);
    sqlite3_finalize(st);
}

// The plain program's order window and material window: the same kinds of widgets as ours, as many of
// them, laid out and shown.
struct Rafonster {
    QWidget order, material;
    std::array<QLineEdit*, 20> rutor{};      // header and customer boxes, agreed-price amounts
    std::array<QPlainTextEdit*, 3> texter{}; // description, info, agreed-price description
    std::array<QLabel*, 2> etiketter{};      // invoice date, reminder
    std::array<QRadioButton*, 5> val{};      // the three states, agreed price yes and no
    QButtonGroup tillstand, prisjobb;
    std::array<QListWidget*, 13> tidlistor{};
    std::array<QListWidget*, 11> materiallistor{};

    Rafonster()
    {
        auto* form = new QFormLayout;
        for (auto& r : rutor)
            form->addRow(QStringLiteral("Ruta"), r = new QLineEdit);
        for (auto& t : texter)
            form->addRow(QStringLiteral("Text"), t = new QPlainTextEdit);
        for (auto& e : etiketter)
            form->addRow(QStringLiteral("Etikett"), e = new QLabel);
        for (auto* grupp : {&tillstand, &prisjobb})
            for (int i = grupp == &tillstand ? 0 : 3, slut = grupp == &tillstand ? 3 : 5; i < slut; ++i) {
                form->addRow(val[size_t(i)] = new QRadioButton(QStringLiteral("Val")));
                grupp->addButton(val[size_t(i)]);
            }
        auto* listor = new QHBoxLayout;
        for (auto& l : tidlistor)
            listor->addWidget(l = new QListWidget);
        auto* yta = new QHBoxLayout(&order);
        yta->addLayout(form);
        yta->addLayout(listor);
        auto* m = new QHBoxLayout(&material);
        for (auto& l : materiallistor)
            m->addWidget(l = new QListWidget);
        order.resize(1000, 700);
        material.resize(900, 400);
        order.show();
        material.show();
    }

    QStringList varden() const
    {
        QStringList ut;
        for (const auto* r : rutor)
            ut << r->text();
        for (const auto* t : texter)
            ut << t->toPlainText();
        for (const auto* e : etiketter)
            ut << e->text();
        for (const auto* v : val)
            ut << (v->isChecked() ? "x" : "-");
        for (const auto& listor : {std::vector(tidlistor.begin(), tidlistor.end()),
                                   std::vector(materiallistor.begin(), materiallistor.end())})
            for (const QListWidget* l : listor) {
                QStringList poster;
                for (int i = 0; i < l->count(); ++i)
                    poster << l->item(i)->text();
                ut << poster.join('|');
            }
        return ut;
    }
};

// The same values of our windows, in the plain window's order.
QStringList varden(const orders::Form7& f7, const orders::Form1& f1, const orders::Form23& f23)
{
    QStringList ut;
    for (const auto* r : {f7.Text1, f7.Text2, f7.Text3, f7.Text4, f7.Text5, f7.Text18, f7.Text19, f7.Text15,
                          f7.Text25, f7.Text6, f7.Text20, f7.Text7, f7.Text8, f7.Text9, f7.Text17, f7.Text11,
                          f7.Text12, f7.Text13, f7.Text16})
        ut << r->text();
    ut << f23.Text7->text();
    for (const auto* t : {f7.Text14, f7.Text24, f23.Text1})
        ut << t->text();
    ut << f7.Label43->text() << f7.Label29->text();
    for (const auto* v : {f7.Option1, f7.Option2, f7.Option3, f7.Option4, f7.Option5})
        ut << (v->isChecked() ? "x" : "-");
    for (const auto* l :
         {f7.List3, f7.List4,  f7.List9,  f7.List11, f7.List16, f7.List19, f7.List23, f7.List6,
          f7.List5, f7.List10, f7.List12, f7.List17, f7.List24, f1.List1,  f1.List2,  f1.List3,
          f1.List4, f1.List5,  f1.List6,  f1.List7,  f1.List8,  f1.List9,  f1.List10, f1.List11})
        ut << l->alla_texter().join('|');
    return ut;
}

// A time or car line's text as the lines show it: the type, then the weekday and the day/month.
QString radtext(const QString& typ, const QString& datum, bool tbdatum)
{
    static const char* dagar[] = {"Mån", "Tis", "Ons", "Tor", "Fre", "Lör", "Sön"};
    const QDate d = QDate::fromString(datum, Qt::ISODate);
    if (!tbdatum || !d.isValid())
        return typ.trimmed();
    return typ.trimmed() + ' ' + QString::fromUtf8(dagar[d.dayOfWeek() - 1]) + ' ' +
           QString::number(d.day()) + '/' + QString::number(d.month());
}

// The plain program's load: the line-text option of faktura.cfg, the newest order row of the number, its
// customer, its time and car lines and its material lines newest first, each list filled in one step.
// Without `f` only the reads are made.
void las_ra(sqlite3* installning, sqlite3* db, const QString& nummer, Rafonster* f)
{
    bool tbdatum = false;
    fraga(installning, "SELECT tbdatum FROM tidobil ORDER BY rowid DESC LIMIT 1", {},
          [&](sqlite3_stmt* st) { tbdatum = sqlite3_column_int(st, 0) != 0; });
    QStringList order, kund;
    fraga(db,
          "SELECT debdatum, ordernummer, kundnummer, arbetsadress, bestallare, telefon, portkod, fnr, "
          "monttill, pris_totplus, beskrivning, info, pris_beskr, fakt_dag, ej_klar, pris_yn FROM FAKTURA "
          "WHERE trim(ordernummer) = ?1 ORDER BY rowid DESC LIMIT 1",
          nummer, [&](sqlite3_stmt* st) {
              for (int c = 0; c < sqlite3_column_count(st); ++c)
                  order << text(st, c);
          });
    if (order.isEmpty())
        return;
    fraga(db,
          "SELECT kundnummer, debiteras, co, debadress, debpostnummer, debort, telefon, mrabb, trabb, brabb, "
          "villkor FROM kund WHERE kundnummer = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1",
          order[2], [&](sqlite3_stmt* st) {
              for (int c = 0; c < sqlite3_column_count(st); ++c)
                  kund << text(st, c);
          });
    std::array<QStringList, 13> tider;
    fraga(db,
          "SELECT typ, datum, idx1, timme, antal, timpris, enhet, montor, bilers, bilpris FROM TIDOBIL WHERE "
          "trim(\"order\") = ?1 ORDER BY rowid DESC",
          nummer, [&](sqlite3_stmt* st) {
              const QString typ = text(st, 0), datum = text(st, 1), idx = text(st, 2);
              if (typ == u"1")
                  for (int k = 0;
                       const QString& v :
                       {radtext(text(st, 3), datum, tbdatum), text(st, 4).trimmed(), text(st, 5).trimmed(),
                        idx, text(st, 6).trimmed(), text(st, 7).trimmed(), text(st, 3).trimmed()})
                      tider[k++] << v;
              else
                  for (int k = 7; const QString& v :
                                  {radtext(text(st, 8), datum, tbdatum), text(st, 4), text(st, 9).trimmed(),
                                   idx, text(st, 6).trimmed(), text(st, 8).trimmed()})
                      tider[k++] << v;
          });
    std::array<QStringList, 11> material;
    fraga(db,
          "SELECT fartnr, fbeskr, fantal, typ, fpris, idx, rabatt FROM FAKT WHERE trim(forder) = ?1 ORDER "
          "BY rowid DESC",
          nummer, [&](sqlite3_stmt* st) {
              for (int k = 0; const QString& v :
                              {text(st, 0), text(st, 1), QStringLiteral("0,00"), QStringLiteral("Pris"),
                               text(st, 2), text(st, 3), text(st, 4), ' ' + text(st, 5), text(st, 6),
                               QStringLiteral("0,00"), QStringLiteral("?")})
                  material[k++] << v;
          });
    if (!f)
        return;
    for (int i = 0; i < 9; ++i)
        f->rutor[i]->setText(order[i]);
    if (kund.size() == 11) {
        f->rutor[2]->setText(kund[0]);
        for (int i = 0; i < 9; ++i)
            f->rutor[9 + i]->setText(kund[i + 1]);
        f->rutor[18]->setText(kund[10].trimmed().isEmpty() ? QStringLiteral("30") : kund[10]);
    }
    f->rutor[19]->setText(order[14] == u"n" ? QStringLiteral("0,00") : order[9]);
    for (int i = 0; i < 3; ++i)
        f->texter[i]->setPlainText(i == 2 && order[15] == u"n" ? QString() : order[10 + i]);
    f->etiketter[0]->setText(order[7].isNull() ? QString() : order[13]);
    f->etiketter[1]->clear();
    f->val[std::clamp(int(order[14].toInt()) - 1, 0, 2)]->setChecked(true);
    f->val[order[15] == u"y" ? 3 : 4]->setChecked(true);
    for (size_t i = 0; i < tider.size(); ++i) {
        f->tidlistor[i]->clear();
        f->tidlistor[i]->addItems(tider[i]);
    }
    for (size_t i = 0; i < material.size(); ++i) {
        f->materiallistor[i]->clear();
        f->materiallistor[i]->addItems(material[i]);
    }
}

// The save's writes in plain SQLite over a connection the plain program keeps open: one transaction, the
// order row looked up and added, the customer looked up and edited, the order row written again, 40
// material lines.
void spara_ra(sqlite3* db, const QByteArray& nummer)
{
    kor(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* st = forbered(db, "SELECT rowid FROM FAKTURA WHERE trim(ordernummer) = ?1");
    sqlite3_bind_text(st, 1, nummer.constData(), -1, SQLITE_TRANSIENT);
    las_allt(st);
    sqlite3_finalize(st);
    st = forbered(
        db, "INSERT INTO FAKTURA (ordernummer, kundnummer, arbetsadress) VALUES (?1, '17', 'Storgatan 1')");
    sqlite3_bind_text(st, 1, nummer.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    const qint64 rad = sqlite3_last_insert_rowid(db);
    st = forbered(db, "SELECT rowid FROM kund WHERE kundnummer = '17' COLLATE NOCASE");
    las_allt(st);
    sqlite3_finalize(st);
    kor(db, "UPDATE kund SET debiteras = 'Kund 17', villkor = '30' WHERE kundnummer = '17' COLLATE NOCASE");
    st = forbered(db, "UPDATE FAKTURA SET ej_klar = '1', telefon = '?', portkod = '?' WHERE rowid = ?1");
    sqlite3_bind_int64(st, 1, rad);
    sqlite3_step(st);
    sqlite3_finalize(st);
    st = forbered(
        db, "INSERT INTO FAKT (forder, fartnr, fbeskr, fantal, fpris, fmoms, typ) VALUES (?1, '1234567', "
            "?2, '1', '14', '3,5', 'ST')");
    for (int i = 0; i < 40; ++i) {
        const QByteArray beskr = "Rad " + QByteArray::number(i);
        sqlite3_bind_text(st, 1, nummer.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, beskr.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    kor(db, "COMMIT");
}

// The order's lines as stored: their number, and the rows' descriptions in order.
QString lagrade_rader(sqlite3* db, const QString& nummer)
{
    sqlite3_stmt* st = forbered(db, "SELECT fbeskr FROM FAKT WHERE trim(forder) = ?1 ORDER BY rowid");
    const QByteArray nr = nummer.toUtf8();
    sqlite3_bind_text(st, 1, nr.constData(), -1, SQLITE_TRANSIENT);
    QStringList ut;
    while (sqlite3_step(st) == SQLITE_ROW)
        ut << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return ut.join('|');
}

void rad(const char* vad, const Tider& var, const Tider& ra)
{
    std::printf("| %-52s | %5.3f (%5.3f-%5.3f) | %5.3f (%5.3f-%5.3f) | %5.2f |\n", vad, var.median(),
                var.andel(0.25), var.andel(0.75), ra.median(), ra.andel(0.25), ra.andel(0.75),
                var.median() / ra.median());
}

void rad(const char* vad, double var, double ra)
{
    std::printf("| %-52s | %5.2f ms              | %5.2f ms              | %5.2f |\n", vad, var, ra,
                var / ra);
}

} // namespace

int main(int argc, char* argv[])
{
    const bench::EgnaMappar mappar;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int ordrar = 100000;
    if (const QStringList arg = app.arguments(); arg.size() > 1) {
        bool ok = false;
        ordrar = arg[1].toInt(&ok);
        if (!ok || ordrar < 1 || arg.size() > 2) {
            std::fprintf(stderr, "usage: orderlager_bench [number of orders, default 100000]\n");
            return 2;
        }
    }
    const bench::Orderinstallation installation;
    auto& dialoger = installation.dialoger();

    const QString fil = installation.faktura(), cfg = datafil("faktura.cfg");
    QElapsedTimer t;
    t.start();
    fyll(fil, cfg, ordrar);
    std::printf("%d orders with 9 to 41 lines each, %d customers: built in %lld ms\n\n", ordrar, kKunder,
                t.elapsed());

    orders::Form7& f7 = forms().form7();
    orders::Form1& f1 = forms().form1();
    orders::Form23& f23 = forms().form23();
    f7.show();
    f1.show();
    Rafonster ra_fonster;
    QApplication::processEvents();
    sqlite3 *installning = nullptr, *db = nullptr;
    sqlite3_open(QFile::encodeName(cfg).constData(), &installning);
    sqlite3_open(QFile::encodeName(fil).constData(), &db);

    constexpr int kGanger = 41;
    std::printf("ms, median (quartiles) of %d runs, ours and plain interleaved\n\n", kGanger);
    std::printf("| %-52s | %-21s | %-21s | %5s |\n", "operation", "Vexmora", "plain", "ratio");
    std::printf("|%s|%s|%s|%s|\n", std::string(54, '-').c_str(), std::string(23, '-').c_str(),
                std::string(23, '-').c_str(), std::string(7, '-').c_str());

    // The oldest and the newest order, and the order of most lines in the middle.
    int storst = ordrar / 2;
    for (int i = ordrar / 2; i < std::min(ordrar, ordrar / 2 + 525); ++i)
        if (rader(i) > rader(storst))
            storst = i;
    for (const int nummer : {1, storst, ordrar}) {
        // Each step loads this order and one of the same lines in turn, so that no box keeps its text
        // from the run before.
        const QString nr = QString::number(nummer),
                      andra = QString::number(nummer + 525 <= ordrar ? nummer + 525 : nummer - 525);
        const auto vaxla = [&](QString& nu) { return nu = nu == nr ? andra : nr; };
        QString var_nr = andra, ra_nr = andra;
        las_ra(installning, db, nr, &ra_fonster); // a plain program has read its pages once already
        const auto tider = bench::interfoliera({[&] {
                                                    f7.Text2->setText(vaxla(var_nr));
                                                    f7.las_order();
                                                },
                                                [&] { las_ra(installning, db, vaxla(ra_nr), &ra_fonster); }},
                                               kGanger, [] { QApplication::processEvents(); });
        const QStringList vara = varden(f7, f1, f23), plain = ra_fonster.varden();
        const auto skillnad = std::mismatch(vara.begin(), vara.end(), plain.begin(), plain.end());
        if (var_nr != ra_nr || skillnad.first != vara.end())
            std::printf("DIFFERENT VALUES at %d: \"%s\" / \"%s\"\n", int(skillnad.first - vara.begin()),
                        qPrintable(*skillnad.first), qPrintable(*skillnad.second));
        if (f1.antal_materialrader() != materialrader(nummer) ||
            f7.antal_tidrader() + f7.antal_bilrader() != tidrader(nummer) + bilrader(nummer))
            std::printf("unexpected lines: %d material, %d time, %d car\n", f1.antal_materialrader(),
                        f7.antal_tidrader(), f7.antal_bilrader());
        // The store's read alone, as a batch run reads an order: no window.
        std::optional<orders::Orderbild> bild;
        const auto lasningar =
            bench::interfoliera({[&] {
                                     const auto l = orders::Orderlager::oppna();
                                     bild = l ? l->las(nr, orders::las_tbdatum_for_laddning()) : std::nullopt;
                                 },
                                 [&] { las_ra(installning, db, nr, nullptr); }},
                                kGanger);
        if (!bild || bild->materialrader.size() != materialrader(nummer))
            std::printf("unexpected value read\n");
        const QString vilken = nummer == 1 ? "oldest" : nummer == ordrar ? "newest" : "middle";
        rad(qPrintable(
                QString("the load: %1 order, %2 lines, read and shown").arg(vilken).arg(rader(nummer))),
            tider[0], tider[1]);
        rad("  the store's read alone (Orderlager::las)", lasningar[0], lasningar[1]);
    }
    sqlite3_close(db);
    sqlite3_close(installning);

    // The save, interleaved: ours through the order window, the plain program's same writes over its kept
    // connection; each side's order set up untimed before its run.
    int nasta = ordrar + 1;
    sqlite3* sparadb = nullptr;
    sqlite3_open(QFile::encodeName(fil).constData(), &sparadb);
    QString var_senast, ra_senast;
    const auto sparningar = bench::interfoliera(
        {{[&] {
              f7.rensa_Click();
              var_senast = QString::number(nasta++);
              f7.Text2->setText(var_senast);
              f7.Text3->setText("17");
              f7.Text4->setText("Storgatan 1");
              f7.Text6->setText("Kund 17");
              for (int i = 0; i < 40; ++i)
                  f1.lagg_till_materialrad({"1234567", QString("Rad %1").arg(i), "10", "Pris", "1", "STK",
                                            "0,00", "0", "0", "0,00", "?"});
              QApplication::processEvents();
          },
          [&] {
              if (f7.spara_hela_ordern() != Fel::Inget)
                  std::printf("the save failed\n");
          }},
         {[&] {
              ra_senast = QString::number(nasta++);
              QApplication::processEvents();
          },
          [&] { spara_ra(sparadb, ra_senast.toUtf8()); }}},
        kGanger);
    const bool samma_rader = lagrade_rader(sparadb, var_senast) == lagrade_rader(sparadb, ra_senast) &&
                             !lagrade_rader(sparadb, var_senast).isEmpty();
    sqlite3_close(sparadb);
    rad("save a new 40-line order, commit included", sparningar[0], sparningar[1]);
    if (!samma_rader)
        std::printf("DIFFERENT LINES stored by the two saves\n");

    (void)dialoger;
    forms().stang_alla();
    return 0;
}
