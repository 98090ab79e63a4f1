// The command maps of the order window and the material window: menus, shortcuts, toolbar pictures and
// clickable items, the windows they open, and shortcuts that win over the text boxes' own keys.

#include "orderfonster.h"

#include "app/frmabout.h"
#include "orders/form8.h"
#include "platform/menygenvagar.h"
#include "platform/urklipp.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

using namespace ordertest;
using platform::Svar;

namespace
{

// Checks the menu bars, menu items, shortcuts and toolbar tooltips of the order window (Form7) and
// the material window (Form1) against fixed lists, then fires items by trigger, click or key press
// and checks the windows, questions and files they leave. Menyval pairs an action with its
// expected text and shortcut, and menyn_haller compares a whole menu against a list of them in
// order; rubriker and tips read captions and tooltips off a window. The Meny fixture writes
// pris.cfg before each test, and aktivera must run before any key press so that the keys reach the
// focused box and the menus. Answers to questions are queued through dialoger() before the action
// that asks them.
struct Menyval {
    QAction* handling;
    const char* text;
    QKeySequence genvag;
};

// Builds the Ctrl+key shortcut the tables below expect, e.g. ctrl(Qt::Key_T) is Ctrl+T.
QKeySequence ctrl(Qt::Key k)
{
    return QKeySequence(Qt::CTRL | k);
}

// The caption as the menu shows it: a single "&" marks the next key and is not drawn, "&&" is one "&".
QString visad(const QString& rubrik)
{
    QString ut;
    for (qsizetype i = 0; i < rubrik.size(); ++i) {
        // An "&" with a character after it is skipped and that character is appended as it is, so
        // "&Register" gives "Register" and "Rör && Värme" gives "Rör & Värme"; a lone "&" at the
        // end has nothing after it and is dropped by the continue.
        if (rubrik.at(i) == u'&' && i + 1 < rubrik.size())
            ++i;
        else if (rubrik.at(i) == u'&')
            continue;
        ut += rubrik.at(i);
    }
    return ut;
}

// Top-level captions in menu bar order, raw with their "&" marks, so the Alt keys are part of the
// comparison.
QStringList rubriker(QMenuBar* rad)
{
    QStringList ut;
    for (const QAction* a : rad->actions())
        ut << a->text();
    return ut;
}

// Reads each tooltip from the toolbar's button for the action, in action order, so the list is
// what hovering over the bar shows.
QStringList tips(QMainWindow& fonster)
{
    QStringList ut;
    const auto* verktyg = fonster.findChild<QToolBar*>(QStringLiteral("Verktyg"));
    for (QAction* a : verktyg->actions())
        ut << verktyg->widgetForAction(a)->toolTip();
    return ut;
}

// Checks each listed item's text and shortcut, then that the menu holds exactly those actions in
// that order; an empty QKeySequence in the list means the item must have no shortcut, and any
// extra action in the menu, a separator included, makes the last comparison fail.
void menyn_haller(QMenu* meny, const std::vector<Menyval>& val)
{
    // Names the menu in every failure reported below.
    SCOPED_TRACE(meny->title().toStdString());
    QList<QAction*> vantade;
    for (const auto& v : val) {
        vantade << v.handling;
        EXPECT_EQ(v.handling->text(), QString::fromUtf8(v.text));
        EXPECT_EQ(v.handling->shortcut(), v.genvag) << v.text;
    }
    EXPECT_EQ(meny->actions(), vantade);
}

class Meny : public OrderFonster
{
protected:
    // Each test starts with a price factor file holding "140" and a CRLF ending; the shortcut test
    // checks it again at the end.
    Meny() { skriv_fil(datafil("pris.cfg"), "140\r\n"); }

    void aktivera(QWidget& fonster)
    {
        fonster.show();
        fonster.activateWindow();
        // On a timeout this records a fatal failure and leaves only this helper; the calling test
        // goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fonster));
    }
};

TEST(Menytext, AnAmpersandBeforeALetterMarksItsKeyAndAnyOtherShows)
{
    // Each pair is a caption as written and the text Qt should get: an "&" before a letter stays a
    // mnemonic, one followed by a blank or standing at the end is doubled so that Qt draws it, and
    // an existing "&&" is kept.
    const struct {
        const char* rubrik;
        const char* qt;
    } fall[] = {{"&Register", "&Register"},
                {"Order tid & Material", "Order tid && Material"},
                {"Rör && Värme", "Rör && Värme"},
                {"Skriv &ut", "Skriv &ut"},
                {"Slut&", "Slut&&"},
                {"&Å", "&Å"}};
    for (const auto& c : fall)
        EXPECT_EQ(platform::menytext(QString::fromUtf8(c.rubrik)), QString::fromUtf8(c.qt)) << c.rubrik;
}

TEST_F(Meny, OrderWindowMenuBarInItsOrder)
{
    orders::Form7& f = f7();
    // "Länkar" and "Om Vexmora" have no "&", so those two captions have no Alt key.
    EXPECT_EQ(rubriker(f.menuBar()),
              (QStringList{"&Register", "&Konfigurera", "&Utskrift", "&Diverse", "Länkar", "Om Vexmora"}));
    // Texts are compared exactly, trailing blanks included, as in "&Ny Order      " and "Sök
    // pågående order ".
    menyn_haller(f.mnuRegister, {{f.las_k, "Lås Kundfält", QKeySequence(Qt::Key_F6)},
                                 {f.Las_uk, "Lås upp Kundfält", QKeySequence(Qt::Key_F7)},
                                 {f.faktura_nummer, "Tilldela Ordern ett faktura-nummer", ctrl(Qt::Key_T)},
                                 {f.Ny_order, "&Ny Order      ", ctrl(Qt::Key_N)},
                                 {f.Ny_kund, "Ny &Kund", ctrl(Qt::Key_Y)},
                                 {f.listbort, "Ta bort söklistor", ctrl(Qt::Key_L)},
                                 {f.rensa, "Rensa samtliga fält och listor", ctrl(Qt::Key_Z)},
                                 {f.matr1, "Material", ctrl(Qt::Key_K)},
                                 {f.Soka, "Söka i kundregister", ctrl(Qt::Key_S)},
                                 {f.skickad, "Sök order som är fakturerad", ctrl(Qt::Key_M)},
                                 {f.klar, "Sök Order klar att fakturera/skriva ut", {}},
                                 {f.ej_klar, "Sök pågående order ", ctrl(Qt::Key_E)},
                                 {f.pris, "Pris Jobb", {}},
                                 {f.portk, "Söka portkod för objekt", {}},
                                 {f.Spara, "Spara", QKeySequence(Qt::Key_F9)},
                                 {f.Avslut, "Avsluta", ctrl(Qt::Key_X)}});
    menyn_haller(f.mnuKonfigurera, {{f.din_egen, "Ditt eget företags uppgifter", ctrl(Qt::Key_D)},
                                    {f.bilotim, "Konfigurera bil o timersättning", ctrl(Qt::Key_B)}});
    // Utskrift holds submenus, so their captions are compared as shown, through visad, rather than
    // raw.
    QStringList undermenyer;
    for (const QAction* a : f.mnuUtskrift->actions())
        undermenyer << visad(a->text());
    EXPECT_EQ(undermenyer, (QStringList{"Order tid & Material", "Fakturor", "Kunder", "konfigurera"}));
    EXPECT_TRUE(QKeySequence::mnemonic(f.mnuOrderTidMaterial->title()).isEmpty())
        << "the blank after the \"&\" is no Alt key";
    menyn_haller(f.mnuOrderTidMaterial, {{f.Arbetssedel, "Skriv ut Arbetssedel", {}},
                                         {f.kund_Skriv_ut, "Skriv &ut Tid och Materialspec", {}},
                                         {f.fard_order_utskr, "Skriv ut färdiga &ordrar", {}},
                                         {f.kvitto, "KontantKvitto", {}}});
    menyn_haller(f.mnuFakturor, {{f.kreditfakt, "Kreditfaktura", {}},
                                 {f.journal, "Fakturajournal", {}},
                                 {f.faktra1, "Skriv ut aktuell order som faktura", {}},
                                 {f.fakturera, "Fakturera alla färdiga ordrar", {}}});
    menyn_haller(f.mnuKunder, {{f.kundregister, "Kundregister", {}}});
    menyn_haller(f.mnuUtskriftKonfig,
                 {{f.configskriv, "Konfigurera Skrivare", ctrl(Qt::Key_C)}, {f.Fonter, "Fonter", {}}});
    menyn_haller(f.mnuDiverse, {{f.skgöras1, "Ska göras datum/tid", {}},
                                {f.Tidbok, "Tidbok", {}},
                                {f.exp, "Import Export av uppgifter", {}},
                                {f.kundrestkontra, "Betalningar", {}},
                                {f.Losen, "Ändra Lösenord", {}},
                                {f.Kalkylatorn, "Kalkylator", {}}});
    menyn_haller(f.mnuLankar, {{f.Fardbeskr, "Färdbeskrivning till Arbetsadressen", {}},
                               {f.mail, "Mail Till Jomer", {}},
                               {f.internet, "Updatera program via Internet", {}}});
    // The about item sits directly on the menu bar, so only its text is checked.
    EXPECT_EQ(f.om->text(), "Om Vexmora");

    // Eight toolbar buttons, left to right.
    EXPECT_EQ(tips(f), (QStringList{"Importera uppgifter", "Rensa samtliga fält",
                                    "RSKBok (Med flikar VVS-Installatörerna, Dahl)", "Tidbok", "Material",
                                    "Prisjobb", "Minimera", "Avsluta Program"}));
}

TEST_F(Meny, MaterialWindowMenuBarInItsOrder)
{
    orders::Form1& f = f1();
    // The first caption ends with a blank, and only three of the five have an Alt key.
    EXPECT_EQ(rubriker(f.menuBar()),
              (QStringList{"&Konfigurera ", "Redigera", "&Utskrift", "Artiklar", "Hjälp"}));
    menyn_haller(f.mnuKonfigurera, {{f.paslag, "Påslag", ctrl(Qt::Key_E)},
                                    {f.uppdat, "Import av prislistor", ctrl(Qt::Key_B)},
                                    {f.filnamn, "Namn på prislistfiler", ctrl(Qt::Key_N)},
                                    {f.fri, "Addera egna poster", ctrl(Qt::Key_A)},
                                    {f.kundreg, "Kundregister", ctrl(Qt::Key_K)},
                                    {f.avsluta, "Avsluta Program", ctrl(Qt::Key_X)}});
    menyn_haller(f.mnuRedigera, {{f.kopiera_pris, "Kopiera Matr + Pris till Urklipp", {}},
                                 {f.kopiera_matr, "Kopiera Matr till Urklipp", {}},
                                 {f.rensa, "Rensa Samtliga Textfält o Listor", ctrl(Qt::Key_Z)}});
    menyn_haller(f.mnuUtskrift, {{f.utskrift, "Skriv Ut Material endast (Utpris)", ctrl(Qt::Key_P)},
                                 {f.rabattutskrift, "Skriv ut material endast (Rabatterat)", {}},
                                 {f.utskr_ej_rab, "Skriv ut material endas(ej rabatterat)", {}},
                                 {f.configskriv, "Konfigurera Skrivare", ctrl(Qt::Key_C)}});
    // Shift+Delete is the only shortcut in this window that is not a Ctrl key.
    menyn_haller(f.mnuArtiklar,
                 {{f.rskbok, "RSK-Bok (VVS-Installatörerna, Dahl)", {}},
                  {f.soka, "Söka", ctrl(Qt::Key_S)},
                  {f.nysok, "Ny sökning / Rensa Textfält", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
                  {f.rakna_ut, "Räkna ut total Summa", ctrl(Qt::Key_T)}});
    menyn_haller(f.mnuHjalp, {{f.hjalp_index, "Hjälp Index", {}}, {f.om, "&Om Vexmora", {}}});
    EXPECT_EQ(tips(f), (QStringList{"Kund Och Order", "RSKBok (Med flikar VVS-Installatörerna, Dahl)",
                                    "Avsluta Program"}));
}

// The keys a line edit keeps for itself (undo, cut, copy, redo, ...) are the menus' keys in both windows.
TEST_F(Meny, ShortcutKeysReachTheMenuFromATextBox)
{
    struct Fall {
        Qt::Key tangent;
        // A pointer to the action member, resolved against f7() inside the loop, so that the table
        // holds no window pointer.
        QAction* orders::Form7::*handling;
    };
    // The table mixes keys a line edit binds itself, such as Ctrl+Z, Ctrl+X, Ctrl+C and Ctrl+Y,
    // with plain menu keys; every one must fire its action exactly once while a box has focus with
    // its text selected.
    const Fall order[] = {
        {Qt::Key_T, &orders::Form7::faktura_nummer}, {Qt::Key_Y, &orders::Form7::Ny_kund},
        {Qt::Key_L, &orders::Form7::listbort},       {Qt::Key_S, &orders::Form7::Soka},
        {Qt::Key_M, &orders::Form7::skickad},        {Qt::Key_E, &orders::Form7::ej_klar},
        {Qt::Key_D, &orders::Form7::din_egen},       {Qt::Key_X, &orders::Form7::Avslut},
        {Qt::Key_C, &orders::Form7::configskriv},    {Qt::Key_Z, &orders::Form7::rensa},
    };
    aktivera(f7());
    // A known clipboard text; since it must be unchanged after every key, Ctrl+X and Ctrl+C are
    // shown not to have cut or copied the selection.
    platform::satt_urklipp("urklipp");
    for (const auto& fall : order) {
        SCOPED_TRACE(QKeySequence(Qt::CTRL | fall.tangent).toString().toStdString());
        aktivera(f7()); // a window the item before opened may have taken the keyboard
        f7().Text19->setText("1234");
        f7().Text19->setFocus();
        f7().Text19->selectAll();
        // Ctrl+X asks a question, answered Nej, and Ctrl+C asks for a printer, answered with none,
        // so that the loop can go on.
        if (fall.tangent == Qt::Key_X) {
            dialoger().svara(Svar::Nej);
        } else if (fall.tangent == Qt::Key_C) {
            dialoger().svara_skrivare(std::nullopt);
        }
        // The spy is made before the key press, so a count of 1 shows the shortcut reached the
        // action once and was not used up by the box.
        QSignalSpy spy(f7().*fall.handling, &QAction::triggered);
        QTest::keyClick(f7().windowHandle(), fall.tangent, Qt::ControlModifier);
        EXPECT_EQ(spy.count(), 1);
        // Ctrl+Z is the clearing item itself, so only that key may change the box.
        if (fall.tangent != Qt::Key_Z)
            EXPECT_EQ(f7().Text19->text(), "1234"); // neither cut nor undone
        EXPECT_EQ(platform::hamta_urklipp(), "urklipp");
    }
    // Ctrl+Z is the last entry in the table, so the box is still empty here.
    EXPECT_EQ(f7().Text19->text(), ""); // Ctrl+Z cleared the order on screen

    // One material line, so that Ctrl+Z below has a line to empty.
    f1().lagg_till_materialrad({"", "Ett", "0", "RPris", "1", "STK", "5,00", "0", "0", "0,00", "?"});
    const std::pair<QKeySequence, QAction * orders::Form1::*> material[] = {
        {ctrl(Qt::Key_T), &orders::Form1::rakna_ut},
        {ctrl(Qt::Key_X), &orders::Form1::avsluta},
        {ctrl(Qt::Key_C), &orders::Form1::configskriv},
        {ctrl(Qt::Key_E), &orders::Form1::paslag},
        {ctrl(Qt::Key_A), &orders::Form1::fri},
        {ctrl(Qt::Key_P), &orders::Form1::utskrift},
        {ctrl(Qt::Key_N), &orders::Form1::filnamn},
        {ctrl(Qt::Key_S), &orders::Form1::soka},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), &orders::Form1::nysok},
        {ctrl(Qt::Key_Z), &orders::Form1::rensa},
    };
    for (const auto& [genvag, handling] : material) {
        SCOPED_TRACE(genvag.toString().toStdString());
        aktivera(f1()); // a window the item before opened may have taken the keyboard
        dialoger().rensa();
        f1().Text8->setText("1234");
        f1().Text8->setFocus();
        f1().Text8->selectAll();
        if (genvag == ctrl(Qt::Key_X)) {
            dialoger().svara(Svar::Nej);
        } else if (genvag == ctrl(Qt::Key_C)) {
            dialoger().svara_skrivare(std::nullopt);
        } else if (genvag == ctrl(Qt::Key_E)) {
            // Ctrl+E asks for input, answered "30"; the check after the loop expects "130" in
            // pris.cfg, where the fixture wrote "140".
            dialoger().svara_inmatning("30");
        }
        QSignalSpy spy(f1().*handling, &QAction::triggered);
        // Shift+Delete has no ctrl() form, so the first key combination of each sequence is split
        // into key and modifiers for keyClick.
        const QKeyCombination tryck = genvag[0];
        QTest::keyClick(f1().windowHandle(), tryck.key(), tryck.keyboardModifiers());
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(f1().Text8->text(), "1234");
        EXPECT_EQ(platform::hamta_urklipp(), "urklipp");
    }
    // Ctrl+Z is again the last entry, so the line added before the loop is gone.
    EXPECT_EQ(f1().antal_materialrader(), 0); // Ctrl+Z emptied the lines
    EXPECT_EQ(las_fil(datafil("pris.cfg")), "130\r\n");
}

TEST_F(Meny, MaterialCommandsOpenTheMaterialWindow)
{
    aktivera(f7());
    // Option1 is set first, so that the switch to Option2 made by the menu item can be seen.
    f1().Option1->setChecked(true);
    f7().matr1->trigger();
    EXPECT_TRUE(f1().isVisible());
    EXPECT_TRUE(f1().Option2->isChecked());
    EXPECT_EQ(f1().focusWidget(), f1().Text_RSK);

    // The picture beside "Prisjobb" only shows the window.
    f1().hide();
    f1().Option1->setChecked(true);
    ASSERT_NE(f7().Image1, nullptr);
    // Image1 is checked for null first, so that a missing picture fails here rather than crashing
    // the click.
    f7().Image1->click();
    EXPECT_TRUE(f1().isVisible());
    EXPECT_TRUE(f1().Option1->isChecked());

    f1().hide();
    // Unlike Image1, this picture also selects Option2.
    f7().Picture6->click();
    EXPECT_TRUE(f1().isVisible());
    EXPECT_TRUE(f1().Option2->isChecked());

    // "Kundregister" switches back.
    f7().hide();
    // The material window's picture shows the hidden order window again.
    f1().Picture1->click();
    EXPECT_TRUE(f7().isVisible());
}

TEST_F(Meny, WindowsOpenedFromTheOrderWindow)
{
    aktivera(f7());
    // A click on the label must bring up Form8; the bilotim item must then show that same window
    // again after it has been hidden.
    QTest::mouseClick(f7().Label1, Qt::LeftButton);
    ASSERT_TRUE(forms().form8_finns());
    EXPECT_TRUE(forms().form8().isVisible());
    forms().form8().hide();
    f7().bilotim->trigger();
    EXPECT_TRUE(forms().form8().isVisible());

    f7().om->trigger();
    ASSERT_TRUE(forms().frmabout_finns());
    EXPECT_TRUE(forms().frmabout().isVisible());

    // The items whose windows are not there yet do nothing.
    for (QAction* a : {f7().journal, f7().kundrestkontra})
        a->trigger();
    EXPECT_TRUE(dialoger().texter().isEmpty());
    EXPECT_TRUE(skal().program().isEmpty());
}

// Each print item starts its run: its first question, answered so that nothing prints.
TEST_F(Meny, PrintItemsRunTheirRuns)
{
    const QString varje_utskrift = "Skriv in antalet Kopior du vill ha av varje utskrift?";
    const QString varje_order = "Skriv in antalet Kopior du vill ha utskriven av varje order?";
    struct Fall {
        QAction* orders::Form7::*handling;
        QString fraga;
        bool inmatning;
    };
    const Fall fall[] = {
        {&orders::Form7::Arbetssedel, "Skriv in antalet Kopior du vill ha av Arbetssedeln?", true},
        {&orders::Form7::kund_Skriv_ut, varje_utskrift, true},
        {&orders::Form7::fard_order_utskr, varje_order, true},
        {&orders::Form7::kvitto, varje_utskrift, true},
        {&orders::Form7::kreditfakt, "Är du säker på att du vill skriva ut en kreditfaktura?", false},
        {&orders::Form7::faktra1, "Är du säker på att du vill skriva ut en Faktura?", false},
        {&orders::Form7::fakturera, "Är du säker på att du vill skriva ut Fakturor?", false},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.fraga.toStdString());
        dialoger().rensa();
        // Copy-count questions get an empty answer and yes/no questions get Nej, so each run stops
        // at its first question.
        if (f.inmatning) {
            dialoger().svara_inmatning("");
        } else {
            dialoger().svara(Svar::Nej);
        }
        (f7().*f.handling)->trigger();
        if (f.inmatning) {
            // Exactly one input question, with the expected prompt and the title "Antal Kopior".
            ASSERT_EQ(dialoger().inmatningar().size(), 1u);
            EXPECT_EQ(dialoger().inmatningar()[0].prompt, f.fraga);
            EXPECT_EQ(dialoger().inmatningar()[0].titel, "Antal Kopior");
        } else {
            EXPECT_EQ(dialoger().texter(), QStringList{f.fraga});
        }
    }

    // Fonter asks for a font once, and no font is chosen.
    dialoger().svara_typsnitt(std::nullopt);
    f7().Fonter->trigger();
    EXPECT_EQ(dialoger().typsnittsfragor().size(), 1u);

    // The test expects invoice number "2" in Text15 for order 55 on the fresh database.
    f7().Text2->setText("55");
    f7().faktura_nummer->trigger();
    EXPECT_EQ(f7().Text15->text(), "2");
}

TEST_F(Meny, CatalogueChooserIsRefusedOnAnInvoicedOrder)
{
    const QString varning = "Den här ordern är Fakturerad! Det är ej tillåtet att ändra den!";
    // With Text15 empty, none of the three catalogue commands warns.
    f7().Picture4->click();
    f1().Picture4->click();
    f1().rskbok->trigger();
    EXPECT_TRUE(dialoger().texter().isEmpty());
    // With an invoice number in Text15, each of the three commands shows the same warning once,
    // giving three in all.
    f7().Text15->setText("0012");
    f7().Picture4->click();
    f1().Picture4->click();
    f1().rskbok->trigger();
    EXPECT_EQ(dialoger().texter(), (QStringList{varning, varning, varning}));
}

TEST_F(Meny, MinimeraHidesEveryWindowAndLeavesTheOrderWindowMinimised)
{
    aktivera(f7());
    f1().show();
    forms().form8().show();
    // Picture10 hides the other two windows but only minimises the order window, which stays
    // visible.
    f7().Picture10->click();
    EXPECT_FALSE(f1().isVisible());
    EXPECT_FALSE(forms().form8().isVisible());
    EXPECT_TRUE(f7().isVisible());
    EXPECT_TRUE(f7().isMinimized());
}

} // namespace
