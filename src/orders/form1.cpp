/*
 * Builds and wires the material window. A material line lives at the same row index in eleven
 * parallel lists: four are shown side by side as the columns of one table and seven are hidden.
 * The boxes above hold the selected line's fields, and the grid below shows the totals. m_valjer
 * is raised whenever code selects, adds, removes or fills rows, so the selection handlers run only
 * for the user's own clicks and key moves. Each method saves the previous value and puts it back,
 * so the calls nest. The constructor builds the fields and the menu before connecting the
 * handlers, and calls Form_Load last.
 */
#include "orders/form1.h"

#include "platform/menygenvagar.h"
#include "platform/timglas.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <vector>

namespace orders
{

Form1::Form1()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kvarnlo"));
    // Maximised, without border or close box, like the order window: it is left through its own exit.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    bygg_falt();
    bygg_meny();
    // koppla_handelser connects widgets and menu actions, so it needs both builders to have run
    // first.
    koppla_handelser();
    new platform::Menygenvagar(this);
    resize(1024, 720);
    // Form_Load runs only after every control exists and is connected.
    Form_Load();
}

Form1::~Form1() = default;

namespace
{

// Captions sit at the bottom left of their cell, close above the box they name.
QLabel* rubrik(const char* text, QWidget* foralder)
{
    auto* l = new QLabel(QString::fromUtf8(text), foralder);
    l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return l;
}

QFrame* ram(QWidget* foralder)
{
    auto* f = new QFrame(foralder);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

} // namespace

void Form1::bygg_falt()
{
    auto* yta = new QWidget(this);
    setCentralWidget(yta);
    auto lista = [yta](const char* namn) {
        auto* l = new platform::Lista(yta);
        l->setObjectName(QString::fromLatin1(namn));
        return l;
    };
    // A box whose text is stored takes no more than its field holds.
    auto text = [yta](const char* namn, int max = 0) {
        auto* t = new platform::Textruta(yta);
        t->setObjectName(QString::fromLatin1(namn));
        t->maxLangd = max;
        return t;
    };
    auto etikett = [yta](const char* namn, const char* text = "") {
        auto* l = new QLabel(QString::fromUtf8(text), yta);
        l->setObjectName(QString::fromLatin1(namn));
        return l;
    };
    auto kryss = [yta](const char* namn, const char* text) {
        auto* c = new QCheckBox(QString::fromUtf8(text), yta);
        c->setObjectName(QString::fromLatin1(namn));
        return c;
    };

    List1 = lista("List1");
    List2 = lista("List2");
    List3 = lista("List3");
    List4 = lista("List4");
    List5 = lista("List5");
    List6 = lista("List6");
    List7 = lista("List7");
    List8 = lista("List8");
    List9 = lista("List9");
    List10 = lista("List10");
    List11 = lista("List11");

    Text_RSK = text("Text_RSK", 7);
    Text1 = text("Text1");
    Text2 = text("Text2", 35);
    Text8 = text("Text8", 10);
    Label10 = etikett("Label10");
    Label_inpris = etikett("Label_inpris", "Pris In ej ab");
    Text3 = text("Text3");
    Label_inpris_rab = etikett("Label_inpris_rab", "Pris in rab");
    Text10 = text("Text10");
    Label_utpris = etikett("Label_utpris", "ut ex Moms");
    Text5 = text("Text5", 30);
    Label_utpris_moms = etikett("Label_utpris_moms", "Ut ink Moms");
    Text4 = text("Text4");
    Text6 = text("Text6");
    Text9 = text("Text9", 6);
    // The number boxes are right-aligned; the RSK, number and description boxes keep the default.
    for (platform::Textruta* t : {Text8, Text3, Text10, Text5, Text4, Text6, Text9})
        t->setAlignment(Qt::AlignRight);

    Check1 = kryss("Check1", "EkmarkGrossisten");
    Check2 = kryss("Check2", "Dahl");
    Check3 = kryss("Check3", "R-Prislistan");
    Check4 = kryss("Check4", "Ahlsell");
    Check5 = kryss("Check5", "GG Carat");
    Option1 = new QRadioButton(QStringLiteral("Ja"), yta);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Nej"), yta);
    Option2->setObjectName(QStringLiteral("Option2"));
    // The group is owned by the window and makes Ja and Nej exclusive; Nej starts checked.
    auto* rabattval = new QButtonGroup(this);
    rabattval->addButton(Option1);
    rabattval->addButton(Option2);
    Option2->setChecked(true);

    Label19 = etikett("Label19");
    Label20 = etikett("Label20");
    Label21 = etikett("Label21");
    Label22 = etikett("Label22");
    Label23 = etikett("Label23");
    Label24 = etikett("Label24");
    Label25 = etikett("Label25");
    Label26 = etikett("Label26");
    Label27 = etikett("Label27");

    auto* huvud = new QVBoxLayout(yta);
    huvud->setContentsMargins(8, 6, 8, 6);
    huvud->setSpacing(6);

    // The selected line's boxes, each under its caption; the sources and the discount choice beside them.
    auto* rutor = ram(yta);
    // Captions go in row 0 and boxes in row 1: RSK, the supplier number, the description over
    // three columns, and the quantity with its unit label.
    auto* rg = new QGridLayout(rutor);
    rg->addWidget(rubrik("RSK", rutor), 0, 0);
    rg->addWidget(Text_RSK, 1, 0);
    rg->addWidget(rubrik("Ekmarkgrossistens  eget Nr", rutor), 0, 1);
    rg->addWidget(Text1, 1, 1);
    rg->addWidget(rubrik("Produkt beskrivning", rutor), 0, 2, 1, 3);
    rg->addWidget(Text2, 1, 2, 1, 3);
    rg->addWidget(rubrik("Antal", rutor), 0, 5);
    auto* antal = new QHBoxLayout;
    antal->addWidget(Text8, 1);
    antal->addWidget(Label10);
    rg->addLayout(antal, 1, 5);
    // Each price box sits in rows 2 and 3 with its caption above it, one column each. The two
    // without a prepared label get a new one: Moms 25 % for Text6 and Rabatt % for Text9.
    const std::pair<QLabel*, platform::Textruta*> priser[] = {
        {Label_inpris, Text3},      {Label_inpris_rab, Text10}, {Label_utpris, Text5},
        {Label_utpris_moms, Text4}, {nullptr, Text6},           {nullptr, Text9}};
    int k = 0;
    for (const auto& [l, t] : priser) {
        QLabel* caption = l ? l : rubrik(t == Text6 ? "Moms 25 %" : "Rabatt %", rutor);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        rg->addWidget(caption, 2, k);
        rg->addWidget(t, 3, k);
        ++k;
    }
    // The description column gets twice the stretch of the other five.
    for (int kol = 0; kol < 6; ++kol)
        rg->setColumnStretch(kol, kol == 2 ? 2 : 1);
    // Height beside the source boxes goes below the boxes, not between their rows.
    rg->setRowStretch(4, 1);
    // Label10 is wide enough for the text STKK from the start.
    Label10->setMinimumWidth(Label10->fontMetrics().horizontalAdvance(QStringLiteral("STKK")));

    auto* kallor = new QGroupBox(yta);
    auto* kl = new QVBoxLayout(kallor);
    kl->setSpacing(2);
    // A lookup adds the price file's date and time to a source's caption, and hides the box of a source
    // without a file. The boxes are as wide as such a caption from the start and keep their place when
    // hidden, so no control of the window moves after the first lookup.
    int kallbredd = 0;
    const QString forsta = Check1->text();
    // Check1 is given each caption with a placeholder time in turn, and the widest size hint is
    // kept; its own text is then put back.
    for (const char* rubrik : {"Ekmarkgrossisten     ", "Dahl                ", "VVS Installatörerna ",
                               "Ahlsell             ", "GG Carat          "}) {
        Check1->setText(QString::fromUtf8(rubrik) + QStringLiteral("0000-00-00 00:00:00"));
        kallbredd = std::max(kallbredd, Check1->sizeHint().width());
    }
    Check1->setText(forsta);
    for (QCheckBox* c : {Check1, Check2, Check3, Check4, Check5}) {
        c->setMinimumWidth(kallbredd);
        QSizePolicy policy = c->sizePolicy();
        // Keeps the box's space in the layout while it is hidden.
        policy.setRetainSizeWhenHidden(true);
        c->setSizePolicy(policy);
        kl->addWidget(c);
    }
    auto* rabatt = new QGroupBox(QStringLiteral("Rabatt per artikel"), yta);
    auto* ral = new QHBoxLayout(rabatt);
    ral->addWidget(Option1);
    ral->addWidget(Option2);
    auto* hoger = new QVBoxLayout;
    hoger->addWidget(kallor);
    hoger->addWidget(rabatt);
    hoger->addStretch(1);

    auto* topp = new QHBoxLayout;
    topp->addWidget(rutor, 1);
    topp->addLayout(hoger);
    huvud->addLayout(topp);

    // The four shown lists are the columns of one table; the other seven hold the rest of each line.
    auto* tabell = new QGridLayout;
    tabell->setHorizontalSpacing(0);
    struct Kolumn {
        platform::Lista* lista;
        const char* rubrik;
        int stracka;
    };
    // The RSK, description, quantity and tab columns share the width 2:8:1:1, each with a bold
    // heading above its list.
    const Kolumn kolumner[] = {
        {List1, "RSK", 2}, {List2, "Beskrivning", 8}, {List5, "Antal", 1}, {List11, "Flik", 1}};
    k = 0;
    for (const auto& kolumn : kolumner) {
        auto* r = new QLabel(QString::fromUtf8(kolumn.rubrik), yta);
        r->setStyleSheet(QStringLiteral("font-weight: bold;"));
        tabell->addWidget(r, 0, k);
        tabell->addWidget(kolumn.lista, 1, k);
        tabell->setColumnStretch(k, kolumn.stracka);
        ++k;
    }
    tabell->setRowStretch(1, 1);
    huvud->addLayout(tabell, 1);
    // The hidden lists take no place in the layout but still hold every line's other fields.
    for (platform::Lista* dold : {List3, List4, List6, List7, List8, List9, List10})
        dold->hide();
    // No shown list gets a horizontal scroll bar, which would take height from that list alone.
    for (platform::Lista* l : {List1, List2, List5, List11})
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The shown columns scroll together, so a row reads across as one line.
    const platform::Lista* synliga[] = {List1, List2, List5, List11};
    // Each shown list's scroll bar drives the other three; setValue emits valueChanged only when
    // the value changes, so the chain stops once all four agree.
    for (const auto* fran : synliga)
        for (const auto* till : synliga)
            if (fran != till)
                connect(fran->verticalScrollBar(), &QScrollBar::valueChanged, till->verticalScrollBar(),
                        &QScrollBar::setValue);

    // The totals grid: rows Netto, Moms, Total; columns "Ej Rabatterat", "Rabatterat", "Utpris".
    auto* summor = ram(yta);
    auto* sg = new QGridLayout(summor);
    const char* kolumnrubriker[] = {"Ej Rabatterat", "Rabatterat", "Utpris"};
    const char* radrubriker[] = {"Netto", "Moms", "Total"};
    // Rows are Netto, Moms and Total; columns are Ej Rabatterat, Rabatterat and Utpris. So Label21
    // is the unrabated net and Label19 the sales net.
    QLabel* const rutnat[3][3] = {
        {Label21, Label20, Label19}, {Label22, Label24, Label26}, {Label23, Label25, Label27}};
    for (int kol = 0; kol < 3; ++kol) {
        auto* r = new QLabel(QString::fromUtf8(kolumnrubriker[kol]), summor);
        r->setAlignment(Qt::AlignRight);
        r->setStyleSheet(QStringLiteral("font-weight: bold;"));
        sg->addWidget(r, 0, kol + 1);
    }
    for (int rad = 0; rad < 3; ++rad) {
        sg->addWidget(new QLabel(QString::fromUtf8(radrubriker[rad]), summor), rad + 1, 0);
        for (int kol = 0; kol < 3; ++kol) {
            QLabel* l = rutnat[rad][kol];
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Each value label is at least as wide as 000 000,00 plus eight pixels, so the grid
            // keeps its size as the amounts change.
            l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("000 000,00")) + 8);
            sg->addWidget(l, rad + 1, kol + 1);
        }
    }
    auto* fot = new QHBoxLayout;
    fot->addStretch(1);
    fot->addWidget(summor);
    huvud->addLayout(fot);

    QWidget* const tabbordning[] = {Text_RSK, Text1, Text2, Text8, Text3, Text10, Text5, Text4, Text6, Text9};
    // Tab moves through the ten boxes in this order, from RSK to the discount.
    for (size_t i = 1; i < std::size(tabbordning); ++i)
        setTabOrder(tabbordning[i - 1], tabbordning[i]);
}

// Every signal and handler of the window is connected here, once.
void Form1::koppla_handelser()
{
    // A line is chosen by a click or by moving in a list with the keys; a selection made by code to keep
    // the lists together runs no handler.
    const std::pair<platform::Lista*, void (Form1::*)()> klick[] = {
        {List1, &Form1::List1_Click}, {List5, &Form1::List5_Click}, {List2, &Form1::List2_Click}};
    // List1, List5 and List2 each run their handler both from their own click callback and from a
    // row change. The row change is ignored while m_valjer is raised, and when the row is -1, as
    // after a cleared selection.
    for (const auto& [lista, handler] : klick) {
        lista->klick = [this, h = handler] { (this->*h)(); };
        connect(lista, &QListWidget::currentRowChanged, this, [this, h = handler](int rad) {
            if (!m_valjer && rad >= 0)
                (this->*h)();
        });
    }
    // Key handlers are attached through each control's handelser callbacks; the key is passed by
    // reference, so a handler can change it.
    List1->handelser.tangent = [this](int& k) { List1_KeyPress(k); };
    List1->handelser.ned = [this](int& k, int s) { List1_KeyDown(k, s); };
    List5->handelser.ned = [this](int& k, int s) { List5_KeyDown(k, s); };
    List2->handelser.ned = [this](int& k, int s) { List2_KeyDown(k, s); };
    List2->handelser.tangent = [this](int& k) { List2_KeyPress(k); };
    Text8->handelser.tangent = [this](int& k) { Text8_KeyPress(k); };
    Text5->handelser.tangent = [this](int& k) { Text5_KeyPress(k); };
    Text5->handelser.ned = [this](int& k, int s) { Text5_KeyDown(k, s); };
    Text5->handelser.lamnad = [this] { Text5_LostFocus(); };
    Text9->handelser.tangent = [this](int& k) { Text9_KeyPress(k); };
    Text3->handelser.tangent = [this](int& k) { Text3_KeyPress(k); };
    Text2->handelser.ned = [this](int& k, int s) { Text2_KeyDown(k, s); };
    // textEdited comes only from the user's typing, not from text set by code, so these flags mark
    // boxes the user changed.
    connect(Text5, &QLineEdit::textEdited, this, [this] { m_text5_andrad = true; });
    connect(Text3, &QLineEdit::textEdited, this, [this] { m_text3_andrad = true; });

    const std::pair<QAction*, void (Form1::*)()> menyval[] = {
        {paslag, &Form1::paslag_Click},
        {uppdat, &Form1::uppdat_Click},
        {filnamn, &Form1::filnamn_Click},
        {fri, &Form1::fri_Click},
        {kundreg, &Form1::kundreg_Click},
        {avsluta, &Form1::avsluta_Click},
        {kopiera_pris, &Form1::kopiera_pris_Click},
        {kopiera_matr, &Form1::kopiera_matr_Click},
        {rensa, &Form1::rensa_Click},
        {utskrift, &Form1::utskrift_Click},
        {rabattutskrift, &Form1::rabattutskrift_Click},
        {utskr_ej_rab, &Form1::utskr_ej_rab_Click},
        {configskriv, &Form1::configskriv_Click},
        {rskbok, &Form1::rskbok_Click},
        {rakna_ut, &Form1::rakna_ut_Click},
        {hjalp_index, &Form1::hjalp_index_Click},
        {om, &Form1::om_Click},
    };
    // Every menu action and picture button is tied to its handler by the same pointer-to-member
    // pattern.
    for (const auto& [a, handler] : menyval)
        connect(a, &QAction::triggered, this, [this, h = handler] { (this->*h)(); });
    const std::pair<QToolButton*, void (Form1::*)()> bilder[] = {{Picture1, &Form1::Picture1_Click},
                                                                 {Picture4, &Form1::Picture4_Click},
                                                                 {Picture2, &Form1::Picture2_Click}};
    for (const auto& [b, handler] : bilder)
        connect(b, &QToolButton::clicked, this, [this, h = handler] { (this->*h)(); });

    koppla_prisuppslag();
}

std::array<platform::Lista*, 11> Form1::listor() const
{
    // The order List1 to List11 is the column order of Materialrad and of i_listordning; the other
    // methods index by it.
    return {List1, List2, List3, List4, List5, List6, List7, List8, List9, List10, List11};
}

void Form1::valj_i_alla_listor(int i)
{
    // The previous value is kept and restored rather than set to false, so a call made inside
    // another selecting call leaves the flag raised.
    const bool forra = m_valjer;
    m_valjer = true;
    for (platform::Lista* l : listor())
        l->setCurrentRow(i);
    m_valjer = forra;
}

int Form1::antal_materialrader() const
{
    // List1's count stands for all eleven lists, which the methods here keep at the same length.
    return List1->antal();
}

Materialrad Form1::materialrad(int i) const
{
    // The line is read across the lists at row i, in the same field order as i_listordning.
    return Materialrad{List1->text(i), List2->text(i),  List3->text(i), List4->text(i),
                       List5->text(i), List6->text(i),  List7->text(i), List8->text(i),
                       List9->text(i), List10->text(i), List11->text(i)};
}

namespace
{

// The fields of a line in the order of the lists List1 to List11.
std::array<const QString*, 11> i_listordning(const Materialrad& rad)
{
    // These are pointers into rad, valid only while rad lives; index f matches listor()[f].
    return {&rad.fartnr, &rad.fbeskr, &rad.inpris, &rad.kalla,      &rad.fantal, &rad.typ,
            &rad.fpris,  &rad.idx,    &rad.rabatt, &rad.inpris_rab, &rad.flik};
}

} // namespace

int Form1::lagg_till_materialrad(const Materialrad& rad)
{
    const auto falt = i_listordning(rad);
    const auto alla = listor();
    const bool forra = m_valjer;
    m_valjer = true;
    // Each list gets the field of its own column, so the line is appended to all eleven under the
    // raised flag.
    for (size_t f = 0; f < alla.size(); ++f)
        alla[f]->lagg_till(*falt[f]);
    m_valjer = forra;
    // The new line is the last row, so its index is the count less one.
    return List1->antal() - 1;
}

void Form1::visa_materialrader(const QList<Materialrad>& rader)
{
    const auto alla = listor();
    // The rows are first turned into one column per list, so fyll_parallella gets the eleven
    // columns whole.
    std::vector<QStringList> kolumner(alla.size());
    for (QStringList& k : kolumner)
        k.reserve(rader.size());
    for (const Materialrad& rad : rader) {
        const auto falt = i_listordning(rad);
        for (size_t f = 0; f < falt.size(); ++f)
            kolumner[f] << *falt[f];
    }
    const bool forra = m_valjer;
    m_valjer = true;
    // A long list lets window events run while it fills; a click among them selects across the lists as
    // always.
    platform::Handelsepaus paus;
    // Between rows the flag drops to the caller's value while pending events run, so a user's
    // click during a long fill runs its handlers. It is raised again before filling goes on.
    platform::fyll_parallella({alla.begin(), alla.end()}, kolumner, [&] {
        m_valjer = forra;
        paus.efter_rad();
        m_valjer = true;
    });
    m_valjer = forra;
}

// A removed line leaves no line selected, so a second Delete removes nothing more.
void Form1::ta_bort_materialrad(int i)
{
    // An index outside the lines is ignored.
    if (i < 0 || i >= antal_materialrader())
        return;
    const bool forra = m_valjer;
    m_valjer = true;
    // The row is removed from every list, keeping the indexes in step.
    for (platform::Lista* l : listor())
        l->ta_bort(i);
    for (platform::Lista* l : listor())
        l->setCurrentRow(-1);
    m_valjer = forra;
}

void Form1::rensa_materialrader()
{
    const bool forra = m_valjer;
    m_valjer = true;
    // Every list is emptied under the raised flag, so no handler runs while the lists are
    // part-cleared.
    for (platform::Lista* l : listor())
        l->rensa();
    m_valjer = forra;
}

void Form1::satt_materialrad_idx(int i, const QString& idx)
{
    // Only the List8 column changes; the other fields of the line stay as they were.
    List8->satt_text(i, idx);
}

} // namespace orders
