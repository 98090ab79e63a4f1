// The order window while it is typed in: key filters, F5 copy, fitter choice, clear, lock and the guard.

#include "orderfonster.h"

#include "common/datum.h"
#include "common/klocka.h"
#include "orders/orderrader.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>
#include <vector>

using namespace ordertest;

namespace
{

// Uses the OrderFonster fixture as it is, with no setup of its own.
class Form7Test : public OrderFonster
{
};

// Text typed key by key into one of the two number boxes, with the text the box must end with and
// the messages the typing must raise.
struct Tangentfall {
    const char* namn;
    int ruta; // 2: order number, 3: customer number
    QString typat;
    QString blir;
    QStringList meddelanden;
};

TEST_F(Form7Test, KeyFiltersOfTheNumberBoxes)
{
    // The order-number box accepts digits and the minus sign, and names a refused character in its
    // message. The customer-number box accepts only digits and appends the refused key's code
    // instead: 'a' gives 97, '-' gives 45 and a blank gives 32.
    const Tangentfall fall[] = {
        {"order number takes digits and minus", 2, "12-3", "12-3", {}},
        {"order number refuses a letter by name",
         2,
         "1a",
         "1",
         {"Du kan endast ange siffror i detta fält! Du skrev a"}},
        {"order number names the typed character",
         2,
         "ö",
         "",
         {"Du kan endast ange siffror i detta fält! Du skrev ö"}},
        {"customer number takes digits", 3, "123", "123", {}},
        {"customer number refuses a letter by its code",
         3,
         "1a2",
         "12",
         {"Du kan endast ange siffror i detta fält97"}},
        {"customer number refuses the minus", 3, "-5", "5", {"Du kan endast ange siffror i detta fält45"}},
        {"customer number refuses a blank", 3, " ", "", {"Du kan endast ange siffror i detta fält32"}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        platform::Textruta* ruta = f.ruta == 2 ? f7().Text2 : f7().Text3;
        // The box and the message list are emptied for each case, so one case's text or messages
        // never count in the next.
        ruta->clear();
        dialoger().rensa();
        skriv(ruta, f.typat);
        EXPECT_EQ(ruta->text(), f.blir);
        EXPECT_EQ(dialoger().texter(), f.meddelanden);
    }
}

// Alt with a letter belongs to the menus and types into no kind of box; a key that prints nothing (Escape)
// is never named as a character in the order number's message.
TEST_F(Form7Test, AltWithALetterTypesNothingAndEscapeIsNamedInNoMessage)
{
    // A box under test, a reader of its text, and one key with its modifiers.
    struct Fall {
        const char* namn;
        QWidget* ruta;
        std::function<QString()> text;
        Qt::Key tangent;
        Qt::KeyboardModifiers skift;
    };
    // These readers let one loop check line boxes, the multi-line description and the fitter combo
    // alike.
    const auto textruta = [](platform::Textruta* r) { return [r] { return r->text(); }; };
    const auto flerrad = [](platform::Flerradsruta* r) { return [r] { return r->toPlainText(); }; };
    const std::vector<Fall> fall = {
        {"Alt+Q in the order number", f7().Text2, textruta(f7().Text2), Qt::Key_Q, Qt::AltModifier},
        {"Alt+L in the order number", f7().Text2, textruta(f7().Text2), Qt::Key_L, Qt::AltModifier},
        {"Alt+Shift+L in the order number", f7().Text2, textruta(f7().Text2), Qt::Key_L,
         Qt::AltModifier | Qt::ShiftModifier},
        {"Escape in the order number", f7().Text2, textruta(f7().Text2), Qt::Key_Escape, Qt::NoModifier},
        {"Alt+Q in the customer number", f7().Text3, textruta(f7().Text3), Qt::Key_Q, Qt::AltModifier},
        {"Alt+L in the work address", f7().Text4, textruta(f7().Text4), Qt::Key_L, Qt::AltModifier},
        {"Alt+L in the description", f7().Text14, flerrad(f7().Text14), Qt::Key_L, Qt::AltModifier},
        {"Alt+L in the fitter choice", f7().Combo4, [this] { return f7().Combo4->text(); }, Qt::Key_L,
         Qt::AltModifier},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        // Each box is cleared the way its widget type allows. Whatever is neither a line box nor a
        // plain-text box is Combo4.
        if (auto* rad = qobject_cast<QLineEdit*>(f.ruta))
            rad->clear();
        else if (auto* flera = qobject_cast<QPlainTextEdit*>(f.ruta))
            flera->clear();
        else
            f7().Combo4->satt_text({});
        skriv(f.ruta, "1001");
        // This checks that "1001" was typed in before the key is tried; the key must then change
        // nothing and raise no message.
        ASSERT_EQ(f.text(), QString("1001"));
        dialoger().rensa();
        tangent(f.ruta, f.tangent, f.skift);
        EXPECT_EQ(f.text(), QString("1001"));
        EXPECT_TRUE(dialoger().texter().isEmpty()) << dialoger().texter().join("|").toStdString();
    }

    // The order asked for is the one typed, not 1001l.
    tangent(f7().Text2, Qt::Key_Return);
    // Enter then looks up exactly "1001", so no letter from the Alt keys above reached the box.
    EXPECT_EQ(dialoger().texter(), QStringList{"Order 1001 saknas i databasen!"});
}

TEST_F(Form7Test, BackspaceStillWorksInBothNumberBoxes)
{
    for (platform::Textruta* ruta : {f7().Text2, f7().Text3}) {
        skriv(ruta, "123");
        // Backspace gets through the key filters of both number boxes and raises no message.
        tangent(ruta, Qt::Key_Backspace);
        EXPECT_EQ(ruta->text(), "12");
    }
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// A paste does not go through the key filters: "ab-1" lands in the customer-number box without a
// message.
TEST_F(Form7Test, PastedTextPassesTheFiltersAndCodeMaySetMoreThanTheMaximum)
{
    QApplication::clipboard()->setText("ab-1");
    f7().Text3->paste();
    EXPECT_EQ(f7().Text3->text(), "ab-1");
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // Typing stops at the maximum length, code does not.
    f7().Text3->clear();
    // Typing stops at the box's maximum of 6, while setText may set a longer text.
    skriv(f7().Text3, "12345678");
    EXPECT_EQ(f7().Text3->text(), "123456");
    f7().Text3->setText("12345678");
    EXPECT_EQ(f7().Text3->text(), "12345678");

    // A paste from the context menu stops there too, keeping what fits where the cursor stood; into a
    // text that code made longer it brings nothing, while deleting from such a text still works.
    QApplication::clipboard()->setText("98765");
    f7().Text3->setText("12");
    f7().Text3->setCursorPosition(1);
    f7().Text3->paste();
    // "12" with the cursor at 1 has room for 4 more characters, so "9876" of "98765" is inserted
    // there, giving "198762" with the cursor at 5.
    EXPECT_EQ(f7().Text3->text(), "198762");
    EXPECT_EQ(f7().Text3->cursorPosition(), 5);
    QApplication::clipboard()->setText("1234567890");
    f7().Text3->clear();
    f7().Text3->paste();
    f7().Text3->paste();
    EXPECT_EQ(f7().Text3->text(), "123456") << "a second paste into a full box brings nothing";
    f7().Text3->setText("12345678");
    // The text set by code is already longer than the maximum, so a paste adds nothing. Backspace
    // still deletes from it.
    f7().Text3->paste();
    EXPECT_EQ(f7().Text3->text(), "12345678");
    f7().Text3->setCursorPosition(8);
    tangent(f7().Text3, Qt::Key_Backspace);
    EXPECT_EQ(f7().Text3->text(), "1234567");
}

// Every box whose text is stored takes, typed or pasted, no more than its field holds, so that what the
// user sees is what is stored; a box given a smaller maximum keeps it.
TEST_F(Form7Test, EveryStoredBoxTakesNoMoreThanItsField)
{
    // A box, the table and field its text is stored in, and the maximum the box must have.
    struct Ruta {
        QWidget* ruta;
        const char* tabell;
        const char* falt;
        int max;
    };
    orders::Form1& m = f1();
    orders::Form23& p = f23();
    // The table maps each stored box to its field. The material-line and price-window boxes are
    // included, so a new stored box needs a row here.
    const Ruta rutor[] = {
        {f7().Text1, "FAKTURA", "debdatum", 11},
        {f7().Text2, "FAKTURA", "ordernummer", 30},
        {f7().Text3, "kund", "kundnummer", 6},
        {f7().Text4, "FAKTURA", "arbetsadress", 36},
        {f7().Text5, "FAKTURA", "bestallare", 36},
        {f7().Text18, "FAKTURA", "telefon", 14},
        {f7().Text19, "FAKTURA", "portkod", 14},
        {f7().Text15, "FAKTURA", "fnr", 20},
        {f7().Text14, "FAKTURA", "beskrivning", 200},
        {f7().Text24, "FAKTURA", "info", 200},
        {f7().Text25, "FAKTURA", "monttill", 200},
        {f7().Text6, "kund", "debiteras", 36},
        {f7().Text20, "kund", "co", 36},
        {f7().Text7, "kund", "debadress", 36},
        {f7().Text8, "kund", "debpostnummer", 10},
        {f7().Text9, "kund", "debort", 20},
        {f7().Text17, "kund", "telefon", 14},
        {f7().Text11, "kund", "mrabb", 2},
        {f7().Text12, "kund", "trabb", 2},
        {f7().Text13, "kund", "brabb", 2},
        {f7().Text16, "kund", "villkor", 3},
        {f7().Text10, "TIDOBIL", "datum", 10},
        {m.Text_RSK, "FAKT", "fartnr", 7},
        {m.Text2, "FAKT", "fbeskr", 35},
        {m.Text8, "FAKT", "fantal", 10},
        {m.Text5, "FAKT", "fpris", 30},
        {m.Text9, "FAKT", "rabatt", 6},
        {p.Text1, "FAKTURA", "pris_beskr", 200},
        {p.Text2, "FAKTURA", "pris_tid", 14},
        {p.Text3, "FAKTURA", "pris_bil", 14},
        {p.Text4, "FAKTURA", "pris_matr", 14},
        {p.Text5, "FAKTURA", "pris_moms", 14},
        {p.Text6, "FAKTURA", "pris_total", 14},
        {p.Text7, "FAKTURA", "pris_totplus", 14},
    };
    const auto db = datastore::Databas::oppna(orderfil());
    ASSERT_TRUE(db);
    QString siffror;
    // The 260 digits cycle 0–9, more than the longest field (200) plus 5, so every paste must be
    // cut.
    for (int i = 0; i < 260; ++i)
        siffror += QChar(u'0' + i % 10);
    for (const Ruta& r : rutor) {
        SCOPED_TRACE(r.ruta->window()->objectName().toStdString() + "." + r.ruta->objectName().toStdString());
        int storlek = 0;
        // Field names are compared without case because the table is given as "FAKT" while the
        // save writes "fakt". A field not found leaves storlek at 0 and fails the next check.
        for (const auto& f : db->falt(QString::fromLatin1(r.tabell)))
            if (f.namn.compare(QString::fromLatin1(r.falt), Qt::CaseInsensitive) == 0)
                storlek = f.storlek;
        ASSERT_GT(storlek, 0) << r.tabell << "." << r.falt;
        // A box may hold less than its field, never more.
        EXPECT_LE(r.max, storlek);
        // The clipboard gets five characters more than the field holds, so a box that only kept to
        // the field would still fail the check of its smaller maximum.
        QApplication::clipboard()->setText(siffror.left(storlek + 5));
        if (auto* rad = qobject_cast<platform::Textruta*>(r.ruta)) {
            EXPECT_EQ(rad->maxLangd, r.max);
            rad->clear();
            rad->paste();
            EXPECT_EQ(rad->text(), siffror.left(r.max));
        } else {
            auto* fler = qobject_cast<platform::Flerradsruta*>(r.ruta);
            ASSERT_TRUE(fler);
            EXPECT_EQ(fler->maxLangd, r.max);
            fler->clear();
            fler->paste();
            EXPECT_EQ(fler->text(), siffror.left(r.max));
        }
    }
}

// Enter in the order-number box loads that order. An unknown number is reported by name and stays
// in the box.
TEST_F(Form7Test, EnterInTheOrderNumberLoadsTheOrder)
{
    skriv(f7().Text2, "77");
    tangent(f7().Text2, Qt::Key_Return);
    EXPECT_EQ(dialoger().texter(), QStringList{"Order 77 saknas i databasen!"});
    EXPECT_EQ(f7().Text2->text(), "77");
}

// F5 in the work address or the orderer box copies the work address into Text7 and the orderer
// into Text6. It does this even with the customer fields locked.
TEST_F(Form7Test, F5InWorkAddressOrOrdererFillsBillingAddressAndName)
{
    for (platform::Textruta* ruta : {f7().Text4, f7().Text5}) {
        f7().Text4->setText("Storgatan 1");
        f7().Text5->setText("Åsa Öberg");
        f7().Text6->clear();
        f7().Text7->clear();
        f7().las_kundfalt(); // the copy ignores the lock
        tangent(ruta, Qt::Key_F5);
        EXPECT_EQ(f7().Text7->text(), "Storgatan 1");
        EXPECT_EQ(f7().Text6->text(), "Åsa Öberg");
    }
    // An empty work address empties "Fakt Adr".
    f7().Text4->clear();
    // With the work address empty, F5 empties Text7 as well.
    tangent(f7().Text5, Qt::Key_F5);
    EXPECT_EQ(f7().Text7->text(), "");
    // F5 elsewhere copies nothing.
    f7().Text4->setText("X");
    // F5 in any other box, here the description, copies nothing.
    tangent(f7().Text14, Qt::Key_F5);
    EXPECT_EQ(f7().Text7->text(), "");
}

// Both choosing a fitter from the list and editing its text copy the fitter into Text25.
TEST_F(Form7Test, FitterChoiceCopiesIntoOurReference)
{
    f7().Combo4->lagg_till("Olle");
    f7().Combo4->lagg_till("Berit");
    f7().Combo4->setCurrentIndex(1);
    emit f7().Combo4->activated(1);
    EXPECT_EQ(f7().Text25->text(), "Olle");
    f7().Combo4->setEditText("Kalle");
    EXPECT_EQ(f7().Text25->text(), "Kalle");
}

// Option1 to Option3 form one group, with Option1 on at start. Option4 and Option5 form another,
// so checking Option4 leaves Option3 checked.
TEST_F(Form7Test, StateOptionsAreOneChoiceAndAgreedPriceAnother)
{
    EXPECT_TRUE(f7().Option1->isChecked());
    f7().Option3->click();
    EXPECT_FALSE(f7().Option1->isChecked());
    EXPECT_FALSE(f7().Option2->isChecked());
    EXPECT_TRUE(f7().Option3->isChecked());
    f7().Option4->click();
    EXPECT_TRUE(f7().Option3->isChecked());
    f7().Option5->click();
    EXPECT_FALSE(f7().Option4->isChecked());
}

// Fills every part of the order on screen, and the things a clear must leave alone.
class RensaTest : public OrderFonster
{
protected:
    // Every part of the order on screen gets a value of its own, including the hidden boxes,
    // labels, price window and one line of each list kind, so ar_rensad can tell cleared from
    // kept.
    RensaTest()
    {
        common::stall_klocka(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        // The boxes get v1 to v20 in list order, so Text2 holds "v2" and Text6 holds "v6".
        int n = 0;
        for (platform::Textruta* t :
             {f7().Text1,  f7().Text2,  f7().Text3,  f7().Text4,  f7().Text5,  f7().Text6,  f7().Text7,
              f7().Text8,  f7().Text9,  f7().Text10, f7().Text11, f7().Text12, f7().Text13, f7().Text15,
              f7().Text16, f7().Text17, f7().Text18, f7().Text19, f7().Text20, f7().Text25})
            t->setText(QString("v%1").arg(++n));
        f7().Text21->setText("vald montör");
        f7().Text22->setText("sökt adress");
        f7().Text23->setText("namn vid val");
        f7().Text14->setText("beskrivning");
        f7().Text24->setText("info");
        f7().Label29->setText("Skall göras");
        f7().Label43->setText("2024-01-01");
        f7().Label42->setText("Olle");
        f7().Option3->setChecked(true);
        f7().Option4->setChecked(true);
        f23().Text1->setText("Pris");
        for (platform::Textruta* t :
             {f23().Text2, f23().Text3, f23().Text4, f23().Text5, f23().Text6, f23().Text7})
            t->setText("100,00");
        f1().lagg_till_materialrad({"1234567", "Rör", "10", "Ahl", "2", "STK", "0,00", "0", "0", "9", "A"});
        f7().lagg_till_tidrad({"Normaltid", "2", "450", "5", "tim", "Olle", "Normaltid"});
        f7().lagg_till_bilrad({"Bil", "10", "5", "6", "km", "Bil"});
        f7().lagg_till_timtyp({"Normaltid", "450", "tim"});
        f7().lagg_till_biltyp({"Bil", "5", "km"});
        f7().Combo4->lagg_till("Olle");
        for (platform::Kombo* k : {f7().Combo1, f7().Combo2, f7().Combo3})
            k->lagg_till("traff");
        for (platform::Lista* l :
             {f7().List18, f7().List20, f7().List21, f7().List22, f7().List25, f7().List26})
            l->lagg_till("post");
        // The customer fields are locked last, so the tests can check that a clear keeps the lock.
        f7().las_kundfalt();
    }

    // Checks the screen after a clear: the two date boxes show today's date from the fixed clock,
    // and other boxes are empty.
    void ar_rensad()
    {
        EXPECT_EQ(f7().Text1->text(), "2024-03-05");
        EXPECT_EQ(f7().Text10->text(), "2024-03-05");
        for (platform::Textruta* t : {f7().Text3, f7().Text4, f7().Text5, f7().Text7, f7().Text8, f7().Text9,
                                      f7().Text11, f7().Text12, f7().Text13, f7().Text15, f7().Text16,
                                      f7().Text17, f7().Text18, f7().Text19, f7().Text20, f7().Text25})
            EXPECT_EQ(t->text(), "") << t->objectName().toStdString();
        EXPECT_EQ(f7().Text14->text(), "");
        EXPECT_EQ(f7().Text24->text(), "");
        EXPECT_EQ(f7().Label29->text(), "");
        EXPECT_EQ(f7().Label43->text(), "");
        EXPECT_EQ(f23().Text1->text(), "");
        for (platform::Textruta* t :
             {f23().Text2, f23().Text3, f23().Text4, f23().Text5, f23().Text6, f23().Text7})
            EXPECT_EQ(t->text(), "0,00");
        EXPECT_EQ(f1().antal_materialrader(), 0);
        for (platform::Lista* l : {f1().List1, f1().List2, f1().List3, f1().List4, f1().List5, f1().List6,
                                   f1().List7, f1().List8, f1().List9, f1().List10, f1().List11})
            EXPECT_EQ(l->antal(), 0);
        for (platform::Lista* l : {f7().List3, f7().List4, f7().List9, f7().List11, f7().List16, f7().List19,
                                   f7().List23, f7().List5, f7().List6, f7().List10, f7().List12, f7().List17,
                                   f7().List24, f7().List22, f7().List25})
            EXPECT_EQ(l->antal(), 0) << l->objectName().toStdString();
        for (platform::Kombo* k : {f7().Combo1, f7().Combo2, f7().Combo3})
            EXPECT_EQ(k->antal(), 0);

        // Kept: the state and agreed-price choices, the lock, the pick lists, the hidden screen state.
        EXPECT_TRUE(f7().Option3->isChecked());
        EXPECT_TRUE(f7().Option4->isChecked());
        EXPECT_TRUE(f7().Text6->isReadOnly());
        EXPECT_EQ(f7().antal_timtyper(), 1);
        EXPECT_EQ(f7().antal_biltyper(), 1);
        EXPECT_EQ(f7().Combo4->antal(), 1);
        // List18, List20, List21 and List26 keep their entry, while List22 and List25 are emptied.
        for (platform::Lista* l : {f7().List18, f7().List20, f7().List21, f7().List26})
            EXPECT_EQ(l->antal(), 1) << l->objectName().toStdString();
        EXPECT_EQ(f7().Text21->text(), "vald montör");
        EXPECT_EQ(f7().Text22->text(), "sökt adress");
        EXPECT_EQ(f7().Text23->text(), "namn vid val");
        EXPECT_EQ(f7().Label42->text(), "Olle");
    }
};

TEST_F(RensaTest, ClearKeepsOrderNumberCustomerNameAndTheChoices)
{
    // rensa_falt_och_listor keeps the order number (v2) and the customer name (v6) and asks
    // nothing.
    f7().rensa_falt_och_listor();
    ar_rensad();
    EXPECT_EQ(f7().Text2->text(), "v2");
    EXPECT_EQ(f7().Text6->text(), "v6");
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// Ctrl+Z from a box runs the menu's clear, which also empties the order number and customer name.
// Picture3 does the same.
TEST_F(RensaTest, RensaMenuFromABoxAndTheToolbarPictureClearEverything)
{
    visa_aktivt();
    f7().Text4->setFocus();
    // Ctrl+Z is the menu's key, even in a box that would otherwise undo with it.
    QTest::keyClick(f7().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    ar_rensad();
    EXPECT_EQ(f7().Text2->text(), "");
    EXPECT_EQ(f7().Text6->text(), "");

    f7().Text2->setText("5");
    f7().Text6->setText("Namn");
    f7().Picture3->click();
    EXPECT_EQ(f7().Text2->text(), "");
    EXPECT_EQ(f7().Text6->text(), "");
    EXPECT_EQ(f7().Picture3->toolTip(), "Rensa samtliga fält");
    EXPECT_EQ(f7().rensa->text(), "Rensa samtliga fält och listor");
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// F6 locks the eleven customer fields, and F7 unlocks them. The work address Text4 is not among
// them and stays open.
TEST_F(Form7Test, CustomerFieldLockWithF6AndF7)
{
    visa_aktivt();
    f7().Text6->setFocus();
    const QList<platform::Textruta*> kundfalt = {f7().Text3,  f7().Text6,  f7().Text20, f7().Text7,
                                                 f7().Text8,  f7().Text9,  f7().Text16, f7().Text11,
                                                 f7().Text12, f7().Text13, f7().Text17};
    // A locked box is drawn on the window's background, an open one on the boxes' own.
    const auto ser_last = [](const QWidget* t) {
        // A box counts as locked when its base colour equals the window colour.
        return t->palette().color(QPalette::Base) == t->palette().color(QPalette::Window);
    };
    for (auto* t : kundfalt)
        EXPECT_FALSE(ser_last(t)) << t->objectName().toStdString();
    QTest::keyClick(f7().windowHandle(), Qt::Key_F6);
    for (auto* t : kundfalt) {
        EXPECT_TRUE(t->isReadOnly()) << t->objectName().toStdString();
        EXPECT_TRUE(ser_last(t)) << t->objectName().toStdString();
    }
    EXPECT_FALSE(f7().Text4->isReadOnly());
    EXPECT_FALSE(ser_last(f7().Text4));
    // A locked box refuses typing, while code can still set its text.
    skriv(f7().Text6, "x");
    EXPECT_EQ(f7().Text6->text(), "");
    f7().Text6->setText("kod får");
    EXPECT_EQ(f7().Text6->text(), "kod får");

    // A clear keeps the lock, and its look.
    f7().rensa_Click();
    for (auto* t : kundfalt) {
        EXPECT_TRUE(t->isReadOnly()) << t->objectName().toStdString();
        EXPECT_TRUE(ser_last(t)) << t->objectName().toStdString();
    }

    QTest::keyClick(f7().windowHandle(), Qt::Key_F7);
    for (auto* t : kundfalt) {
        EXPECT_FALSE(t->isReadOnly()) << t->objectName().toStdString();
        EXPECT_FALSE(ser_last(t)) << t->objectName().toStdString();
    }
    skriv(f7().Text6, "y");
    EXPECT_EQ(f7().Text6->text(), "y");
}

// An order counts as invoiced when the leading number of its invoice number is above zero. For
// example, "0012" reads 12 and " 7x" reads 7, while "abc" reads 0 and "-3" is below zero.
TEST(Fakturerad, InvoicedWhileThePrefixValueOfTheInvoiceNumberIsAboveZero)
{
    const std::pair<const char*, bool> fall[] = {{"", false},    {" ", false}, {"0", false},  {"abc", false},
                                                 {"0012", true}, {"12", true}, {" 7x", true}, {"-3", false}};
    for (const auto& [text, fakturerad] : fall)
        EXPECT_EQ(orders::ar_fakturerad(text), fakturerad) << text;
}

// The window reads the invoice number from Text15. Its warning is a single message with only an OK
// button, and a clear ends the invoiced state.
TEST_F(Form7Test, InvoicedTestReadsTheInvoiceNumberBoxAndWarns)
{
    f7().Text15->setText(" ");
    EXPECT_FALSE(f7().ar_fakturerad());
    f7().Text15->setText("0012");
    EXPECT_TRUE(f7().ar_fakturerad());
    f7().varna_fakturerad();
    ASSERT_EQ(dialoger().meddelanden().size(), 1u);
    EXPECT_EQ(dialoger().meddelanden()[0].text,
              "Den här ordern är Fakturerad! Det är ej tillåtet att ändra den!");
    EXPECT_EQ(dialoger().meddelanden()[0].knappar, platform::Knappar::Ok);
    // A clear ends it.
    f7().rensa_falt_och_listor();
    EXPECT_FALSE(f7().ar_fakturerad());
}

TEST_F(Form7Test, LinesOfAKindChangeTogether)
{
    f7().lagg_till_tidrad({"A", "1", "100", "1", "tim", "Olle", "A"});
    f7().lagg_till_tidrad({"B", "2", "200", "2", "tim", "Berit", "B"});
    f7().lagg_till_bilrad({"Bil", "3", "5", "3", "km", "Bil"});
    // Removing a time line changes all seven of its lists together. An index past the end, here 5,
    // is ignored.
    f7().ta_bort_tidrad(0);
    f7().ta_bort_tidrad(5); // no such line: nothing
    EXPECT_EQ(f7().antal_tidrader(), 1);
    EXPECT_EQ(f7().tidrad(0), (orders::Tidrad{"B", "2", "200", "2", "tim", "Berit", "B"}));
    for (platform::Lista* l :
         {f7().List3, f7().List4, f7().List9, f7().List11, f7().List16, f7().List19, f7().List23})
        EXPECT_EQ(l->antal(), 1);
    EXPECT_EQ(f7().bilrad(0), (orders::Bilrad{"Bil", "3", "5", "3", "km", "Bil"}));

    const orders::Materialrad rad{"1", "Rör", "10", "Pris", "2", "STK", "0,00", "0", "5", "9", "?"};
    f1().lagg_till_materialrad(rad);
    f1().lagg_till_materialrad({"2", "Böj", "", "", "", "", "", " 4", "", "", ""});
    f1().ta_bort_materialrad(1);
    EXPECT_EQ(f1().antal_materialrader(), 1);
    EXPECT_EQ(f1().materialrad(0), rad);
    EXPECT_EQ(f1().List8->antal(), 1);
}

TEST(Radtext, TypeNameWithWeekdayAndDayMonthWhenTbdatumIsOn)
{
    // The type name is trimmed. With the flag on and a readable date, the weekday and day/month
    // are added without leading zeros; otherwise only the name is returned.
    EXPECT_EQ(orders::radtext(" Normaltid ", "2024-04-02", true), "Normaltid Tis 2/4");
    EXPECT_EQ(orders::radtext("Normaltid", "2024-04-07", true), "Normaltid Sön 7/4");
    EXPECT_EQ(orders::radtext("Normaltid", "2024-04-02", false), "Normaltid");
    EXPECT_EQ(orders::radtext("Normaltid", "inget", true), "Normaltid");
}

TEST_F(Form7Test, MenuAndCaptionsAreThoseOfTheProgram)
{
    EXPECT_EQ(f7().mnuRegister->title(), "&Register");
    // Texts are compared exactly, including the blanks after "&Ny Order".
    const std::tuple<QAction*, const char*, QKeySequence> menyer[] = {
        {f7().las_k, "Lås Kundfält", QKeySequence(Qt::Key_F6)},
        {f7().Las_uk, "Lås upp Kundfält", QKeySequence(Qt::Key_F7)},
        {f7().Ny_order, "&Ny Order      ", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {f7().Ny_kund, "Ny &Kund", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {f7().rensa, "Rensa samtliga fält och listor", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {f7().Spara, "Spara", QKeySequence(Qt::Key_F9)},
    };
    for (const auto& [handling, text, genvag] : menyer) {
        EXPECT_EQ(handling->text(), QString::fromUtf8(text));
        EXPECT_EQ(handling->shortcut(), genvag);
        EXPECT_TRUE(f7().mnuRegister->actions().contains(handling));
    }
    EXPECT_EQ(f7().Label1->text(), "Ordern kom in");
    EXPECT_EQ(f7().Option2->text(), "klar att fakturera");
    EXPECT_EQ(f1().windowTitle(), "Kvarnlo");
    EXPECT_EQ(f23().windowTitle(), "Prisjobb");
}

} // namespace
