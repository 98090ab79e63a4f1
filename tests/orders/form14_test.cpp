// The planned-job window: what it lists, what "&Spara" writes to the order on screen, and the reminders
// that follow from it; and the order window's way into it.

#include "orderfonster.h"
#include "support/vanta.h"

#include "common/klocka.h"
#include "orders/form14.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

using namespace ordertest;
using platform::Svar;

namespace
{

const QDate idag(2026, 12, 15);
const QString idag_text = "2026-12-15";

class Planerat : public OrderFonster
{
protected:
    // The clock stands still at 09:05:00 on idag, so the window's time boxes open as "09" and
    // "05", and reminders are weighed against that moment.
    Planerat() { common::stall_klocka(QDateTime(idag, QTime(9, 5, 0))); }

    orders::Form14& f14() { return forms().form14(); }

    // Inserts a FAKTURA row with customer number 100 and the given address, with any job fields
    // appended after those three, and returns lagg_in's result.
    qint64 order(const QString& nummer, const QString& adress, const Falt& jobb = {})
    {
        Falt falt{{"ordernummer", nummer}, {"kundnummer", "100"}, {"arbetsadress", adress}};
        falt.insert(falt.end(), jobb.begin(), jobb.end());
        return lagg_in("FAKTURA", falt);
    }

    // The three job fields of every FAKTURA row, in row order.
    std::vector<QStringList> jobb()
    {
        // Each entry starts with the order number so a test can tell rows apart; a field never set
        // reads "<null>", as the later tests expect.
        std::vector<QStringList> ut;
        for (const auto& rad : rader("FAKTURA"))
            ut.push_back({rad["ordernummer"], rad["sk_göras_dat"], rad["sk_göras"], rad["sk_göras_diff"]});
        return ut;
    }

    // In the order hour, minute, alarm hour, alarm minute, the same order satt_jobb fills them in.
    QStringList tider()
    {
        return {f14().Text1->text(), f14().Text2->text(), f14().Text3->text(), f14().Text4->text()};
    }

    void satt_jobb(const QString& timme, const QString& minut, const QString& larmtimme,
                   const QString& larmminut)
    {
        f14().Text1->setText(timme);
        f14().Text2->setText(minut);
        f14().Text3->setText(larmtimme);
        f14().Text4->setText(larmminut);
    }

    // For example, ("10:45:00", "7", "Lillgatan 2", "11:00:00") gives "10:45:00  7 med
    // arbetsplatsadress Lillgatan 2 Skall göras idag kl 11:00:00. Vill du ta bort påminnelsen ?".
    static QString paminnelse(const QString& larm, const QString& nummer, const QString& adress,
                              const QString& tid)
    {
        return larm + "  " + nummer + " med arbetsplatsadress " + adress + " Skall göras idag kl " + tid +
               ". Vill du ta bort påminnelsen ?";
    }
};

// Text2 holds the order number, Text3 the customer number and Text4 the address; a missing number
// is checked before a missing customer number, and neither case stores a row or clears the screen.
TEST_F(Planerat, TheMenuWithoutAnOrderNumberOrCustomerNumberOpensNothing)
{
    f7().skgöras1->trigger();
    EXPECT_EQ(dialoger().texter(), QStringList{"Du måste först skapa en order!"});
    EXPECT_FALSE(forms().form14_finns());
    EXPECT_TRUE(rader("FAKTURA").empty());

    dialoger().rensa();
    f7().Text2->setText("5");
    f7().Text4->setText("Storgatan 1");
    f7().skgöras1->trigger();
    EXPECT_EQ(dialoger().texter(), QStringList{"Du har glömt att fylla i kundnummer"});
    EXPECT_FALSE(forms().form14_finns());
    EXPECT_TRUE(rader("FAKTURA").empty());
    EXPECT_EQ(f7().Text2->text(), "5");
}

// The menu stores the order first, without the save's clear question (an unanswered question would fail
// the test), so "&Spara" has a row to write to.
TEST_F(Planerat, TheMenuSavesTheOrderAndOpensTheWindowWithTheCurrentTime)
{
    f7().Text2->setText("5");
    f7().Text3->setText("100");
    f7().Text4->setText("Storgatan 1");
    f7().skgöras1->trigger();

    EXPECT_TRUE(dialoger().texter().isEmpty());
    ASSERT_EQ(rader("FAKTURA").size(), 1u);
    EXPECT_EQ(rader("FAKTURA")[0]["arbetsadress"], "Storgatan 1");
    EXPECT_EQ(f7().Text2->text(), "5"); // nothing was cleared
    ASSERT_TRUE(forms().form14_finns());
    EXPECT_TRUE(f14().isVisible());
    EXPECT_EQ(f14().windowTitle(), "Tid/datum när jobb skall utföras");
    // The job time and the alarm time both start at the clock's 09:05.
    EXPECT_EQ(tider(), (QStringList{"09", "05", "09", "05"}));
    EXPECT_EQ(f14().label2->text(), idag_text);
}

TEST_F(Planerat, TheListHoldsTheJobsFromTodayOn)
{
    order("1", "Förr",
          {{"sk_göras_dat", "2026-12-14"}, {"sk_göras", "08:00:00"}, {"sk_göras_diff", "07:00:00"}});
    order("22", "Idag",
          {{"sk_göras_dat", "2026-12-15"}, {"sk_göras", "10:15:00"}, {"sk_göras_diff", "10:00:00"}});
    order("3", "Utan datum");
    order("12345678901", "Långa vägen 123, lägenhet 1203, 2 tr",
          {{"sk_göras_dat", "2027-1-2"}, {"sk_göras", "13:45:00"}, {"sk_göras_diff", "12:30:00"}});

    // Order 1 (yesterday) and order 3 (no date) are left out; the number is padded or cut to 10
    // characters, and the address takes the next 36.
    EXPECT_EQ(poster(f14().List1), (QStringList{"22        Idag                                ",
                                                "1234567890Långa vägen 123, lägenhet 1203, 2 tr"}));
    EXPECT_EQ(poster(f14().List2), (QStringList{"10:15:00", "13:45:00"}));
    EXPECT_EQ(poster(f14().List3), (QStringList{"10:00:00", "12:30:00"}));
    // A stored "2027-1-2" comes back zero-padded.
    EXPECT_EQ(poster(f14().List4), (QStringList{"2026-12-15", "2027-01-02"}));
    EXPECT_EQ(poster(f14().List5), (QStringList{"22", "12345678901"}));
    // The hidden lists run in step with List1, index for index; List5 keeps the whole number that
    // List1 cuts.
    for (platform::Lista* dold : {f14().List2, f14().List3, f14().List4, f14().List5})
        EXPECT_TRUE(dold->isHidden());

    // A click shows the job, and "&Spara" still writes to the order on screen.
    f14().List1->satt_listindex(1);
    f14().List1_Click();
    EXPECT_EQ(tider(), (QStringList{"13", "45", "12", "30"}));
    EXPECT_EQ(f14().Label6->text(), "1234567890");
    EXPECT_EQ(f14().Label8->text(), "Långa vägen 123, lägenhet 1203, 2 tr");
    EXPECT_EQ(f14().label2->text(), "2027-01-02");

    f7().Text2->setText("3");
    // The rows are 1, 22, 3 and 12345678901, so index 2 is order "3", the one on screen, which
    // takes the clicked job; the listed order at index 3 keeps its own.
    f14().Command1_Click();
    EXPECT_EQ(jobb()[2], (QStringList{"3", "2027-01-02", "13:45:00", "12:30:00"}));
    EXPECT_EQ(jobb()[3], (QStringList{"12345678901", "2027-01-02", "13:45:00", "12:30:00"}));
}

// Tomorrow's job is listed but raises no reminder today; the reminder list is rebuilt with today's jobs.
TEST_F(Planerat, SparaWritesTheJobAndRebuildsTodaysReminders)
{
    order("5", "Storgatan 1");
    order("7", "Lillgatan 2",
          {{"sk_göras_dat", idag_text}, {"sk_göras", "11:00:00"}, {"sk_göras_diff", "10:45:00"}});
    // List18's first line is "23:59:59" followed by a date; the extra lines show that saving
    // rebuilds the list rather than adding to it.
    f7().List18->lagg_till("23:59:592026-12-14");
    f7().List18->lagg_till("old");
    f7().Text2->setText("5");

    // Image2 steps the date label one day forward, to tomorrow.
    f14().Image2_Click();
    EXPECT_EQ(f14().label2->text(), "2026-12-16");
    satt_jobb("07", "30", "07", "00");
    f14().Command1_Click();

    EXPECT_EQ(jobb()[0], (QStringList{"5", "2026-12-16", "07:30:00", "07:00:00"}));
    EXPECT_EQ(poster(f7().List18),
              (QStringList{"23:59:592026-12-15", paminnelse("10:45:00", "7", "Lillgatan 2", "11:00:00")}));
    // Both orders now date from today on, so both are listed, but only order 7's job is today and
    // raises a reminder.
    EXPECT_EQ(poster(f14().List5), (QStringList{"5", "7"}));
    // The load ran again: the current time and today.
    EXPECT_EQ(tider(), (QStringList{"09", "05", "09", "05"}));
    EXPECT_EQ(f14().label2->text(), idag_text);
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Planerat, EveryRowOfExactlyThatNumberGetsTheJob)
{
    order("5", "A");
    order("50", "B");
    // "50" shows that the match is on the whole number, not a prefix.
    order("5", "C");
    f7().Text2->setText("5");
    satt_jobb("8", "15", "07", "45");
    f14().Command1_Click();
    EXPECT_EQ(jobb(), (std::vector<QStringList>{{"5", idag_text, "08:15:00", "07:45:00"},
                                                {"50", "<null>", "<null>", "<null>"},
                                                {"5", idag_text, "08:15:00", "07:45:00"}}));
}

// One refused input: rutor is what is typed into the four boxes, and lagrat is the sk_göras and
// sk_göras_diff expected afterwards.
struct Vagrat {
    const char* namn;
    QStringList rutor; // hour, minute, alarm hour, alarm minute
    QStringList lagrat;
};

// Lets gtest name a failing case by namn instead of dumping its bytes.
void PrintTo(const Vagrat& f, std::ostream* os)
{
    *os << f.namn;
}

class Vagrade : public Planerat, public ::testing::WithParamInterface<Vagrat>
{
};

// A value that is no time leaves its field as it was; the other fields are still written.
TEST_P(Vagrade, ARefusedTimeKeepsItsOldValue)
{
    const Vagrat& f = GetParam();
    order("5", "A",
          {{"sk_göras_dat", "2026-12-01"}, {"sk_göras", "06:00:00"}, {"sk_göras_diff", "05:00:00"}});
    f7().Text2->setText("5");
    satt_jobb(f.rutor[0], f.rutor[1], f.rutor[2], f.rutor[3]);
    f14().Command1_Click();
    EXPECT_EQ(jobb()[0], (QStringList{"5", idag_text} + f.lagrat));
}

// Hour 25 or an empty minute keeps the old job time 06:00:00 while the alarm 07:00:00 is written;
// letters in the alarm keep 05:00:00 while the job 08:00:00 is written. The date becomes today
// either way.
INSTANTIATE_TEST_SUITE_P(
    Planerat, Vagrade,
    ::testing::Values(Vagrat{"Hour25", {"25", "00", "07", "00"}, {"06:00:00", "07:00:00"}},
                      Vagrat{"EmptyMinute", {"08", "", "07", "00"}, {"06:00:00", "07:00:00"}},
                      Vagrat{"LettersInTheAlarm", {"08", "00", "ab", "00"}, {"08:00:00", "05:00:00"}}),
    [](const auto& info) { return std::string(info.param.namn); });

// Order 5 is on screen but only order 6 is stored, so no row matches; List18 holds only its first
// line.
TEST_F(Planerat, AnOrderNeverSavedGetsNothing)
{
    order("6", "A");
    f7().Text2->setText("5");
    f14().Command1_Click();
    EXPECT_EQ(jobb(), (std::vector<QStringList>{{"6", "<null>", "<null>", "<null>"}}));
    EXPECT_EQ(poster(f7().List18), QStringList{"23:59:592026-12-15"});
}

// A job of today whose alarm time has passed fires at the next tick after "&Spara"; answered No it keeps
// its date, and the next "&Spara" brings it back.
TEST_F(Planerat, ATodaysJobWithAPassedAlarmFiresAtTheNextTick)
{
    order("5", "Storgatan 1");
    f7().Text2->setText("5");
    // The alarm at 09:00 is already five minutes past the clock's 09:05.
    satt_jobb("09", "30", "09", "00");
    f14().Command1_Click();
    const QString fraga =
        " 5 med arbetsplatsadress Storgatan 1 Skall göras idag kl 09:30:00. Vill du ta bort påminnelsen ?";

    // Two rounds show that a No leaves the job able to fire again after a new save.
    for (int gang = 0; gang < 2; ++gang) {
        SCOPED_TRACE(gang);
        dialoger().rensa();
        dialoger().svara(Svar::Nej);
        f7().Timer1_Timer();
        EXPECT_EVENTUALLY_EQ(dialoger().texter(), QStringList{fraga});
        EXPECT_EQ(dialoger().meddelanden()[0].titel, "Påminnelse !");
        // The fired reminder leaves List18 whatever the answer.
        EXPECT_EVENTUALLY_EQ(poster(f7().List18), QStringList{"23:59:592026-12-15"});
        EXPECT_EQ(jobb()[0][1], idag_text);
        // No answer leaves the job; saving it again (with a time already past) raises it again.
        satt_jobb("09", "30", "09", "00");
        f14().Command1_Click();
    }

    // Answered Yes, the job no longer counts as planned.
    dialoger().rensa();
    dialoger().svara(Svar::Ja);
    f7().Timer1_Timer();
    EXPECT_EVENTUALLY_EQ(dialoger().texter(), QStringList{fraga});
    // The date 1975-01-01 lies before today, so the job drops out of the list of planned jobs.
    EXPECT_EVENTUALLY_EQ(jobb()[0][1], "1975-01-01");
}

TEST_F(Planerat, AReminderWaitsForItsAlarmTime)
{
    order("5", "Storgatan 1");
    f7().Text2->setText("5");
    // The alarm at 09:06 is one minute after the clock.
    satt_jobb("10", "00", "09", "06");
    f14().Command1_Click();
    f7().Timer1_Timer();
    // Lets any queued dialog appear before the check that none did.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // One second past the alarm, so the next tick fires it.
    common::stall_klocka(QDateTime(idag, QTime(9, 6, 1)));
    dialoger().svara(Svar::Nej);
    f7().Timer1_Timer();
    EXPECT_EVENTUALLY_EQ(dialoger().texter().size(), 1);
}

TEST_F(Planerat, TheDateStepsByDaysAndOnlyWhenItIsADate)
{
    f14().Image3_Click();
    EXPECT_EQ(f14().label2->text(), "2026-12-14");
    f14().Image2_Click();
    f14().Image2_Click();
    EXPECT_EQ(f14().label2->text(), "2026-12-16");
    // A label that is not a whole date is left unchanged by the step.
    f14().label2->setText("1975");
    f14().Image2_Click();
    EXPECT_EQ(f14().label2->text(), "1975");

    // The date label opens the empty "Datum" window.
    f14().label2->setText(idag_text);
    // A real mouse click, because the label has no click method to call.
    QTest::mouseClick(f14().label2, Qt::LeftButton);
    ASSERT_NE(f14().form5(), nullptr);
    EXPECT_EQ(f14().form5()->windowTitle(), "Datum");
    EXPECT_TRUE(f14().form5()->isVisible());
    EXPECT_EQ(f14().label2->text(), idag_text);
}

TEST_F(Planerat, AtergaClosesTheWindowAndTheMenuItemsDoNothing)
{
    order("5", "A");
    f7().Text2->setText("5");
    f14().show();
    // Neither menu item writes or closes anything: the window stays and the date is still
    // "<null>".
    f14().mnuSpara->trigger();
    f14().mnuAterga->trigger();
    EXPECT_TRUE(f14().isVisible());
    EXPECT_EQ(jobb()[0][1], "<null>");
    EXPECT_EQ(f14().mnuRegister->title(), "Register");
    EXPECT_EQ(f14().Command1->text(), "&Spara");
    EXPECT_EQ(f14().Command2->text(), "Åter&gå");

    // The Återgå button both closes the window and does away with the form, so form14_finns turns
    // false.
    f14().Command2->click();
    EXPECT_FALSE(forms().form14_finns());
}

} // namespace
