// Time and car lines of the order window: adding them (the add-time window and the car quantity box),
// storing each at once, deleting them, and the work date.

#include "orderfonster.h"

#include "common/klocka.h"
#include "orders/form16.h"
#include "orders/orderbild.h"
#include "orders/tidrader.h"

#include <QDir>
#include <QToolButton>

using namespace ordertest;
using orders::Bilrad;
using orders::Tidrad;
using platform::Svar;

namespace
{

// This is the message an invoiced order gives when a new line is attempted.
const QString kFakturerad = "Den här ordern är Fakturerad! Det är ej tillåtet att ändra den!";
// This is the question asked before a time or car line is deleted, shown in full including its
// leading blanks.
const QString kRaderaFraga = "  vill du även radera Tiden du markerat, i Databasen?";

// The fixture is an order window with time and car rows connected. It has two hour types and two
// car types, two fitters, order number 1001 and work date 2002-02-04, a Monday. tbdatum is on, so
// line texts carry the weekday and the day/month.
class Tidrader : public OrderFonster
{
protected:
    Tidrader()
    {
        common::stall_klocka(QDateTime(QDate(2024, 5, 6), QTime(8, 0)));
        lagg_in("montor", {{"montor", "Åsa"}});
        lagg_in("montor", {{"montor", "Bengt"}});
        f7().koppla_tid_och_bilrader();
        f7().lagg_till_timtyp({"Montage", "420", "tim"});
        f7().lagg_till_timtyp({"Resa", "300,50", "tim"});
        f7().lagg_till_biltyp({"Bil", "18,50", "mil"});
        f7().lagg_till_biltyp({"Släp", "40", "st"});
        f7().Text10->setText("2002-02-04");
        f7().Text2->setText("1001");
        satt_tbdatum(true);
    }

    // Writes the tbdatum flag on the first tidobil row in faktura.cfg, adding a row when the table
    // is empty.
    void satt_tbdatum(bool pa)
    {
        const auto db = datastore::Databas::oppna(datafil("faktura.cfg"));
        const auto rs = db->oppna_tabell("tidobil");
        if (rs->tom()) {
            rs->add_new();
        } else {
            rs->move_first();
            rs->edit();
        }
        rs->satt("tbdatum", pa);
        rs->update();
    }

    // Picks the hour type and the fitter and adds through the add-time window, as a double-click would.
    void lagg_till_tid(int typ, const QString& montor, const QString& timmar)
    {
        f7().List1->satt_listindex(typ);
        f7().List1_DblClick();
        ASSERT_TRUE(forms().form16_finns());
        orders::Form16& f = forms().form16();
        f.Text1->setText(timmar);
        const auto hittade = f.List1->findItems(montor, Qt::MatchExactly);
        ASSERT_EQ(hittade.size(), 1);
        f.List1->setCurrentItem(hittade[0]);
        f.List1_DblClick();
    }

    // The answer is queued before the double-click, because the double-click asks for the
    // quantity.
    void lagg_till_bil(int typ, const QString& svar)
    {
        f7().List2->satt_listindex(typ);
        dialoger().svara_inmatning(svar);
        f7().List2_DblClick();
    }

    // Reads the rows in storage order; a missing value reads "<null>".
    std::vector<QMap<QString, QString>> tidobil() { return rader("TIDOBIL"); }

    std::vector<Tidrad> tidrader()
    {
        std::vector<Tidrad> ut;
        for (int i = 0; i < f7().antal_tidrader(); ++i)
            ut.push_back(f7().tidrad(i));
        return ut;
    }
};

// A row with an id is needed to predict from, and the deleted row moves the real id one past the
// prediction.
TEST_F(Tidrader, ATimeLineIsStoredAtOnceWithThePredictedIdAndTheDate)
{
    // The last row's id predicts the new one; the engine never reuses the id of a deleted row.
    lagg_in("TIDOBIL", {{"order", "900"}, {"typ", "1"}});
    const qint64 borttagen = lagg_in("TIDOBIL", {{"order", "901"}, {"typ", "1"}});
    ASSERT_TRUE(orders::radera_tidobilrad(borttagen));

    lagg_till_tid(0, "Åsa", "2,5");
    ASSERT_EQ(f7().antal_tidrader(), 1);
    const auto rader = tidobil();
    ASSERT_EQ(rader.size(), 2u);
    const auto& rad = rader[1];
    EXPECT_EQ(f7().tidrad(0),
              (Tidrad{"Montage Mån 4/2", "2,5", "420", rad["idx1"], "tim", "Åsa", "Montage"}));
    EXPECT_EQ(rad["timme"], "Montage");
    EXPECT_EQ(rad["timpris"], "420");
    EXPECT_EQ(rad["order"], "1001");
    EXPECT_EQ(rad["typ"], "1");
    EXPECT_EQ(rad["antal"], "2,5");
    EXPECT_EQ(rad["datum"], "2002-02-04");
    EXPECT_EQ(rad["enhet"], "tim");
    EXPECT_EQ(rad["montor"], "Åsa");
    EXPECT_EQ(rad["bilers"], "<null>");
    // idx is the first row's id plus one, which equals the deleted row's id. idx1 is one more than
    // that.
    EXPECT_EQ(rad["idx"], QString::number(rader[0]["idx1"].toLongLong() + 1));
    EXPECT_EQ(rad["idx1"], QString::number(borttagen + 1));
    // After the line is added, the fitter field Text21 is emptied and the add-time window closes.
    EXPECT_EQ(f7().Text21->text(), "");
    EXPECT_FALSE(forms().form16_finns());
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Tidrader, WithTbdatumOffTheLineTextEndsInABlank)
{
    satt_tbdatum(false);
    lagg_till_tid(1, "Bengt", "1");
    lagg_till_bil(0, "12");
    // With tbdatum off, the line text is the type name and a single trailing blank.
    EXPECT_EQ(f7().List3->text(0), "Resa ");
    EXPECT_EQ(f7().List6->text(0), "Bil ");
}

TEST_F(Tidrader, AnOrderNumberWithALeadingNumberIsStoredAsTyped)
{
    // An order number that starts with digits but is not a number is stored as typed.
    f7().Text2->setText("12-3");
    lagg_till_tid(0, "Åsa", "1");
    lagg_till_bil(1, "2");
    const auto rader = tidobil();
    ASSERT_EQ(rader.size(), 2u);
    EXPECT_EQ(rader[0]["order"], "12-3");
    EXPECT_EQ(rader[1]["order"], "12-3");
    // The car line is stored with typ "2", its car name, price and unit. It has no hour type and
    // no predicted idx.
    EXPECT_EQ(rader[1]["typ"], "2");
    EXPECT_EQ(rader[1]["bilers"], "Släp");
    EXPECT_EQ(rader[1]["bilpris"], "40");
    EXPECT_EQ(rader[1]["enhet"], "st");
    EXPECT_EQ(rader[1]["timme"], "<null>");
    EXPECT_EQ(rader[1]["idx"], "<null>");
    EXPECT_EQ(f7().bilrad(0), (Bilrad{"Släp Mån 4/2", "2", "40", rader[1]["idx1"], "st", "Släp"}));
}

TEST_F(Tidrader, LinesAddedWithoutOrderNumberAreStoredByTheSaveOnceWithTheirOwnDate)
{
    // With no order number, the lines stay on screen unstored, and their id column is empty.
    f7().Text2->setText("");
    lagg_till_tid(0, "Åsa", "3");
    // The date changes between the two lines, so each line keeps the date it was added on.
    f7().Text10->setText("2002-02-05");
    lagg_till_bil(0, "10");
    EXPECT_TRUE(tidobil().empty());
    EXPECT_EQ(f7().List11->text(0), "");
    EXPECT_EQ(f7().Text21->text(), "Åsa");

    // The order as a value carries which of its lines wait to be stored, and for which day.
    EXPECT_EQ(f7().orderbild().tidrader[0].osparad, "2002-02-04");
    EXPECT_EQ(f7().orderbild().bilrader[0].osparad, "2002-02-05");

    // A line the load brought (it has its id) is never stored again.
    f7().lagg_till_tidrad(Tidrad{"Resa ", "1", "300,50", "7", "tim", "Bengt", "Resa"});

    f7().Text2->setText("555");
    f7().Text3->setText("1");
    // Saving twice stores each waiting line once, which shows that a stored line loses its mark.
    ASSERT_EQ(f7().spara_hela_ordern(), datastore::Fel::Inget);
    ASSERT_EQ(f7().spara_hela_ordern(), datastore::Fel::Inget);
    const auto rader = tidobil();
    ASSERT_EQ(rader.size(), 2u);
    EXPECT_EQ(rader[0]["order"], "555");
    EXPECT_EQ(rader[0]["typ"], "1");
    EXPECT_EQ(rader[0]["datum"], "2002-02-04");
    EXPECT_EQ(rader[0]["montor"], "Åsa");
    EXPECT_EQ(rader[1]["order"], "555");
    EXPECT_EQ(rader[1]["typ"], "2");
    EXPECT_EQ(rader[1]["datum"], "2002-02-05");
    // After the save, each stored line's id is in the id column, and the loaded line keeps "7".
    EXPECT_EQ(f7().List11->text(0), rader[0]["idx1"]);
    EXPECT_EQ(f7().List11->text(1), "7");
    EXPECT_EQ(f7().List12->text(0), rader[1]["idx1"]);
    EXPECT_FALSE(f7().orderbild().tidrader[0].osparad);
    EXPECT_FALSE(f7().orderbild().bilrader[0].osparad);
}

TEST_F(Tidrader, HoursLongerThanTheStoredFieldAreRefusedBeforeAnythingIsStored)
{
    // "12345" is five characters, more than the four the stored field holds. It is refused with
    // the window left open.
    lagg_till_tid(0, "Åsa", "12345");
    EXPECT_EQ(dialoger().texter(), QStringList{"Antalet får vara högst 4 tecken!"});
    EXPECT_EQ(f7().antal_tidrader(), 0);
    EXPECT_TRUE(forms().form16_finns());

    // The car quantity "1,255" is also five characters and is refused before any row is written.
    lagg_till_bil(0, "1,255");
    EXPECT_EQ(f7().antal_bilrader(), 0);
    EXPECT_TRUE(tidobil().empty());
}

// A time or car line that would take the order past the largest amount to pay is refused with the
// reason before anything is stored.
TEST_F(Tidrader, ALinePastTheLargestAmountToPayIsRefusedBeforeAnythingIsStored)
{
    const QString for_stort = "Beloppet är för stort! En order kan ge högst 99 999 999,00 kr att betala.";
    // The expensive types are added as the last entries, and their indexes come back for the
    // selection.
    const int tid = f7().lagg_till_timtyp({"Dyr", "50000000", "tim"});
    const int bil = f7().lagg_till_biltyp({"Kran", "9999999999", "st"});
    lagg_till_tid(tid, "Åsa", "1");
    // The test expects one hour of the expensive type to leave 62 500 000,00 to pay, which is
    // allowed.
    EXPECT_EQ(f7().antal_tidrader(), 1) << "62 500 000,00 to pay";
    EXPECT_TRUE(dialoger().texter().isEmpty());
    const auto lagrade = tidobil();

    // A second hour takes the order past it; so does any car line of the costly type.
    lagg_till_tid(tid, "Åsa", "1");
    lagg_till_bil(bil, "1");
    EXPECT_EQ(dialoger().texter(), (QStringList{for_stort, for_stort}));
    EXPECT_EQ(f7().antal_tidrader(), 1);
    EXPECT_EQ(f7().antal_bilrader(), 0);
    // The refused lines leave both the screen lines and the stored rows as they were.
    EXPECT_EQ(tidobil(), lagrade);
}

TEST_F(Tidrader, AnOrderNumberLongerThanTheStoredFieldKeepsTheLineOnScreenUnstored)
{
    // The order number has eleven characters, one more than the stored field takes.
    f7().Text2->setText("12345678901");
    lagg_till_tid(0, "Åsa", "1");
    EXPECT_EQ(f7().antal_tidrader(), 1);
    EXPECT_TRUE(tidobil().empty());
    ASSERT_EQ(dialoger().texter().size(), 1);
    EXPECT_TRUE(dialoger().texter()[0].startsWith("Ordernumret har fler än 10 tecken!"));

    // The save stores the order and says again why its line is not stored.
    f7().Text3->setText("1");
    // The save succeeds for the order, but it repeats the message and still stores no line.
    ASSERT_EQ(f7().spara_hela_ordern(), datastore::Fel::Inget);
    EXPECT_TRUE(tidobil().empty());
    ASSERT_EQ(dialoger().texter().size(), 2);
    EXPECT_EQ(dialoger().texter()[1], dialoger().texter()[0]);
    // With exactly ten characters, the next save stores the waiting line and shows no new message.
    f7().Text2->setText("1234567890");
    ASSERT_EQ(f7().spara_hela_ordern(), datastore::Fel::Inget);
    EXPECT_EQ(tidobil().size(), 1u);
    EXPECT_EQ(dialoger().texter().size(), 2);
}

TEST_F(Tidrader, TheAddTimeWindowListsTheFittersAndAsksForTheHours)
{
    f7().List1->satt_listindex(0);
    f7().List1_DblClick();
    orders::Form16& f = forms().form16();
    // The add-time window lists "Ditt Namn" ahead of the stored fitters and proposes "1" hour.
    EXPECT_EQ(f.windowTitle(), "Addera tid");
    EXPECT_EQ(poster(f.List1), QStringList({"Ditt Namn", "Åsa", "Bengt"}));
    EXPECT_EQ(f.Text1->text(), "1");

    // Empty hours stop the add with a message and keep the window open.
    f.Text1->setText("");
    f.List1->setCurrentRow(1);
    f.List1_DblClick();
    EXPECT_EQ(dialoger().texter(), QStringList{"Du glömde att fylla i tiden!"});
    EXPECT_TRUE(forms().form16_finns());

    f.Text1->setText("2");
    // Enter in the fitter list adds the line just as a double-click does, and the fitter shows in
    // List19.
    int enter = 13;
    f.List1_KeyPress(enter);
    EXPECT_EQ(f7().antal_tidrader(), 1);
    EXPECT_EQ(f7().List19->text(0), "Åsa");

    // Loaded afresh: the hours start at "1" again; "Ångra" adds nothing.
    f7().List1_DblClick();
    EXPECT_EQ(forms().form16().Text1->text(), "1");
    forms().form16().Command1->click();
    EXPECT_FALSE(forms().form16_finns());
    EXPECT_EQ(f7().antal_tidrader(), 1);
}

// An empty answer to the quantity prompt adds no line and stores no row. The prompt proposes "1".
TEST_F(Tidrader, TheCarQuantityIsAskedAndAnEmptyAnswerAddsNothing)
{
    lagg_till_bil(0, "");
    ASSERT_EQ(dialoger().inmatningar().size(), 1u);
    EXPECT_EQ(dialoger().inmatningar()[0].prompt, "Hur många timmar/mil/ vill du föra in?");
    EXPECT_EQ(dialoger().inmatningar()[0].titel, "Antal timmar");
    EXPECT_EQ(dialoger().inmatningar()[0].standard, "1");
    EXPECT_EQ(f7().antal_bilrader(), 0);
    EXPECT_TRUE(tidobil().empty());
}

TEST_F(Tidrader, DeletingTheFirstOfTwoStoredCarLinesWithYesDeletesExactlyItsRow)
{
    // Two stored car lines are needed so that the test can check that the delete removes exactly
    // one row.
    lagg_till_bil(0, "3");
    lagg_till_bil(1, "1");
    const auto fore = tidobil();
    ASSERT_EQ(fore.size(), 2u);

    f7().List6->satt_listindex(0);
    dialoger().svara(Svar::Ja);
    // The Delete key on the car list asks the same question as for time lines, with default button
    // index 0.
    QTest::keyClick(f7().List6, Qt::Key_Delete);
    ASSERT_EQ(dialoger().meddelanden().size(), 1u);
    const auto& fraga = dialoger().meddelanden()[0];
    EXPECT_EQ(fraga.text, kRaderaFraga);
    EXPECT_EQ(fraga.titel, "Radera Tid");
    EXPECT_EQ(fraga.knappar, platform::Knappar::JaNej);
    EXPECT_EQ(fraga.ikon, platform::Ikon::Kritisk);
    EXPECT_EQ(fraga.standardknapp, 0);

    const auto efter = tidobil();
    ASSERT_EQ(efter.size(), 1u);
    // The remaining row is the second one, and the remaining screen line carries its id.
    EXPECT_EQ(efter[0]["idx1"], fore[1]["idx1"]);
    EXPECT_EQ(f7().bilrad(0), (Bilrad{"Släp Mån 4/2", "1", "40", fore[1]["idx1"], "st", "Släp"}));
    EXPECT_EQ(f7().antal_bilrader(), 1);
}

TEST_F(Tidrader, DeletingATimeLineTakesAllItsFieldsAndOnYesOnlyItsRow)
{
    lagg_till_tid(0, "Åsa", "1");
    lagg_till_tid(1, "Bengt", "2");
    // The third line is added with no order number, so only the first two are stored.
    f7().Text2->setText("");
    lagg_till_tid(0, "Ditt Namn", "3");
    const auto lagrade = tidobil();
    ASSERT_EQ(lagrade.size(), 2u);
    const auto fore = tidrader();

    // No: the line leaves the screen, its row stays.
    f7().List3->satt_listindex(1);
    // No removes the selected line from the screen only: the stored rows stay at two.
    dialoger().svara(Svar::Nej);
    QTest::keyClick(f7().List3, Qt::Key_Delete);
    EXPECT_EQ(dialoger().meddelanden().back().standardknapp, 1);
    EXPECT_EQ(tidrader(), (std::vector<Tidrad>{fore[0], fore[2]}));
    EXPECT_EQ(tidobil().size(), 2u);

    // Yes on the unstored line deletes no row; Yes on the first deletes its own.
    f7().List3->satt_listindex(1);
    // The selected line is now the unstored one, so Yes removes it from the screen and deletes no
    // row.
    dialoger().svara(Svar::Ja);
    int del = 46;
    f7().List3_KeyDown(del, 0);
    EXPECT_EQ(tidrader(), std::vector<Tidrad>{fore[0]});
    EXPECT_EQ(tidobil().size(), 2u);
    // Yes on the first line deletes its stored row by id, leaving only the second line's row.
    f7().List3->satt_listindex(0);
    dialoger().svara(Svar::Ja);
    f7().List3_KeyDown(del, 0);
    EXPECT_TRUE(tidrader().empty());
    const auto kvar = tidobil();
    ASSERT_EQ(kvar.size(), 1u);
    EXPECT_EQ(kvar[0]["idx1"], lagrade[1]["idx1"]);
}

TEST_F(Tidrader, DeleteWithoutASelectedLineAsksAndRemovesNothing)
{
    lagg_till_tid(0, "Åsa", "1");
    // With no line selected, the question is still asked, but nothing is removed on either side.
    f7().List3->setCurrentRow(-1);
    dialoger().svara(Svar::Ja);
    int del = 46;
    f7().List3_KeyDown(del, 0);
    EXPECT_EQ(dialoger().texter(), QStringList{kRaderaFraga});
    EXPECT_EQ(f7().antal_tidrader(), 1);
    EXPECT_EQ(tidobil().size(), 1u);
}

TEST_F(Tidrader, AnInvoicedOrderTakesNoNewLines)
{
    // With Text15 filled in, the order counts as invoiced here. Both a key press on the hour types
    // and a double-click on the car types give the message without opening any input.
    f7().Text15->setText("0012");
    f7().List1->satt_listindex(0);
    int tecken = 'a';
    f7().List1_KeyPress(tecken);
    EXPECT_FALSE(forms().form16_finns());
    f7().List2->satt_listindex(0);
    f7().List2_DblClick();
    EXPECT_EQ(dialoger().texter(), QStringList({kFakturerad, kFakturerad}));
    EXPECT_TRUE(dialoger().inmatningar().empty());
    EXPECT_EQ(f7().antal_bilrader(), 0);
}

TEST_F(Tidrader, ClickingATimeLineShowsItsFitterAndTheHoursFollow)
{
    lagg_till_tid(0, "Åsa", "1");
    lagg_till_tid(0, "Bengt", "2");
    // Clicking a time line selects the same index in List4 and List19 and shows its fitter in
    // Label30.
    f7().List3->setCurrentRow(1);
    f7().List3_Click();
    EXPECT_EQ(f7().List4->listindex(), 1);
    EXPECT_EQ(f7().List19->listindex(), 1);
    EXPECT_EQ(f7().Label30->text(), "Bengt");
    EXPECT_FALSE(f7().Label30->isHidden());
    // A click on another hours row snaps List4 back to the selected time line's index.
    f7().List4->setCurrentRow(0);
    f7().List4_Click();
    EXPECT_EQ(f7().List4->listindex(), 1);
    // Losing focus hides the fitter label again.
    f7().List3_LostFocus();
    EXPECT_TRUE(f7().Label30->isHidden());
}

TEST_F(Tidrader, TheWorkDateStepsByOneDayAndShowsItsWeekday)
{
    struct Steg {
        const char* fran;
        bool upp;
        const char* till;
        const char* veckodag;
    };
    // Each step adds or takes one calendar day, so the end of February and the end of the year
    // roll over. 2004-02-29 is a leap day. A text that is not a date is left as it is.
    for (const Steg& s :
         {Steg{"2002-02-28", true, "2002-03-01", "Fre"}, Steg{"2002-03-01", false, "2002-02-28", "Tor"},
          Steg{"2004-02-28", true, "2004-02-29", "Sön"}, Steg{"2002-12-31", true, "2003-01-01", "Ons"},
          Steg{"idag", true, "idag", "Sön"}}) {
        SCOPED_TRACE(s.fran);
        f7().Text10->setText(s.fran);
        s.upp ? f7().Image2->click() : f7().Image3->click();
        EXPECT_EQ(f7().Text10->text(), s.till);
        EXPECT_EQ(f7().Label26->text(), s.veckodag);
    }
}

TEST_F(Tidrader, TheDateSuffixFollowsTbdatum)
{
    struct Fall {
        const char* datum;
        bool tbdatum;
        const char* tillagg;
    };
    // The suffix is the weekday and then day/month without leading zeros. An unpadded ISO date
    // works too. A text that cannot be read as a date, or tbdatum off, gives an empty suffix.
    for (const Fall& f :
         {Fall{"2002-02-04", true, "Mån 4/2"}, Fall{"2002-12-25", true, "Ons 25/12"},
          Fall{"2002-2-4", true, "Mån 4/2"}, Fall{"2002-02-04", false, ""}, Fall{"4 feb", true, ""}}) {
        SCOPED_TRACE(f.datum);
        EXPECT_EQ(orders::datumtillagg(f.datum, f.tbdatum), f.tillagg);
    }
    EXPECT_EQ(orders::ny_radtext("Montage", "2002-02-04", false), "Montage ");
}

} // namespace

namespace
{

// Not a check: a picture of the add-time window, for a person to look at.
TEST_F(Tidrader, Skarmbild)
{
    // Opens the add-time window for the first hour type and saves an image of it in the temp
    // directory.
    f7().List1->satt_listindex(0);
    f7().List1_DblClick();
    forms().form16().show();
    EXPECT_TRUE(forms().form16().grab().save(QDir::tempPath() + "/vexmora_form16.png"));
}

} // namespace
