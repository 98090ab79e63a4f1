// The order on screen and the export of the ready orders: an exported order stays invoiced when it is
// saved again.

#include "orderfonster.h"

#include "common/klocka.h"
#include "exchange/form18.h"

using namespace ordertest;

namespace
{

// Checks that exporting the ready orders through form18 marks the order shown in form7 as
// invoiced, and that saving that order afterwards does not undo it. The fixture fixes the clock
// and inserts FAKTURA rows with a chosen ej_klar state. It can read a stored state back, load an
// order into the window by number, and save while answering No to the clear question.
class ExportPaSkarmen : public OrderFonster
{
protected:
    ExportPaSkarmen() { common::stall_klocka(QDateTime(QDate(2024, 4, 3), QTime(9, 0))); }

    void order(const QString& nummer, const QString& tillstand)
    {
        lagg_in("FAKTURA", {{"ordernummer", nummer},
                            {"kundnummer", "7"},
                            {"arbetsadress", "Storgatan " + nummer},
                            {"ej_klar", tillstand}});
    }

    QString lagrat_tillstand(const QString& nummer)
    {
        QString tillstand;
        for (const auto& rad : rader("FAKTURA"))
            if (rad["ordernummer"] == nummer)
                tillstand = rad["ej_klar"];
        // The last matching row wins, and a number with no row gives an empty string, which no
        // expected state equals.
        return tillstand;
    }

    void las(const QString& nummer)
    {
        f7().Text2->setText(nummer);
        f7().las_order();
    }

    // F9, with No to the clear question.
    void spara()
    {
        // The answer is queued before the click because Spara_Click asks the clear question during
        // the save.
        dialoger().svara(platform::Svar::Nej);
        f7().Spara_Click();
    }
};

TEST_F(ExportPaSkarmen, TheExportedOrderOnScreenIsInvoicedAndASaveKeepsIt)
{
    order("12", "2");
    order("13", "2");
    las("12");
    // State "2" shows as Option2, and the export picks up orders in that state.
    ASSERT_TRUE(f7().Option2->isChecked());

    forms().form18().Picture1_Click();
    EXPECT_TRUE(f7().Option3->isChecked());
    EXPECT_EQ(lagrat_tillstand("12"), "3");

    spara();
    EXPECT_EQ(lagrat_tillstand("12"), "3");
    EXPECT_TRUE(f7().Option3->isChecked());

    // The next export sends it no more.
    order("14", "2");
    las("14");
    forms().form18().Picture1_Click();
    int i_exporten = 0;
    for (const auto& rad : rader("FAKTURA", datafil("exp.mdb")))
        i_exporten += rad["ordernummer"] == "12";
    EXPECT_EQ(i_exporten, 0);
}

TEST_F(ExportPaSkarmen, AnOrderOnScreenThatWasNotExportedKeepsItsState)
{
    order("20", "1");
    order("21", "2");
    las("20");
    forms().form18().Picture1_Click();
    EXPECT_TRUE(f7().Option1->isChecked());
    spara();
    EXPECT_EQ(lagrat_tillstand("20"), "1");
    // Order 21 was in state "2", so the export moved it to "3"; order 20 in state "1" was skipped
    // and the save kept it.
    EXPECT_EQ(lagrat_tillstand("21"), "3");
}

} // namespace
