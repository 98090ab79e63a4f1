/*
 * Builds the order window's controls and places them on screen. The constructor's order matters:
 * bygg_falt makes the central widget and every control, bygg_layout reads both, and
 * koppla_handelser needs them to exist already. Controls that carry values the screen never shows
 * are created like the rest and then hidden. Several of these are kept in step with a shown
 * control: the hidden lists as columns of the time, car and type lines, and the search-hit combos
 * in the same grid cell as the box they cover. Two helpers size boxes by their character count and
 * make shown lists scroll together.
 */
#include "orders/form7.h"

#include "platform/fokusatergang.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orders
{

// Each bygg_ step depends on the one before it, so the calls cannot be reordered.
Form7::Form7()
{
    setObjectName("Form7");
    setWindowTitle(grundrubrik());
    // Maximised, without border or close box: the program is left through its own exit.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    bygg_falt();
    bygg_layout();
    bygg_meny();
    koppla_handelser();
    new platform::Fokusatergang(this);
    resize(1024, 720);
}

Form7::~Form7() = default;

// Builds the caption from the fixed text, the ß character and the application version. For a
// version of "2.1" it gives "Order Underlag ßeta 2.1ß".
QString Form7::grundrubrik()
{
    const QChar ss(0x00DF);
    return QString("Order Underlag ") + ss + "eta " + QCoreApplication::applicationVersion() + ss;
}

// Makes every control of the order record. The layout on screen is made separately; a control made here
// belongs to the window from the start, shown or hidden.
void Form7::bygg_falt()
{
    auto* yta = new QWidget(this);
    setCentralWidget(yta);
    // Text21 to Text23 are made without a length and get the default of 0.
    auto text = [yta](const char* namn, int max = 0) {
        auto* t = new platform::Textruta(yta);
        t->setObjectName(namn);
        t->maxLangd = max;
        return t;
    };
    auto fler = [yta](const char* namn, int max) {
        auto* t = new platform::Flerradsruta(yta);
        t->setObjectName(namn);
        t->maxLangd = max;
        return t;
    };
    // Only List20 is made sorted; every other list keeps the default.
    auto lista = [yta](const char* namn, bool sorterad = false) {
        auto* l = new platform::Lista(yta, sorterad);
        l->setObjectName(namn);
        return l;
    };
    // Combo1 and Combo4 are sorted; Combo2 and Combo3 keep the order they are filled in.
    auto kombo = [yta](const char* namn, bool sorterad) {
        auto* k = new platform::Kombo(yta, sorterad);
        k->setObjectName(namn);
        return k;
    };
    auto etikett = [yta](const char* namn) {
        auto* l = new QLabel(yta);
        l->setObjectName(namn);
        return l;
    };
    auto val = [yta](const char* namn, const char* rubrik) {
        auto* o = new QRadioButton(QString::fromUtf8(rubrik), yta);
        o->setObjectName(namn);
        return o;
    };

    Text1 = text("Text1", 11);
    Text2 = text("Text2", 30);
    Text3 = text("Text3", 6);
    Text4 = text("Text4", 36);
    Text5 = text("Text5", 36);
    Text18 = text("Text18", 14);
    Text19 = text("Text19", 14);
    Text15 = text("Text15", 20);
    Label43 = etikett("Label43");
    Text14 = fler("Text14", 200);
    Text24 = fler("Text24", 200);
    Text25 = text("Text25", 200);
    Combo4 = kombo("Combo4", true);
    Option1 = val("Option1", "Ej Klar");
    Option2 = val("Option2", "klar att fakturera");
    Option3 = val("Option3", "Fakturerad");
    Option4 = val("Option4", "Ja");
    Option5 = val("Option5", "Nej");
    // The state options and the agreed-price options are two separate choices.
    auto* tillstand = new QButtonGroup(this);
    for (auto* o : {Option1, Option2, Option3})
        tillstand->addButton(o);
    auto* prisjobb = new QButtonGroup(this);
    for (auto* o : {Option4, Option5})
        prisjobb->addButton(o);
    // Only the state starts ticked. Neither Option4 nor Option5 is checked until something else
    // sets the agreed-price choice.
    Option1->setChecked(true);

    Text6 = text("Text6", 36);
    Text20 = text("Text20", 36);
    Text7 = text("Text7", 36);
    Text8 = text("Text8", 10);
    Text9 = text("Text9", 20);
    Text17 = text("Text17", 14);
    Text11 = text("Text11", 2);
    Text12 = text("Text12", 2);
    Text13 = text("Text13", 2);
    Text16 = text("Text16", 3);

    Text10 = text("Text10", 10);
    Label26 = etikett("Label26");
    Label28 = etikett("Label28");
    Label29 = etikett("Label29");
    Label30 = etikett("Label30");
    Text21 = text("Text21");
    Text22 = text("Text22");
    Text23 = text("Text23");

    List3 = lista("List3");
    List4 = lista("List4");
    List9 = lista("List9");
    List11 = lista("List11");
    List16 = lista("List16");
    List19 = lista("List19");
    List23 = lista("List23");
    List6 = lista("List6");
    List5 = lista("List5");
    List10 = lista("List10");
    List12 = lista("List12");
    List17 = lista("List17");
    List24 = lista("List24");

    List1 = lista("List1");
    List7 = lista("List7");
    List14 = lista("List14");
    List2 = lista("List2");
    List8 = lista("List8");
    List15 = lista("List15");
    List18 = lista("List18");
    List21 = lista("List21");
    List26 = lista("List26");
    List20 = lista("List20", true);
    Combo1 = kombo("Combo1", true);
    Combo2 = kombo("Combo2", false);
    Combo3 = kombo("Combo3", false);
    List22 = lista("List22");
    List13 = lista("List13");
    List25 = lista("List25");

    Label40 = etikett("Label40");
    Label41 = etikett("Label41");
    Label34 = etikett("Label34");
    Label33 = etikett("Label33");
    Label35 = etikett("Label35");

    Label39 = etikett("Label39");
    Label42 = etikett("Label42");
    Check1 = new QCheckBox(yta);
    Check1->setObjectName("Check1");
    // The timer belongs to the window rather than yta. It is only created here and not started.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");

    // None of these gets a place in bygg_layout. Hiding them keeps them from showing unmanaged in
    // a corner of yta while they still hold their values.
    for (QWidget* dold : std::initializer_list<QWidget*>{Text21, Text22, Text23, List18, List21, List26,
                                                         List20, List13, List25, Label39, Label42, Check1})
        dold->hide();
}

namespace
{

// The captions hold å, ä and ö, so the narrow literal is read as UTF-8.
QLabel* rubrik(const char* text, QWidget* foralder)
{
    auto* l = new QLabel(QString::fromUtf8(text), foralder);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// Bottom alignment makes one-line and two-line headings end at the same height, directly above
// their lists.
QLabel* listrubrik(const char* text, QWidget* foralder)
{
    auto* l = rubrik(text, foralder);
    QFont fet = l->font();
    fet.setBold(true);
    l->setFont(fet);
    // A long heading over a narrow list takes two lines rather than running into the next one.
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return l;
}

// A box about as wide as its longest value, so that short fields read short.
void satt_bredd(QWidget* ruta, int tecken)
{
    // Digits are all as wide, so one digit's width serves; measuring the whole text would lay it out.
    const int bredd = tecken * ruta->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 16;
    // Setting the minimum and the maximum to the same width fixes the box. A stretching column can
    // then not widen it. For example, 3 characters with a 7-pixel digit give 3 × 7 + 16 = 37
    // pixels.
    ruta->setMinimumWidth(bredd);
    ruta->setMaximumWidth(bredd);
}

QFrame* ram(QWidget* foralder)
{
    auto* f = new QFrame(foralder);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// The shown lists of one kind scroll together, so that a row reads across as one line.
void rulla_tillsammans(std::initializer_list<QListWidget*> listor)
{
    // Every ordered pair is connected, so each list drives each other one: two lists make two
    // connections. The calls do not bounce forever because setValue emits valueChanged only when
    // the value changes. A list with fewer rows has its value clamped to its own range.
    for (QListWidget* fran : listor)
        for (QListWidget* till : listor)
            if (fran != till)
                QObject::connect(fran->verticalScrollBar(), &QScrollBar::valueChanged,
                                 till->verticalScrollBar(), &QScrollBar::setValue);
}

} // namespace

// Places the controls on the maximised window: the work date and reminder at the top, the order header
// beside the customer, the descriptions, the state and agreed-price frames with the totals, and the time
// and car lines below with their type pick lists.
void Form7::bygg_layout()
{
    // This is the widget bygg_falt made. Running this before bygg_falt would leave it null.
    QWidget* yta = centralWidget();
    auto* huvud = new QVBoxLayout(yta);
    huvud->setContentsMargins(8, 6, 8, 6);
    huvud->setSpacing(6);

    // Work date, weekday, fitter of the next time line, reminder.
    auto* topp = new QHBoxLayout;
    // The work date and its weekday share one large bold font. The date box is sized for 11
    // characters and the weekday for 4.
    QFont stor = Text10->font();
    stor.setPointSizeF(stor.pointSizeF() * 1.6);
    stor.setBold(true);
    Text10->setFont(stor);
    Text10->setAlignment(Qt::AlignCenter);
    satt_bredd(Text10, 11);
    Label26->setFont(stor);
    satt_bredd(Label26, 4);
    topp->addWidget(Text10);
    topp->addWidget(Label26);
    topp->addSpacing(12);
    topp->addWidget(Label30);
    topp->addSpacing(12);
    QFont fet_rad = Label29->font();
    fet_rad.setBold(true);
    Label29->setFont(fet_rad);
    // The reminder line is bold dark red. A stretch of 1 lets it take whatever width is left in
    // the top row.
    QPalette rod = Label29->palette();
    rod.setColor(QPalette::WindowText, QColor(0xa0, 0x00, 0x00));
    Label29->setPalette(rod);
    topp->addWidget(Label29, 1);
    // The clock label is created but never shown or placed.
    Label28->hide();
    huvud->addLayout(topp);

    // Order header.
    auto* order = ram(yta);
    auto* og = new QGridLayout(order);
    // Columns 0 and 2 hold captions at their natural width, and only the box columns 1 and 3 grow.
    og->setColumnStretch(1, 1);
    og->setColumnStretch(3, 1);
    Label1 = rubrik("Ordern kom in", order);
    Label1->setObjectName(QStringLiteral("Label1"));
    int r = 0;
    og->addWidget(Label1, r, 0);
    og->addWidget(Text1, r, 1);
    ++r;
    og->addWidget(rubrik("Ordernummer", order), r, 0);
    og->addWidget(Text2, r, 1);
    ++r;
    og->addWidget(rubrik("Vår referens", order), r, 0);
    auto* referens = new QHBoxLayout;
    referens->setSpacing(0);
    referens->addWidget(Text25, 1);
    // The fitter choice sits at the end of "Vår referens": its list picks a name for the box.
    Combo4->setMaximumWidth(Combo4->sizeHint().height() + 4);
    Combo4->view()->setMinimumWidth(220);
    Combo4->setToolTip(QStringLiteral("Vår referens"));
    referens->addWidget(Combo4);
    og->addLayout(referens, r, 1, 1, 3);
    ++r;
    og->addWidget(rubrik("Arbpl adr", order), r, 0);
    og->addWidget(Text4, r, 1, 1, 3);
    og->addWidget(Combo2, r, 1, 1, 3); // search hits, shown over the box
    ++r;
    og->addWidget(rubrik("Beställare", order), r, 0);
    og->addWidget(Text5, r, 1, 1, 3);
    ++r;
    og->addWidget(rubrik("Tel Best", order), r, 0);
    og->addWidget(Text18, r, 1);
    og->addWidget(rubrik("PortKod", order), r, 2);
    og->addWidget(Text19, r, 3);
    ++r;
    og->addWidget(rubrik("Faktura-Nr", order), r, 0);
    og->addWidget(Text15, r, 1);
    og->addWidget(rubrik("Fakturadatum", order), r, 2);
    og->addWidget(Label43, r, 3);
    // An empty stretching row under the last one keeps the rows packed at the top of the frame.
    og->setRowStretch(r + 1, 1);

    // Customer.
    auto* kund = ram(yta);
    auto* kg = new QGridLayout(kund);
    kg->setColumnStretch(1, 1);
    kg->setColumnStretch(3, 1);
    r = 0;
    kg->addWidget(rubrik("Kund Nummer", kund), r, 0);
    satt_bredd(Text3, 8);
    kg->addWidget(Text3, r, 1);
    ++r;
    kg->addWidget(rubrik("Faktureras", kund), r, 0);
    kg->addWidget(Text6, r, 1, 1, 3);
    kg->addWidget(Combo1, r, 1, 1, 3); // search hits, shown over the box
    ++r;
    kg->addWidget(rubrik("C/O Namn", kund), r, 0);
    kg->addWidget(Text20, r, 1, 1, 3);
    ++r;
    kg->addWidget(rubrik("Fakt Adr", kund), r, 0);
    kg->addWidget(Text7, r, 1, 1, 3);
    ++r;
    kg->addWidget(rubrik("PostNr", kund), r, 0);
    satt_bredd(Text8, 10);
    kg->addWidget(Text8, r, 1);
    kg->addWidget(rubrik("Postort", kund), r, 2);
    kg->addWidget(Text9, r, 3);
    ++r;
    kg->addWidget(rubrik("Tel Förv", kund), r, 0);
    kg->addWidget(Text17, r, 1);
    ++r;
    auto* rabatter = new QHBoxLayout;
    for (auto [text, ruta] : std::initializer_list<std::pair<const char*, platform::Textruta*>>{
             {"Matr Rab %", Text11}, {"Tid Rab %", Text12}, {"Bil rab %", Text13}}) {
        satt_bredd(ruta, 3);
        ruta->setAlignment(Qt::AlignRight);
        rabatter->addWidget(rubrik(text, kund));
        rabatter->addWidget(ruta);
        rabatter->addSpacing(10);
    }
    rabatter->addStretch(1);
    kg->addLayout(rabatter, r, 0, 1, 4);
    ++r;
    kg->addWidget(rubrik("Villkor", kund), r, 0);
    auto* villkor = new QHBoxLayout;
    satt_bredd(Text16, 4);
    Text16->setAlignment(Qt::AlignRight);
    villkor->addWidget(Text16);
    villkor->addWidget(rubrik(":dagar netto", kund));
    villkor->addStretch(1);
    kg->addLayout(villkor, r, 1, 1, 3);
    kg->setRowStretch(r + 1, 1);

    // State, agreed price and the totals.
    auto* hoger = new QVBoxLayout;
    auto* tillstand = new QGroupBox(yta);
    auto* tl = new QVBoxLayout(tillstand);
    for (QRadioButton* o : {Option1, Option2, Option3})
        tl->addWidget(o);
    hoger->addWidget(tillstand);
    auto* prisjobb = new QGroupBox(QStringLiteral("Prisjobb"), yta);
    auto* pl = new QHBoxLayout(prisjobb);
    pl->addWidget(Option4);
    pl->addWidget(Option5);
    pl->addStretch(1);
    hoger->addWidget(prisjobb);
    auto* summor = ram(yta);
    auto* sg = new QGridLayout(summor);
    // This bold font is built once and reused for the three totals here and for Label40 and
    // Label41 under the lines. It must exist before both loops.
    QFont fet = Label35->font();
    fet.setBold(true);
    r = 0;
    for (auto [text, etikett] : std::initializer_list<std::pair<const char*, QLabel*>>{
             {"Total", Label34}, {"Moms", Label33}, {"Att betala", Label35}}) {
        etikett->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etikett->setFont(fet);
        // Each total is at least as wide as "000 000,00", a six-digit amount with decimals, plus 8
        // pixels.
        etikett->setMinimumWidth(etikett->fontMetrics().horizontalAdvance(QStringLiteral("000 000,00")) + 8);
        sg->addWidget(rubrik(text, summor), r, 0);
        sg->addWidget(etikett, r, 1);
        ++r;
    }
    hoger->addWidget(summor);
    hoger->addStretch(1);

    auto* mitten = new QHBoxLayout;
    // The header and customer frames share the width equally at 5:5, and the state column gets 2
    // of the 12 parts.
    mitten->addWidget(order, 5);
    mitten->addWidget(kund, 5);
    mitten->addLayout(hoger, 2);
    huvud->addLayout(mitten);

    // Work description and internal note.
    auto* texter = new QGridLayout;
    texter->addWidget(rubrik("Arbets Beskrivning", yta), 0, 0);
    texter->addWidget(rubrik("Övrig info", yta), 0, 1);
    texter->addWidget(Text14, 1, 0);
    texter->addWidget(Text24, 1, 1);
    for (auto* t : {Text14, Text24})
        t->setFixedHeight(t->fontMetrics().lineSpacing() * 4 + 12);
    huvud->addLayout(texter);

    // Time and car lines with their type pick lists; each sum stands under its lines.
    auto* rader = new QGridLayout;
    // Column 3 is left empty and given a 16-pixel minimum, as a gap between the time group and the
    // car group.
    rader->addWidget(listrubrik("Timtid Typ att lägga till", yta), 0, 0);
    rader->addWidget(listrubrik("Timmar", yta), 0, 1);
    rader->addWidget(listrubrik("Antal", yta), 0, 2);
    rader->addWidget(listrubrik("Bilersättning Typ att lägga till", yta), 0, 4);
    rader->addWidget(listrubrik("Bilersättning", yta), 0, 5);
    rader->addWidget(listrubrik("Antal", yta), 0, 6);
    rader->addWidget(List1, 1, 0);
    rader->addWidget(List3, 1, 1);
    rader->addWidget(List4, 1, 2);
    rader->addWidget(List2, 1, 4);
    rader->addWidget(List6, 1, 5);
    rader->addWidget(List5, 1, 6);
    for (auto* etikett : {Label40, Label41}) {
        etikett->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etikett->setFont(fet);
    }
    // Each sum spans the two columns of its lines, Timmar and Antal or Bilersättning and Antal.
    rader->addWidget(Label40, 2, 1, 1, 2);
    rader->addWidget(Label41, 2, 5, 1, 2);
    for (int k : {0, 4})
        rader->setColumnStretch(k, 3);
    for (int k : {1, 5})
        rader->setColumnStretch(k, 4);
    for (int k : {2, 6})
        rader->setColumnStretch(k, 1);
    rader->setColumnMinimumWidth(3, 16);
    rader->setRowStretch(1, 1);
    huvud->addLayout(rader, 1);
    // Each line's text and its quantity scroll as one, so row n of each list reads as the same
    // line.
    rulla_tillsammans({List3, List4});
    rulla_tillsammans({List6, List5});

    // Lists and boxes that hold values the screen does not show.
    for (QWidget* dold :
         std::initializer_list<QWidget*>{List7, List14, List8, List15, List9, List11, List16, List19, List23,
                                         List10, List12, List17, List24, Combo1, Combo2, Combo3, List22})
        dold->hide();

    // Tab runs through the order header and then the customer boxes, ending at the two text
    // fields. Combo4, the lists and the options are not in this chain.
    QWidget* const tabbordning[] = {Text1,  Text2,  Text25, Text4,  Text5,  Text18, Text19,
                                    Text15, Text3,  Text6,  Text20, Text7,  Text8,  Text9,
                                    Text17, Text11, Text12, Text13, Text16, Text14, Text24};
    // Starting at 1 links each entry to the one before it: 21 entries make 20 links.
    for (size_t i = 1; i < std::size(tabbordning); ++i)
        setTabOrder(tabbordning[i - 1], tabbordning[i]);
}

} // namespace orders
