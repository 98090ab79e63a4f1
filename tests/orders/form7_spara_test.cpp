// Saving the order on screen, and the order and customer number counters.

#include "orderfonster.h"

#include "common/klocka.h"
#include "orders/raknare.h"
#include "platform/kodning.h"

#include <QAction>
#include <QFile>

using namespace ordertest;
using platform::Svar;

namespace
{

class SparaOrder : public OrderFonster
{
protected:
    // Each test starts from the same fixed point in time, so any value the save takes from the
    // clock is the same on every run.
    SparaOrder() { common::stall_klocka(QDateTime(QDate(2024, 4, 3), QTime(9, 0))); }

    // A typed order with its customer, as a user fills it in.
    void skriv_order(const QString& nummer, const QString& kund)
    {
        // Text1 is what the save stores as the order's debdatum, as the first test below checks.
        f7().Text1->setText("2024-04-01");
        f7().Text2->setText(nummer);
        f7().Text3->setText(kund);
        f7().Text4->setText("Storgatan 1");
        f7().Text5->setText("Åsa Öberg");
        f7().Text6->setText("Åsa Öberg AB");
        f7().Text7->setText("Box 1");
        f7().Text8->setText("123 45");
        f7().Text9->setText("Ort");
        f7().Text14->setText("Byta kran");
    }

    // The eleven fields follow the order of orders::Materialrad: the third is the purchase price
    // (inpris) and the seventh the sale price (fpris). With inpris left at "0,00", the line is
    // saved at its own price fpris, as the price test further down shows.
    orders::Materialrad rad(const QString& beskr, const QString& fpris, const QString& inpris = "0,00")
    {
        return {"1234567", beskr, inpris, "Pris", "2", "STK", fpris, "0", "0", "0,00", "?"};
    }

    // Menu "Spara" answered with No to the clear question.
    void spara(Svar svar = Svar::Nej)
    {
        // The answer must be queued before the click, because the save itself asks whether to
        // clear the screen. No keeps the order on screen, so the tests can look at the reloaded
        // lines and the lock.
        dialoger().svara(svar);
        f7().Spara_Click();
    }
};

// A first save inserts one FAKTURA row, one kund row and one fakt row per line. A second save of
// the same order updates that FAKTURA row and adds only the new line.
TEST_F(SparaOrder, ANewOrderAddsOneOrderRowAndOneCustomerAndASecondSaveAddsNone)
{
    skriv_order("100", "7");
    f1().lagg_till_materialrad(rad("Rör", "10,00"));
    f1().lagg_till_materialrad(rad("Böj", "5,00"));
    spara();
    ASSERT_EQ(rader("FAKTURA").size(), 1u);
    ASSERT_EQ(rader("kund").size(), 1u);
    ASSERT_EQ(rader("fakt").size(), 2u);
    const auto order = rader("FAKTURA")[0];
    EXPECT_EQ(order["ordernummer"], "100");
    EXPECT_EQ(order["kundnummer"], "7");
    EXPECT_EQ(order["arbetsadress"], "Storgatan 1");
    EXPECT_EQ(order["beskrivning"], "Byta kran");
    EXPECT_EQ(order["debdatum"], "2024-04-01");
    // Option1 is checked by default, and the state stored in ej_klar is the number of the checked
    // option: "1" here, and "2" after Option2 below.
    EXPECT_EQ(order["ej_klar"], "1");
    // No agreed price was chosen, so pris_yn is stored as "n".
    EXPECT_EQ(order["pris_yn"], "n");
    const auto kund = rader("kund")[0];
    EXPECT_EQ(kund["debiteras"], "Åsa Öberg AB");
    EXPECT_EQ(kund["debpostnummer"], "123 45");

    // The question, and the reload with the stored ids and the lock.
    const auto& fraga = dialoger().meddelanden().back();
    EXPECT_EQ(fraga.text, " Vill du rensa samtliga fält o listor ?");
    EXPECT_EQ(fraga.titel, "Ny order");
    EXPECT_EQ(fraga.knappar, platform::Knappar::JaNej);
    EXPECT_EQ(fraga.ikon, platform::Ikon::Fraga);
    EXPECT_EQ(fraga.standardknapp, 1);
    // After a save the customer fields come back locked, with Text3 read-only.
    EXPECT_TRUE(f7().Text3->isReadOnly());
    ASSERT_EQ(f1().antal_materialrader(), 2);
    // On screen a stored line's idx is the stored idx with one leading blank. For example, a
    // stored idx "17" is shown as " 17".
    const QString idx_bojen = " " + rader("fakt")[1]["idx"];
    // The reload lists the lines newest first, so Böj, the second line added and the second fakt
    // row, is at row 0.
    EXPECT_EQ(f1().materialrad(0).idx, idx_bojen); // newest first

    f7().Text4->setText("Lillgatan 2");
    f7().Option2->setChecked(true);
    f1().lagg_till_materialrad(rad("Ventil", "99,00"));
    spara();
    // The second save writes to the same FAKTURA row. Of the three lines only Ventil is new, so
    // fakt grows from two rows to three.
    ASSERT_EQ(rader("FAKTURA").size(), 1u);
    EXPECT_EQ(rader("FAKTURA")[0]["arbetsadress"], "Lillgatan 2");
    EXPECT_EQ(rader("FAKTURA")[0]["ej_klar"], "2");
    EXPECT_EQ(rader("kund").size(), 1u);
    EXPECT_EQ(rader("fakt").size(), 3u);
}

// spara_hela_ordern saves without the clear question. After the first save, the line carries its
// stored idx. The second save reuses that idx instead of inserting the line again.
TEST_F(SparaOrder, SavingTwiceWithoutClearStoresEachLineOnce)
{
    skriv_order("101", "7");
    f1().lagg_till_materialrad(rad("Rör", "10,00"));
    f7().spara_hela_ordern();
    const QString idx = f1().materialrad(0).idx;
    EXPECT_EQ(idx, " " + rader("fakt")[0]["idx"]);
    f7().spara_hela_ordern();
    EXPECT_EQ(rader("fakt").size(), 1u);
    EXPECT_EQ(f1().materialrad(0).idx, idx);
}

// Only the order and customer numbers are typed. Empty boxes are saved with fill values: a blank
// for text, "?" for the phone and door code, "0" for the three discounts and "30" for the payment
// terms.
TEST_F(SparaOrder, EmptyBoxesGetTheirFillValuesOnScreenAndInTheRows)
{
    f7().Text2->setText("102");
    f7().Text3->setText("8");
    f7().spara_hela_ordern();
    for (platform::Textruta* t : {f7().Text4, f7().Text5, f7().Text6, f7().Text7, f7().Text8, f7().Text9,
                                  f7().Text15, f7().Text17, f7().Text20, f7().Text25})
        EXPECT_EQ(t->text(), " ") << t->objectName().toStdString();
    EXPECT_EQ(f7().Text14->text(), " ");
    EXPECT_EQ(f7().Text18->text(), "?");
    EXPECT_EQ(f7().Text19->text(), "?");
    for (platform::Textruta* t : {f7().Text11, f7().Text12, f7().Text13})
        EXPECT_EQ(t->text(), "0");
    EXPECT_EQ(f7().Text16->text(), "30");
    // A blank in the invoice-number box does not count as invoiced. In the stored row, fnr reads
    // "<null>" rather than the blank shown on screen.
    EXPECT_FALSE(f7().ar_fakturerad());
    const auto order = rader("FAKTURA")[0];
    EXPECT_EQ(order["telefon"], "?");
    EXPECT_EQ(order["portkod"], "?");
    EXPECT_EQ(order["bestallare"], " ");
    EXPECT_EQ(order["fnr"], "<null>");
    const auto kund = rader("kund")[0];
    EXPECT_EQ(kund["mrabb"], "0");
    EXPECT_EQ(kund["villkor"], "30");
    EXPECT_EQ(kund["co"], " ");

    // Reloaded, the screen shows the same.
    f7().las_order();
    EXPECT_EQ(f7().Text19->text(), "?");
    EXPECT_EQ(f7().Text16->text(), "30");
    EXPECT_EQ(f7().Text11->text(), "0");
}

// Yes to the clear question empties the boxes, but only after the order has been stored.
TEST_F(SparaOrder, YesClearsEverything)
{
    skriv_order("103", "7");
    spara(Svar::Ja);
    EXPECT_EQ(f7().Text2->text(), "");
    EXPECT_EQ(f7().Text6->text(), "");
    EXPECT_EQ(f7().Text4->text(), "");
    EXPECT_EQ(rader("FAKTURA").size(), 1u);
}

// Two saves: the first lacks the order number, the second the customer number. Each save reports
// only its own missing number, and neither stores anything.
TEST_F(SparaOrder, MissingNumbersAreReportedAndNothingIsStored)
{
    f7().Text3->setText("7");
    f7().Spara_Click();
    f7().Text2->setText("104");
    f7().Text3->clear();
    f7().Spara_Click();
    EXPECT_EQ(dialoger().texter(),
              QStringList({"Du har glömt att fylla i ordernummer", "Du har glömt att fylla i kundnummer"}));
    EXPECT_TRUE(rader("FAKTURA").empty());
    EXPECT_TRUE(rader("kund").empty());
}

// F9 pressed while a text box has focus still reaches the menu's save. Yes is queued so the clear
// question gets an answer.
TEST_F(SparaOrder, F9InABoxSaves)
{
    visa_aktivt();
    skriv_order("105", "7");
    f7().Text4->setFocus();
    dialoger().svara(Svar::Ja);
    QTest::keyClick(f7().windowHandle(), Qt::Key_F9);
    EXPECT_EQ(rader("FAKTURA").size(), 1u);
}

// Customer 123 already exists, and the typed number is 12. The save must match customer numbers
// exactly, not by prefix, so it adds customer 12 and leaves 123 alone.
TEST_F(SparaOrder, TheCustomerOfExactlyTheTypedNumberIsEdited)
{
    lagg_in("kund", {{"kundnummer", "123"}, {"debiteras", "Kund 123"}});
    skriv_order("106", "12");
    spara();
    ASSERT_EQ(rader("kund").size(), 2u);
    EXPECT_EQ(rader("kund")[0]["debiteras"], "Kund 123");
    EXPECT_EQ(rader("kund")[1]["kundnummer"], "12");

    // A save locks the customer fields, so they are unlocked before the name is changed. The
    // second save then edits only row 12.
    f7().las_upp_kundfalt();
    f7().Text6->setText("Ny namn");
    spara();
    ASSERT_EQ(rader("kund").size(), 2u);
    EXPECT_EQ(rader("kund")[0]["debiteras"], "Kund 123");
    EXPECT_EQ(rader("kund")[1]["debiteras"], "Ny namn");
}

// One material line's typed sale and purchase price, and the fpris and fmoms the save is expected
// to store for it.
struct Prisfall {
    const char* namn;
    QString fpris;
    QString inpris;
    QString lagrat_fpris;
    QString lagrat_fmoms;
};

TEST_F(SparaOrder, OwnPriceByItsFullValueOtherwiseDerivedFromThePurchasePrice)
{
    // A non-zero own price is kept, even below one krona. Otherwise fpris = inpris × factor / 100
    // and fmoms is 25% of fpris. For example, 10 × 140 / 100 = 14 with fmoms 3,5, and 10,1 gives
    // 14,14 with fmoms 3,535.
    const Prisfall fall[] = {
        {"own price", "100,00", "0,00", "100,00", "25"},
        {"own price below one krona keeps its price", "0,50", "10", "0,50", "0,125"},
        {"derived with factor 140", "0,00", "10", "14", "3,5"},
        {"derived with decimals", "0", "10,1", "14,14", "3,535"},
        {"a price that is no number is derived", "abc", "20", "28", "7"},
        {"no price at all", "", "", "0", "0"},
    };
    // pris.cfg holds the markup factor the derived prices use.
    ASSERT_TRUE(platform::skriv_textfil(datafil("pris.cfg"), {"140"}));
    skriv_order("107", "7");
    for (const auto& f : fall)
        f1().lagg_till_materialrad({"1", f.namn, f.inpris, "", "1", "STK", f.fpris, "0", "0", "0,00", "?"});
    f7().spara_hela_ordern();
    const auto lagrat = rader("fakt");
    // The fakt rows come back in the order the lines were added, so lagrat[i] belongs to fall[i].
    ASSERT_EQ(lagrat.size(), std::size(fall));
    for (size_t i = 0; i < std::size(fall); ++i) {
        SCOPED_TRACE(fall[i].namn);
        EXPECT_EQ(lagrat[i]["fpris"], fall[i].lagrat_fpris);
        EXPECT_EQ(lagrat[i]["fmoms"], fall[i].lagrat_fmoms);
        // Every stored line carries its order number in forder and "ST" in typ.
        EXPECT_EQ(lagrat[i]["forder"], "107");
        EXPECT_EQ(lagrat[i]["typ"], "ST");
    }
}

// With no pris.cfg, the save writes one holding "140" and uses it: purchase price 10 gives fpris
// 14.
TEST_F(SparaOrder, AMissingPriceFileIsWrittenAs140)
{
    QFile::remove(datafil("pris.cfg"));
    skriv_order("108", "7");
    f1().lagg_till_materialrad(rad("Rör", "0,00", "10"));
    f7().spara_hela_ordern();
    EXPECT_EQ(platform::las_textfil(datafil("pris.cfg")).value_or(QStringList()), QStringList{"140"});
    EXPECT_EQ(rader("fakt")[0]["fpris"], "14");
}

// The order is invoiced (fnr 55) and has no agreed price. The reloaded price window shows "0,00",
// yet the save keeps the stored totals rather than writing the screen's zeros.
TEST_F(SparaOrder, AnInvoicedOrdinaryOrderKeepsTheStoredInvoiceTotals)
{
    lagg_in("FAKTURA", {{"ordernummer", "109"},
                        {"kundnummer", "7"},
                        {"fnr", "55"},
                        {"pris_beskr", "Faktura"},
                        {"pris_tid", "100,00"},
                        {"pris_bil", "20,00"},
                        {"pris_matr", "30,00"},
                        {"pris_moms", "37,50"},
                        {"pris_total", "150,00"},
                        {"pris_totplus", "187,50"},
                        {"pris_yn", "n"}});
    f7().Text2->setText("109");
    f7().las_order();
    EXPECT_EQ(f23().Text7->text(), "0,00");
    f7().Text14->setText("Ändrad");
    spara();
    const auto order = rader("FAKTURA")[0];
    EXPECT_EQ(order["beskrivning"], "Ändrad");
    EXPECT_EQ(QStringList({order["pris_tid"], order["pris_bil"], order["pris_matr"], order["pris_moms"],
                           order["pris_total"], order["pris_totplus"]}),
              QStringList({"100,00", "20,00", "30,00", "37,50", "150,00", "187,50"}));
    EXPECT_EQ(order["pris_yn"], "n");
    EXPECT_EQ(order["fnr"], "55");
}

// An order with an agreed price (pris_yn "y") is loaded and saved unchanged. Each pris_ field must
// read the same before and after.
TEST_F(SparaOrder, AnAgreedPriceJobSavedAgainKeepsEveryValue)
{
    lagg_in("FAKTURA", {{"ordernummer", "110"},
                        {"kundnummer", "7"},
                        {"pris_beskr", "Byte av panna"},
                        {"pris_tid", "100,00"},
                        {"pris_bil", "20,00"},
                        {"pris_matr", "30,00"},
                        {"pris_moms", "37,50"},
                        {"pris_total", "150,00"},
                        {"pris_totplus", "187,50"},
                        {"pris_yn", "y"}});
    const auto fore = rader("FAKTURA")[0];
    f7().Text2->setText("110");
    f7().las_order();
    spara();
    const auto efter = rader("FAKTURA")[0];
    for (const char* falt : {"pris_beskr", "pris_tid", "pris_bil", "pris_matr", "pris_moms", "pris_total",
                             "pris_totplus", "pris_yn"})
        EXPECT_EQ(efter[falt], fore[falt]) << falt;
}

// The order is stored, cleared with Yes and reloaded. Text14 then gets 300 characters, more than
// beskrivning holds. The save skips that one field, stores the new address, and the reload puts
// the stored description back on screen.
TEST_F(SparaOrder, AFieldTheDatabaseRefusesIsSkippedAndTheRestStored)
{
    skriv_order("111", "7");
    spara(Svar::Ja);
    f7().Text2->setText("111");
    f7().las_order();
    f7().Text14->setText(QString(300, QChar('x')));
    f7().Text4->setText("Ny adress");
    spara();
    const auto order = rader("FAKTURA")[0];
    EXPECT_EQ(order["beskrivning"], "Byta kran");
    EXPECT_EQ(order["arbetsadress"], "Ny adress");
    EXPECT_EQ(f7().Text14->text(), "Byta kran");
}

// Two rows hold order number 112, the second with a trailing blank. The load shows the second row,
// and the save updates that same row, leaving the first as it was.
TEST_F(SparaOrder, AnOrderNumberStoredTwiceSettlesOnTheRowTheLoadShows)
{
    lagg_in("FAKTURA", {{"ordernummer", "112"}, {"arbetsadress", "Äldre"}});
    lagg_in("FAKTURA", {{"ordernummer", "112 "}, {"arbetsadress", "Nyare"}});
    f7().Text2->setText("112");
    f7().las_order();
    f7().Text3->setText("7");
    f7().Text4->setText("Ändrad");
    spara();
    const auto lagrat = rader("FAKTURA");
    ASSERT_EQ(lagrat.size(), 2u);
    EXPECT_EQ(lagrat[0]["arbetsadress"], "Äldre");
    EXPECT_EQ(lagrat[1]["arbetsadress"], "Ändrad");
    EXPECT_EQ(f7().Text4->text(), "Ändrad");
}

// A database without the order and line tables takes nothing, not even the customer: the user is told
// that the order was not saved, and no question to clear it follows.
TEST_F(SparaOrder, AMissingTableStoresNothing)
{
    {
        // The block builds a database holding only a kund table. The handle's life ends with the
        // block, before the order window saves to that file.
        QFile::remove(orderfil());
        const auto db = datastore::Databas::skapa(orderfil());
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->skapa_tabell(
            "kund", {datastore::text_falt("kundnummer", 6), datastore::text_falt("debiteras", 36)}));
    }
    skriv_order("113", "7");
    f1().lagg_till_materialrad(rad("Rör", "10,00"));
    f7().Spara_Click();
    EXPECT_TRUE(rader("kund").empty());
    ASSERT_EQ(dialoger().texter().size(), 1);
    // Exactly one message is shown, telling the user the order was not saved. No clear question
    // follows.
    EXPECT_TRUE(dialoger().texter()[0].startsWith("Ordern kunde inte sparas"))
        << dialoger().texter()[0].toStdString();
}

// Answering No keeps the order on screen as a copy under the next number. The onr counter, seeded
// at 1, hands out 2 and stores it, the fitter comes from Label42, and nothing is saved.
TEST_F(SparaOrder, NyOrderTakesTheNextNumberAndTheLoggedInFitter)
{
    f7().Label42->setText("Olle");
    skriv_order("5", "7");
    f1().lagg_till_materialrad(rad("Rör", "10,00"));
    dialoger().svara(Svar::Nej);
    f7().Ny_order_Click();
    EXPECT_EQ(f7().Text2->text(), "2"); // the seeded counter holds 1
    EXPECT_EQ(f7().Text25->text(), "Olle");
    EXPECT_EQ(f7().Text4->text(), "Storgatan 1");
    EXPECT_EQ(rader("onr")[0]["onr"], "2");
    EXPECT_TRUE(rader("FAKTURA").empty());

    // Yes clears the screen and takes number 3, but the fitter is filled in again from Label42.
    dialoger().svara(Svar::Ja);
    f7().Ny_order_Click();
    EXPECT_EQ(f7().Text2->text(), "3");
    EXPECT_EQ(f7().Text4->text(), "");
    EXPECT_EQ(f7().Text25->text(), "Olle");
    EXPECT_EQ(f1().antal_materialrader(), 0);
    EXPECT_EQ(dialoger().meddelanden().back().text, " Vill du rensa samtliga fält o listor ?");
}

// The copy made by Ny order is saved as a second FAKTURA row under the new number 2, carrying the
// copied address.
TEST_F(SparaOrder, NyOrderAnsweredNoSavesAsANewOrder)
{
    skriv_order("5", "7");
    spara(Svar::Nej);
    dialoger().svara(Svar::Nej);
    f7().Ny_order_Click();
    spara();
    ASSERT_EQ(rader("FAKTURA").size(), 2u);
    EXPECT_EQ(rader("FAKTURA")[1]["ordernummer"], "2");
    EXPECT_EQ(rader("FAKTURA")[1]["arbetsadress"], "Storgatan 1");
}

// Ny_kund unlocks the customer fields and takes number 2 from the knr counter, without clearing
// the typed customer name.
TEST_F(SparaOrder, NyKundUnlocksAndTakesTheNextCustomerNumber)
{
    f7().Text6->setText("Behålls");
    f7().las_kundfalt();
    f7().Ny_kund_Click();
    EXPECT_EQ(f7().Text3->text(), "2");
    EXPECT_FALSE(f7().Text3->isReadOnly());
    EXPECT_EQ(f7().Text6->text(), "Behålls");
    // Ctrl+Y from a box is the menu's key, not the box's redo.
    visa_aktivt();
    f7().Text6->setFocus();
    // Ctrl+Y is pressed with focus in Text6, and it still takes the next number, 3, which is also
    // written back to the counter.
    QTest::keyClick(f7().windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f7().Text3->text(), "3");
    EXPECT_EQ(rader("knr")[0]["knr"], "3");
}

TEST_F(SparaOrder, CountersHandOutEachNumberOnceAndFailWithoutTheirTable)
{
    QStringList nummer;
    for (int i = 0; i < 5; ++i)
        nummer << orders::ta_nasta_nummer("onr").value_or("-");
    // Counters seeded at 1 hand out consecutive numbers from 2, each only once.
    EXPECT_EQ(nummer, QStringList({"2", "3", "4", "5", "6"}));

    // A counter row with text after the number is read by its leading number.
    {
        // The handle's life ends with the block, before the counter is taken.
        const auto db = datastore::Databas::oppna(orderfil());
        const auto rs = db->oppna_tabell("knr");
        rs->edit();
        rs->satt("knr", "41abc");
        rs->update();
    }
    // "41abc" is read by its leading number 41, so the next number is 42. A table that does not
    // exist gives no number.
    EXPECT_EQ(orders::ta_nasta_nummer("knr"), "42");
    EXPECT_EQ(orders::ta_nasta_nummer("saknas"), std::nullopt);

    // No counter row: nothing taken, the user is told and the box is left empty, so that the next save
    // cannot overwrite order 9.
    {
        const auto db = datastore::Databas::oppna(orderfil());
        const auto rs = db->oppna_tabell("onr");
        rs->radera();
    }
    // Without a counter row, Ny order must empty the order-number box instead of leaving 9 in it.
    f7().Text2->setText("9");
    dialoger().svara(Svar::Nej);
    f7().Ny_order_Click();
    EXPECT_EQ(f7().Text2->text(), "");
    EXPECT_EQ(dialoger().texter().last(),
              "Det gick inte att ta ett nytt ordernummer.\nFörsök igen om en stund.");
}

} // namespace
