// The order window's timer: the day's reminders, the clock, weekday and caption.

#include "orderfonster.h"

#include "common/klocka.h"
#include "orders/paminnelser.h"
#include "platform/dialoger.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <functional>

using namespace ordertest;
using platform::Svar;

namespace
{

// Default day for klocka and the base of every job date; the list header "23:59:592024-05-06" and
// the weekday "Mån" shown for a half-typed date both come from it.
const QDate kIdag(2024, 5, 6); // a Monday

// Runs `medan` while a message box waits for its answer, as the timer and the user's other windows do, then
// lets the scripted dialogs answer.
class VantandeDialoger : public platform::Dialoger
{
public:
    // svarare_ still gives every answer and records the boxes; medan only adds work that runs
    // while a box waits. The reference is not owned, so the fixture's dialogs must outlive this
    // wrapper.
    VantandeDialoger(platform::Dialoger& svarare, std::function<void(const platform::Meddelande&)> medan)
        : svarare_(svarare), medan_(std::move(medan))
    {
    }
    // medan runs before the answer is taken, so questions that medan's own ticks ask nest inside
    // this one and take their scripted answers first; djup_ counts that nesting.
    Svar meddelande(const platform::Meddelande& m) override
    {
        // Boxes opening inside boxes without end would be a reminder asked again and again.
        if (djup_ > 4) {
            ADD_FAILURE() << "questions nested too deep: " << m.text.toStdString();
            // Past depth 4 the inner box skips medan and the scripted answers and gets Nej, so a
            // loop of questions ends as a test failure instead of running forever.
            return Svar::Nej;
        }
        ++djup_;
        medan_(m);
        --djup_;
        return svarare_.meddelande(m);
    }
    // Only message boxes wait; every other dialog kind goes straight to the scripted dialogs.
    QString inmatning(const QString& p, const QString& t, const QString& s,
                      platform::Inmatningsform f) override
    {
        return svarare_.inmatning(p, t, s, f);
    }
    bool skrivarinstallning(platform::Skrivarval& v) override { return svarare_.skrivarinstallning(v); }
    bool typsnitt(platform::Typsnitt& v) override { return svarare_.typsnitt(v); }
    QString oppnaFil(const QString& m, const QString& f, const QString& t) override
    {
        return svarare_.oppnaFil(m, f, t);
    }
    QString valjMapp(const QString& m, const QString& t) override { return svarare_.valjMapp(m, t); }

private:
    platform::Dialoger& svarare_;
    std::function<void(const platform::Meddelande&)> medan_;
    // How many meddelande calls are running inside one another right now.
    int djup_ = 0;
};

// Sets the shared clock, adds FAKTURA jobs, drives f7's timer by hand and reads back the reminder
// boxes and the jobs' dates.
class Paminnelser : public OrderFonster
{
protected:
    // Each test starts at 10:00:00 on kIdag, so alarms set at 10:30 or later are not yet due on
    // the first tick.
    Paminnelser() { klocka(10, 0, 0); }
    // Puts back the dialogs that installera_dialoger returned when the waiting wrapper went in, so
    // they are not left replaced after the test.
    ~Paminnelser() override
    {
        if (forra_)
            platform::installera_dialoger(std::move(forra_));
    }

    // The timer reads this clock; it keeps the set time until klocka is called again or
    // flytta_klockan moves it.
    void klocka(int h, int m, int s, QDate dag = kIdag)
    {
        common::stall_klocka(QDateTime(dag, QTime(h, m, s)));
    }

    // tid is when the job is to be done and larm is the time its reminder falls due
    // (sk_göras_diff); both are "hh:mm:ss" text.
    qint64 jobb(const QString& nummer, const QString& adress, QDate dag, const QString& tid,
                const QString& larm)
    {
        return lagg_in("FAKTURA", {{"ordernummer", nummer},
                                   {"arbetsadress", adress},
                                   {"sk_göras_dat", dag},
                                   {"sk_göras", tid},
                                   {"sk_göras_diff", larm}});
    }

    // One tick, then the events it queued (a reminder's question is asked from the event loop). Events
    // posted while a question waits come in the next pass, so the queue is run a few times, as a box's own
    // event loop would.
    void tick()
    {
        // Calls the timer slot directly, so each tick happens at exactly the clock the test has
        // set.
        f7().Timer1_Timer();
        lat_handelser_ga();
    }
    static void lat_handelser_ga()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Call it before the tick that asks. The wrapper stays installed until the fixture is
    // destroyed, so medan runs for every later message box in the test.
    void medan_fragan_vantar(std::function<void(const platform::Meddelande&)> medan)
    {
        forra_ =
            platform::installera_dialoger(std::make_unique<VantandeDialoger>(dialoger(), std::move(medan)));
    }

    // Other boxes, such as error messages, are left out by their title.
    std::vector<platform::Meddelande> paminnelser() const
    {
        std::vector<platform::Meddelande> ut;
        for (const auto& m : const_cast<Paminnelser*>(this)->dialoger().meddelanden())
            if (m.titel == u"Påminnelse !")
                ut.push_back(m);
        return ut;
    }

    // Exact match on the order number, first row wins. "<saknas>" means no row at all, as after a
    // deletion; "1975-01-01" is the date that a Ja writes.
    QString jobbdag(const QString& nummer)
    {
        for (const auto& rad : rader("FAKTURA"))
            if (rad["ordernummer"] == nummer)
                return rad["sk_göras_dat"];
        return "<saknas>";
    }

private:
    // Empty unless medan_fragan_vantar was called.
    std::unique_ptr<platform::Dialoger> forra_;
};

// Only today's jobs are listed, under the day header and behind their alarm time: 1002 is tomorrow
// and 1004 yesterday. Nothing is asked at 10:00 because both alarms are later.
TEST_F(Paminnelser, FirstTickBuildsTodaysListNewestOrderFirst)
{
    jobb("1001", "Storgatan 1", kIdag, "11:00:00", "10:30:00");
    jobb("1002", "Ån 2", kIdag.addDays(1), "11:00:00", "10:30:00");
    jobb("1003", "Torget 3", kIdag, "14:00:00", "13:45:00");
    jobb("1004", "Förr 4", kIdag.addDays(-1), "08:00:00", "07:30:00");
    tick();
    EXPECT_EQ(
        poster(f7().List18),
        QStringList({"23:59:592024-05-06",
                     "13:45:00  1003 med arbetsplatsadress Torget 3 Skall göras idag kl 14:00:00. Vill du ta "
                     "bort påminnelsen ?",
                     "10:30:00  1001 med arbetsplatsadress Storgatan 1 Skall göras idag kl 11:00:00. Vill "
                     "du ta bort påminnelsen ?"}));
    EXPECT_TRUE(paminnelser().empty());
}

// At 10:29:59 and at exactly 10:30:00 nothing fires; the alarm must be strictly past, so 10:30:01
// is the first tick that asks.
TEST_F(Paminnelser, FiresOnTheFirstTickAfterItsTimeAndNoAnswerLeavesTheOrder)
{
    jobb("1001", "Storgatan 1", kIdag, "11:00:00", "10:30:00");
    klocka(10, 29, 59);
    tick();
    klocka(10, 30, 0);
    tick();
    EXPECT_TRUE(paminnelser().empty());

    klocka(10, 30, 1);
    dialoger().svara(Svar::Nej);
    tick();
    const auto visade = paminnelser();
    ASSERT_EQ(visade.size(), 1u);
    EXPECT_EQ(visade[0].text,
              " 1001 med arbetsplatsadress Storgatan 1 Skall göras idag kl 11:00:00. Vill du ta bort "
              "påminnelsen ?");
    EXPECT_EQ(visade[0].knappar, platform::Knappar::JaNej);
    EXPECT_EQ(visade[0].ikon, platform::Ikon::Kritisk);
    EXPECT_EQ(visade[0].standardknapp, 1);
    // Only the header is left: the item leaves the list even when the answer is Nej, while the
    // order keeps its date.
    EXPECT_EQ(f7().List18->antal(), 1);
    EXPECT_EQ(jobbdag("1001"), "2024-05-06");

    klocka(10, 45, 0);
    tick();
    // An item answered Nej is not asked again later that day.
    EXPECT_EQ(paminnelser().size(), 1u);
}

// Ja writes 1975-01-01 only into 1001's row; 1002 keeps its date and its list item.
TEST_F(Paminnelser, YesTakesTheJobOffTheOrderAndOnlyThatReminderLeaves)
{
    jobb("1001", "Storgatan 1", kIdag, "11:00:00", "10:30:00");
    jobb("1002", "Ån 2", kIdag, "15:00:00", "14:30:00");
    tick();
    klocka(10, 31, 0);
    dialoger().svara(Svar::Ja);
    tick();
    EXPECT_EQ(jobbdag("1001"), "1975-01-01");
    EXPECT_EQ(jobbdag("1002"), "2024-05-06");
    ASSERT_EQ(f7().List18->antal(), 2);
    EXPECT_TRUE(f7().List18->text(1).contains("1002"));
}

// 1001 and 1002 are both due at 10:40. Each box runs medan once (varv 2), and each run moves the
// clock three seconds, which gives 10:40:06.
TEST_F(Paminnelser, AReminderIsShownOnceWhileItsQuestionWaitsAndTicksGoOn)
{
    jobb("1001", "Storgatan 1", kIdag, "11:00:00", "10:30:00");
    jobb("1002", "Ån 2", kIdag, "11:30:00", "10:35:00");
    tick();
    klocka(10, 40, 0);
    int varv = 0;
    medan_fragan_vantar([&](const platform::Meddelande&) {
        // Ticks while the box is open: the clock goes on and nothing is asked twice.
        for (int i = 0; i < 3; ++i) {
            common::flytta_klockan(1);
            tick();
        }
        ++varv;
    });
    // The second question is asked while the first one waits, so it takes the first answer.
    dialoger().svara(Svar::Ja);
    dialoger().svara(Svar::Nej);
    tick();

    const auto visade = paminnelser();
    ASSERT_EQ(visade.size(), 2u);
    // mid(1, 4) takes the order number after the text's leading space. Which order got which
    // answer is not fixed, so the test only checks that the two differ and are 1001 and 1002.
    const QString ja = visade[0].text.mid(1, 4);
    const QString nej = visade[1].text.mid(1, 4);
    EXPECT_EQ(QStringList({ja, nej}).filter(QRegularExpression("^100[12]$")).size(), 2);
    EXPECT_NE(ja, nej);
    EXPECT_EQ(varv, 2);
    EXPECT_EQ(f7().Label28->text(), "10:40:06");
    EXPECT_EQ(jobbdag(ja), "1975-01-01");
    EXPECT_EQ(jobbdag(nej), "2024-05-06");
    // Both answered items have left, whatever the answer, and only the header remains.
    EXPECT_EQ(poster(f7().List18), QStringList{"23:59:592024-05-06"});
}

// The list is rebuilt from the database while 1001's box waits, with 1003 added; 1001 must neither
// come back nor be asked a second time.
TEST_F(Paminnelser, AListRebuiltWhileTheQuestionWaitsNeitherAsksAgainNorKeepsTheAnsweredItem)
{
    jobb("1001", "Storgatan 1", kIdag, "11:00:00", "10:30:00");
    jobb("1002", "Ån 2", kIdag, "16:00:00", "15:30:00");
    tick();
    klocka(10, 31, 0);
    medan_fragan_vantar([&](const platform::Meddelande&) {
        // The planned-job window saves a job and rebuilds the list, first row first.
        jobb("1003", "Nya 3", kIdag, "12:00:00", "11:30:00");
        orders::bygg_paminnelser(*f7().List18, orders::Genomgang::ForstForst);
        tick();
    });
    dialoger().svara(Svar::Nej);
    tick();
    EXPECT_EQ(paminnelser().size(), 1u);
    const QStringList kvar = poster(f7().List18);
    ASSERT_EQ(kvar.size(), 3);
    EXPECT_TRUE(kvar[1].contains("1002"));
    EXPECT_TRUE(kvar[2].contains("1003"));
}

// The order number 10011 begins with 1001, so a Ja given after 1001 was deleted must not fall on
// the row that only starts with the same digits.
TEST_F(Paminnelser, AnOrderDeletedWhileItsReminderIsDueWritesNoOtherRow)
{
    jobb("1001", "Storgatan 1", kIdag, "11:00:00", "10:30:00");
    jobb("10011", "Långgatan", kIdag, "18:00:00", "17:00:00");
    tick();
    klocka(10, 31, 0);
    medan_fragan_vantar([&](const platform::Meddelande&) {
        const auto db = datastore::Databas::oppna(orderfil());
        const auto rs = db->oppna_tabell("FAKTURA");
        ASSERT_TRUE(rs->find_first("ordernummer", "1001"));
        ASSERT_TRUE(rs->radera());
    });
    dialoger().svara(Svar::Ja);
    tick();
    EXPECT_EQ(jobbdag("1001"), "<saknas>");
    EXPECT_EQ(jobbdag("10011"), "2024-05-06");
    EXPECT_EQ(f7().List18->antal(), 2);
}

// " 77 " matches "77" once trimmed, and only the first such row gets 1975-01-01. An unknown number
// or a blank one returns false.
TEST_F(Paminnelser, YesMarksTheFirstRowOfTheOrderNumberTrimmed)
{
    lagg_in("FAKTURA", {{"ordernummer", " 77 "}, {"sk_göras_dat", kIdag}});
    lagg_in("FAKTURA", {{"ordernummer", "77"}, {"sk_göras_dat", kIdag}});
    EXPECT_TRUE(orders::avmarkera_paminnelse("77"));
    const auto r = rader("FAKTURA");
    EXPECT_EQ(r[r.size() - 2]["sk_göras_dat"], "1975-01-01");
    EXPECT_EQ(r[r.size() - 1]["sk_göras_dat"], "2024-05-06");
    EXPECT_FALSE(orders::avmarkera_paminnelse("78"));
    EXPECT_FALSE(orders::avmarkera_paminnelse("  "));
}

// At 23:59:59 the due 1001 is asked and removed. The first tick of the next day builds that day's
// list, 2002 above 2001, and asks nothing because their alarms are later.
TEST_F(Paminnelser, AfterMidnightTheFirstTickBuildsTheNewDaysList)
{
    jobb("1001", "Storgatan 1", kIdag, "11:00:00", "10:30:00");
    jobb("2001", "Imorgon 1", kIdag.addDays(1), "09:00:00", "08:00:00");
    jobb("2002", "Imorgon 2", kIdag.addDays(1), "10:00:00", "09:00:00");
    klocka(23, 59, 59);
    dialoger().svara(Svar::Nej); // 1001 has been due since 10:30
    tick();
    EXPECT_EQ(poster(f7().List18), QStringList{"23:59:592024-05-06"});

    klocka(0, 0, 1, kIdag.addDays(1));
    tick();
    const QStringList lista = poster(f7().List18);
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0], "23:59:592024-05-07");
    EXPECT_TRUE(lista[1].startsWith("09:00:00  2002 "));
    EXPECT_TRUE(lista[2].startsWith("08:00:00  2001 "));
    EXPECT_EQ(paminnelser().size(), 1u);
}

// With the order file gone, the tick still writes the day header and lists no jobs.
TEST_F(Paminnelser, WithoutAnOrderDatabaseTheListHoldsTheDayOnly)
{
    jobb("1001", "Storgatan 1", kIdag, "11:00:00", "10:30:00");
    ASSERT_TRUE(QFile::remove(orderfil()));
    klocka(12, 0, 0);
    tick();
    EXPECT_EQ(poster(f7().List18), QStringList{"23:59:592024-05-06"});
}

// No times are stored, so the question reads "kl ." and fires on the first tick at 10:00.
TEST_F(Paminnelser, AReminderWithoutAlarmTimeFiresAtOnce)
{
    lagg_in("FAKTURA", {{"ordernummer", "1001"}, {"arbetsadress", "Gatan"}, {"sk_göras_dat", kIdag}});
    dialoger().svara(Svar::Nej);
    tick();
    const auto visade = paminnelser();
    ASSERT_EQ(visade.size(), 1u);
    // The item starts with the order number, so its first 8 characters are no time: it counts as due.
    EXPECT_TRUE(visade[0].text.endsWith("Gatan Skall göras idag kl . Vill du ta bort påminnelsen ?"));
    EXPECT_EQ(f7().List18->antal(), 1);
}

// 2002-02-05 is a Tuesday, so the label reads "Tis", while the caption shows the clock's date and
// time.
TEST_F(Paminnelser, TheTickShowsClockWeekdayAndCaption)
{
    f7().koppla_tid_och_bilrader();
    klocka(9, 5, 7);
    f7().Text10->setText("2002-02-05");
    tick();
    EXPECT_EQ(f7().Label28->text(), "09:05:07");
    EXPECT_EQ(f7().Label26->text(), "Tis");
    EXPECT_EQ(f7().windowTitle(), QString("2024-05-06   09:05:07   Order Underlag ") + QChar(0x00DF) +
                                      "eta " + QCoreApplication::applicationVersion());

    // A date still being typed shows today's weekday; a full-length text that is no date leaves the label.
    f7().Text10->setText("2002-02");
    tick();
    EXPECT_EQ(f7().Label26->text(), "Mån");
    // setText alone changes the label to "Sön" before any tick, and the next tick leaves it as it
    // is.
    f7().Text10->setText("2002-02-31");
    EXPECT_EQ(f7().Label26->text(), "Sön");
    tick();
    EXPECT_EQ(f7().Label26->text(), "Sön");
    f7().Text10->setText("2024-05-08");
    tick();
    EXPECT_EQ(f7().Label26->text(), "Ons");
}

} // namespace
