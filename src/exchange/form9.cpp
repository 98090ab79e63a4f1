#include "exchange/form9.h"

#include "datastore/firmafalt.h"
#include "app/forms.h"
#include "common/tal.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "exchange/form18.h"
#include "exchange/utbytesfil.h"
#include "platform/timglas.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/logg.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QVBoxLayout>

#include <memory>

namespace exchange
{

namespace
{

const QString kFilnamn = QStringLiteral("exp.dat");

// Order numbers are matched by their numeric value, so "12" in one table meets "012" or "12   " in another.
QList<double> numeriska_varden(const platform::Lista* lista)
{
    QList<double> varden;
    for (int i = 0; i < lista->antal(); ++i)
        varden.append(common::prefix_varde(lista->text(i)));
    return varden;
}

bool har_varde(const QList<double>& varden, const QString& text)
{
    return varden.contains(common::prefix_varde(text));
}

std::unique_ptr<datastore::Databas> orderdatabasen()
{
    auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    if (!db)
        qCWarning(lcExchange) << "faktura.mdb could not be opened";
    return db;
}

std::unique_ptr<datastore::Recordset> tabell(datastore::Databas* db, const char* namn)
{
    if (!db)
        return nullptr;
    auto rs = db->oppna_tabell(QString::fromUtf8(namn));
    if (!rs)
        qCWarning(lcExchange) << "Table missing in faktura.mdb:" << namn;
    return rs;
}

// The records of one table, each row whose order-number field has one of the numeric values.
void skriv_poster(QByteArray& ut, datastore::Databas* db, const char* tabellnamn, const char* orderfalt,
                  Postslag slag, const QList<double>& nummer, const QString& referens)
{
    const auto rs = tabell(db, tabellnamn);
    if (!rs)
        return;
    const QString falt = QString::fromUtf8(orderfalt);
    platform::Handelsepaus paus;
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        if (har_varde(nummer, rs->text(falt))) {
            ut += bygg_post(
                slag, [&](const QString& f) { return f == QLatin1String("exref") ? referens : rs->text(f); });
        }
        paus.efter_rad();
    }
}

// The rows that this sender delivered for these orders at an earlier import. False when one of them stays.
bool radera_avsandarens_rader(datastore::Databas* db, const char* tabellnamn, const char* orderfalt,
                              const QList<double>& nummer, const QString& avsandare)
{
    const auto rs = tabell(db, tabellnamn);
    if (!rs)
        return false;
    const QString falt = QString::fromUtf8(orderfalt);
    platform::Handelsepaus paus;
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        if (har_varde(nummer, rs->text(falt)) && rs->text(QStringLiteral("exref")).trimmed() == avsandare &&
            !rs->radera()) {
            qCWarning(lcExchange) << "An imported row could not be deleted from" << tabellnamn;
            return false;
        }
        paus.efter_rad();
    }
    return true;
}

// Adds one row with the fields taken from the record as they stand. A field the table refuses stays empty
// and the row is stored all the same; false when the row itself cannot be stored.
bool lagg_till_rad(datastore::Recordset& rs, const QByteArray& post, Postslag slag, const QStringList& falten,
                   const QString& idx = {})
{
    rs.add_new();
    for (const QString& f : falten)
        if (!rs.satt(f, postfalt(post, slag, f)))
            qCWarning(lcExchange) << "Imported field refused:" << f;
    if (!idx.isEmpty() && !rs.satt(QStringLiteral("idx"), idx))
        qCWarning(lcExchange) << "Imported idx refused:" << idx;
    if (!rs.update()) {
        qCWarning(lcExchange) << "An imported row could not be stored";
        return false;
    }
    return true;
}

// While a run works, the window takes no clicks; events still run after each row.
class Arbetsro
{
public:
    explicit Arbetsro(const QList<QWidget*>& kontroller) : m_kontroller(kontroller)
    {
        for (QWidget* w : m_kontroller)
            w->setEnabled(false);
    }
    ~Arbetsro()
    {
        for (QWidget* w : m_kontroller)
            w->setEnabled(true);
    }
    Arbetsro(const Arbetsro&) = delete;
    Arbetsro& operator=(const Arbetsro&) = delete;

private:
    QList<QWidget*> m_kontroller;
};

// The file error of the exchange and export runs, as "ERROR n uppstod." names it.
constexpr int kFilfel = 75;

} // namespace

QString drivefel_text(int nummer, const QString& drive)
{
    switch (nummer) {
    case 53:
        return QStringLiteral("ERROR 53: den filen existerar inte.");
    case 68:
        return QStringLiteral("ERROR 68: Disk ") + drive + QStringLiteral(": ej tillgänglig.");
    case 76:
        return QStringLiteral("ERROR 76: den sökvägen saknas.");
    default:
        return QStringLiteral("ERROR ") + QString::number(nummer) + QStringLiteral(" uppstod.");
    }
}

Form9::Form9()
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Import Export"));
    // No close box and no task-bar entry: the window is left through "Avsluta".
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    bygg_layout();
    Form_Load();
    koppla_handelser();
    visa_exportrapport = [] { forms().form18().show(); };
}

void Form9::bygg_layout()
{
    auto namnge = [](QWidget* w, const char* namn) { w->setObjectName(QString::fromUtf8(namn)); };

    Frame1 = new QGroupBox(QStringLiteral("Val"), this);
    namnge(Frame1, "Frame1");
    Option1 = new QRadioButton(QStringLiteral("IMPORT Tid Och Matr"), Frame1);
    namnge(Option1, "Option1");
    Option2 = new QRadioButton(QStringLiteral("EXPORT Tid Och Matr"), Frame1);
    namnge(Option2, "Option2");
    auto* val = new QVBoxLayout(Frame1);
    val->addWidget(Option1);
    val->addWidget(Option2);

    Command5 = new QPushButton(QStringLiteral("Importera"), this);
    namnge(Command5, "Command5");
    Command4 = new QPushButton(QStringLiteral("Exportera"), this);
    namnge(Command4, "Command4");
    Command3 = new QPushButton(QStringLiteral("Avsluta"), this);
    namnge(Command3, "Command3");

    Drive1 = new platform::Enhetslista(this);
    namnge(Drive1, "Drive1");
    Dir1 = new platform::Mapplista(this);
    namnge(Dir1, "Dir1");
    File1 = new platform::Fillista(this);
    namnge(File1, "File1");
    // The window keeps its shape in export mode, where the file list is hidden.
    QSizePolicy plats = File1->sizePolicy();
    plats.setRetainSizeWhenHidden(true);
    File1->setSizePolicy(plats);

    label2 = new QLabel(this);
    namnge(label2, "label2");
    Label1 = new QLabel(this);
    namnge(Label1, "Label1");
    Label1->setAutoFillBackground(true);
    QPalette vit = Label1->palette();
    vit.setColor(QPalette::Window, Qt::white);
    Label1->setPalette(vit);
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Sunken);
    Label1->setMinimumHeight(22);

    List3 = new platform::Lista(this);
    namnge(List3, "List3");
    List3->hide();

    Label3 = new QLabel(QStringLiteral("Export typ"), this);
    namnge(Label3, "Label3");
    Combo1 = new QComboBox(this);
    namnge(Combo1, "Combo1");
    Label4 = new QLabel(QStringLiteral("Exportera tom order märkt till"), this);
    namnge(Label4, "Label4");
    Combo2 = new QComboBox(this);
    namnge(Combo2, "Combo2");
    Check1 = new QCheckBox(this);
    namnge(Check1, "Check1");
    Command1 = new QPushButton(this);
    namnge(Command1, "Command1");
    Command2 = new QPushButton(this);
    namnge(Command2, "Command2");
    Command6 = new QPushButton(this);
    namnge(Command6, "Command6");
    List1 = new platform::Lista(this);
    namnge(List1, "List1");
    List2 = new platform::Lista(this);
    namnge(List2, "List2");
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, Combo1, Label4, Combo2, Check1, Command1,
                                                      Command2, Command6, List1, List2})
        w->hide();

    auto* rutnat = new QGridLayout(this);
    rutnat->addWidget(Frame1, 0, 0);
    auto* knappar = new QVBoxLayout;
    knappar->addWidget(Command5);
    knappar->addWidget(Command4);
    knappar->addWidget(Command3);
    knappar->addStretch();
    rutnat->addLayout(knappar, 0, 1);
    rutnat->addWidget(label2, 1, 0, 1, 2);
    rutnat->addWidget(Label1, 2, 0, 1, 2);
    rutnat->addWidget(Drive1, 3, 0);
    rutnat->addWidget(Dir1, 4, 0);
    rutnat->addWidget(File1, 3, 1, 2, 1);
    resize(520, 420);
}

void Form9::koppla_handelser()
{
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Dir1, &QListWidget::itemClicked, this, [this] { Dir1_Click(); });
    Drive1->andrad = [this] { Drive1_Change(); };
    Dir1->andrad = [this] { Dir1_Change(); };
}

void Form9::Form_Load()
{
    Option1->setChecked(true);
    Option1_Click();
    File1->satt_pattern(kFilnamn);
    File1->satt_path(Dir1->path());
    Combo1->addItem(QStringLiteral("Tid o Material"));
    Combo1->addItem(QStringLiteral("Order (Arbetsadr Kund o dyl)"));
}

void Form9::Option1_Click()
{
    File1->show();
    label2->setText(QStringLiteral("ImportFil"));
    File1->satt_pattern(kFilnamn);
    File1->satt_path(Dir1->path());
    Command4->hide();
    Command5->show();
}

void Form9::Option2_Click()
{
    File1->hide();
    label2->setText(QStringLiteral("Exportfil"));
    Command4->show();
    Command5->hide();
}

void Form9::Drive1_Change()
{
    const QString enhet = Drive1->drive().left(2);
    const QString rot = enhet + QLatin1Char('\\');
    if (!platform::mapp_finns(rot)) {
        qCWarning(lcExchange) << "Drive not available:" << Drive1->drive();
        platform::dialoger().msgbox(drivefel_text(68, Drive1->drive()));
        // The folder list stays where it was, and the drive list goes back to its drive.
        const QSignalBlocker tyst(Drive1);
        Drive1->satt_drive(Dir1->path());
        return;
    }
    // The drive's current folder: the program's own when it lies on that drive, else the root.
    const QString aktuell = platform::windows_sokvag(QDir::currentPath());
    if (!(aktuell.startsWith(enhet, Qt::CaseInsensitive) && Dir1->satt_path(aktuell)))
        Dir1->satt_path(rot);
    Dir1_Click();
}

void Form9::Dir1_Change()
{
    File1->satt_pattern(kFilnamn);
    File1->satt_path(Dir1->path());
}

void Form9::Dir1_Click()
{
    const QString mapp = Dir1->path();
    Label1->setText(mapp + (mapp.endsWith(QLatin1Char('\\')) ? QString() : QStringLiteral("\\")) + kFilnamn);
    File1->satt_pattern(kFilnamn);
    File1->satt_path(mapp);
}

QString Form9::utbytesfilen() const
{
    const QString mapp = File1->path();
    return mapp + (mapp.endsWith(QLatin1Char('\\')) ? QString() : QStringLiteral("\\")) + kFilnamn;
}

QList<QWidget*> Form9::kontroller() const
{
    return {Frame1, Command3, Command4, Command5, Drive1, Dir1, File1};
}

void Form9::Command4_Click()
{
    if (m_upptagen)
        return;
    platform::Upptagen upptagen(m_upptagen);
    platform::Timglas timglas;
    Arbetsro ro(kontroller());

    const QString referens = datastore::las_firmafalt(QStringLiteral("referens")).value_or(QString());
    const auto db = orderdatabasen();

    List3->rensa();
    if (const auto faktura = tabell(db.get(), "FAKTURA")) {
        platform::Handelsepaus paus;
        for (faktura->move_first(); !faktura->eof(); faktura->move_next()) {
            if (faktura->text(QStringLiteral("ej_klar")) == QLatin1String("2"))
                List3->lagg_till(faktura->text(QStringLiteral("ordernummer")));
            paus.efter_rad();
        }
    }
    const QList<double> nummer = numeriska_varden(List3);

    // The records are gathered first and the file written in one go, so that a failed write leaves the
    // old file as it was rather than half a file.
    QByteArray ut;
    if (!nummer.isEmpty()) {
        skriv_poster(ut, db.get(), "fakt", "forder", Postslag::Material, nummer, referens);
        skriv_poster(ut, db.get(), "FAKTURA", "ordernummer", Postslag::Order, nummer, referens);
        skriv_poster(ut, db.get(), "TIDOBIL", "order", Postslag::Tid, nummer, referens);
    }
    const bool skrivet = platform::skriv_fil_atomiskt(utbytesfilen(), ut);
    if (File1->isVisible())
        File1->satt_path(File1->path());

    List3->rensa();
    timglas.slapp();
    if (!skrivet) {
        // No export report follows an export that did not happen.
        qCWarning(lcExchange) << "The exchange file could not be written:" << utbytesfilen();
        platform::dialoger().msgbox(drivefel_text(kFilfel, {}));
        return;
    }
    if (visa_exportrapport)
        visa_exportrapport();
}

void Form9::Command5_Click()
{
    if (m_upptagen)
        return;
    platform::Upptagen upptagen(m_upptagen);
    platform::Timglas timglas;
    Arbetsro ro(kontroller());
    platform::Dialoger& d = platform::dialoger();

    QFile fil(platform::los_sokvag(utbytesfilen()));
    if (!fil.open(QIODevice::ReadOnly)) {
        qCWarning(lcExchange) << "No exchange file to import:" << utbytesfilen();
        return;
    }
    const QByteArray bytes = fil.readAll();
    fil.close();

    // A damaged file is refused whole: the sender's earlier lines are deleted only for a delivery that
    // can replace them.
    const Filgranskning granskning = granska_utbytesfil(bytes);
    if (granskning.fel != Filgranskning::Fel::Inget) {
        qCWarning(lcExchange) << "The exchange file is damaged:" << utbytesfilen();
        timglas.slapp();
        d.msgbox(
            granskning.fel == Filgranskning::Fel::Langd
                ? QStringLiteral("Filen ") + utbytesfilen() +
                      QStringLiteral(" är skadad: dess längd är inte ett helt antal poster. Ingenting har "
                                     "importerats.")
                : QStringLiteral("Filen ") + utbytesfilen() + QStringLiteral(" är skadad: post ") +
                      QString::number(granskning.post) +
                      QStringLiteral(" är av okänt slag. Ingenting har importerats."));
        return;
    }
    const QList<QByteArray> poster = dela_poster(bytes);

    // Pass 1: the orders of the file and its sender, the sender of the last header.
    List3->rensa();
    QString avsandare;
    for (const QByteArray& post : poster) {
        if (post.at(0) == char(Postslag::Order)) {
            List3->lagg_till(postfalt(post, 22, 20));
            avsandare = postfalt(post, 557, 35).trimmed();
        }
    }
    const QList<double> nummer = numeriska_varden(List3);

    // Our own export read back would replace nothing and add every line a second time: the sender is the
    // own-company reference that the export writes, and a file that names nobody is nobody's.
    const QString egen = datastore::las_firmafalt(QStringLiteral("referens")).value_or(QString()).trimmed();
    if (!avsandare.isEmpty() && avsandare == egen) {
        qCWarning(lcExchange) << "The exchange file is this installation's own export:" << utbytesfilen();
        List3->rensa();
        timglas.slapp();
        d.msgbox(QStringLiteral("Filen ") + utbytesfilen() +
                 QStringLiteral(" är exporterad från den här installationen (avsändare ") + avsandare +
                 QStringLiteral("). Ingenting har importerats."));
        return;
    }

    const auto db = orderdatabasen();
    // The deletes and the adds are one change: the sender's lines are replaced whole or not at all, also
    // when the program stops in the middle.
    const bool klart = db && db->i_transaktion([&] {
        // The lines that the same sender delivered before for these orders. A file without a sender names
        // nobody, and lines without a sender are the receiver's own, so nothing is deleted then.
        if (!avsandare.isEmpty() && !nummer.isEmpty() &&
            !(radera_avsandarens_rader(db.get(), "fakt", "forder", nummer, avsandare) &&
              radera_avsandarens_rader(db.get(), "TIDOBIL", "order", nummer, avsandare)))
            return false;

        // Pass 2: material lines.
        const auto fakt = tabell(db.get(), "fakt");
        if (!fakt)
            return false;
        const QStringList materialfalt{"forder", "fantal", "fpris",  "fmoms", "fbeskr",
                                       "fartnr", "typ",    "rabatt", "exref"};
        platform::Handelsepaus paus;
        for (const QByteArray& post : poster) {
            if (post.at(0) == char(Postslag::Material) &&
                !lagg_till_rad(*fakt, post, Postslag::Material, materialfalt))
                return false;
            paus.efter_rad();
        }

        // Pass 3: time and car lines, numbered on from the last stored line.
        const auto tidobil = tabell(db.get(), "TIDOBIL");
        if (!tidobil)
            return false;
        const QStringList tidfalt{"timme",    "timpris", "bilers", "bilpris", "order", "typ",   "antal",
                                  "referens", "enhet",   "typat",  "exref",   "datum", "montor"};
        qint64 idx = 0;
        if (!tidobil->tom() && tidobil->move_last())
            idx = qint64(common::prefix_varde(tidobil->text(QStringLiteral("idx"))));
        for (const QByteArray& post : poster) {
            if (post.at(0) == char(Postslag::Tid) &&
                !lagg_till_rad(*tidobil, post, Postslag::Tid, tidfalt, QString::number(++idx)))
                return false;
            paus.efter_rad();
        }
        return true;
    });

    List3->rensa();
    if (!klart) {
        qCWarning(lcExchange) << "The import was rolled back:" << utbytesfilen();
        timglas.slapp();
        d.msgbox(QStringLiteral("Importen kunde inte slutföras. Ingenting har ändrats."));
    }
}

void Form9::Command3_Click()
{
    forms().ladda_ur(this);
}

} // namespace exchange
