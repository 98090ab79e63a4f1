/*
 * Lists the jobs planned from today on, read from table FAKTURA of faktura.mdb, and sets the day,
 * job time and alarm time of the order shown in the order window. Form_Load fills the visible list
 * with order number and address, and fills four hidden lists in step with it, so one row index
 * picks the same job in each. A click copies that job's times and date into the boxes. Saving
 * writes the boxes to every row holding the order window's order number, rebuilds that window's
 * reminders, then clears and reloads the lists.
 */
#include "orders/form14.h"

#include "platform/centrera.h"
#include "app/forms.h"
#include "common/datum.h"
#include "common/klocka.h"
#include "common/text.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "orders/form7.h"
#include "orders/paminnelser.h"
#include "platform/logg.h"
#include "platform/klickfilter.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <functional>

namespace orders
{

namespace
{

// Opens faktura.mdb into the caller's db and returns its FAKTURA table, or null after a warning.
// Each caller declares db before the recordset, so the database is destroyed after it.
std::unique_ptr<datastore::Recordset> faktura(std::unique_ptr<datastore::Databas>& db)
{
    db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    auto rs = db ? db->oppna_tabell(QStringLiteral("FAKTURA")) : nullptr;
    if (!rs)
        qCWarning(lcOrders) << "Table FAKTURA of faktura.mdb cannot be opened for the planned jobs";
    return rs;
}

} // namespace

Form5::Form5()
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Datum"));
    setWindowFlags(Qt::Tool);
    resize(240, 200);
    platform::centrera(*this);
}

Form14::Form14()
{
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Tid/datum när jobb skall utföras"));
    // Not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // bygg_falt must run before Form_Load, which writes into the boxes and lists it creates.
    bygg_falt();
    Form_Load();
}

Form14::~Form14() = default;

void Form14::bygg_falt()
{
    // Each helper creates a child of this window, so the widgets are deleted with it. The hour and
    // minute boxes take at most two characters.
    auto etikett = [this](const char* namn) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(namn));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumHeight(22);
        return l;
    };
    auto text = [this](const char* namn) {
        auto* t = new platform::Textruta(this);
        t->setObjectName(QString::fromLatin1(namn));
        t->maxLangd = 2;
        t->setAlignment(Qt::AlignCenter);
        t->setMaximumWidth(36);
        return t;
    };
    auto lista = [this](const char* namn, bool synlig) {
        auto* l = new platform::Lista(this);
        l->setObjectName(QString::fromLatin1(namn));
        l->setVisible(synlig);
        return l;
    };
    auto bild = [this](const char* namn, const char* text, const char* tips) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(namn));
        b->setText(QString::fromUtf8(text));
        b->setToolTip(QString::fromUtf8(tips));
        return b;
    };

    Label6 = etikett("Label6");
    Label8 = etikett("Label8");
    Text1 = text("Text1");
    Text2 = text("Text2");
    Text3 = text("Text3");
    Text4 = text("Text4");
    label2 = etikett("label2");
    label2->setAlignment(Qt::AlignCenter);
    label2->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so a filter calls label2_Click when the date is clicked.
    platform::Klickfilter::installera(label2, [this] { label2_Click(); });
    Image3 = bild("Image3", "-", "En dag tidigare");
    Image2 = bild("Image2", "+", "En dag senare");
    List1 = lista("List1", true);
    // Fixed-width columns: the order number in 10 characters, then the work address.
    List1->setFont(QFont(QStringLiteral("Courier New"), 10));
    // List2 to List5 stay hidden and get one entry per job in the same order as List1. List1_Click
    // reads them all at List1's index.
    List2 = lista("List2", false);
    List3 = lista("List3", false);
    List4 = lista("List4", false);
    List5 = lista("List5", false);
    Command1 = new QPushButton(QStringLiteral("&Spara"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Åter&gå"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* menyrad = new QMenuBar(this);
    mnuRegister = menyrad->addMenu(QStringLiteral("Register"));
    mnuRegister->setObjectName(QStringLiteral("mnuRegister"));
    mnuSpara = mnuRegister->addAction(QStringLiteral("&Spara"));
    mnuSpara->setObjectName(QStringLiteral("mnuSpara"));
    mnuAterga = mnuRegister->addAction(QStringLiteral("Åter&gå"));
    mnuAterga->setObjectName(QStringLiteral("mnuAterga"));

    auto* kolumn = new QVBoxLayout(this);
    kolumn->setMenuBar(menyrad);
    auto* rutnat = new QGridLayout;
    rutnat->addWidget(new QLabel(QStringLiteral("Order"), this), 0, 0);
    rutnat->addWidget(new QLabel(QStringLiteral("Arbetsplats"), this), 0, 1);
    rutnat->addWidget(Label6, 1, 0);
    rutnat->addWidget(Label8, 1, 1);
    rutnat->setColumnStretch(0, 1);
    rutnat->setColumnStretch(1, 3);
    kolumn->addLayout(rutnat);

    auto klockslag = [this](platform::Textruta* timme, platform::Textruta* minut) {
        auto* rad = new QHBoxLayout;
        rad->addWidget(timme);
        rad->addWidget(new QLabel(QStringLiteral(":"), this));
        rad->addWidget(minut);
        rad->addStretch();
        return rad;
    };
    auto* tider = new QGridLayout;
    tider->addWidget(new QLabel(QStringLiteral("Tid"), this), 0, 0);
    tider->addWidget(new QLabel(QStringLiteral("Larma Klockan?"), this), 0, 1);
    tider->addWidget(new QLabel(QStringLiteral("Datum"), this), 0, 2);
    tider->addLayout(klockslag(Text1, Text2), 1, 0);
    tider->addLayout(klockslag(Text3, Text4), 1, 1);
    auto* datum = new QHBoxLayout;
    datum->addWidget(Image3);
    datum->addWidget(label2, 1);
    datum->addWidget(Image2);
    tider->addLayout(datum, 1, 2);
    tider->setColumnStretch(2, 1);
    kolumn->addLayout(tider);

    kolumn->addWidget(new QLabel(QStringLiteral("Planerade Jobb"), this));
    kolumn->addWidget(List1, 1);
    auto* knappar = new QHBoxLayout;
    knappar->addStretch();
    knappar->addWidget(Command1);
    knappar->addWidget(Command2);
    kolumn->addLayout(knappar);
    for (QWidget* dold : {List2, List3, List4, List5})
        kolumn->addWidget(dold);

    resize(560, 420);
    platform::centrera(*this);

    List1->klick = [this] { List1_Click(); };
    connect(Image2, &QToolButton::clicked, this, [this] { Image2_Click(); });
    connect(Image3, &QToolButton::clicked, this, [this] { Image3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form14::Form_Load()
{
    // Both the job time and the alarm time start at the current hour and minute. For example,
    // 14:05 puts "14" and "05" in all four boxes until a row is chosen.
    const QTime nu = common::tid_nu();
    const QString timme = nu.toString(QStringLiteral("hh"));
    const QString minut = nu.toString(QStringLiteral("mm"));
    Text1->setText(timme);
    Text2->setText(minut);
    Text3->setText(timme);
    Text4->setText(minut);

    const QDate idag = common::idag();
    std::unique_ptr<datastore::Databas> db;
    if (const auto rs = faktura(db)) {
        for (rs->move_first(); !rs->eof(); rs->move_next()) {
            // A row whose date cannot be read, or lies before today, is skipped. A job dated today
            // stays in the list.
            const auto dag = common::las_datum(rs->text(QStringLiteral("sk_göras_dat")));
            if (!dag || *dag < idag)
                continue;
            const QString ordernummer = rs->text(QStringLiteral("ordernummer"));
            // The order number fills a 10-character column, so List1_Click can split the row again
            // after character 10.
            List1->lagg_till(common::fast_bredd(ordernummer, 10) +
                             common::fast_bredd(rs->text(QStringLiteral("arbetsadress")), 36));
            List2->lagg_till(rs->text(QStringLiteral("sk_göras")));
            List3->lagg_till(rs->text(QStringLiteral("sk_göras_diff")));
            List4->lagg_till(rs->text(QStringLiteral("sk_göras_dat")));
            List5->lagg_till(ordernummer);
        }
    }
    // The date box shows today, not any job's date, until a row is clicked.
    label2->setText(common::datum_text(idag));
}

void Form14::List1_Click()
{
    // With no row selected the index is negative and nothing changes.
    const int i = List1->listindex();
    if (i < 0)
        return;
    const QString tid = List2->text(i);
    const QString larm = List3->text(i);
    // For a stored time such as 08:30:00, the form Command1_Click writes, characters 1–2 give the
    // hour and 4–5 the minute.
    Text1->setText(common::mitt(tid, 1, 2));
    Text2->setText(common::mitt(tid, 4, 2));
    Text3->setText(common::mitt(larm, 1, 2));
    Text4->setText(common::mitt(larm, 4, 2));
    const QString post = List1->text(i);
    // The first ten characters are the padded order number, and everything from character 11 on is
    // the address.
    Label6->setText(common::vanster(post, 10));
    Label8->setText(common::mitt(post, 11));
    label2->setText(List4->text(i));
}

void Form14::stega_datum(int dagar)
{
    // An unreadable date leaves the box unchanged. Otherwise QDate::addDays moves it across month
    // and year ends, so 31 December plus one day gives 1 January.
    const auto dag = common::las_datum(label2->text());
    if (!dag)
        return;
    label2->setText(common::datum_text(dag->addDays(dagar)));
}

void Form14::Image2_Click()
{
    stega_datum(1);
}

void Form14::Image3_Click()
{
    stega_datum(-1);
}

void Form14::label2_Click()
{
    // Form5 is created on the first click only and kept in m_form5. Later clicks show and raise
    // the same window, which is deleted with Form14.
    if (!m_form5)
        m_form5 = std::make_unique<Form5>();
    m_form5->show();
    m_form5->raise();
    m_form5->activateWindow();
}

void Form14::rensa_listor()
{
    for (platform::Lista* l : {List1, List2, List3, List4, List5})
        l->rensa();
}

void Form14::Command1_Click()
{
    // The order number comes from the order window's Text2, not from the row chosen here. Saving
    // therefore always writes the order on screen.
    Form7& f7 = forms().form7();
    const QString nummer = f7.Text2->text();
    const QString dag = label2->text();
    // Times are stored as hour:minute:00 from the boxes as typed, so 14 and 30 give 14:30:00.
    const QString tid = Text1->text() + QStringLiteral(":") + Text2->text() + QStringLiteral(":00");
    const QString larm = Text3->text() + QStringLiteral(":") + Text4->text() + QStringLiteral(":00");

    // Every row of the number gets the job: data from elsewhere may hold an order in more than one row.
    // A value the database refuses leaves that field as it was; the other fields are still written.
    if (!nummer.isEmpty()) {
        std::unique_ptr<datastore::Databas> db;
        if (const auto rs = faktura(db)) {
            for (rs->move_first(); !rs->eof(); rs->move_next()) {
                if (rs->text(QStringLiteral("ordernummer")) != nummer)
                    continue;
                // Each matching row is put into edit mode before its fields are set and is stored
                // by update. A failed update is only logged, and the loop goes on to the next row.
                rs->edit();
                const std::pair<const char*, const QString*> falt[] = {
                    {"sk_göras_dat", &dag}, {"sk_göras", &tid}, {"sk_göras_diff", &larm}};
                for (const auto& [namn, varde] : falt)
                    if (!rs->satt(QString::fromUtf8(namn), *varde))
                        qCInfo(lcOrders) << "The planned job's field" << namn << "refused" << *varde;
                if (!rs->update())
                    qCWarning(lcOrders) << "The planned job of order" << nummer << "could not be stored";
            }
        }
    }

    // The reminders are rebuilt from the order window's List18 even when nothing was written,
    // because the number was empty or the table could not be opened.
    bygg_paminnelser(*f7.List18, Genomgang::ForstForst);

    // Form_Load only appends, so without clearing, every job would be listed twice. Reloading also
    // resets the four time boxes to the current time.
    rensa_listor();
    Form_Load();
}

void Form14::Command2_Click()
{
    // Both Åter&gå and closing the window hand it to forms().ladda_ur. closeEvent accepts the
    // event first, so the close goes ahead.
    forms().ladda_ur(this);
}

void Form14::closeEvent(QCloseEvent* e)
{
    e->accept();
    forms().ladda_ur(this);
}

} // namespace orders
