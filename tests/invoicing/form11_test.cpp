// The payments window: the unpaid and overdue lists, showing an invoice with its order, "Diff" and storing
// the amount received.

#include "orders/orderfonster.h"

#include "common/klocka.h"
#include "invoicing/form11.h"

#include <QFontInfo>

using namespace ordertest;

namespace
{

// Fixture for the payments window. Each test adds FAKTURA rows and then opens Form11 through the
// order window's kundrestkontra_Click.
class Betalningar : public OrderFonster
{
protected:
    // The clock stands at 2002-03-01 10:00, which the overdue cut-offs below count from. For
    // example, 30 days back lands on 2002-01-30.
    Betalningar() { common::stall_klocka(QDateTime(QDate(2002, 3, 1), QTime(10, 0))); }

    invoicing::Form11& f11() { return forms().form11(); }

    // One row of an invoiced order.
    qint64 fakturarad(const QString& ordernummer, const QString& fnr, Falt falt = {})
    {
        // ordernummer and fnr are put ahead of any fields passed in, so every row carries both.
        falt.insert(falt.begin(), {{"ordernummer", ordernummer}, {"fnr", fnr}});
        return lagg_in("FAKTURA", falt);
    }

    // The list entries' texts in list order. The tests expect each to read "fnr due-date
    // work-address".
    QStringList poster()
    {
        QStringList ut;
        for (int i = 0; i < f11().Combo1->antal(); ++i)
            ut << f11().Combo1->lista(i);
        return ut;
    }

    // The item data of each entry, which the tests expect to be the invoice number as a number.
    QList<qint64> nummer()
    {
        QList<qint64> ut;
        for (int i = 0; i < f11().Combo1->antal(); ++i)
            ut << f11().Combo1->itemdata(i);
        return ut;
    }

    // The window closed and opened again, as "&Avsluta" and the next "Betalningar" do.
    void oppna_igen()
    {
        // Closing only schedules the window's deletion. Flushing DeferredDelete destroys it, so
        // the next click builds a new window and fills the list from the table again, instead of
        // bringing the open window forward.
        f11().Command2_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(forms().form11_finns());
        f7().kundrestkontra_Click();
    }

    // Each FAKTURA row as "fnr=bet_in" in table order, so a test can see which rows a Spara
    // changed and which it left alone.
    QStringList bet_in()
    {
        QStringList ut;
        for (const auto& rad : rader("FAKTURA"))
            ut << rad["fnr"] + "=" + rad["bet_in"];
        return ut;
    }

    // Return in the given widget, the key that loads an invoice from the list or from the number
    // box.
    void enter(QWidget* ruta) { tangent(ruta, Qt::Key_Return); }
};

TEST_F(Betalningar, TheListHoldsTheUnpaidInvoicesWithTheirNumbers)
{
    // Unpaid means less than 1 received: 0 and 0,99 are listed, while 1 and 1500,00 are not, and
    // the text "x" counts as nothing received.
    fakturarad("30", "17", {{"s_bet_dat", "2002-03-31"}, {"arbetsadress", "Storgatan 1"}, {"bet_in", "0"}});
    fakturarad("31", "18", {{"s_bet_dat", "2002-04-01"}, {"arbetsadress", "Paid"}, {"bet_in", "1500,00"}});
    fakturarad("32", "19", {{"s_bet_dat", "2002-04-02"}, {"arbetsadress", "Ören kvar"}, {"bet_in", "0,99"}});
    fakturarad("33", "20", {{"arbetsadress", "Inget belopp"}, {"bet_in", "x"}});
    // Rows whose fnr is 0 or blank are never listed, though nothing is paid on them.
    fakturarad("34", "0", {{"arbetsadress", "Ej fakturerad"}, {"bet_in", "0"}});
    fakturarad("35", " ", {{"arbetsadress", "Blank"}});
    // Order numbers starting with f or k get no special treatment: invoices 21 and 22 are both
    // listed.
    fakturarad("f36", "21", {{"s_bet_dat", "2002-04-03"}, {"arbetsadress", "Krediterad"}, {"bet_in", "0"}});
    fakturarad("k36", "22", {{"s_bet_dat", "2002-04-03"}, {"arbetsadress", "Kredit"}, {"bet_in", "0"}});
    fakturarad("37", "23",
               {{"s_bet_dat", "2002-04-04"}, {"arbetsadress", "Exakt en krona"}, {"bet_in", "1"}});

    f7().kundrestkontra_Click();
    EXPECT_TRUE(f11().isVisible());
    EXPECT_EQ(f11().windowTitle(), "Inkommet belopp för faktura");
    // An entry without a due date keeps both separating spaces, giving "20  Inget belopp".
    EXPECT_EQ(poster(),
              (QStringList{"17 2002-03-31 Storgatan 1", "19 2002-04-02 Ören kvar", "20  Inget belopp",
                           "21 2002-04-03 Krediterad", "22 2002-04-03 Kredit"}));
    EXPECT_EQ(nummer(), (QList<qint64>{17, 19, 20, 21, 22}));
    EXPECT_TRUE(QFontInfo(f11().Combo1->font()).fixedPitch());
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // A second "Betalningar" brings the same window forward.
    invoicing::Form11* forsta = &f11();
    f7().kundrestkontra_Click();
    EXPECT_EQ(&f11(), forsta);
    EXPECT_EQ(poster().size(), 5);
}

TEST_F(Betalningar, OpeningFillsDueDateAndAmountOfTheOrderOnScreen)
{
    fakturarad("40", "5", {{"s_bet_dat", "2002-02-01"}, {"fakt_bet", "100,00"}});
    // The row "40 " lies between the others. The expected values, 2002-02-03 and 300,00, are those
    // of the last row with ordernummer "40", and the 41 row plays no part.
    fakturarad("40 ", "5", {{"s_bet_dat", "2002-02-02"}, {"fakt_bet", "200,00"}});
    fakturarad("40", "5", {{"s_bet_dat", "2002-02-03"}, {"fakt_bet", "300,00"}});
    fakturarad("41", "6", {{"s_bet_dat", "2002-02-04"}, {"fakt_bet", "400,00"}});
    // The order on screen is chosen through the order window's number box before Form11 opens.
    f7().Text2->setText("40");
    f7().kundrestkontra_Click();
    EXPECT_EQ(f11().Text1->text(), "2002-02-03");
    EXPECT_EQ(f11().Text3->text(), "300,00");
}

TEST_F(Betalningar, OverdueListsInvoicesDueBeforeTheCutOffPaidOrNot)
{
    // Paid invoices count as overdue too: 50, with 5000,00 received, is listed.
    fakturarad("50", "1", {{"s_bet_dat", "2002-01-29"}, {"arbetsadress", "A"}, {"bet_in", "5000,00"}});
    fakturarad("51", "2", {{"s_bet_dat", "2002-01-30"}, {"arbetsadress", "B"}, {"bet_in", "0"}});
    fakturarad("52", "3", {{"arbetsadress", "Utan förfallodag"}, {"bet_in", "0"}});
    fakturarad("53", "4", {{"s_bet_dat", "2002-02-28"}, {"arbetsadress", "D"}, {"bet_in", "0"}});
    // Order 55 (fnr 0) and order 52 (no due date) never appear, whatever the days.
    fakturarad("54", "5", {{"s_bet_dat", "2002-03-01"}, {"arbetsadress", "E"}, {"bet_in", "0"}});
    fakturarad("55", "0", {{"s_bet_dat", "2001-01-01"}, {"arbetsadress", "F"}, {"bet_in", "0"}});
    fakturarad("56", "6", {{"s_bet_dat", "2002-01-31"}, {"arbetsadress", "G"}, {"bet_in", "0"}});
    f7().Text2->setText("53");
    f7().kundrestkontra_Click();

    // Worked: 30 days back from 2002-03-01 is 2002-01-30, and only earlier due dates are listed,
    // so 01-29 is in but not 01-30. "29.5" adds 01-30 but not 01-31. " 30 dagar" reads as 30.
    // Empty days put the cut-off at 2002-03-01 itself, listing 02-28 but not 03-01.
    const struct {
        QString dagar;
        QStringList poster;
    } fall[] = {
        {"30", {"1 2002-01-29 A"}},
        {" 30 dagar", {"1 2002-01-29 A"}},
        {"29.5", {"1 2002-01-29 A", "2 2002-01-30 B"}},
        {"", {"1 2002-01-29 A", "2 2002-01-30 B", "4 2002-02-28 D", "6 2002-01-31 G"}},
    };
    for (const auto& f : fall) {
        // Text1 is cleared first, so the check below shows that each click writes it again with
        // 2002-02-28, the due date of order 53 on screen.
        f11().Text1->clear();
        f11().Text8->setText(f.dagar);
        f11().Command3->click();
        EXPECT_EQ(poster(), f.poster) << f.dagar.toStdString();
        EXPECT_EQ(f11().Text1->text(), "2002-02-28");
    }
}

TEST_F(Betalningar, ShowingAnInvoiceFillsItsAmountsLoadsItsOrderAndComputesDiff)
{
    // This unpaid first row gives invoice 7 its entry. The second row, with 1 000,00 received,
    // supplies every value checked below, so the last row of an invoice number is the one shown.
    fakturarad(
        "60", "7",
        {{"arbetsadress", "Första"}, {"s_bet_dat", "2002-03-10"}, {"bet_in", "0"}, {"pris_totplus", "1,00"}});
    fakturarad("60", "7",
               {{"arbetsadress", "Åsgatan 3"},
                {"s_bet_dat", "2002-03-15"},
                {"fakt_dag", "2002-02-13"},
                {"pris_total", "1 000,00"},
                {"pris_moms", "250,00"},
                {"pris_totplus", "1 250,00"},
                {"bet_in", "1 000,00"}});
    fakturarad("61", "8",
               {{"arbetsadress", "Sista"}, {"s_bet_dat", "2002-03-20"}, {"pris_totplus", "1 234,50"}});
    f7().kundrestkontra_Click();
    // One entry for the first row of 7 and one for invoice 8. The paid second row of 7 gets none.
    ASSERT_EQ(f11().Combo1->antal(), 2);

    // The list's entries each load their own invoice, the last one included.
    f11().Combo1->satt_listindex(0);
    enter(f11().Combo1);
    EXPECT_EQ(f11().Text2->text(), "7");
    EXPECT_EQ(f11().Text1->text(), "2002-03-15");
    EXPECT_EQ(f11().Label1->text(), "2002-02-13");
    EXPECT_EQ(f11().Text4->text(), "1 000,00");
    EXPECT_EQ(f11().Text5->text(), "250,00");
    EXPECT_EQ(f11().Text3->text(), "1 250,00");
    EXPECT_EQ(f11().Text6->text(), "1 000,00");
    // Diff is received minus invoiced: 1 000,00 − 1 250,00 = -250, written with no spaces and no
    // trailing decimals.
    EXPECT_EQ(f11().Text7->text(), "-250");
    // Loading the invoice also loads its order into the order window: order 60, with the second
    // row's address.
    EXPECT_EQ(f7().Text2->text(), "60");
    EXPECT_EQ(f7().Text4->text(), "Åsgatan 3");

    f11().Combo1->satt_listindex(1);
    enter(f11().Combo1);
    EXPECT_EQ(f11().Text2->text(), "8");
    EXPECT_EQ(f7().Text4->text(), "Sista");
    // No amount received: "Diff" is the whole amount, as a plain number.
    EXPECT_EQ(f11().Text6->text(), "");
    // 0 − 1 234,50 gives -1234,5: the spaces and the trailing zero go, and the comma stays.
    EXPECT_EQ(f11().Text7->text(), "-1234,5");

    // The typed number, trimmed.
    f11().Text2->setText(" 7 ");
    enter(f11().Text2);
    EXPECT_EQ(f7().Text4->text(), "Åsgatan 3");
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // The last case would be 922337203685477,5807 + 9999999999999 = 932337203685476,5807. Diff
    // shows the capped amount rounded to whole units.
    const struct {
        QString inkommet, fakturerat, diff;
    } fall[] = {
        {"1 300,00", "1 250,00", "50"},
        {"abc", "1 250,00", "-1250"},
        {"100,25", "", "100,25"},
        {"1 250,00", "1 250,00", "0"},
        // The difference passes the largest amount and stops there.
        {"922337203685477,5807", "-9999999999999", "922337203685478"},
    };
    // Each case appends a newer row with fnr 9, and the Diff expected is that row's. Worked: 1
    // 300,00 − 1 250,00 = 50. "abc" counts as 0, giving -1250. A blank invoiced amount counts as
    // 0, giving 100,25.
    for (const auto& f : fall) {
        lagg_in("FAKTURA", {{"ordernummer", "62"},
                            {"fnr", "9"},
                            {"bet_in", f.inkommet},
                            {"pris_totplus", f.fakturerat.isEmpty() ? QString(" ") : f.fakturerat}});
        f11().Text2->setText("9");
        // 13 is the character code of Return, passed straight to the key-press handler rather than
        // sent through the widget.
        int enter = 13;
        f11().Text2_KeyPress(enter);
        EXPECT_EQ(f11().Text7->text(), f.diff) << f.inkommet.toStdString();
    }
}

TEST_F(Betalningar, SparaStoresTheAmountOnEveryRowOfTheInvoiceAndNothingElse)
{
    fakturarad("70", "11", {{"s_bet_dat", "2002-03-10"}, {"bet_in", "0"}, {"pris_totplus", "1 500,00"}});
    fakturarad("70", "11", {{"s_bet_dat", "2002-03-10"}, {"bet_in", "0"}, {"pris_totplus", "1 500,00"}});
    fakturarad("71", "12", {{"s_bet_dat", "2002-03-11"}, {"bet_in", "0"}});
    // The row whose fnr is "11 " (with a trailing space) is matched by the typed 11 too, and gets
    // the amount as well.
    fakturarad("70", "11 ", {{"s_bet_dat", "2002-03-10"}, {"bet_in", "0"}, {"pris_totplus", "1 500,00"}});
    f7().kundrestkontra_Click();
    const QStringList fore = poster();
    // Every row has its own entry, so the two identical rows of invoice 11 give two entries.
    ASSERT_EQ(fore.size(), 4) << "one entry per row";

    f11().Text2->setText("11");
    enter(f11().Text2);
    EXPECT_EQ(f11().Text7->text(), "-1500");
    f11().Text6->setText("1500,00");
    f11().Command1->click();

    // The amount is stored as typed, on every row of 11 including "11 ". Row 12 keeps 0.
    EXPECT_EQ(bet_in(), (QStringList{"11=1500,00", "11=1500,00", "12=0", "11 =1500,00"}));
    // Spara neither refreshes the list nor recomputes Diff: both keep what the last Return showed.
    EXPECT_EQ(poster(), fore);
    EXPECT_EQ(f11().Text7->text(), "-1500");
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // Paid in full: gone from the list at the next open.
    oppna_igen();
    // Every row of 11 now has 1500,00 received, so only 12 remains.
    EXPECT_EQ(poster(), QStringList{"12 2002-03-11 "});
}

TEST_F(Betalningar, SparaWithAnEmptyAmountClearsThePayment)
{
    // With 2000,00 received, invoice 13 is paid, so the list starts empty.
    fakturarad("80", "13", {{"s_bet_dat", "2002-03-10"}, {"bet_in", "2000,00"}});
    f7().kundrestkontra_Click();
    EXPECT_TRUE(poster().isEmpty());
    f11().Text2->setText("13");
    enter(f11().Text2);
    EXPECT_EQ(f11().Text6->text(), "2000,00");
    // Both an empty amount and one of only spaces store "0", on each press.
    for (const QString tomt : {"", "   "}) {
        f11().Text6->setText(tomt);
        f11().Command1_Click();
        EXPECT_EQ(bet_in().last(), "13=0");
    }
    oppna_igen();
    // With 0 received, 13 is unpaid again and reappears at the next open.
    EXPECT_EQ(poster(), QStringList{"13 2002-03-10 "});

    // With no invoice number in the box nothing is stored, not even on rows without one.
    fakturarad("81", " ", {{"bet_in", "5"}});
    f11().Text2->clear();
    f11().Text6->setText("77");
    f11().Command1_Click();
    EXPECT_EQ(bet_in(), (QStringList{"13=0", " =5"}));
}

// An amount received that is no amount of money, or longer than the field holds, is refused with a
// message and nothing is stored: the invoice stays unpaid.
TEST_F(Betalningar, SparaRefusesAnAmountOutOfRange)
{
    fakturarad("75", "15", {{"s_bet_dat", "2002-03-10"}, {"bet_in", "0"}, {"pris_totplus", "100,00"}});
    f7().kundrestkontra_Click();
    const QString for_stort = "Inkommet belopp är för stort.";
    const QString for_langt = "Inkommet belopp får ha högst 20 tecken.";
    // "99999999999999999999" has 20 characters, within the length limit but too large. Two hundred
    // nines also get the too-large message, while two hundred letters and "123 456 789 012,50 kr"
    // (21 characters) get the length message. "922337203685477,5807" is stored, while one unit
    // more is refused.
    const struct {
        QString inkommet;
        QString meddelande; // "" when it is stored
    } fall[] = {
        {"1e308", for_stort},
        {"-1e308", for_stort},
        {"1E+20", for_stort},
        {"99999999999999999999", for_stort},
        {"922337203685477,5808", for_stort},
        {QString(200, '9'), for_stort},
        {QString(200, 'x'), for_langt},
        {"123 456 789 012,50 kr", for_langt},
        {"922337203685477,5807", ""},
        {"-922337203685477,58", ""},
        {"1 500,00", ""},
    };
    // The invoice number is set once. Before each case a blank Spara stores "0" and the dialog
    // record is cleared, so each case starts from an unpaid invoice.
    f11().Text2->setText("15");
    for (const auto& f : fall) {
        f11().Text6->clear();
        f11().Command1->click(); // stores "0"
        dialoger().rensa();
        f11().Text6->setText(f.inkommet);
        f11().Command1->click();
        if (f.meddelande.isEmpty()) {
            EXPECT_TRUE(dialoger().texter().isEmpty()) << f.inkommet.toStdString();
            EXPECT_EQ(bet_in(), QStringList{"15=" + f.inkommet});
        } else {
            EXPECT_EQ(dialoger().texter(), QStringList{f.meddelande}) << f.inkommet.toStdString();
            EXPECT_EQ(bet_in(), QStringList{"15=0"}) << f.inkommet.toStdString();
        }
    }
}

// A stored number past the range of amounts is no payment: the invoice is listed as unpaid.
TEST_F(Betalningar, AStoredNumberPastTheRangeIsNoPayment)
{
    // Here the huge number is already stored rather than typed: 16 stays listed, while 17 with
    // 1500 received does not.
    fakturarad("76", "16", {{"s_bet_dat", "2002-03-10"}, {"bet_in", "1e308"}});
    fakturarad("77", "17", {{"s_bet_dat", "2002-03-11"}, {"bet_in", "1500"}});
    f7().kundrestkontra_Click();
    EXPECT_EQ(poster(), QStringList{"16 2002-03-10 "});
}

// The days of the overdue list that put its cut-off outside the calendar are refused; the list stays.
TEST_F(Betalningar, OverdueRefusesDaysItCannotHold)
{
    fakturarad("78", "18", {{"s_bet_dat", "2002-01-29"}, {"arbetsadress", "A"}, {"bet_in", "0"}});
    f7().kundrestkontra_Click();
    const QStringList fore = poster();
    ASSERT_EQ(fore.size(), 1);
    // Days far enough back and, when negative, far enough forward get the same message, and the
    // list keeps its single entry.
    for (const QString& dagar :
         QStringList{"9223372036854775808", "99999999999", "3700000", "-3000000", QString(200, '9')}) {
        dialoger().rensa();
        f11().Text8->setText(dagar);
        f11().Command3->click();
        EXPECT_EQ(dialoger().texter(), QStringList{"Antalet dagar är för stort."}) << dagar.toStdString();
        EXPECT_EQ(poster(), fore) << dagar.toStdString();
    }
    // The far ends that still lie in the calendar.
    for (const QString& dagar : QStringList{"690000", "-2900000"}) {
        dialoger().rensa();
        f11().Text8->setText(dagar);
        f11().Command3->click();
        EXPECT_TRUE(dialoger().texter().isEmpty()) << dagar.toStdString();
    }
}

TEST_F(Betalningar, AnInvoiceNumberThatMatchesNoRowLoadsNothing)
{
    fakturarad("90", "14", {{"arbetsadress", "Lagrad adress"}, {"pris_totplus", "10,00"}, {"bet_in", "0"}});
    f7().kundrestkontra_Click();
    f11().Text6->setText("4");
    f11().Text3->setText("5");

    // The order on screen has unsaved edits.
    f7().Text2->setText("90");
    f7().Text4->setText("Ändrad, ej sparad");

    // 999 matches no row, and -1 chooses no entry. Neither Return may touch either window: the
    // unsaved address, the typed number and the amounts in Text3 and Text6 all stay, and no
    // message appears.
    f11().Text2->setText("999");
    enter(f11().Text2);
    // Enter in the list with no entry chosen.
    f11().Combo1->satt_listindex(-1);
    enter(f11().Combo1);

    EXPECT_EQ(f7().Text2->text(), "90");
    EXPECT_EQ(f7().Text4->text(), "Ändrad, ej sparad");
    EXPECT_EQ(f11().Text2->text(), "999");
    EXPECT_EQ(f11().Text3->text(), "5");
    EXPECT_EQ(f11().Text6->text(), "4");
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

} // namespace
