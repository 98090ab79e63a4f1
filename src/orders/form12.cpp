/*
 * Shows one mechanic's time lines for one week and year, and prints them as a time report. The
 * constructor builds the widgets and then Form_Load fills the year and week of today, the print
 * offsets, the mechanics and the overtime kinds. Command1_Click reads table tidobil, joins each
 * matching row with its order in FAKTURA, and adds the row to List1 (date first), List2 (order
 * first) and the hidden List3 (with the order's texts); it puts the hour sums in Combo1. The radio
 * buttons choose which of List1 and List2 is shown. Printing reads these lists, and Command2
 * stores the offsets before unloading.
 */
#include "orders/form12.h"

#include "app/forms.h"
#include "common/datum.h"
#include "common/klocka.h"
#include "common/tal.h"
#include "common/text.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "orders/tidbok.h"
#include "output/skrivare.h"
#include "platform/dialoger.h"
#include "platform/logg.h"
#include "platform/klickfilter.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <functional>

namespace orders
{

namespace
{

// Column names in table printjust; las_justering reads them and Command2_Click writes them back,
// from Text3 to Text6 in this order: left, right, up, down.
const QString kHoger = QStringLiteral("höger");
const QString kVanster = QStringLiteral("vänster");
const QString kUpp = QStringLiteral("upp");
const QString kNer = QStringLiteral("ner");

// A table of a database in the data folder, positioned on its first row; nullptr (logged) when it cannot
// be opened.
std::unique_ptr<datastore::Recordset> oppna(std::unique_ptr<datastore::Databas>& db, const char* fil,
                                            const char* tabell)
{
    // Assigning db drops any database it held before, so a table from an earlier call must be
    // finished with first, as the if-scoped tables in Form_Load are; Command1_Click opens a second
    // table through the same db.
    db = datastore::Databas::oppna(datastore::datafil(QString::fromLatin1(fil)));
    // A database that cannot be opened gives no table, so both failures end in the same nullptr
    // and log line.
    auto rs = db ? db->oppna_tabell(QString::fromLatin1(tabell)) : nullptr;
    if (!rs)
        qCWarning(lcOrders) << "Tidbok: table" << tabell << "of" << fil << "cannot be opened";
    return rs;
}

// Every item text of the list, top to bottom as the list holds them; an empty list gives an empty
// list.
QStringList poster(const platform::Lista* lista)
{
    QStringList ut;
    for (int i = 0; i < lista->antal(); ++i)
        ut << lista->text(i);
    return ut;
}

} // namespace

Form12::Form12()
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("'"));
    // Not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // The widgets must exist before Form_Load fills them.
    bygg_falt();
    Form_Load();
}

Form12::~Form12() = default;

void Form12::bygg_falt()
{
    // Widths are maximums in pixels; the boxes can still shrink.
    auto text = [this](const char* namn, int bredd) {
        auto* t = new platform::Textruta(this);
        t->setObjectName(QString::fromLatin1(namn));
        t->setMaximumWidth(bredd);
        return t;
    };
    auto pil = [this](const char* namn, Qt::ArrowType riktning) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(namn));
        b->setArrowType(riktning);
        b->setAutoRaise(true);
        b->setFixedSize(18, 12);
        return b;
    };
    auto lista = [this](const char* namn, bool sorterad) {
        auto* l = new platform::Lista(this, sorterad);
        l->setObjectName(QString::fromLatin1(namn));
        return l;
    };
    auto rubrik = [this](const char* namn, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromLatin1(namn));
        return l;
    };
    // A fixed-pitch font, so that column widths counted in characters line up in the lists and
    // under the headings that satt_rubriker sizes.
    const QFont fast(QStringLiteral("Courier New"), 10);

    Label1 = rubrik("Label1", "Vecka");
    Label1->setCursor(Qt::PointingHandCursor);
    platform::Klickfilter::installera(Label1, [this] { Label1_Click(); });
    Text1 = text("Text1", 40);
    // A week number needs at most two characters.
    Text1->maxLangd = 2;
    Image2 = pil("Image2", Qt::UpArrow);
    Image3 = pil("Image3", Qt::DownArrow);
    Text7 = text("Text7", 60);
    Image4 = pil("Image4", Qt::UpArrow);
    Image5 = pil("Image5", Qt::DownArrow);
    Text2 = text("Text2", 120);
    List6 = lista("List6", false);
    List7 = lista("List7", false);
    List7->setFont(fast);
    Text3 = text("Text3", 60);
    Text4 = text("Text4", 60);
    Text5 = text("Text5", 60);
    Text6 = text("Text6", 60);
    Option1 = new QRadioButton(QStringLiteral("Datum"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Ordernummer"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Label2 = rubrik("Label2", "Datum");
    Label3 = rubrik("Label3", "Order");
    Label4 = rubrik("Label4", "Adress");
    Label5 = rubrik("Label5", "Timmar");
    for (QLabel* l : {Label2, Label3, Label4, Label5})
        l->setFont(fast);
    List1 = lista("List1", true);
    List2 = lista("List2", true);
    List3 = lista("List3", true);
    for (platform::Lista* l : {List1, List2, List3})
        l->setFont(fast);
    // Only one of List1 and List2 is visible at a time. List3 is never shown: it exists only for
    // the form print in skriv_blankett.
    List2->hide();
    List3->hide();
    Combo1 = new platform::Kombo(this, false, false);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setFont(fast);
    Combo1->setMinimumContentsLength(30);
    Command1 = new QPushButton(QStringLiteral("&Sök"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Åter&gå"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* menyrad = new QMenuBar(this);
    mnuUtskrift = menyrad->addMenu(QStringLiteral("Utskrift"));
    mnuUtskrift->setObjectName(QStringLiteral("mnuUtskrift"));
    Tidrapport = mnuUtskrift->addAction(QStringLiteral("Utskrift av Tidrapport"));
    Tidrapport->setObjectName(QStringLiteral("Tidrapport"));
    Tidrapport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    // The action is also added to the window itself, so Ctrl+T works anywhere in the window, not
    // only through the menu.
    Tidrapport->setShortcutContext(Qt::WindowShortcut);
    addAction(Tidrapport);

    // Left: what is searched for and how it prints.
    auto* val = new QGridLayout;
    // The grid row being filled; rad++ moves on after the item that ends a row.
    int rad = 0;
    // A box with its up and down arrows stacked tightly to its right.
    auto med_pilar = [this](QWidget* ruta, QToolButton* upp, QToolButton* ner) {
        auto* h = new QHBoxLayout;
        h->addWidget(ruta);
        auto* pilar = new QVBoxLayout;
        pilar->setSpacing(0);
        pilar->setContentsMargins(0, 0, 0, 0);
        pilar->addWidget(upp);
        pilar->addWidget(ner);
        h->addLayout(pilar);
        h->addStretch();
        return h;
    };
    val->addWidget(Label1, rad, 0);
    val->addLayout(med_pilar(Text1, Image2, Image3), rad++, 1);
    val->addWidget(new QLabel(QStringLiteral("År"), this), rad, 0);
    val->addLayout(med_pilar(Text7, Image4, Image5), rad++, 1);
    val->addWidget(new QLabel(QStringLiteral("Anst - NR"), this), rad, 0);
    val->addWidget(Text2, rad++, 1);
    val->addWidget(new QLabel(QStringLiteral("Montör"), this), rad++, 0, 1, 2);
    val->addWidget(List6, rad++, 0, 1, 2);
    val->addWidget(new QLabel(QStringLiteral("Markera Övertid"), this), rad++, 0, 1, 2);
    val->addWidget(List7, rad++, 0, 1, 2);

    // A titled group with captions a and b over the boxes ra and rb.
    auto par = [this](const char* a, QWidget* ra, const char* b, QWidget* rb, const char* titel) {
        auto* g = new QGroupBox(QString::fromUtf8(titel), this);
        auto* r = new QGridLayout(g);
        r->addWidget(new QLabel(QString::fromUtf8(a), g), 0, 0);
        r->addWidget(new QLabel(QString::fromUtf8(b), g), 0, 1);
        r->addWidget(ra, 1, 0);
        r->addWidget(rb, 1, 1);
        return g;
    };
    val->addWidget(par("Vänster", Text3, "Höger", Text4, "Justera utskrift sidled mm"), rad++, 0, 1, 2);
    val->addWidget(par("Upp", Text5, "Ner", Text6, "Justera utskrift Höjd mm"), rad++, 0, 1, 2);
    auto* sortering = new QGroupBox(QStringLiteral("Sorterat Efter"), this);
    auto* s = new QHBoxLayout(sortering);
    s->addWidget(Option1);
    s->addWidget(Option2);
    val->addWidget(sortering, rad++, 0, 1, 2);
    // The empty row below the last control takes all spare height, which keeps the controls at the
    // top.
    val->setRowStretch(rad, 1);

    // Right: the rows found and their sums.
    auto* rader = new QVBoxLayout;
    auto* rubriker = new QHBoxLayout;
    rubriker->setSpacing(0);
    for (QLabel* l : {Label2, Label3, Label4, Label5})
        rubriker->addWidget(l);
    rubriker->addStretch();
    rader->addLayout(rubriker);
    rader->addWidget(List1, 1);
    rader->addWidget(List2, 1);
    rader->addWidget(List3);
    auto* botten = new QHBoxLayout;
    botten->addWidget(new QLabel(QStringLiteral("Summa:"), this));
    botten->addWidget(Combo1);
    botten->addStretch();
    botten->addWidget(Command1);
    botten->addWidget(Command2);
    rader->addLayout(botten);

    auto* yttre = new QHBoxLayout;
    yttre->addLayout(val);
    yttre->addLayout(rader, 1);
    auto* kolumn = new QVBoxLayout(this);
    kolumn->setMenuBar(menyrad);
    kolumn->addLayout(yttre);
    // Date-first headings to match Option1, which starts checked.
    satt_rubriker(true);
    resize(1000, 640);

    connect(Image2, &QToolButton::clicked, this, [this] { Image2_Click(); });
    connect(Image3, &QToolButton::clicked, this, [this] { Image3_Click(); });
    connect(Image4, &QToolButton::clicked, this, [this] { Image4_Click(); });
    connect(Image5, &QToolButton::clicked, this, [this] { Image5_Click(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Tidrapport, &QAction::triggered, this, [this] { Tidrapport_Click(); });
}

// The headings stand over the list's columns, whichever of the two lists is shown.
void Form12::satt_rubriker(bool datum_forst)
{
    Label2->setText(datum_forst ? QStringLiteral("Datum") : QStringLiteral("Order"));
    Label3->setText(datum_forst ? QStringLiteral("Order") : QStringLiteral("Datum"));
    // Widths come from runs of '0' in the list's own font; in a fixed-pitch font every character
    // is that wide.
    const QFontMetricsF matt(List1->font());
    auto bredd = [&matt](int tecken) {
        return qRound(matt.horizontalAdvance(QString(tecken, QLatin1Char('0'))));
    };
    // The list's items begin a few pixels in from its frame.
    const int indrag = 4;
    // Each heading spans its column. For example, with a date column of 10 characters, an order
    // column of 8 and 8 px per character, date first: Label2 = 80 + 4 = 84 and Label3 = 144 − 80 =
    // 64. Only the first heading gets the indent, which moves the later ones right by the same 4
    // px. Label5 keeps its natural width.
    const int forsta = datum_forst ? kTidbokDatum : kTidbokOrder;
    Label2->setFixedWidth(bredd(forsta) + indrag);
    Label3->setFixedWidth(bredd(kTidbokDatum + kTidbokOrder) - bredd(forsta));
    Label4->setFixedWidth(bredd(kTidbokDatum + kTidbokOrder + kTidbokAdress) -
                          bredd(kTidbokDatum + kTidbokOrder));
}

void Form12::Form_Load()
{
    // The year box names the year of today's week, so the search of the default week finds its days
    // also when they lie on both sides of a new year.
    const Tidboksvecka denna = tidboksvecka(common::idag());
    Text7->setText(QString::number(denna.ar));
    las_justering();

    std::unique_ptr<datastore::Databas> db;
    // Each row's montor field becomes a choice. The timmar table below is opened through the same
    // db once this table's scope has ended.
    if (const auto rs = oppna(db, "faktura.mdb", "montor"))
        for (rs->move_first(); !rs->eof(); rs->move_next())
            List6->lagg_till(rs->text(QStringLiteral("montor")));
    // Only kinds whose typtb is "1" can be marked as overtime. Each is brought to the column width
    // kTidbokTyp so it lines up with the rows.
    if (const auto rs = oppna(db, "faktura.mdb", "timmar"))
        for (rs->move_first(); !rs->eof(); rs->move_next())
            if (rs->text(QStringLiteral("typtb")) == QLatin1String("1"))
                List7->lagg_till(common::fast_bredd(rs->text(QStringLiteral("timtyp")), kTidbokTyp));

    Text1->setText(QString::number(denna.vecka));
}

// Only the first row of printjust is read. A missing or empty table leaves the four boxes as they
// are.
void Form12::las_justering()
{
    std::unique_ptr<datastore::Databas> db;
    const auto rs = oppna(db, "faktura.cfg", "printjust");
    if (!rs || rs->eof())
        return;
    Text3->setText(rs->text(kVanster));
    Text4->setText(rs->text(kHoger));
    Text5->setText(rs->text(kUpp));
    Text6->setText(rs->text(kNer));
}

QString Form12::vald_montor() const
{
    // With nothing selected, the result is an empty text.
    const int i = List6->listindex();
    return i < 0 ? QString() : List6->text(i);
}

QString Form12::vald_overtidstyp() const
{
    const int i = List7->listindex();
    return i < 0 ? QString() : List7->text(i);
}

void Form12::Command1_Click()
{
    const QString montor = vald_montor();
    // The check is on the index, not on the name, because an unselected list and a mechanic with
    // an empty name both give an empty text.
    if (List6->listindex() < 0) {
        platform::dialoger().msgbox(QStringLiteral("Montör ej markerad"));
        return;
    }
    // The week is compared as a number. The year is compared as text with QString::number(v.ar),
    // so the box must hold the year's digits exactly: " 2024" matches nothing.
    const double vecka = common::prefix_varde(Text1->text());
    const QString ar = Text7->text();

    std::unique_ptr<datastore::Databas> db;
    const auto tid = oppna(db, "faktura.mdb", "tidobil");
    // The orders table comes from the same database as tidobil.
    const auto order = tid ? db->oppna_tabell(QStringLiteral("FAKTURA")) : nullptr;
    if (!tid || !order) {
        qCWarning(lcOrders) << "Tidbok: the time lines or the orders cannot be read";
        return;
    }
    // Every search shows one week only: what an earlier search found goes first.
    List1->rensa();
    List2->rensa();
    List3->rensa();
    Combo1->rensa();
    QStringList summor;

    // The lists sort their own items, so the reading direction can matter only to the order in
    // which summera_timmar receives the rows.
    for (tid->move_last(); !tid->bof(); tid->move_previous()) {
        const QString datum = tid->text(QStringLiteral("datum"));
        const auto dag = common::las_datum(datum);
        // A date that cannot be read gives a default week, but the !dag test skips that row
        // anyway.
        const Tidboksvecka v = dag ? tidboksvecka(*dag) : Tidboksvecka();
        // A row is kept only when all of these match: its week and year, typ "1", and the selected
        // mechanic.
        if (!dag || v.vecka != vecka || QString::number(v.ar) != ar ||
            tid->text(QStringLiteral("typ")) != QLatin1String("1") ||
            tid->text(QStringLiteral("montor")) != montor)
            continue;
        const QString ordernummer = tid->text(QStringLiteral("order"));
        // Time lines whose order is not in FAKTURA are left out. find_first also puts the order
        // table on that order's row for the reads below.
        if (!order->find_first(QStringLiteral("ordernummer"), ordernummer))
            continue;
        const Tidboksrad rad{datum,
                             ordernummer,
                             order->text(QStringLiteral("arbetsadress")),
                             tid->text(QStringLiteral("antal")),
                             tid->text(QStringLiteral("timme")),
                             order->text(QStringLiteral("beskrivning")),
                             order->text(QStringLiteral("info"))};
        List1->lagg_till(rad_efter_datum(rad));
        List2->lagg_till(rad_efter_order(rad));
        List3->lagg_till(rad_med_texter(rad));
        // summor is grown by summera_timmar with this row's hour kind and count; its texts fill
        // Combo1 after the loop.
        summera_timmar(summor, rad.timme, rad.antal);
    }

    for (const QString& summa : summor)
        Combo1->lagg_till(summa);
}

// Writes the offsets back to the first row of printjust. A refused field is logged and the rest
// are still stored. The window unloads whether or not storing worked.
void Form12::Command2_Click()
{
    std::unique_ptr<datastore::Databas> db;
    if (const auto rs = oppna(db, "faktura.cfg", "printjust")) {
        if (rs->eof() || !rs->edit()) {
            qCWarning(lcOrders) << "Tidbok: there is no row of print offsets to store in";
        } else {
            // Column names paired with the boxes that hold their values.
            const std::pair<const QString*, platform::Textruta*> falt[] = {
                {&kVanster, Text3}, {&kHoger, Text4}, {&kUpp, Text5}, {&kNer, Text6}};
            for (const auto& [namn, ruta] : falt)
                if (!rs->satt(*namn, ruta->text()))
                    qCInfo(lcOrders) << "Tidbok: the offset" << *namn << "refused" << ruta->text();
            if (!rs->update())
                qCWarning(lcOrders) << "Tidbok: the print offsets could not be stored";
        }
    }
    forms().ladda_ur(this);
}

void Form12::Image2_Click()
{
    // vecka_upp and vecka_ner work on the box text and return the new text.
    Text1->setText(vecka_upp(Text1->text()));
}

void Form12::Image3_Click()
{
    Text1->setText(vecka_ner(Text1->text()));
}

void Form12::Image4_Click()
{
    // The year changes by one as a number: "2024" becomes 2025 in text form.
    Text7->setText(common::tal_text(common::prefix_varde(Text7->text()) + 1));
}

void Form12::Image5_Click()
{
    Text7->setText(common::tal_text(common::prefix_varde(Text7->text()) - 1));
}

// List1 holds the date-first rows; the headings are swapped to match.
void Form12::Option1_Click()
{
    List1->show();
    List2->hide();
    satt_rubriker(true);
}

void Form12::Option2_Click()
{
    List2->show();
    List1->hide();
    satt_rubriker(false);
}

void Form12::Tidrapport_Click()
{
    QString firmanamn;
    std::unique_ptr<datastore::Databas> db;
    // The company name is the fnamn of the first row of table firma. It stays empty when that
    // table cannot be read or has no rows.
    if (const auto rs = oppna(db, "faktura.cfg", "firma"); rs && !rs->eof())
        firmanamn = rs->text(QStringLiteral("fnamn"));
    // The company name decides between the pre-printed form and the plain list.
    if (har_fortryckt_blankett(firmanamn))
        skriv_blankett();
    else
        skriv_lista();
}

void Form12::Label1_Click()
{
    // A click on the "Vecka" caption prints the form without the company check that
    // Tidrapport_Click makes.
    skriv_blankett();
}

void Form12::skriv_lista()
{
    QStringList summor;
    // The plain list prints List1's date-first rows even when List2 is the one shown, followed by
    // Combo1's sums.
    for (int i = 0; i < Combo1->antal(); ++i)
        summor << Combo1->lista(i);
    skriv_tidrapport_lista(output::skrivare(), Text1->text(), Text7->text(), vald_montor(), poster(List1),
                           summor);
}

void Form12::skriv_blankett()
{
    const QStringList rader = poster(List3);
    const QString overtidstyp = vald_overtidstyp();
    // The form has one column for overtime: a second kind of hours that is not marked would be printed as
    // normal hours, so the user is asked about each one.
    for (const QString& typ : overtidsfragor(rader, overtidstyp)) {
        const platform::Svar svar = platform::dialoger().msgbox(
            QStringLiteral("  Har du övertid med denna vecka? Är ") + typ +
                QStringLiteral(" att klassa som övertid?"),
            QStringLiteral("Övertid"), platform::Knappar::JaNej, platform::Ikon::Kritisk, 1);
        // Yes stops the print so the user can mark the overtime kind in List7. No moves on to the
        // next kind, and the print goes ahead once every kind has been answered.
        if (svar == platform::Svar::Ja) {
            platform::dialoger().msgbox(
                QStringLiteral("Då måste du markera vilken beskrivning som används som övertid"));
            return;
        }
    }
    // The offsets go in the order left, right, up, down.
    skriv_tidrapport_blankett(output::skrivare(), rader, Text2->text(), vald_montor(), Text1->text(),
                              overtidstyp, {Text3->text(), Text4->text(), Text5->text(), Text6->text()});
}

void Form12::closeEvent(QCloseEvent* e)
{
    // Closing the window unloads it like Command2_Click does, but without storing the print
    // offsets.
    e->accept();
    forms().ladda_ur(this);
}

} // namespace orders
