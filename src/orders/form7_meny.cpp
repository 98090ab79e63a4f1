// The order window's command map: its menu bar, its toolbar pictures and the two clickable items, and the
// commands that only open a window.

#include "orders/form7.h"
#include "pricelists/form24.h"

#include "app/forms.h"
#include "app/frmabout.h"
#include "invoicing/form11.h"
#include "invoicing/form25.h"
#include "orders/form1.h"
#include "orders/form8.h"
#include "output/skrivardialoger.h"
#include "platform/kontroller.h"
#include "platform/menygenvagar.h"
#include "platform/klickfilter.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace orders
{

namespace
{

// The layout that holds the widget, searched from the top layout down.
QBoxLayout* layout_med(QLayout* rot, QWidget* w)
{
    // Depth-first search: a layout that holds the widget directly ends the search, and otherwise
    // each nested layout is tried in turn. If the layout that holds it is not a box layout, the
    // cast gives nullptr and the caller leaves the widget where it is.
    if (!rot)
        return nullptr;
    if (rot->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(rot);
    // Items that are widgets or spacers have no layout, so the recursive call gets nullptr and
    // returns at once.
    for (int i = 0; i < rot->count(); ++i)
        if (QBoxLayout* hittad = layout_med(rot->itemAt(i)->layout(), w))
            return hittad;
    return nullptr;
}

// show alone does not bring a window that is already open to the front, so it is raised and then
// given focus in that order.
void visa_framfor(QWidget& fonster)
{
    fonster.show();
    fonster.raise();
    fonster.activateWindow();
}

// The material window is maximised like the order window, and comes to the front over it.
Form1& visa_materialfonstret()
{
    // The window is returned so that a caller can set its choices and focus after it has been
    // shown.
    Form1& f = forms().form1();
    // Without a window manager nobody maximises a window; it gets the screen's size first.
    if (const QScreen* skarm = f.screen())
        f.setGeometry(skarm->availableGeometry());
    f.showMaximized();
    f.raise();
    f.activateWindow();
    return f;
}

} // namespace

// Creates every action and picture and stores it in the window's members. koppla_handelser
// connects las_k, Las_uk, rensa, Spara, Ny_order, Ny_kund and Picture3, which are created only
// here, so this must run before it.
void Form7::bygg_meny()
{
    // The object name lets the action be found by name. The default empty key sequence leaves the
    // action with no shortcut.
    auto handling = [this](QMenu* meny, const char* namn, const char* text,
                           const QKeySequence& genvag = QKeySequence()) {
        auto* a = meny->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromUtf8(namn));
        a->setShortcut(genvag);
        return a;
    };
    // Combines the Ctrl modifier with a key, for example ctrl(Qt::Key_T) gives Ctrl+T.
    const auto ctrl = [](Qt::Key k) { return QKeySequence(Qt::CTRL | k); };

    mnuRegister = menuBar()->addMenu(QStringLiteral("&Register"));
    mnuRegister->setObjectName(QStringLiteral("mnuRegister"));
    las_k = handling(mnuRegister, "las_k", "Lås Kundfält", QKeySequence(Qt::Key_F6));
    Las_uk = handling(mnuRegister, "Las_uk", "Lås upp Kundfält", QKeySequence(Qt::Key_F7));
    faktura_nummer =
        handling(mnuRegister, "faktura_nummer", "Tilldela Ordern ett faktura-nummer", ctrl(Qt::Key_T));
    Ny_order = handling(mnuRegister, "Ny_order", "&Ny Order      ", ctrl(Qt::Key_N));
    Ny_kund = handling(mnuRegister, "Ny_kund", "Ny &Kund", ctrl(Qt::Key_Y));
    listbort = handling(mnuRegister, "listbort", "Ta bort söklistor", ctrl(Qt::Key_L));
    rensa = handling(mnuRegister, "rensa", "Rensa samtliga fält och listor", ctrl(Qt::Key_Z));
    matr1 = handling(mnuRegister, "matr1", "Material", ctrl(Qt::Key_K));
    Soka = handling(mnuRegister, "Soka", "Söka i kundregister", ctrl(Qt::Key_S));
    skickad = handling(mnuRegister, "skickad", "Sök order som är fakturerad", ctrl(Qt::Key_M));
    klar = handling(mnuRegister, "klar", "Sök Order klar att fakturera/skriva ut");
    ej_klar = handling(mnuRegister, "ej_klar", "Sök pågående order ", ctrl(Qt::Key_E));
    pris = handling(mnuRegister, "pris", "Pris Jobb");
    portk = handling(mnuRegister, "portk", "Söka portkod för objekt");
    Spara = handling(mnuRegister, "Spara", "Spara", QKeySequence(Qt::Key_F9));
    Avslut = handling(mnuRegister, "Avslut", "Avsluta", ctrl(Qt::Key_X));

    mnuKonfigurera = menuBar()->addMenu(QStringLiteral("&Konfigurera"));
    mnuKonfigurera->setObjectName(QStringLiteral("mnuKonfigurera"));
    din_egen = handling(mnuKonfigurera, "din_egen", "Ditt eget företags uppgifter", ctrl(Qt::Key_D));
    bilotim = handling(mnuKonfigurera, "bilotim", "Konfigurera bil o timersättning", ctrl(Qt::Key_B));

    mnuUtskrift = menuBar()->addMenu(QStringLiteral("&Utskrift"));
    mnuUtskrift->setObjectName(QStringLiteral("mnuUtskrift"));
    mnuOrderTidMaterial = mnuUtskrift->addMenu(platform::menytext(QStringLiteral("Order tid & Material")));
    Arbetssedel = handling(mnuOrderTidMaterial, "Arbetssedel", "Skriv ut Arbetssedel");
    kund_Skriv_ut = handling(mnuOrderTidMaterial, "kund_Skriv_ut", "Skriv &ut Tid och Materialspec");
    fard_order_utskr = handling(mnuOrderTidMaterial, "fard_order_utskr", "Skriv ut färdiga &ordrar");
    kvitto = handling(mnuOrderTidMaterial, "kvitto", "KontantKvitto");
    mnuFakturor = mnuUtskrift->addMenu(QStringLiteral("Fakturor"));
    kreditfakt = handling(mnuFakturor, "kreditfakt", "Kreditfaktura");
    journal = handling(mnuFakturor, "journal", "Fakturajournal");
    faktra1 = handling(mnuFakturor, "faktra1", "Skriv ut aktuell order som faktura");
    fakturera = handling(mnuFakturor, "fakturera", "Fakturera alla färdiga ordrar");
    mnuKunder = mnuUtskrift->addMenu(QStringLiteral("Kunder"));
    kundregister = handling(mnuKunder, "kundregister", "Kundregister");
    mnuUtskriftKonfig = mnuUtskrift->addMenu(QStringLiteral("konfigurera"));
    configskriv = handling(mnuUtskriftKonfig, "configskriv", "Konfigurera Skrivare", ctrl(Qt::Key_C));
    Fonter = handling(mnuUtskriftKonfig, "Fonter", "Fonter");

    mnuDiverse = menuBar()->addMenu(QStringLiteral("&Diverse"));
    mnuDiverse->setObjectName(QStringLiteral("mnuDiverse"));
    skgöras1 = handling(mnuDiverse, "skgöras1", "Ska göras datum/tid");
    Tidbok = handling(mnuDiverse, "Tidbok", "Tidbok");
    exp = handling(mnuDiverse, "exp", "Import Export av uppgifter");
    kundrestkontra = handling(mnuDiverse, "kundrestkontra", "Betalningar");
    // Losen is added as an existing action; neither its creation nor its connection happens here.
    mnuDiverse->addAction(Losen);
    Kalkylatorn = handling(mnuDiverse, "Kalkylatorn", "Kalkylator");

    mnuLankar = menuBar()->addMenu(QStringLiteral("Länkar"));
    mnuLankar->setObjectName(QStringLiteral("mnuLankar"));
    Fardbeskr = handling(mnuLankar, "Fardbeskr", "Färdbeskrivning till Arbetsadressen");
    mail = handling(mnuLankar, "mail", "Mail Till Jomer");
    internet = handling(mnuLankar, "internet", "Updatera program via Internet");

    // Added straight to the menu bar as an action rather than a menu, so a click on it triggers at
    // once.
    om = menuBar()->addAction(QStringLiteral("Om Vexmora"));
    om->setObjectName(QStringLiteral("om"));

    // The toolbar: small pictures in a row at the top left, each known by its tooltip.
    auto* verktyg = platform::skapa_verktygsrad(this);
    // Each picture is created in the toolbar from its name, tooltip and a standard style icon.
    auto bild = [verktyg](const char* namn, const char* tips, QStyle::StandardPixmap ikon) {
        return platform::verktygsbild(verktyg, namn, tips, ikon);
    };
    Picture2 = bild("Picture2", "Importera uppgifter", QStyle::SP_ArrowDown);
    Picture3 = bild("Picture3", "Rensa samtliga fält", QStyle::SP_DialogResetButton);
    Picture4 =
        bild("Picture4", "RSKBok (Med flikar VVS-Installatörerna, Dahl)", QStyle::SP_FileDialogContentsView);
    Picture5 = bild("Picture5", "Tidbok", QStyle::SP_FileDialogDetailedView);
    Picture6 = bild("Picture6", "Material", QStyle::SP_FileDialogListView);
    Picture8 = bild("Picture8", "Prisjobb", QStyle::SP_DialogApplyButton);
    Picture10 = bild("Picture10", "Minimera", QStyle::SP_TitleBarMinButton);
    Picture7 = bild("Picture7", "Avsluta Program", QStyle::SP_DialogCloseButton);

    // The picture beside the frame "Prisjobb" opens the material window.
    Image1 = new QToolButton(centralWidget());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("Material"));
    Image1->setIcon(platform::standardbild(QStyle::SP_FileDialogListView));
    Image1->setIconSize(QSize(26, 24));
    Image1->setAutoRaise(true);
    // Looks for the frame whose title is exactly "Prisjobb"; if several match, the last one found
    // is used.
    QGroupBox* prisjobb = nullptr;
    for (QGroupBox* ram : centralWidget()->findChildren<QGroupBox*>())
        if (ram->title() == QLatin1String("Prisjobb"))
            prisjobb = ram;
    // The frame is swapped for a horizontal row at the same index, so its neighbours keep their
    // order. For example, a frame at index 3 leaves a row at index 3 that holds the frame (stretch
    // 1) and the picture (stretch 0). When the frame or its box layout is not found, Image1 stays
    // an unplaced child of the central widget.
    if (QBoxLayout* plats = prisjobb ? layout_med(centralWidget()->layout(), prisjobb) : nullptr) {
        const int i = plats->indexOf(prisjobb);
        // The frame is taken out of its old layout before it is added to the row, so that it is
        // not held by two layouts.
        plats->removeWidget(prisjobb);
        auto* rad = new QHBoxLayout;
        rad->addWidget(prisjobb, 1);
        rad->addWidget(Image1, 0, Qt::AlignVCenter);
        plats->insertLayout(i, rad);
    }

    Label1->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so the click is caught by an installed filter instead.
    platform::Klickfilter::installera(Label1, [this] { Label1_Click(); });

    // Pairs each action with the member function it triggers. The actions created above must be in
    // place before this table is read.
    const std::pair<QAction*, void (Form7::*)()> menyval[] = {
        {faktura_nummer, &Form7::faktura_nummer_Click},
        {listbort, &Form7::listbort_Click},
        {matr1, &Form7::matr1_Click},
        {Soka, &Form7::Soka_Click},
        {skickad, &Form7::skickad_Click},
        {klar, &Form7::klar_Click},
        {ej_klar, &Form7::ej_klar_Click},
        {pris, &Form7::pris_Click},
        {portk, &Form7::portk_Click},
        {Avslut, &Form7::Avslut_Click},
        {din_egen, &Form7::din_egen_Click},
        {bilotim, &Form7::bilotim_Click},
        {Arbetssedel, &Form7::Arbetssedel_Click},
        {kund_Skriv_ut, &Form7::kund_Skriv_ut_Click},
        {fard_order_utskr, &Form7::fard_order_utskr_Click},
        {kvitto, &Form7::kvitto_Click},
        {kreditfakt, &Form7::kreditfakt_Click},
        {journal, &Form7::journal_Click},
        {faktra1, &Form7::faktra1_Click},
        {fakturera, &Form7::fakturera_Click},
        {kundregister, &Form7::kundregister_Click},
        {configskriv, &Form7::configskriv_Click},
        {Fonter, &Form7::Fonter_Click},
        {skgöras1, &Form7::skgöras1_Click},
        {Tidbok, &Form7::Tidbok_Click},
        {exp, &Form7::exp_Click},
        {kundrestkontra, &Form7::kundrestkontra_Click},
        {Kalkylatorn, &Form7::Kalkylatorn_Click},
        {Fardbeskr, &Form7::Fardbeskr_Click},
        {mail, &Form7::mail_Click},
        {internet, &Form7::internet_Click},
        {om, &Form7::om_Click},
    };
    // The handler is copied into the lambda and called through this; because this is the context
    // object, the connection ends when the window is destroyed.
    for (const auto& [a, handler] : menyval)
        connect(a, &QAction::triggered, this, [this, h = handler] { (this->*h)(); });
    // Picture3 is missing from this table because koppla_handelser connects it.
    const std::pair<QToolButton*, void (Form7::*)()> bilder[] = {
        {Picture2, &Form7::Picture2_Click}, {Picture4, &Form7::Picture4_Click},
        {Picture5, &Form7::Picture5_Click}, {Picture6, &Form7::Picture6_Click},
        {Picture8, &Form7::Picture8_Click}, {Picture10, &Form7::Picture10_Click},
        {Picture7, &Form7::Picture7_Click}, {Image1, &Form7::Image1_Click},
    };
    for (const auto& [b, handler] : bilder)
        connect(b, &QToolButton::clicked, this, [this, h = handler] { (this->*h)(); });

    new platform::Menygenvagar(this);
}

// The clickable label and the "bil o timersättning" command open the same window.
void Form7::Label1_Click()
{
    visa_framfor(forms().form8());
}

void Form7::bilotim_Click()
{
    visa_framfor(forms().form8());
}

void Form7::om_Click()
{
    visa_framfor(forms().frmabout());
}

// The RSK choice is set and the focus given only after the material window has been shown and
// activated.
void Form7::matr1_Click()
{
    Form1& f = visa_materialfonstret();
    f.Option2->setChecked(true);
    f.Text_RSK->setFocus();
}

// The toolbar puts the focus where the menu does: the lookup starts from the RSK box.
void Form7::Picture6_Click()
{
    // Calls matr1_Click rather than visa_materialfonstret, so that the RSK choice and focus match
    // the menu command.
    matr1_Click();
}

// Unlike the menu command, this only shows the material window and leaves its choices and focus as
// they were.
void Form7::Image1_Click()
{
    visa_materialfonstret();
}

void Form7::configskriv_Click()
{
    output::visa_skrivarinstallning();
}

// An invoiced order is blocked from the RSK book with a warning; otherwise the book opens.
void Form7::Picture4_Click()
{
    if (ar_fakturerad()) {
        varna_fakturerad();
        return;
    }
    pricelists::visa_rskbok(QStringLiteral("7"));
}

// Every window is hidden, then the order window alone comes back, minimised; the others stay hidden
// until they are shown again.
void Form7::Picture10_Click()
{
    // Only visible windows are hidden, and this window is hidden too; showMinimized then brings it
    // back. For example, with the order, material and payment windows open, all three are hidden
    // and only the order window returns, minimised.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
            w->hide();
    showMinimized();
}

void Form7::journal_Click()
{
    visa_framfor(forms().form25());
}
// The payments window: one instance, only brought forward when it is already open.
void Form7::kundrestkontra_Click()
{
    visa_framfor(forms().form11());
}

} // namespace orders
