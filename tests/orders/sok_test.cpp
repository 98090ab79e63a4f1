// The order window's searches, customer lookups and pick lists.

#include "orderfonster.h"
#include "support/annan_process.h"
#include "support/vanta.h"

#include "orders/orderrader.h"
#include "orders/sok.h"
#include "platform/kontroller.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <algorithm>

using namespace ordertest;
using platform::Ikon;
using platform::Knappar;
using platform::Svar;

namespace
{

// Test fixture for the order window's searches: it adds rows with order() and kund(), presses
// Enter through enter(), and reads the three order pick lists and the customer boxes back in one
// fixed order. Any test can then compare the whole screen with one expected list.
class Sok : public OrderFonster
{
protected:
    // Returns whatever lagg_in returns for the new FAKTURA row. With no fields given, the row
    // holds only its order number.
    qint64 order(const QString& nummer, Falt falt = {})
    {
        // The order number goes in front of the caller's fields, so every row made here has one.
        falt.insert(falt.begin(), {"ordernummer", nummer});
        return lagg_in("FAKTURA", falt);
    }

    // Each insert goes to the front. After both, the row starts with kundnummer, then debiteras,
    // then the caller's fields.
    void kund(const QString& nummer, const QString& namn, Falt falt = {})
    {
        falt.insert(falt.begin(), {"debiteras", namn});
        falt.insert(falt.begin(), {"kundnummer", nummer});
        lagg_in("kund", falt);
    }

    // Passes key code 13 (carriage return) by reference to a key-press handler. A handler that
    // acts on Enter must set the code to 0, so the key is swallowed and no character reaches the
    // box.
    static void enter(const std::function<void(int&)>& handler)
    {
        // The code is a local variable because the handlers take it by reference and change it.
        int k = 13;
        handler(k);
        EXPECT_EQ(k, 0) << "Enter is never typed into the box";
    }

    // Reads every entry of a Kombo by index, from 0 to antal() - 1. Declaring poster here would
    // hide the base class's overloads, so the using-declaration below brings them back.
    static QStringList poster(const platform::Kombo* k)
    {
        QStringList ut;
        for (int i = 0; i < k->antal(); ++i)
            ut << k->lista(i);
        return ut;
    }
    using OrderFonster::poster;

    // The three order pick lists, entry by entry: address | number | description.
    QStringList orderval()
    {
        // The three lists are filled side by side, so entry i of each belongs to the same order.
        // The lengths are checked first; otherwise the joined lines could pair up the wrong
        // entries.
        QStringList ut;
        EXPECT_EQ(f7().Combo2->antal(), f7().Combo3->antal());
        EXPECT_EQ(f7().Combo2->antal(), f7().List22->antal());
        for (int i = 0; i < f7().Combo2->antal(); ++i)
            ut << f7().Combo2->lista(i) + "|" + f7().Combo3->lista(i) + "|" + f7().List22->text(i);
        return ut;
    }

    // True when focus is on w or on a child of w, such as the line edit inside a combo box. When
    // nothing has focus, the result is false.
    static bool har_fokus(const QWidget* w)
    {
        const QWidget* fokus = QApplication::focusWidget();
        return fokus && (fokus == w || w->isAncestorOf(fokus));
    }

    // The eleven customer boxes in one fixed order. Going by the expected values in the tests:
    // number, name, c/o, address, postcode, town, phone, three discounts, and payment terms.
    // fyll_kundrutor must keep the same order.
    QStringList kundrutor()
    {
        auto& f = f7();
        QStringList ut;
        for (auto* t : {f.Text3, f.Text6, f.Text20, f.Text7, f.Text8, f.Text9, f.Text17, f.Text11, f.Text12,
                        f.Text13, f.Text16})
            ut << t->text();
        return ut;
    }

    // QStringList::value gives an empty string past the end of the list. So fyll_kundrutor({})
    // clears all eleven boxes, and a short list clears the boxes after it.
    void fyll_kundrutor(const QStringList& v)
    {
        auto& f = f7();
        int i = 0;
        for (auto* t : {f.Text3, f.Text6, f.Text20, f.Text7, f.Text8, f.Text9, f.Text17, f.Text11, f.Text12,
                        f.Text13, f.Text16})
            t->setText(v.value(i++));
    }

    // ASSERT_GE inside a void helper returns only from the helper. The calling test goes on after
    // a failed lookup, with no customer chosen.
    void valj_kund(const QString& namn)
    {
        const int i = f7().Combo1->findText(namn);
        ASSERT_GE(i, 0) << namn.toStdString();
        f7().Combo1->satt_listindex(i);
    }
};

// --- Orders by state ---

struct Tillstandsfall {
    // Pointer to the Form7 member that runs the search for one state. The test calls it as
    // (f7().*meny)().
    void (orders::Form7::*meny)();
    // The ej_klar value the search must match, and the suffix of the generated test name.
    const char* tillstand;
    // The only message expected when no order has this state.
    const char* ingen_traff;
};

// gtest prints the parameter through this function in failure output, so a failing case names its
// state.
void PrintTo(const Tillstandsfall& f, std::ostream* os)
{
    *os << "ej_klar " << f.tillstand;
}

class SokTillstand : public Sok, public ::testing::WithParamInterface<Tillstandsfall>
{
};

// The first search runs on an empty table and must give only the no-hit message, with the lists
// empty and hidden. The second run must list only the order whose ej_klar equals the state.
TEST_P(SokTillstand, HitsOfTheStateOnlyAndItsMessageWhenThereAreNone)
{
    const auto& fall = GetParam();
    (f7().*fall.meny)();
    EXPECT_EQ(dialoger().texter(), QStringList{fall.ingen_traff});
    EXPECT_TRUE(orderval().isEmpty());
    EXPECT_FALSE(f7().Combo2->isVisibleTo(&f7()));

    dialoger().rensa();
    // arg doubles the digit, so the orders are 11, 22 and 33 with states 1, 2 and 3, and addresses
    // "Gata 1" to "Gata 3".
    for (const char* t : {"1", "2", "3"})
        order(QString("%1%1").arg(t),
              {{"ej_klar", t}, {"arbetsadress", "Gata " + QString(t)}, {"beskrivning", "B"}});
    // Order 99 is also in state 1. So only the state-1 case expects a second entry, with blanks
    // for the missing address and description.
    order("99", {{"ej_klar", "1"}}); // neither address nor description
    (f7().*fall.meny)();
    const QString t = fall.tillstand;
    // For state 2 this gives "Gata 2|22|B". The address list is shown and the number list stays
    // hidden.
    QStringList vantat{"Gata " + t + "|" + t + t + "|B"};
    if (t == "1")
        vantat << " |99| ";
    EXPECT_EQ(orderval(), vantat);
    EXPECT_TRUE(f7().Combo2->isVisibleTo(&f7()));
    EXPECT_FALSE(f7().Combo3->isVisibleTo(&f7()));
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// The name generator turns the three cases into EjKlar1, EjKlar2 and EjKlar3.
INSTANTIATE_TEST_SUITE_P(
    Tre, SokTillstand,
    ::testing::Values(Tillstandsfall{&orders::Form7::ej_klar_Click, "1", "Det fanns inga pågående order!"},
                      Tillstandsfall{&orders::Form7::klar_Click, "2",
                                     "Det fanns inga order som var klara att fakturera/skriva ut!"},
                      Tillstandsfall{&orders::Form7::skickad_Click, "3",
                                     "Det fanns inga order som var fakturerade!"}),
    [](const auto& info) { return std::string("EjKlar") + info.param.tillstand; });

// Anna stays in the customer list through the pending and ready searches. Only the invoiced search
// empties it, even though that search finds no order here.
TEST_F(Sok, OnlyTheInvoicedSearchEmptiesTheCustomerPickList)
{
    kund("1", "Anna");
    f7().lista_alla_kunder();
    f7().ej_klar_Click();
    f7().klar_Click();
    EXPECT_EQ(poster(f7().Combo1), QStringList{"Anna"});
    f7().skickad_Click();
    EXPECT_TRUE(poster(f7().Combo1).isEmpty());
}

// --- Orders by work address ---

TEST_F(Sok, WorkAddressHoldsTheTypedTextWithoutRegardToCase)
{
    // Order 4 has no address, so even the empty search leaves it out. Order 5 checks that Ö and ö
    // count as the same letter.
    order("1", {{"arbetsadress", "STORGATAN 1"}});
    order("2", {{"arbetsadress", "Östra Storgatan 5"}});
    order("3", {{"arbetsadress", "Lillgatan"}});
    order("4"); // no address
    order("5", {{"arbetsadress", "östra vägen"}});
    struct Fall {
        const char* typat;
        QStringList nummer;
    } fall[] = {{"storgatan", {"1", "2"}}, {"ÖSTRA", {"2", "5"}}, {"", {"1", "2", "3", "5"}}};
    for (const auto& [typat, nummer] : fall) {
        // The lists are removed before each search; otherwise hits would pile up, as the next test
        // shows.
        f7().listbort_Click();
        f7().Text4->setText(typat);
        enter([&](int& k) { f7().Text4_KeyPress(k); });
        EXPECT_EQ(poster(f7().Combo3), nummer) << typat;
        EXPECT_TRUE(f7().Combo2->isVisibleTo(&f7()));
    }
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // No earlier message was expected, so the unknown address's message must be the only one.
    f7().Text4->setText("Okänd väg");
    enter([&](int& k) { f7().Text4_KeyPress(k); });
    EXPECT_EQ(dialoger().texter(), QStringList{"Adress ej hittad!"});
}

// The state search lists order 1. The address search then adds order 2 to the same lists, without
// removing order 1.
TEST_F(Sok, TwoSearchesInARowKeepTheHitsOfBoth)
{
    order("1", {{"ej_klar", "1"}, {"arbetsadress", "Ett"}, {"beskrivning", "Första"}});
    order("2", {{"ej_klar", "2"}, {"arbetsadress", "Två"}, {"beskrivning", "Andra"}});
    f7().ej_klar_Click();
    f7().Text4->setText("två");
    enter([&](int& k) { f7().Text4_KeyPress(k); });
    EXPECT_EQ(orderval(), (QStringList{"Ett|1|Första", "Två|2|Andra"}));
}

// --- Picking an order ---

TEST_F(Sok, SelectingShowsTheEntryAndEnterLoadsItsOrder)
{
    // Order 2 has no description, so selecting it must show a blank there and not keep the
    // description of the entry selected before.
    order("1", {{"ej_klar", "1"}, {"arbetsadress", "Ett"}, {"beskrivning", "Första"}, {"bestallare", "B1"}});
    order("2", {{"ej_klar", "1"}, {"arbetsadress", "Två"}, {"bestallare", "B2"}}); // no description
    order("3", {{"ej_klar", "1"}, {"arbetsadress", "Tre"}, {"beskrivning", "Tredje"}, {"bestallare", "B3"}});
    f7().Text6->setText("Namnet före");
    f7().Text4->setText("kvar");
    f7().ej_klar_Click();
    // Selecting an entry puts its order number in Text2. It loads no other field of the order.
    for (int i : {0, 1, 2}) {
        f7().Combo2->satt_listindex(i);
        f7().Combo2_Click();
        EXPECT_EQ(f7().Text2->text(), QString::number(i + 1));
    }
    EXPECT_EQ(f7().Text14->text(), "Tredje");
    f7().Combo2->satt_listindex(1);
    f7().Combo2_Click();
    EXPECT_EQ(f7().Text14->text(), " ");
    EXPECT_EQ(f7().Text5->text(), "") << "selecting loads nothing";

    // The key code held by f2 copies the selected entry's address into Text4. No order is loaded.
    int f2 = 113;
    f7().Combo2_KeyDown(f2, 0);
    EXPECT_EQ(f7().Text4->text(), "Två");

    // Enter loads order 2. The orderer goes into Text5, and the name typed before goes into
    // Text23. The lists are emptied and hidden, and the wait cursor must be gone again.
    enter([&](int& k) { f7().Combo2_KeyPress(k); });
    EXPECT_EQ(f7().Text23->text(), "Namnet före");
    EXPECT_EQ(f7().Text2->text(), "2");
    EXPECT_EQ(f7().Text4->text(), "Två");
    EXPECT_EQ(f7().Text5->text(), "B2");
    EXPECT_TRUE(orderval().isEmpty());
    EXPECT_FALSE(f7().Combo2->isVisibleTo(&f7()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// The row is stored without an order number, so its entry in the number list is a blank.
TEST_F(Sok, EnterWithoutAnOrderNumberKeepsTheOrderOnScreen)
{
    lagg_in("FAKTURA", {{"ej_klar", "1"}, {"arbetsadress", "Utan nummer"}});
    f7().Text2->setText("45");
    f7().Text5->setText("Kvar");
    f7().ej_klar_Click();
    // The first Enter has no entry selected. The second selects the entry whose number is blank.
    // Neither may load anything or replace Text2 and Text5.
    enter([&](int& k) { f7().Combo2_KeyPress(k); }); // nothing selected
    f7().Combo2->satt_listindex(0);
    enter([&](int& k) { f7().Combo2_KeyPress(k); }); // the entry's number is a blank
    EXPECT_EQ(f7().Text2->text(), "45");
    EXPECT_EQ(f7().Text5->text(), "Kvar");
    EXPECT_EQ(orderval(), QStringList{"Utan nummer| | "});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// A pending order and a customer fill all three pick lists before listbort_Click. It must leave
// every list empty and hidden.
TEST_F(Sok, RemovingThePickListsEmptiesAndHidesThem)
{
    order("1", {{"ej_klar", "1"}, {"arbetsadress", "Ett"}});
    kund("1", "Anna");
    f7().ej_klar_Click();
    f7().lista_alla_kunder();
    f7().listbort_Click();
    EXPECT_TRUE(orderval().isEmpty());
    EXPECT_TRUE(poster(f7().Combo1).isEmpty());
    for (QWidget* w : {static_cast<QWidget*>(f7().Combo1), static_cast<QWidget*>(f7().Combo2),
                       static_cast<QWidget*>(f7().Combo3)})
        EXPECT_FALSE(w->isVisibleTo(&f7())) << w->objectName().toStdString();
}

// --- Door codes ---

TEST_F(Sok, DoorCodesOfTheAddressOneBoxEach)
{
    // Matching is on part of the address, ignoring case, so order 5 on Lillgatan is left out. A
    // missing code (order 4) or a blank one (order 3) gives no message, while "?" does.
    order("1", {{"arbetsadress", "Storgatan 1"}, {"portkod", "1234"}, {"debdatum", "2024-01-02"}});
    order("2", {{"arbetsadress", "STORGATAN 1"}, {"portkod", "?"}, {"debdatum", "2024-02-03"}});
    order("3", {{"arbetsadress", "Storgatan 1"}, {"portkod", " "}});
    order("4", {{"arbetsadress", "Storgatan 1"}});
    order("5", {{"arbetsadress", "Lillgatan"}, {"portkod", "9"}});
    f7().Text4->setText("storgatan");
    f7().portk_Click();
    // Each code is its own OK message: debdatum, address as stored, and code, separated by single
    // spaces.
    EXPECT_EQ(dialoger().texter(), (QStringList{"2024-01-02 Storgatan 1 1234", "2024-02-03 STORGATAN 1 ?"}));
    for (const auto& m : dialoger().meddelanden())
        EXPECT_EQ(m.knappar, Knappar::Ok);

    dialoger().rensa();
    f7().Text4->setText("Okänd");
    f7().portk_Click();
    // This is the only message when no order with a code matches.
    EXPECT_EQ(dialoger().texter(), QStringList{"Det fanns ingen Portkod på angiven adress!"});
}

// --- Orders by invoice number ---

TEST_F(Sok, InvoiceNumberLoadsItsOrderTheLastRowWinning)
{
    // Typed and stored invoice numbers match after blanks are trimmed, so "77 " finds both " 77 "
    // and "77". Of those, the later row, order 12, is the one loaded.
    order("10", {{"fnr", " 77 "}, {"arbetsadress", "Första"}});
    order("11", {{"fnr", "78"}, {"arbetsadress", "Annan"}});
    order("12", {{"fnr", "77"}, {"arbetsadress", "Sista"}});
    f7().Text15->setText("77 ");
    enter([&](int& k) { f7().Text15_KeyPress(k); });
    EXPECT_EQ(f7().Text2->text(), "12");
    EXPECT_EQ(f7().Text4->text(), "Sista");
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// Order 10's invoice number is a single blank. A blank typed number must still not load it, and
// the order shown in Text2 is reloaded instead.
TEST_F(Sok, AnUnknownOrEmptyInvoiceNumberReloadsTheOrderOnScreen)
{
    order("10", {{"fnr", " "}, {"arbetsadress", "Aldrig fakturerad"}});
    order("20", {{"fnr", "5"}, {"arbetsadress", "Skärmens order"}});
    for (const char* typat : {"999", "", "  "}) {
        // Text4 is changed before each try, so the expected "Skärmens order" proves that order 20
        // was read back from the database.
        f7().Text2->setText("20");
        f7().Text4->setText("ändrad");
        f7().Text15->setText(typat);
        enter([&](int& k) { f7().Text15_KeyPress(k); });
        EXPECT_EQ(f7().Text2->text(), "20") << typat;
        EXPECT_EQ(f7().Text4->text(), "Skärmens order") << typat;
    }
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // When the order in Text2 is not in the database either, the one message names its number.
    f7().Text2->setText("30");
    f7().Text15->setText("999");
    enter([&](int& k) { f7().Text15_KeyPress(k); });
    EXPECT_EQ(dialoger().texter(), QStringList{"Order 30 saknas i databasen!"});
}

// A restore between two searches: the data folder moved aside and another put in its place, its order
// database named as before or in another case. The next search reads the folder now at the name.
TEST_F(Sok, AnInvoiceNumberIsLookedUpInTheDataFolderNowInPlace)
{
    // The sok lambda clears Text2 first, so the number it reads back can only come from the
    // lookup.
    order("10", {{"fnr", "77"}, {"arbetsadress", "Gamla mappen"}});
    const auto sok = [&] {
        f7().Text2->clear();
        f7().Text15->setText("77");
        enter([&](int& k) { f7().Text15_KeyPress(k); });
        return f7().Text4->text();
    };
    ASSERT_EQ(sok(), "Gamla mappen");
    // varv gives each moved folder its own name, -undan1 and -undan2. It also gives each new order
    // its own number, 11 and 12.
    int varv = 0;
    for (const char* namn : {"faktura.mdb", "FAKTURA.MDB"}) {
        const QString undan = datamapp() + QStringLiteral("-undan%1").arg(++varv);
        // The folder holding the open database is renamed aside. A fresh one is made in its place
        // with the same cfg file and a copy of the database under the given name.
        ASSERT_TRUE(QDir().rename(datamapp(), undan));
        ASSERT_TRUE(QDir().mkpath(datamapp()));
        ASSERT_TRUE(QFile::copy(undan + "/faktura.cfg", datamapp() + "/faktura.cfg"));
        const QString ny = datamapp() + '/' + namn;
        ASSERT_TRUE(QFile::copy(undan + "/faktura.mdb", ny));
        // The new row carries the file name as its address, so the search result shows which file
        // was read.
        lagg_in("FAKTURA", {{"ordernummer", QString("1%1").arg(varv)}, {"fnr", "77"}, {"arbetsadress", namn}},
                ny);
        EXPECT_EQ(sok(), namn);
        EXPECT_EQ(f7().Text2->text(), QString("1%1").arg(varv));
        // The moved folder is no longer needed once the search has read the new one.
        QDir(undan).removeRecursively();
    }
    EXPECT_TRUE(dialoger().texter().isEmpty()) << dialoger().texter().join("|").toStdString();
}

// --- Customers into the customer pick list ---

TEST_F(Sok, AllCustomersInSwedishOrder)
{
    // Expected order: lower case before upper case for equal names, then B, Å and Ö after it, by
    // Swedish rules. Both Anna rows stay, and the old entry "gammal" is dropped.
    kund("1", "Östen");
    kund("2", "anna");
    kund("3", "Åke");
    kund("4", "Bertil");
    kund("5", "Anna"); // the same name twice stays twice
    f7().Combo1->lagg_till("gammal");
    f7().Soka_Click();
    EXPECT_EQ(poster(f7().Combo1), (QStringList{"anna", "Anna", "Bertil", "Åke", "Östen"}));
    EXPECT_TRUE(f7().Combo1->isVisibleTo(&f7()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Matching is on part of the name, ignoring case, so "ek" finds "Ek" and "EKMAN" but not Cesar.
TEST_F(Sok, CustomersByPartOfTheName)
{
    kund("1", "Anna Ek");
    kund("2", "Bertil EKMAN");
    kund("3", "Cesar");
    f7().Text6->setText("ek");
    enter([&](int& k) { f7().Text6_KeyPress(k); });
    EXPECT_EQ(poster(f7().Combo1), (QStringList{"Anna Ek", "Bertil EKMAN"}));

    // The list is hidden first, so that seeing it afterwards proves an empty search shows it
    // again, with no message.
    f7().Combo1->hide();
    f7().Text6->setText("Ingen sådan");
    enter([&](int& k) { f7().Text6_KeyPress(k); });
    EXPECT_TRUE(poster(f7().Combo1).isEmpty());
    EXPECT_TRUE(f7().Combo1->isVisibleTo(&f7())) << "shown also when empty";
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// --- Customer lookups ---

const QString kRensaFraga = " Vill du rensa samtliga fält o listor innan du fortsätter?";

TEST_F(Sok, PickedNameReplacesEveryCustomerBoxWithThatCustomersOwn)
{
    // O'Brien has terms but no address. Sju AB has an address but no terms, which the expected
    // boxes show as 30.
    kund("3", "O'Brien", {{"villkor", "10"}});
    kund("7", "Sju AB",
         {{"debadress", "Väg 7"},
          {"debpostnummer", "777 77"},
          {"debort", "Sjuby"},
          {"telefon", "07-7"},
          {"mrabb", "0"},
          {"trabb", "0"},
          {"brabb", "0"},
          {"co", "c/o Sju"}}); // no terms: 30 days
    // Every box starts with another customer's value, so each expected field must come from Sju
    // AB's own row.
    fyll_kundrutor({"12", "Tolv", "c/o Tolv", "Väg 12", "121 21", "Tolvby", "012", "15", "20", "25", "60"});
    f7().Text4->setText("Arbetsplatsen");
    f7().lista_alla_kunder();
    valj_kund("Sju AB");
    // The answer is queued before the clear question is asked. The question itself is then checked
    // for text, title, Yes/No buttons, question icon and default button 1.
    dialoger().svara(Svar::Nej);
    enter([&](int& k) { f7().Combo1_KeyPress(k); });
    // The expected values, box by box in kundrutor's order, with the discounts 0 and the default
    // terms 30.
    EXPECT_EQ(kundrutor(), (QStringList{"7", "Sju AB", "c/o Sju", "Väg 7", "777 77", "Sjuby", "07-7", "0",
                                        "0", "0", "30"}));
    EXPECT_EQ(f7().Text4->text(), "Arbetsplatsen");
    ASSERT_EQ(dialoger().meddelanden().size(), 1u);
    const auto& fraga = dialoger().meddelanden()[0];
    EXPECT_EQ(fraga.text, kRensaFraga);
    EXPECT_EQ(fraga.titel, "Avsluta Vexmora");
    EXPECT_EQ(fraga.knappar, Knappar::JaNej);
    EXPECT_EQ(fraga.ikon, Ikon::Fraga);
    EXPECT_EQ(fraga.standardknapp, 1);
    // After the pick, the customer list is emptied and hidden.
    EXPECT_TRUE(poster(f7().Combo1).isEmpty());
    EXPECT_FALSE(f7().Combo1->isVisibleTo(&f7()));

    // A name with quotes is only a value.
    f7().lista_alla_kunder();
    valj_kund("O'Brien");
    dialoger().svara(Svar::Nej);
    enter([&](int& k) { f7().Combo1_KeyPress(k); });
    EXPECT_EQ(f7().Text3->text(), "3");
    EXPECT_EQ(f7().Text16->text(), "10");
    // O'Brien's row has no address, so the Sju AB address that was on screen must be cleared and
    // not kept.
    EXPECT_EQ(f7().Text7->text(), "") << "a field the row lacks does not keep the previous customer's";
    EXPECT_EQ(f7().Text11->text(), "");
}

// Answering Yes clears the address, description and time rows. It keeps Text2, and then fills the
// picked customer as with No.
TEST_F(Sok, AnsweringYesClearsTheOrderAndStillFillsThePickedCustomer)
{
    kund("7", "Sju AB", {{"debadress", "Väg 7"}});
    f7().Text2->setText("55");
    f7().Text4->setText("Arbetsplatsen");
    f7().Text14->setText("Beskrivning");
    f7().lagg_till_tidrad({"Normal", "1", "400", "0", "tim", "Ditt Namn", "Normal"});
    f7().lista_alla_kunder();
    valj_kund("Sju AB");
    dialoger().svara(Svar::Ja);
    enter([&](int& k) { f7().Combo1_KeyPress(k); });
    EXPECT_EQ(f7().Text4->text(), "");
    EXPECT_EQ(f7().Text14->text(), "");
    EXPECT_EQ(f7().antal_tidrader(), 0);
    EXPECT_EQ(f7().Text2->text(), "55") << "the clear keeps the order number";
    EXPECT_EQ(f7().Text6->text(), "Sju AB");
    EXPECT_EQ(f7().Text7->text(), "Väg 7");
}

TEST_F(Sok, APickedNameNoCustomerHas)
{
    kund("1", "Anna");
    // satt_text sets the box text without picking an entry. "anna" does not exactly equal the
    // stored "Anna", so the clear question is still asked and is then followed by the not-found
    // message.
    f7().Combo1->satt_text("anna"); // typed, not picked: names are matched exactly
    dialoger().svara(Svar::Nej);
    f7().hamta_kund_efter_namn();
    EXPECT_EQ(dialoger().texter(), (QStringList{kRensaFraga, "Kund hittades ej"}));
    EXPECT_EQ(f7().Text6->text(), "");
}

TEST_F(Sok, CustomerNumberIsMatchedExactlyFromTheKeyboard)
{
    // "123" and "012" both contain or resemble "12", and the empty number must not find any row.
    // Only an exact "12" may find "Rätt".
    kund("123", "Fel 123");
    kund("012", "Fel 012");
    kund("12", "Rätt", {{"villkor", "20"}});
    struct Fall {
        const char* nummer;
        const char* namn;
        bool hittad;
    } fall[] = {{"12", "Rätt", true}, {"1", "", false}, {"0012", "", false}, {"", "", false}};
    for (const auto& [nummer, namn, hittad] : fall) {
        SCOPED_TRACE(nummer);
        dialoger().rensa();
        // Text6 is cleared on each pass, so any name left in it comes from that pass's lookup.
        f7().Text6->clear();
        f7().Text3->setText(nummer);
        enter([&](int& k) { f7().Text3_KeyPress(k); });
        EXPECT_EQ(f7().Text6->text(), namn);
        EXPECT_EQ(dialoger().texter(), hittad ? QStringList{} : QStringList{"Kund hittades ej"});
    }
    // Calling the lookup directly fills the terms box too, with 20 from the row.
    f7().Text3->setText("12");
    f7().hamta_kund_efter_nummer();
    EXPECT_EQ(f7().Text16->text(), "20");
}

// Without the order file, every search and the customer lookup report that nothing was found, one
// message each and in call order. The customer lookup is in the list, so the kund table is read
// from the same file here.
TEST_F(Sok, WithoutTheOrderDatabaseNothingIsFound)
{
    f7().Text2->setText("5");
    ASSERT_TRUE(QFile::remove(orderfil()));
    f7().ej_klar_Click();
    f7().klar_Click();
    f7().skickad_Click();
    int k = 13;
    f7().Text4_KeyPress(k);
    f7().portk_Click();
    f7().Text3->setText("1");
    f7().hamta_kund_efter_nummer();
    EXPECT_EQ(dialoger().texter(),
              (QStringList{"Det fanns inga pågående order!",
                           "Det fanns inga order som var klara att fakturera/skriva ut!",
                           "Det fanns inga order som var fakturerade!", "Adress ej hittad!",
                           "Det fanns ingen Portkod på angiven adress!", "Kund hittades ej"}));
    // The name search alone shows the empty list and gives no message.
    dialoger().rensa();
    k = 13;
    f7().Text6_KeyPress(k);
    EXPECT_TRUE(f7().Combo1->isVisibleTo(&f7()));
    EXPECT_TRUE(poster(f7().Combo1).isEmpty());
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// --- Another installation holding the database ---

const QString kSokUpptagen = "Sökningen kunde inte göras: databasen är upptagen av en annan dator.\n"
                             "Försök igen om en stund.";
// The customer lookups use this text when busy; the order searches use kSokUpptagen.
const QString kKundUpptagen = "Kunden kunde inte hämtas: databasen är upptagen av en annan dator.\n"
                              "Försök igen om en stund.";

class SokUpptagen : public Sok
{
protected:
    // The lock is real; how long a statement waits for it before it gives up is not what is tested.
    SokUpptagen() { datastore::satt_lasvantan(200); }
    // Sets the lock wait back to 5000 when the fixture is destroyed.
    ~SokUpptagen() override { datastore::satt_lasvantan(5000); }

    // What the searches and lookups may change on screen.
    QStringList skarm()
    {
        // The eleven customer boxes, then order number, address, description and invoice number.
        // Then the customer and order lists, joined, and whether each list is shown. All of it
        // must be the same before and after a busy step.
        QStringList ut = kundrutor();
        ut << f7().Text2->text() << f7().Text4->text() << f7().Text14->text() << f7().Text15->text();
        ut << poster(f7().Combo1).join('|') << orderval().join('/');
        for (const auto* k : {f7().Combo1, f7().Combo2})
            ut << (k->isVisibleTo(&f7()) ? "shown" : "hidden");
        return ut;
    }
};

// While another installation holds the order database in a long write, no search and no lookup reports
// that nothing is there: each says the database is busy and leaves the screen as it was, and the same step
// finds what is there once the write has ended.
TEST_F(SokUpptagen, ABusyDatabaseIsToldAsBusyAndTheStepCanBeTriedAgain)
{
    // Order 5 is ready (state 2) and has an invoice number and a door code. Order 6 is invoiced
    // (state 3). Each search below has exactly one row to find.
    order("5", {{"arbetsadress", "Storgatan 1"}, {"ej_klar", "2"}, {"fnr", "77"}, {"portkod", "1234"}});
    order("6", {{"arbetsadress", "Gränd 2"}, {"ej_klar", "3"}});
    kund("7", "Anna Berg", {{"debadress", "Väg 7"}});
    // namn labels the case, forbered sets up the screen before the snapshot, steg is the step
    // tried twice, upptagen is the expected busy message, and fann checks the retry's result.
    const struct {
        const char* namn;
        std::function<void()> forbered;
        std::function<void()> steg;
        QString upptagen;
        std::function<bool()> fann;
    } fall[] = {
        {"ready orders", [] {}, [&] { f7().klar_Click(); }, kSokUpptagen,
         [&] { return orderval() == QStringList{"Storgatan 1|5| "}; }},
        {"invoiced orders", [&] { f7().Combo1->lagg_till("Kvar"); }, [&] { f7().skickad_Click(); },
         kSokUpptagen,
         [&] { return orderval() == QStringList{"Gränd 2|6| "} && poster(f7().Combo1).isEmpty(); }},
        {"picking an order",
         [&] {
             // The ready search lists order 5, and selecting entry 0 puts 5 in Text2. Enter then
             // has an order to load, and the busy message names it.
             f7().klar_Click();
             f7().Combo2->satt_listindex(0);
             f7().Combo2_Click();
         },
         [&] { enter([&](int& k) { f7().Combo2_KeyPress(k); }); },
         "Order 5 kunde inte läsas: databasen är upptagen av en annan dator.\nFörsök igen om en stund.",
         [&] { return f7().Text4->text() == "Storgatan 1" && orderval().isEmpty(); }},
        {"work address", [&] { f7().Text4->setText("storg"); },
         [&] { enter([&](int& k) { f7().Text4_KeyPress(k); }); }, kSokUpptagen,
         [&] { return orderval() == QStringList{"Storgatan 1|5| "}; }},
        {"invoice number", [&] { f7().Text15->setText("77"); },
         [&] { enter([&](int& k) { f7().Text15_KeyPress(k); }); }, kSokUpptagen,
         [&] { return f7().Text2->text() == "5" && f7().Text4->text() == "Storgatan 1"; }},
        {"door codes", [&] { f7().Text4->setText("Storgatan"); }, [&] { f7().portk_Click(); }, kSokUpptagen,
         [&] { return dialoger().texter() == QStringList{" Storgatan 1 1234"}; }},
        {"all customers", [] {}, [&] { f7().Soka_Click(); }, kSokUpptagen,
         [&] { return poster(f7().Combo1) == QStringList{"Anna Berg"}; }},
        {"customers by name", [&] { f7().Text6->setText("berg"); },
         [&] { enter([&](int& k) { f7().Text6_KeyPress(k); }); }, kSokUpptagen,
         [&] { return poster(f7().Combo1) == QStringList{"Anna Berg"}; }},
        {"customer by number", [&] { f7().Text3->setText("7"); }, [&] { f7().hamta_kund_efter_nummer(); },
         kKundUpptagen, [&] { return f7().Text6->text() == "Anna Berg" && f7().Text7->text() == "Väg 7"; }},
        {"customer by picked name", [&] { f7().Combo1->satt_text("Anna Berg"); },
         [&] { f7().hamta_kund_efter_namn(); }, kKundUpptagen,
         [&] { return f7().Text6->text() == "Anna Berg"; }},
    };
    // Each case starts from a cleared screen. Text14 is set so that a step that wrongly clears
    // fields would change the snapshot.
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        f7().rensa_falt_och_listor();
        f7().rensa_ordernummer();
        f7().rensa_kundnamn();
        f7().listbort_Click();
        f7().Text14->setText("Arbete");
        f.forbered();
        const QStringList fore = skarm();
        {
            // The write lock is held only inside this block. The busy step runs under it, and
            // leaving the block frees the lock for the retry.
            testsupport::HallenSkrivlas las(orderfil());
            ASSERT_TRUE(las.haller());
            dialoger().rensa();
            f.steg();
            // Under the lock, the busy text must be the only message. For the picked-name case
            // this means no clear question is asked while the database is busy.
            EXPECT_EQ(dialoger().texter(), QStringList{f.upptagen});
            EXPECT_EQ(skarm(), fore);
        }
        dialoger().rensa();
        // Only the retry of the picked-name lookup asks the clear question, so only then is the
        // answer No queued.
        if (QString(f.namn) == "customer by picked name")
            dialoger().svara(Svar::Nej);
        f.steg();
        EXPECT_TRUE(f.fann());
    }
}

// --- Leaving the work address ---

class LamnaAdress : public Sok
{
protected:
    // Each entry is the customer number padded to six characters, then the text. Numbers 7 and 12
    // appear twice each, and 7 also has two customers.
    LamnaAdress()
    {
        for (const char* post :
             {"12    Storgatan 1", "7     storgatan 9", "13    Annan väg", "7     Storgatan 3"})
            f7().List20->lagg_till(post);
        for (const char* post : {"12    Anna", "7     Bertil", "13    Cesar", "7     Bertil Två"})
            f7().List21->lagg_till(post);
        // With Text2 filled, leaving the address does not first offer a new order.
        f7().Text2->setText("1"); // an order is on screen: no new-order offer
    }
};

// "STORG" begins the addresses of numbers 12 and 7. That suggests Anna, Bertil and Bertil Två.
// Anna is already in the list, so it stays once, and the list comes out in the expected order.
TEST_F(LamnaAdress, CustomersOfAddressesThatBeginSoAreSuggested)
{
    f7().Combo1->lagg_till("Redan där");
    f7().Combo1->lagg_till("Anna");
    f7().Text4->setText("STORG");
    f7().Text4_LostFocus();
    EXPECT_EQ(poster(f7().Combo1), (QStringList{"Anna", "Bertil", "Bertil Två", "Redan där"}));
    EXPECT_TRUE(f7().Combo1->isVisibleTo(&f7()));
    // Text22 holds the address the suggestions were made for.
    EXPECT_EQ(f7().Text22->text(), "STORG");
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // The same address again suggests nothing more.
    f7().Combo1->rensa();
    f7().Text4_LostFocus();
    EXPECT_TRUE(poster(f7().Combo1).isEmpty());
}

TEST_F(LamnaAdress, NoSuggestionsForACompleteCustomerOrAnUnknownAddress)
{
    // Name, address, postcode and town are all filled, so no suggestions are made and Text22 stays
    // empty.
    f7().Text6->setText("N");
    f7().Text7->setText("A");
    f7().Text8->setText("P");
    f7().Text9->setText("O");
    f7().Text4->setText("Storgatan");
    f7().Text4_LostFocus();
    EXPECT_TRUE(poster(f7().Combo1).isEmpty());
    EXPECT_EQ(f7().Text22->text(), "");

    // With the town cleared the customer is incomplete. An address no entry begins with still
    // suggests nothing and leaves the list hidden.
    f7().Text9->clear();
    f7().Text4->setText("Okänd");
    f7().Text4_LostFocus();
    EXPECT_TRUE(poster(f7().Combo1).isEmpty());
    EXPECT_FALSE(f7().Combo1->isVisibleTo(&f7()));
    EXPECT_EQ(f7().Text22->text(), "");
}

// With Text2 and Text5 both empty, the new-order question comes before any suggestion. Answering
// No skips the suggestions.
TEST_F(LamnaAdress, AnEmptyOrderIsOfferedANewOrderFirst)
{
    f7().Text2->clear();
    f7().Text4->setText("Annan");
    dialoger().svara(Svar::Nej);
    f7().Text4_LostFocus();
    ASSERT_EQ(dialoger().meddelanden().size(), 1u);
    const auto& fraga = dialoger().meddelanden()[0];
    EXPECT_EQ(fraga.text, "Vill du skapa en ny order ?");
    EXPECT_EQ(fraga.titel, "ny order");
    EXPECT_EQ(fraga.knappar, Knappar::JaNej);
    EXPECT_EQ(fraga.ikon, Ikon::Kritisk);
    EXPECT_EQ(fraga.standardknapp, 1);
    EXPECT_TRUE(poster(f7().Combo1).isEmpty()) << "No ends the check";

    dialoger().rensa();
    // Yes takes a new number. The second question is answered No, so the fields stay and the
    // suggestions for "Annan" follow: number 13, Cesar.
    dialoger().svara(Svar::Ja);  // a new order
    dialoger().svara(Svar::Nej); // keep the fields
    f7().Text4_LostFocus();
    EXPECT_EQ(dialoger().texter(),
              (QStringList{"Vill du skapa en ny order ?", " Vill du rensa samtliga fält o listor ?"}));
    EXPECT_FALSE(f7().Text2->text().isEmpty()) << "a number from the counter";
    EXPECT_EQ(poster(f7().Combo1), QStringList{"Cesar"});

    // With an orderer the order is not empty.
    dialoger().rensa();
    // A filled Text5 makes the order not empty, so no question is asked even without a number.
    f7().Text2->clear();
    f7().Text5->setText("Beställaren");
    f7().Text4->setText("Storgatan");
    f7().Text4_LostFocus();
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// Which customers the recent addresses suggest, compared as stored: the first 6 characters of both lists
// upper-cased, blanks and all, and each name once unless the pick list holds it in exactly that spelling.
TEST_F(LamnaAdress, TheSuggestedCustomersCaseByCase)
{
    struct Fall {
        const char* vad;
        QStringList adresser, kunder, fore;
        QString typat;
        QStringList efter;
    } fall[] = {
        {"no address begins so",
         {"12    Storgatan 1"},
         {"12    Anna"},
         {"Redan där"},
         "gatan",
         {"Redan där"}},
        {"one address, one customer",
         {"12    Storgatan 1", "13    Lillgatan 2"},
         {"12    Anna", "13    Cesar"},
         {},
         "lillg",
         {"Cesar"}},
        {"several addresses and entries, each name once",
         {"7     Storgatan 9", "7     storgatan 3", "12    Storvägen 1", "13    Annan väg"},
         {"12    Anna", "7     Bertil", "13    Cesar", "7     Bertil Två", "7     Bertil", "12    Åsa",
          "12    anna"},
         {"Anna"},
         "STOR",
         {"Anna", "anna", "Bertil", "Bertil Två", "Åsa"}},
        {"blanks are compared as stored",
         {" 7    Storgatan 1", "12     Storgatan 5", "13    Storgatan 7"},
         {"7     Bertil", " 7    Sju", "12    Anna", "13    Cesar ", "13    Cesar"},
         {"Sju "},
         "storgatan ",
         {"Cesar", "Cesar ", "Sju", "Sju "}},
        {"numbers in another letter case",
         {"ab1   Torget 1", "ß     Torget 2"},
         {"AB1   Anders", "Ab1   Berit", "SS    Stina", "ß     Sigge", "ab2   Annan"},
         {"anders"},
         "TORGET",
         {"anders", "Anders", "Berit", "Sigge"}},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.vad);
        // Both lists, the pick list, its visibility and Text22 are reset, so no case sees an
        // earlier case's entries.
        f7().List20->rensa();
        f7().List21->rensa();
        f7().Combo1->rensa();
        f7().Combo1->hide();
        f7().Text22->clear();
        for (const QString& post : f.adresser)
            f7().List20->lagg_till(post);
        for (const QString& post : f.kunder)
            f7().List21->lagg_till(post);
        for (const QString& namn : f.fore)
            f7().Combo1->lagg_till(namn);
        f7().Text4->setText(f.typat);
        f7().Text4_LostFocus();
        EXPECT_EQ(poster(f7().Combo1), f.efter);
        // A case counts as suggesting when the list changed. Only then must Text22 hold the typed
        // address and the list be shown.
        const bool foreslog = f.efter != f.fore;
        EXPECT_EQ(f7().Text22->text(), foreslog ? f.typat : QString());
        EXPECT_EQ(f7().Combo1->isVisibleTo(&f7()), foreslog);
        EXPECT_EQ(f7().Combo1->listindex(), -1) << "a suggestion chooses no customer";
        EXPECT_EQ(f7().Combo1->text(), "");
    }
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// The customer list as it is at each leave: added, changed and removed entries, and entries still being
// read when the box is left.
TEST_F(LamnaAdress, SuggestionsFollowTheCustomerListAsItChanges)
{
    // forslag empties the list and Text22 each time. Otherwise leaving the same address again
    // would suggest nothing.
    const auto forslag = [&] {
        f7().Combo1->rensa();
        f7().Text22->clear();
        f7().Text4->setText("storgatan 9");
        f7().Text4_LostFocus();
        return poster(f7().Combo1);
    };
    EXPECT_EQ(forslag(), (QStringList{"Bertil", "Bertil Två"}));
    f7().List21->lagg_till("7     Sjunde");
    // Entry 1 is "7     Bertil" and becomes "7     Berta". The customers of number 7 are then
    // Berta, Bertil Två and the new Sjunde.
    f7().List21->satt_text(1, "7     Berta");
    EXPECT_EQ(forslag(), (QStringList{"Berta", "Bertil Två", "Sjunde"}));
    // Removing entry 1 drops Berta. "Först" is inserted at the front, so the suggestions must
    // follow the entries' current contents and not their old positions.
    f7().List21->ta_bort(1);
    f7().List21->lagg_till_vid(0, "7     Först");
    EXPECT_EQ(forslag(), (QStringList{"Bertil Två", "Först", "Sjunde"}));
    // With no customers, nothing is suggested. An address still began so, so the empty list is
    // shown.
    f7().List21->rensa();
    EXPECT_EQ(forslag(), QStringList{});
    EXPECT_TRUE(f7().Combo1->isVisibleTo(&f7())) << "an address began so";
    // The entries given to satt_vantande are expected to be read before the suggestions are made.
    // "Läst sist" is then the only customer of number 7.
    f7().List21->satt_vantande([&] { f7().List21->lagg_till_last({"7     Läst sist", "12    Anna"}); });
    EXPECT_EQ(forslag(), QStringList{"Läst sist"});
}

// --- Leaving the customer name ---

TEST_F(LamnaAdress, AnExistingCustomersNameFetchesThatCustomer)
{
    // "tolv ab" matches the stored "Tolv AB" even though the case differs. The customer's number
    // and address are filled in and the name takes the stored spelling.
    kund("12", "Tolv AB", {{"debadress", "Väg 12"}, {"debort", "Tolvby"}});
    f7().List21->lagg_till("12    Tolv AB");
    f7().Text6->setText("tolv ab");
    f7().Text6_LostFocus();
    EXPECT_EQ(dialoger().texter(), QStringList{"Kund finns redan i databas"});
    EXPECT_EQ(f7().Text3->text(), "12");
    EXPECT_EQ(f7().Text6->text(), "Tolv AB");
    EXPECT_EQ(f7().Text7->text(), "Väg 12");
}

// Both rows named Bertil give the message. The row read last, number 8, is the one left in the
// boxes.
TEST_F(LamnaAdress, TwoCustomersOfOneNameTheLastStays)
{
    kund("7", "Bertil", {{"debadress", "Sju"}});
    kund("8", "Bertil", {{"debadress", "Åtta"}});
    f7().List21->lagg_till("8     Bertil");
    f7().Text6->setText("Bertil");
    f7().Text6_LostFocus();
    EXPECT_EQ(dialoger().texter(), (QStringList{"Kund finns redan i databas", "Kund finns redan i databas"}));
    EXPECT_EQ(f7().Text3->text(), "8");
    EXPECT_EQ(f7().Text7->text(), "Åtta");
}

TEST_F(LamnaAdress, NoCheckForACompleteCustomerThePickedOrdersNameOrAnEmptyBox)
{
    kund("13", "Cesar");
    // kontroll clears all boxes and Text23, applies one setup, leaves the name box, and returns
    // the messages it raised.
    const auto kontroll = [&](const std::function<void()>& forbered) {
        fyll_kundrutor({});
        f7().Text23->clear();
        forbered();
        f7().Text6_LostFocus();
        return dialoger().texter();
    };
    // By fyll_kundrutor's order this fills name, address, postcode and town but no number: a
    // complete customer, so there is no check.
    EXPECT_TRUE(kontroll([&] { fyll_kundrutor({"", "Cesar", "", "A", "P", "O"}); }).isEmpty());
    // A name equal to Text23 is taken as the name of the picked order and is not checked.
    EXPECT_TRUE(kontroll([&] {
                    f7().Text6->setText("Cesar");
                    f7().Text23->setText("Cesar");
                }).isEmpty());
    // An empty name box is not checked, whatever Text23 holds.
    EXPECT_TRUE(kontroll([&] { f7().Text23->setText("Någon"); }).isEmpty());
    // Only a name set alone, differing from Text23, runs the check.
    EXPECT_EQ(kontroll([&] { f7().Text6->setText("Cesar"); }), QStringList{"Kund finns redan i databas"});
}

// --- Through the keyboard ---

TEST_F(Sok, TheKeyboardSearchesPicksAndLoads)
{
    order("1", {{"arbetsadress", "Storgatan 1"}, {"bestallare", "Ett"}});
    order("2", {{"arbetsadress", "Storgatan 2"}, {"bestallare", "Två"}});
    f7().Text2->setText("9");
    f7().Text5->setText("x");
    // The window is shown and activated so the real key events reach the focused widget.
    visa_aktivt();
    f7().Text4->setFocus();
    skriv(f7().Text4, "storg");
    // Return in the address box searches and moves focus to the address list. It selects no entry
    // and types nothing into the box.
    QTest::keyClick(f7().windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(f7().Combo2->isVisible());
    EXPECT_TRUE(har_fokus(f7().Combo2));
    EXPECT_EQ(f7().Combo2->listindex(), -1) << "no entry is chosen for the user";
    EXPECT_EQ(f7().Text4->text(), "storg") << "Enter is not typed";

    // Down selects the first entry, which puts its number in Text2. The X typed next is expected
    // at the end of Text4, after the copied address.
    QTest::keyClick(f7().windowHandle(), Qt::Key_Down);
    EXPECT_EQ(f7().Text2->text(), "1");
    skriv(f7().Combo2, "X");
    EXPECT_EQ(f7().Text4->text(), "Storgatan 1X");
    // The second Down selects order 2, and F2 replaces Text4 with its address. Return then loads
    // order 2, hides the list and puts focus back on the address box.
    QTest::keyClick(f7().windowHandle(), Qt::Key_Down);
    QTest::keyClick(f7().windowHandle(), Qt::Key_F2);
    EXPECT_EQ(f7().Text4->text(), "Storgatan 2");
    QTest::keyClick(f7().windowHandle(), Qt::Key_Return);
    EXPECT_EQ(f7().Text2->text(), "2");
    EXPECT_EQ(f7().Text5->text(), "Två");
    EXPECT_FALSE(f7().Combo2->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f7().Text4);
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// Tab leaves the name box. The customer number is awaited with EXPECT_EVENTUALLY_EQ, not read at
// once.
TEST_F(Sok, LeavingTheNameBoxByTabRunsTheCheck)
{
    kund("12", "Tolv AB");
    f7().List21->lagg_till("12    Tolv AB");
    visa_aktivt();
    f7().Text6->setFocus();
    skriv(f7().Text6, "Tolv AB");
    QTest::keyClick(f7().windowHandle(), Qt::Key_Tab);
    EXPECT_EVENTUALLY_EQ(f7().Text3->text(), QString("12"));
    EXPECT_EQ(dialoger().texter(), QStringList{"Kund finns redan i databas"});
}

// Return in an empty name box lists every customer. Down picks the first, Anna. Return with No
// queued fills her town, hides the list and gives focus back to the name box.
TEST_F(Sok, EnterInTheCustomerPickListThroughTheKeyboard)
{
    kund("1", "Anna", {{"debort", "Ort"}});
    kund("2", "Bertil");
    visa_aktivt();
    f7().Text6->setFocus();
    QTest::keyClick(f7().windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(f7().Combo1->isVisible());
    QTest::keyClick(f7().windowHandle(), Qt::Key_Down);
    EXPECT_EQ(f7().Combo1->text(), "Anna");
    dialoger().svara(Svar::Nej);
    QTest::keyClick(f7().windowHandle(), Qt::Key_Return);
    EXPECT_EQ(f7().Text9->text(), "Ort");
    EXPECT_FALSE(f7().Combo1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f7().Text6);
}

// --- The pure helpers ---

TEST(SokHjalp, EntriesOfTheCustomerAndAddressLists)
{
    // A list entry is six characters of number, then the text. kundnummer_ur_post drops the
    // trailing blanks, and a six-digit number fills the whole field.
    EXPECT_EQ(orders::post_kundnummer("12    Anna Ek"), "12    ");
    EXPECT_EQ(orders::post_text("12    Anna Ek"), "Anna Ek");
    EXPECT_EQ(orders::kundnummer_ur_post("12    Anna Ek"), "12");
    EXPECT_EQ(orders::kundnummer_ur_post("123456Namn"), "123456");
    // An entry no longer than the number field has an empty text.
    EXPECT_EQ(orders::post_text("12"), "");
    EXPECT_TRUE(orders::innehaller_versalt("Östra vägen", "ÖSTRA VÄ"));
    EXPECT_TRUE(orders::borjar_med_versalt("åsgatan", "ÅS"));
    // borjar_med_versalt matches only at the start, so "ås" inside "Gata åsen" does not count.
    EXPECT_FALSE(orders::borjar_med_versalt("Gata åsen", "ås"));
    // Both no value and an empty string show as one blank.
    EXPECT_EQ(orders::eller_blank(std::nullopt), " ");
    EXPECT_EQ(orders::eller_blank(QString()), " ");
    // A blank door code does not count as a code, but "?" does.
    EXPECT_FALSE(orders::ar_portkod(QString(" ")));
    EXPECT_TRUE(orders::ar_portkod(QString("?")));
}

} // namespace

// --- The searches over a few hundred rows ---

// Rows of every kind the searches meet: states with and without a value, addresses in both letter cases
// and with blanks around them, missing descriptions and door codes, invoice numbers with blanks, and
// customer names that sort by Swedish rules, repeat, or are missing. The expected hits are worked out
// here from the stored rows by the searches' own rules, so the searches must give the same rows in the
// same order however they read them.
class SokTabell : public Sok
{
protected:
    // Every list is stepped by a number with no common factor with its length, so the 300 rows run
    // through every value of each list. For i = 1 that gives state "2", address " ", description
    // "Ny värmepump", invoice number "077" and door code " ".
    SokTabell()
    {
        const QVariant null;
        const QList<QVariant> tillstand{"1", "2", "3", " ", null, "2", "1"};
        const QList<QVariant> adresser{
            "Storgatan 1",     "STORGATAN 2 ", " östra vägen 4", "Östra Storgatan 7",
            "Straße 5",        null,           "Lillgatan 3",    " ",
            "Gatan  med mera", "Åsvägen 11"};
        const QList<QVariant> beskrivningar{null, "Byte av blandare", "B", "Ny värmepump"};
        const QList<QVariant> fnr{null, " ", "77", " 77 ", "78", "077", "77 "};
        const QList<QVariant> portkoder{null, " ", "?", "1234", "A 55"};
        std::vector<Falt> ordrar_in, kunder_in;
        for (int i = 0; i < 300; ++i) {
            Falt falt{{"ej_klar", tillstand[i % tillstand.size()]},
                      {"arbetsadress", adresser[(i * 7) % adresser.size()]},
                      {"beskrivning", beskrivningar[(i * 3) % beskrivningar.size()]},
                      {"fnr", fnr[(i * 5) % fnr.size()]},
                      {"portkod", portkoder[(i * 11) % portkoder.size()]},
                      {"debdatum", QString("2026-%1-%2").arg(1 + i % 12, 2, 10, QChar('0')).arg(1 + i % 28)}};
            // Null values are dropped, so those columns are never set. The helpers below treat the
            // text <null> as no value.
            falt.erase(
                std::remove_if(falt.begin(), falt.end(), [](const auto& f) { return f.second.isNull(); }),
                falt.end());
            falt.insert(falt.begin(), {"ordernummer", QString::number(1000 + i)});
            ordrar_in.push_back(falt);
        }
        // Twenty names are stepped by 13, so all of them occur. When i is a multiple of 3 the name
        // gets the digit i % 7: i = 0 gives "anna0" and i = 3 gives "Anna 3". Rows on the null
        // name get no name at all.
        const QList<QVariant> namn{"anna",  "Anna",   "Åke",  "Östen", "ärlig",  "Bertil", "Zelda",
                                   "Émile", null,     "Ek",   "EKMAN", "a b",    "Ängel",  "bo",
                                   "Bo ek", "Åsa Ek", "zäta", "Örjan", "  Anna", "Anna "};
        for (int i = 0; i < 300; ++i) {
            Falt falt{{"kundnummer", QString("k%1").arg(i)}};
            const QVariant n = namn[(i * 13) % namn.size()];
            if (!n.isNull())
                falt.push_back({"debiteras", i % 3 ? n.toString() : n.toString() + QString::number(i % 7)});
            falt.push_back({"debadress", QString("Väg %1").arg(i)});
            kunder_in.push_back(falt);
        }
        // After the inserts, the rows are read back. The expected results are computed from what
        // was actually stored, not from the values given.
        lagg_in_alla("FAKTURA", ordrar_in);
        lagg_in_alla("kund", kunder_in);
        ordrar = rader("FAKTURA");
        kunder = rader("kund");
    }

    // The rows in one transaction: a few hundred opens would make the test slow.
    void lagg_in_alla(const QString& tabell, const std::vector<Falt>& rader_in)
    {
        const auto db = datastore::Databas::oppna(orderfil());
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->i_transaktion([&] {
            const auto rs = db->oppna_tabell(tabell);
            for (const Falt& falt : rader_in) {
                rs->add_new();
                for (const auto& [namn, varde] : falt)
                    EXPECT_TRUE(rs->satt(namn, varde)) << namn.toStdString();
                if (!rs->update())
                    return false;
            }
            return true;
        }));
    }

    // Mirrors how the lists show a missing or empty value: as a single blank.
    static QString eller_blank(const QString& v) { return v == "<null>" || v.isEmpty() ? " " : v; }

    // A missing value never matches, not even an empty search text. Case is ignored by
    // upper-casing both sides.
    static bool innehaller(const QString& v, const QString& del)
    {
        return v != "<null>" && v.toUpper().contains(del.toUpper());
    }

    // Hits keep the stored row order and use the same address|number|description layout as
    // orderval.
    QStringList vantade_orderval(const std::function<bool(const QMap<QString, QString>&)>& traff) const
    {
        QStringList ut;
        for (const auto& r : ordrar)
            if (traff(r))
                ut << eller_blank(r["arbetsadress"]) + "|" + eller_blank(r["ordernummer"]) + "|" +
                          eller_blank(r["beskrivning"]);
        return ut;
    }

    // stable_sort keeps the stored order of names that svensk_mindre ranks as equal, so duplicates
    // land in a known order.
    QStringList vantade_kunder(const QString& del) const
    {
        QStringList ut;
        for (const auto& r : kunder)
            if (innehaller(r["debiteras"], del))
                ut << r["debiteras"];
        std::stable_sort(ut.begin(), ut.end(), platform::svensk_mindre);
        return ut;
    }

    std::vector<QMap<QString, QString>> ordrar;
    std::vector<QMap<QString, QString>> kunder;
};

TEST_F(SokTabell, OrdersByStateAndByWorkAddress)
{
    // The lists are removed before each state, so each search is compared on its own hits only.
    for (const char* t : {"1", "2", "3"}) {
        f7().listbort_Click();
        if (QString(t) == "1")
            f7().ej_klar_Click();
        else if (QString(t) == "2")
            f7().klar_Click();
        else
            f7().skickad_Click();
        const QStringList vantat = vantade_orderval([&](const auto& r) { return r["ej_klar"] == t; });
        // Fails at once if the generated rows have no order in a state, which would make that
        // comparison empty.
        ASSERT_FALSE(vantat.isEmpty());
        EXPECT_EQ(orderval(), vantat) << "state " << t;
        EXPECT_EQ(f7().Combo2->listindex(), -1) << "a search chooses no entry";
    }
    // Covers a blank, spacing at the ends, "STRASSE" against the stored "Straße", digits, å, and a
    // text no address holds.
    for (const char* typat :
         {"storgatan", "ÖSTRA", "", " ", "gatan ", "  ", "STRASSE", "ss", "1", "åsv", "gatan 1 ", "Okänd"}) {
        f7().listbort_Click();
        dialoger().rensa();
        f7().Text4->setText(typat);
        enter([&](int& k) { f7().Text4_KeyPress(k); });
        const QStringList vantat =
            vantade_orderval([&](const auto& r) { return innehaller(r["arbetsadress"], typat); });
        EXPECT_EQ(orderval(), vantat) << typat;
        EXPECT_EQ(dialoger().texter(), vantat.isEmpty() ? QStringList{"Adress ej hittad!"} : QStringList{})
            << typat;
        // The text of the list box itself must stay empty after a search.
        EXPECT_EQ(f7().Combo2->text(), "") << "hits leave the pick list's box as it was";
    }
}

TEST_F(SokTabell, OrderByInvoiceNumberTheLastRowWinning)
{
    for (const char* typat : {"77", " 77", "78 ", "077", "7"}) {
        // No match leaves the expected number at 1000, the order already in Text2, since an
        // unknown number reloads the order on screen. Otherwise the last matching row wins,
        // compared after trimming, so "077" never equals "77".
        QString vantat = "1000";
        for (const auto& r : ordrar)
            if (r["fnr"] != "<null>" && orders::trimma(r["fnr"]) == orders::trimma(typat))
                vantat = r["ordernummer"];
        f7().Text2->setText("1000");
        f7().Text15->setText(typat);
        dialoger().rensa();
        enter([&](int& k) { f7().Text15_KeyPress(k); });
        EXPECT_EQ(f7().Text2->text(), vantat) << typat;
    }
}

// A missing debdatum gives an empty prefix, so the message starts with a blank. Missing and blank
// codes are skipped.
TEST_F(SokTabell, DoorCodesOfTheAddress)
{
    for (const char* typat : {"storgatan", "", "ÖSTRA", "Okänd"}) {
        QStringList vantat;
        for (const auto& r : ordrar)
            if (innehaller(r["arbetsadress"], typat) && r["portkod"] != "<null>" && r["portkod"] != " ")
                vantat << (r["debdatum"] == "<null>" ? "" : r["debdatum"]) + " " + r["arbetsadress"] + " " +
                              r["portkod"];
        if (vantat.isEmpty())
            vantat << "Det fanns ingen Portkod på angiven adress!";
        dialoger().rensa();
        f7().Text4->setText(typat);
        f7().portk_Click();
        EXPECT_EQ(dialoger().texter(), vantat) << typat;
    }
}

TEST_F(SokTabell, CustomersAllAndByPartOfTheNameInSwedishOrder)
{
    // "gammal" and the typed name must not affect the full listing: it equals a search for the
    // empty text over every row that has a name.
    f7().Combo1->lagg_till("gammal");
    f7().Text6->setText("typat före");
    f7().lista_alla_kunder();
    EXPECT_EQ(poster(f7().Combo1), vantade_kunder(""));
    EXPECT_EQ(f7().Combo1->listindex(), -1) << "listing chooses no customer";
    // Covers case, a lone blank, å and Ä, and a text no name holds.
    for (const char* del : {"ek", "ANNA", " ", "å", "Ä", "zz"}) {
        f7().Text6->setText(del);
        enter([&](int& k) { f7().Text6_KeyPress(k); });
        EXPECT_EQ(poster(f7().Combo1), vantade_kunder(del)) << del;
        EXPECT_EQ(f7().Combo1->listindex(), -1) << del;
    }
}

TEST_F(SokTabell, CustomerByNumberAndByPickedNameTheFirstExactMatch)
{
    // forsta returns the address of the first row whose field equals the value exactly, or an
    // empty string when none does.
    const auto forsta = [&](const QString& falt, const QString& varde) {
        for (const auto& r : kunder)
            if (r[falt] == varde)
                return r["debadress"];
        return QString();
    };
    // "K5" and "k5 " differ from "k5" only in case or a trailing blank, so they must not be found.
    // Text7 then keeps "före".
    for (const char* nummer : {"k0", "k299", "K5", "k5 ", "k"}) {
        f7().Text7->setText("före");
        dialoger().rensa();
        f7().Text3->setText(nummer);
        f7().hamta_kund_efter_nummer();
        const QString vantat = forsta("kundnummer", nummer);
        EXPECT_EQ(dialoger().texter(), vantat.isEmpty() ? QStringList{"Kund hittades ej"} : QStringList{})
            << nummer;
        EXPECT_EQ(f7().Text7->text(), vantat.isEmpty() ? "före" : vantat) << nummer;
    }
    // The name lookup asks the clear question first every time. The not-found message follows only
    // when no row carries that exact spelling.
    for (const char* namn : {"Anna", "anna", "  Anna", "Anna ", "Åsa Ek", "Anna0", "Ingen"}) {
        f7().Text7->setText("före");
        dialoger().rensa();
        dialoger().svara(Svar::Nej);
        f7().Combo1->satt_text(namn);
        f7().hamta_kund_efter_namn();
        const QString vantat = forsta("debiteras", namn);
        QStringList meddelanden{kRensaFraga};
        if (vantat.isEmpty())
            meddelanden << "Kund hittades ej";
        EXPECT_EQ(dialoger().texter(), meddelanden) << namn;
        EXPECT_EQ(f7().Text7->text(), vantat.isEmpty() ? "före" : vantat) << namn;
    }
}
