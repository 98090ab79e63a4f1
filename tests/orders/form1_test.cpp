// The material window: the line display, the edits of a line and what reaches table fakt, the hand-typed
// lines, the sums, the markup, the clipboard texts and the source boxes.

#include "orderfonster.h"

#include "datastore/prisfaktor.h"
#include "datastore/schema.h"
#include "orders/form1_regler.h"
#include "orders/orderbild.h"
#include "orders/orderrader.h"
#include "orders/summor.h"
#include "platform/kodning.h"
#include "platform/urklipp.h"
#include "pricelists/syntetiska_prislistor.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>

#include <algorithm>
#include <functional>

using namespace ordertest;
using orders::Materialrad;

namespace
{

class Form1Test : public OrderFonster
{
protected:
    // Every test starts with pris.cfg holding 140 and a CRLF ending. A purchase price of 10
    // therefore shows 14,00 before moms and 17,50 with moms.
    Form1Test() { skriv_fil(datafil("pris.cfg"), "140\r\n"); }

    // A row of fakt under order 100; its id.
    qint64 lagrad(const QString& fantal, const QString& fpris)
    {
        // The row goes into fakt under order 100 with quantity and unit price as given and
        // discount 0. The returned id is what laddad turns into the line's idx text, which links
        // the screen line to this row.
        return lagg_in("fakt", {{"forder", "100"},
                                {"fartnr", "1234567"},
                                {"fbeskr", "Rör"},
                                {"fantal", fantal},
                                {"fpris", fpris},
                                {"typ", "ST"},
                                {"rabatt", "0"}});
    }

    // The line a load gives for such a row.
    static Materialrad laddad(qint64 id, const QString& fantal, const QString& fpris)
    {
        // The fields follow Materialrad's order: article number, description, purchase price,
        // source, quantity, unit, own price, idx, discount, discounted purchase price and the last
        // flag. Source "Pris" with purchase price 0,00 makes the line carry an own price, like one
        // read back from fakt.
        return {"1234567", "Rör",  "0,00", "Pris", fantal, "ST", fpris, orders::idx_text(id),
                "0",       "0,00", "?"};
    }

    // Reads one field of the rad-th fakt row. An index past the end gives a readable placeholder
    // instead of indexing out of range, so a lost row fails the comparison with a clear text.
    QString falt_i_fakt(int rad, const char* falt)
    {
        const auto alla = rader("fakt");
        // The field name is passed as Latin-1, which is enough for the plain column names used
        // here.
        return rad < int(alla.size()) ? alla[rad].value(QString::fromLatin1(falt))
                                      : QStringLiteral("<ingen rad>");
    }

    // Selecting in List1 is what a click or an arrow key does.
    void valj(int i) { f1().List1->setCurrentRow(i); }

    // The window keeps one parallel list per column. Each of the eleven lists must hold exactly
    // one entry per line, so a delete or add that misses one column shows up here with that list's
    // name.
    void listorna_ar_lika_langa(int antal)
    {
        for (const platform::Lista* l :
             {f1().List1, f1().List2, f1().List3, f1().List4, f1().List5, f1().List6, f1().List7, f1().List8,
              f1().List9, f1().List10, f1().List11})
            EXPECT_EQ(l->antal(), antal) << l->objectName().toStdString();
    }

    // Putting 12 into Text15 is what marks the order as invoiced for the refusal test below.
    void fakturera_ordern() { f7().Text15->setText("12"); }
};

// One case of the line display. The rad field is the line shown; the six texts are the expected
// box contents, and the two flags say whether the purchase and discounted purchase boxes with
// their labels are visible.
struct Visningsfall {
    const char* namn;
    Materialrad rad;
    QByteArray prisfil; // empty: no pris.cfg
    QString text3, text10, text5, text4, text6, text8;
    QString label_inpris, label_utpris;
    bool visa_inpris, visa_rabatterat;
};

TEST_F(Form1Test, LineDisplay)
{
    // Worked case one: own price 100 times quantity 2,5 is 250, less the 10 discount gives 225,00,
    // with moms 281,25 and moms 56,25. Case three takes 130, the last value, so 10 becomes 13,00.
    // Only the two cases with quantity 2,5 expect the Total label.
    const Visningsfall fall[] = {
        {"own price times the quantity less the line discount",
         {"1234567", "Rör", "0", "Pris", "2,5", "ST", "100,00", " 5", "10", "0,00", "?"},
         "140\r\n",
         "0,00",
         "0,00",
         "225,00",
         "281,25",
         "56,25",
         "2,5",
         "Pris in 2,5 St",
         "Ut Ex Moms Total",
         false,
         false},
        {"a derived price marks up the purchase price of the whole quantity 2,5",
         {"1", "Böj", "10,00", "Ahlsell", "2,5", "ST", "0,00", "0", "0", "0,00", "?"},
         "140\r\n",
         "25,00",
         "0,00",
         "35,00",
         "43,75",
         "8,75",
         "2,5",
         "Pris in 2,5 St",
         "Ut Ex Moms Total",
         true,
         false},
        {"the last value of pris.cfg is the factor; the discounted price shows beside",
         {"1", "Böj", "10", "Dahl", "1", "ST", "0,00", "0", "0", "8", "A"},
         "150\r\n130\r\n",
         "10,00",
         "8,00",
         "13,00",
         "16,25",
         "3,25",
         "1",
         "Pris in 1 St",
         "Ut Ex Moms",
         true,
         true},
        {"a part of a unit is a part of the purchase price",
         {"1", "Böj", "10,00", "Dahl", "0,5", "ST", "0,00", "0", "0", "0,00", "A"},
         "140\r\n",
         "5,00",
         "0,00",
         "7,00",
         "8,75",
         "1,75",
         "0,5",
         "Pris in 0,5 St",
         "Ut Ex Moms",
         true,
         false},
        {"an empty quantity shows 1 and counts no unit of an own price",
         {"", "Fri", "0", "RPris", "", "STK", "50,00", "0", "0", "0,00", "?"},
         "140\r\n",
         "0,00",
         "0,00",
         "0,00",
         "0,00",
         "0,00",
         "1",
         "Pris in 1 St",
         "Ut Ex Moms",
         false,
         false},
        {"the line discount is read by its leading number",
         {"", "Fri", "0", "RPris", "1", "STK", "100,00", "0", "12,5", "0,00", "?"},
         "140\r\n",
         "0,00",
         "0,00",
         "88,00",
         "110,00",
         "22,00",
         "1",
         "Pris in 1 St",
         "Ut Ex Moms",
         false,
         false},
        {"pris.cfg holding text gives the factor 140",
         {"1", "Böj", "10,00", "Ahlsell", "1", "ST", "0,00", "0", "0", "0,00", "?"},
         "trettio\r\n",
         "10,00",
         "0,00",
         "14,00",
         "17,50",
         "3,50",
         "1",
         "Pris in 1 St",
         "Ut Ex Moms",
         true,
         false},
        {"a missing pris.cfg gives the factor 140",
         {"1", "Böj", "10,00", "Ahlsell", "1", "ST", "0,00", "0", "0", "0,00", "?"},
         "",
         "10,00",
         "0,00",
         "14,00",
         "17,50",
         "3,50",
         "1",
         "Pris in 1 St",
         "Ut Ex Moms",
         true,
         false},
    };
    // Each case removes pris.cfg first, so the case with an empty prisfil truly has no file and
    // the factor falls back to 140.
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        QFile::remove(datafil("pris.cfg"));
        if (!f.prisfil.isEmpty())
            skriv_fil(datafil("pris.cfg"), f.prisfil);
        f1().rensa_materialrader();
        // A different line is added first so the case's line sits at index 1. This proves the
        // display reads the selected line, and that List8 and List2 follow the selection to row 1,
        // not to row 0.
        f1().lagg_till_materialrad({"annan", "Annan", "1", "x", "1", "ST", "1", "0", "0", "0", "?"});
        f1().lagg_till_materialrad(f.rad);
        valj(1);
        EXPECT_EQ(f1().Text3->text(), f.text3);
        EXPECT_EQ(f1().Text10->text(), f.text10);
        EXPECT_EQ(f1().Text5->text(), f.text5);
        EXPECT_EQ(f1().Text4->text(), f.text4);
        EXPECT_EQ(f1().Text6->text(), f.text6);
        EXPECT_EQ(f1().Text8->text(), f.text8);
        EXPECT_EQ(f1().Label_inpris->text(), f.label_inpris);
        EXPECT_EQ(f1().Label_utpris->text(), f.label_utpris);
        // The purchase box and its label show only for lines whose source is not an own-price
        // source. The discounted box shows only in the case where a discounted purchase price 8 is
        // set.
        EXPECT_EQ(!f1().Text3->isHidden(), f.visa_inpris);
        EXPECT_EQ(!f1().Label_inpris->isHidden(), f.visa_inpris);
        EXPECT_EQ(!f1().Text10->isHidden(), f.visa_rabatterat);
        EXPECT_EQ(!f1().Label_inpris_rab->isHidden(), f.visa_rabatterat);
        EXPECT_EQ(f1().Text_RSK->text(), f.rad.fartnr);
        EXPECT_EQ(f1().Text1->text(), f.rad.kalla);
        EXPECT_EQ(f1().Text2->text(), f.rad.fbeskr);
        EXPECT_EQ(f1().Text9->text(), f.rad.rabatt);
        EXPECT_EQ(f1().Label10->text(), f.rad.typ);
        EXPECT_EQ(f1().List8->currentRow(), 1);
        EXPECT_EQ(f1().List2->currentRow(), 1);
    }
    // No case may open a message, not even the one with a non-numeric pris.cfg.
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// Selecting in a column other than List1 must move List1 to the same row and fill the boxes from
// that line.
TEST_F(Form1Test, ClickingTheQuantityOrDescriptionColumnShowsTheSameLine)
{
    f1().lagg_till_materialrad({"1111111", "Första", "0", "x", "1", "ST", "10,00", "0", "0", "0", "?"});
    f1().lagg_till_materialrad({"2222222", "Andra", "0", "x", "", "ST", "20,00", "0", "0", "0", "?"});
    f1().List5->setCurrentRow(0);
    EXPECT_EQ(f1().List1->currentRow(), 0);
    EXPECT_EQ(f1().Text_RSK->text(), "1111111");
    // The description column also puts the line's own quantity into the box, an empty one included.
    f1().List2->setCurrentRow(1);
    EXPECT_EQ(f1().List1->currentRow(), 1);
    EXPECT_EQ(f1().Text2->text(), "Andra");
    // An empty quantity shows as empty in Text8 here, while the line display for an empty quantity
    // shows 1.
    EXPECT_EQ(f1().Text8->text(), "");
    // Enter in the RSK column takes the number into the lookup box.
    f1().Text_RSK->clear();
    // Text_RSK was cleared just before, so its new content can only come from the Enter on the RSK
    // list.
    QTest::keyClick(f1().List1, Qt::Key_Return);
    EXPECT_EQ(f1().Text_RSK->text(), "2222222");
}

// A quantity typed for a line stored in fakt changes the screen at once, while fakt changes only
// when the follow-up question is answered Yes.
TEST_F(Form1Test, StoredQuantityReachesFaktOnlyOnYes)
{
    const qint64 id = lagrad("2", "10,00");
    f1().lagg_till_materialrad(laddad(id, "2", "10,00"));
    valj(0);

    f1().Text8->setText("3");
    dialoger().svara(platform::Svar::Nej);
    QTest::keyClick(f1().Text8, Qt::Key_Return);
    ASSERT_EQ(dialoger().meddelanden().size(), 1u);
    const auto& m = dialoger().meddelanden()[0];
    EXPECT_EQ(m.text, " Vill du även uppdatera artikel databasen?");
    EXPECT_EQ(m.titel, "Avsluta Vexmora");
    EXPECT_EQ(m.knappar, platform::Knappar::JaNej);
    EXPECT_EQ(m.ikon, platform::Ikon::Fraga);
    // Default button 1 is asserted alongside the Yes/No buttons and the question icon.
    EXPECT_EQ(m.standardknapp, 1);
    EXPECT_EQ(f1().List5->text(0), "3");
    // 3 times the unit price 10,00 is 30,00, which shows that the display was run again after the
    // edit.
    EXPECT_EQ(f1().Text5->text(), "30,00"); // the line display ran again
    // The No answer left fakt at the stored quantity 2.
    EXPECT_EQ(falt_i_fakt(0, "fantal"), "2");

    f1().Text8->setText("4");
    dialoger().svara(platform::Svar::Ja);
    QTest::keyClick(f1().Text8, Qt::Key_Return);
    EXPECT_EQ(falt_i_fakt(0, "fantal"), "4");

    // A line not stored yet changes on screen only, without a question.
    f1().lagg_till_materialrad({"", "Ny", "0", "RPris", "1", "STK", "5,00", "0", "0", "0,00", "?"});
    valj(1);
    dialoger().rensa();
    f1().Text8->setText("7");
    QTest::keyClick(f1().Text8, Qt::Key_Return);
    EXPECT_EQ(f1().List5->text(1), "7");
    EXPECT_TRUE(dialoger().texter().isEmpty());
    EXPECT_EQ(falt_i_fakt(0, "fantal"), "4");
}

TEST_F(Form1Test, StoredUnitPriceReachesFaktOnlyWhenTypedAndOnYes)
{
    const qint64 id = lagrad("2", "10,00");
    f1().lagg_till_materialrad(laddad(id, "2", "10,00"));
    valj(0);
    // Text5 holds the amount for the whole quantity, 2 times 10,00 = 20,00, not the unit price.
    ASSERT_EQ(f1().Text5->text(), "20,00");

    // The box shows the amount of both units; Enter on it as shown keeps the unit price.
    QTest::keyClick(f1().Text5, Qt::Key_Return);
    // Two Enters without typing must still leave the unit price at 10,00, never dividing or
    // storing the shown 20,00, and must ask nothing.
    QTest::keyClick(f1().Text5, Qt::Key_Return);
    EXPECT_EQ(f1().List7->text(0), "10,00");
    EXPECT_TRUE(dialoger().texter().isEmpty());

    // What the user types becomes the unit price; fakt takes it on Yes only.
    f1().Text5->selectAll();
    skriv(f1().Text5, "15");
    dialoger().svara(platform::Svar::Nej);
    QTest::keyClick(f1().Text5, Qt::Key_Return);
    EXPECT_EQ(f1().List7->text(0), "15,00");
    // After a typed price the box shows the new unit price 15,00 as typed and formatted, not 2
    // times 15.
    EXPECT_EQ(f1().Text5->text(), "15,00");
    EXPECT_EQ(dialoger().texter(), QStringList{" Vill du även uppdatera A Pris Ex Moms i databasen?"});
    EXPECT_EQ(dialoger().meddelanden()[0].titel, "Avsluta Vexmora");
    EXPECT_EQ(falt_i_fakt(0, "fpris"), "10,00");

    // Clearing and then restoring the selection refills the boxes from the line before the next
    // typed price.
    valj(-1);
    valj(0);
    f1().Text5->selectAll();
    skriv(f1().Text5, "12");
    dialoger().svara(platform::Svar::Ja);
    QTest::keyClick(f1().Text5, Qt::Key_Return);
    EXPECT_EQ(falt_i_fakt(0, "fpris"), "12,00");

    // A price that is no number stays in the box only, and the user is told why.
    dialoger().rensa();
    f1().Text5->selectAll();
    skriv(f1().Text5, "tolv");
    QTest::keyClick(f1().Text5, Qt::Key_Return);
    EXPECT_EQ(f1().List7->text(0), "12,00");
    // A refused text stays in the box so the user can correct it, while List7 keeps the last
    // accepted 12,00.
    EXPECT_EQ(f1().Text5->text(), "tolv");
    EXPECT_EQ(dialoger().texter(),
              QStringList{"Priset måste vara ett tal med decimalkomma, till exempel 125,50. Du skrev tolv"});

    // Nor does an emptied box, which F9 takes as a line without a price of its own.
    dialoger().rensa();
    f1().Text5->selectAll();
    // Backspace over the selected text empties the box the way a user would, so the empty text
    // counts as typed.
    tangent(f1().Text5, Qt::Key_Backspace);
    QTest::keyClick(f1().Text5, Qt::Key_Return);
    EXPECT_EQ(f1().List7->text(0), "12,00");
    EXPECT_EQ(falt_i_fakt(0, "fpris"), "12,00");
    EXPECT_EQ(dialoger().texter(),
              QStringList{"Priset måste vara ett tal med decimalkomma, till exempel 125,50. Du skrev "});
}

// With no line selected, Enter in the price box only reformats Text5 and Text4 with a thousands
// space and two decimals. The existing line's price is untouched.
TEST_F(Form1Test, EnterInThePriceBoxWithoutASelectedLineOnlyFormats)
{
    f1().lagg_till_materialrad({"", "Ny", "0", "RPris", "1", "STK", "5,00", "0", "0", "0,00", "?"});
    skriv(f1().Text5, "1234,5");
    skriv(f1().Text4, "7");
    QTest::keyClick(f1().Text5, Qt::Key_Return);
    EXPECT_EQ(f1().Text5->text(), "1 234,50");
    EXPECT_EQ(f1().Text4->text(), "7,00");
    EXPECT_EQ(f1().List7->text(0), "5,00");
}

TEST_F(Form1Test, LeavingThePriceBoxFormatsAndEnterAloneTakesThePrice)
{
    f1().lagg_till_materialrad({"", "Ny", "0", "RPris", "2", "STK", "5,00", "0", "0", "0,00", "?"});
    // Focus changes need a real active window, so the test shows the window and waits until it is
    // active before sending keys.
    f1().show();
    f1().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f1()));
    valj(0);
    f1().Text5->setFocus();
    f1().Text5->selectAll();
    skriv(f1().Text5, "8");
    // The Tab goes to the window handle so it acts on the focused widget and moves focus away from
    // Text5. Leaving the box only formats 8 as 8,00, which qWaitFor waits for, and List7 stays
    // 5,00.
    QTest::keyClick(f1().windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([this] { return f1().Text5->text() == "8,00"; }));
    EXPECT_EQ(f1().List7->text(0), "5,00");

    f1().Text5->setFocus();
    // Enter alone, with Text5 focused and nothing typed since, takes the 8,00 already in the box
    // as the unit price.
    QTest::keyClick(f1().windowHandle(), Qt::Key_Return);
    EXPECT_EQ(f1().List7->text(0), "8,00");
}

// Both the discount and purchase edits change only the screen lists: fakt's rabatt stays 0 and no
// question is asked, even though the line has a fakt row.
TEST_F(Form1Test, DiscountAndPurchasePriceChangeTheLineOnScreenOnly)
{
    const qint64 id = lagrad("2", "10,00");
    f1().lagg_till_materialrad(
        {"1", "Böj", "10,00", "Dahl", "2", "ST", "0,00", orders::idx_text(id), "0", "0", "?"});
    valj(0);
    // The purchase box shows the whole quantity: 2 times 10,00 = 20,00.
    ASSERT_EQ(f1().Text3->text(), "20,00");
    f1().Text9->setText("15");
    QTest::keyClick(f1().Text9, Qt::Key_Return);
    EXPECT_EQ(f1().List9->text(0), "15");
    // The purchase box shows both units; unchanged, Enter keeps the unit purchase price.
    QTest::keyClick(f1().Text3, Qt::Key_Return);
    EXPECT_EQ(f1().List3->text(0), "10,00");
    f1().Text3->selectAll();
    skriv(f1().Text3, "12,5");
    QTest::keyClick(f1().Text3, Qt::Key_Return);
    // The typed purchase price is kept as typed, 12,5, without formatting.
    EXPECT_EQ(f1().List3->text(0), "12,5");
    // 28,00 is the earlier 2 times 10 times 1,40; the new purchase price 12,5 would give 35,00, so
    // the boxes were not recomputed.
    EXPECT_EQ(f1().Text5->text(), "28,00"); // the boxes are not computed again
    EXPECT_TRUE(dialoger().texter().isEmpty());
    EXPECT_EQ(falt_i_fakt(0, "rabatt"), "0");
}

TEST_F(Form1Test, DeleteOfAStoredLine)
{
    // The FAKTURA row for order 100 lets the later load find the order, so the kept fakt row can
    // come back as a line.
    lagg_in("FAKTURA", {{"ordernummer", "100"}, {"kundnummer", "1"}});
    const qint64 id = lagrad("2", "10,00");
    f1().lagg_till_materialrad(laddad(id, "2", "10,00"));
    valj(0);

    // No: the line leaves the screen, the row stays and comes back with the next load.
    dialoger().svara(platform::Svar::Nej);
    QTest::keyClick(f1().List1, Qt::Key_Delete);
    ASSERT_EQ(dialoger().meddelanden().size(), 1u);
    const auto& m = dialoger().meddelanden()[0];
    EXPECT_EQ(m.text, " Är du säker på att du även vill radera artikeln i Databasen?");
    EXPECT_EQ(m.titel, "Radera Artikel");
    EXPECT_EQ(m.knappar, platform::Knappar::JaNej);
    EXPECT_EQ(m.ikon, platform::Ikon::Kritisk);
    EXPECT_EQ(m.standardknapp, 1);
    listorna_ar_lika_langa(0);
    EXPECT_EQ(rader("fakt").size(), 1u);
    // Loading order 100 again brings back the row that No left in fakt.
    f7().Text2->setText("100");
    f7().las_order();
    ASSERT_EQ(f1().antal_materialrader(), 1);

    // Yes from the quantity column: the row goes too.
    f1().List5->setCurrentRow(0);
    dialoger().svara(platform::Svar::Ja);
    QTest::keyClick(f1().List5, Qt::Key_Delete);
    listorna_ar_lika_langa(0);
    EXPECT_TRUE(rader("fakt").empty());
}

TEST_F(Form1Test, DeleteOfUnstoredLinesAndWithoutASelection)
{
    f1().lagg_till_materialrad({"", "Ett", "0", "RPris", "1", "STK", "5,00", "0", "0", "0,00", "?"});
    // The second line has an empty idx. Like idx 0, it deletes with no question.
    f1().lagg_till_materialrad({"", "Två", "0", "RPris", "1", "STK", "5,00", "", "0", "0,00", "?"});
    f1().lagg_till_materialrad({"", "Tre", "0", "RPris", "1", "STK", "5,00", "0", "0", "0,00", "?"});
    // With nothing selected, Delete removes nothing.
    QTest::keyClick(f1().List1, Qt::Key_Delete);
    listorna_ar_lika_langa(3);

    f1().List2->setCurrentRow(1);
    QTest::keyClick(f1().List2, Qt::Key_Delete);
    listorna_ar_lika_langa(2);
    EXPECT_EQ(f1().List2->text(0), "Ett");
    EXPECT_EQ(f1().List2->text(1), "Tre");
    // The removed line was the selected one: a second Delete finds none.
    QTest::keyClick(f1().List2, Qt::Key_Delete);
    listorna_ar_lika_langa(2);
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Form1Test, HandTypedLineAsksTheUnitUntilItHasThreeCharacters)
{
    f1().Text_RSK->setText("7654321");
    f1().Text2->setText("Specialrör");
    f1().Text5->setText("99,5");
    // S, ST and STYCK are not three characters and an empty answer is refused; ST with a trailing
    // blank has three characters and is taken as the unit, blank included.
    for (const char* enhet : {"S", "ST", "STYCK", "", "ST "})
        dialoger().svara_inmatning(QString::fromUtf8(enhet));
    dialoger().svara_inmatning("");
    // After the empty quantity answer a seventh question comes, and its 2,5 is the quantity
    // stored.
    dialoger().svara_inmatning("2,5");
    QTest::keyClick(f1().Text2, Qt::Key_F9);

    const auto& fragor = dialoger().inmatningar();
    ASSERT_EQ(fragor.size(), 7u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fragor[i].prompt, "Skriv in den enhetstyp som du vill använda dig av 3 tecken");
        EXPECT_EQ(fragor[i].titel, "Enhet");
        EXPECT_EQ(fragor[i].standard, "STK");
    }
    // The quantity prompt repeats the chosen unit, here ST with its blank.
    EXPECT_EQ(fragor[5].prompt, "Skriv in antal ST , eller tryck enter för 1 ST ");
    EXPECT_EQ(fragor[5].titel, "Antal");
    EXPECT_EQ(fragor[5].standard, "1");
    listorna_ar_lika_langa(1);
    EXPECT_EQ(f1().materialrad(0), (Materialrad{"7654321", "Specialrör", "0", "RPris", "2,5", "ST ", "99,50",
                                                "0", "0", "0,00", "?"}));
    // The typed price 99,5 is stored and shown as 99,50.
    EXPECT_EQ(f1().Text5->text(), "99,50");
}

TEST_F(Form1Test, HandTypedLineFromThePriceBox)
{
    // A short RSK box gives seven blanks; "Ja" under "Rabatt per artikel" asks the discount first.
    f1().Text_RSK->setText("1");
    f1().Text2->setText("");
    f1().Text5->setText("40");
    f1().Option1->setChecked(true);
    dialoger().svara_inmatning("5");
    dialoger().svara_inmatning("TIM");
    dialoger().svara_inmatning("3");
    // F9 in the price box adds a line just as F9 in the description box does. With Option1
    // checked, the first question asked is the discount, then the unit and the quantity.
    QTest::keyClick(f1().Text5, Qt::Key_F9);
    ASSERT_EQ(dialoger().inmatningar().size(), 3u);
    EXPECT_EQ(dialoger().inmatningar()[0].prompt, "Skriv in  % rabatt du vill ge på denna artikel");
    EXPECT_EQ(dialoger().inmatningar()[0].titel, "Artikel-Rabatt");
    EXPECT_EQ(dialoger().inmatningar()[0].standard, "0");
    listorna_ar_lika_langa(1);
    EXPECT_EQ(f1().materialrad(0),
              (Materialrad{"       ", "", "0", "RPris", "3", "TIM", "40,00", "0", "5", "0,00", "?"}));

    // "Nej": no discount question, the discount is 0.
    f1().Option2->setChecked(true);
    // With Option2 checked, only the unit and the quantity are asked, and the line's discount is
    // 0.
    dialoger().svara_inmatning("STK");
    dialoger().svara_inmatning("1");
    QTest::keyClick(f1().Text5, Qt::Key_F9);
    listorna_ar_lika_langa(2);
    EXPECT_EQ(f1().materialrad(1).rabatt, "0");
}

// Shared refusal text for any amount past the largest amount to pay.
const QString kForStort = "Beloppet är för stort! En order kan ge högst 99 999 999,00 kr att betala.";

// Builds the refusal text for a price that is not a number, ending with what was typed, even when
// that is empty.
QString inget_tal(const QString& pris)
{
    return "Priset måste vara ett tal med decimalkomma, till exempel 125,50. Du skrev " + pris;
}

// A price is checked the same way by F9 in either box and by Enter in the price box: one that is no
// number, or whose amount the program could neither bill nor store, is refused with its reason before any
// question, and no line or price changes.
TEST_F(Form1Test, APriceIsCheckedAlikeOnEveryWayIn)
{
    // One price to try. An empty meddelande means the price must be taken.
    struct Pris {
        QString text;
        QString meddelande; // empty: taken
    };
    // Worked limits at factor 140 and 25 percent moms: 79 999 999,20 times 1,25 is exactly 99 999
    // 999,00, the largest amount. 79 999 999,99 gives 99 999 999,9875, which rounds to 100 000
    // 000,00 and is refused. A decimal point, as in 12.5, is not a number.
    const Pris priser[] = {
        {"1e308", kForStort},         {QString(20, u'9'), kForStort}, {QString(200, u'9'), kForStort},
        {"80 000 000", kForStort}, // 100 000 000,00 to pay
        {"-80 000 000", kForStort},   {"12.5", inget_tal("12.5")},    {"abc", inget_tal("abc")},
        {"79 999 999,99", kForStort}, // 99 999 999,9875: 100 000 000,00 to pay
        {"79 999 999,20", ""},        // 99 999 999,00 to pay, the largest amount
    };
    // The three ways a price enters: F9 in the price box, F9 in the description box and Enter in
    // the price box.
    enum class Vag { F9IPrisrutan, F9IBeskrivningen, EnterIPrisrutan };
    for (const Vag vag : {Vag::F9IPrisrutan, Vag::F9IBeskrivningen, Vag::EnterIPrisrutan}) {
        for (const Pris& p : priser) {
            SCOPED_TRACE(int(vag));
            SCOPED_TRACE(p.text.left(30).toStdString());
            f1().rensa_materialrader();
            // Each round starts from one line priced 0,00, so a taken price can only appear from
            // this round's input.
            f1().lagg_till_materialrad(
                {"", "Finns", "0", "RPris", "1", "STK", "0,00", "0", "0", "0,00", "?"});
            dialoger().rensa();
            // Option2 is checked so no discount question is asked. Only the unit and quantity
            // answers are queued for a taken price.
            f1().Option2->setChecked(true);
            const bool tas = p.meddelande.isEmpty();
            if (vag == Vag::EnterIPrisrutan) {
                valj(0);
                f1().Text5->clear();
                skriv(f1().Text5, p.text);
                QTest::keyClick(f1().Text5, Qt::Key_Return);
                // On Enter, a refused price leaves the line's 0,00, while the taken one becomes
                // its unit price with a thousands space.
                EXPECT_EQ(f1().List7->text(0), tas ? "79 999 999,20" : "0,00");
            } else {
                f1().Text5->setText(p.text);
                if (tas) {
                    dialoger().svara_inmatning("STK");
                    dialoger().svara_inmatning("1");
                }
                QTest::keyClick(vag == Vag::F9IPrisrutan ? f1().Text5 : f1().Text2, Qt::Key_F9);
                EXPECT_EQ(f1().antal_materialrader(), tas ? 2 : 1);
                // A refused price asks no question at all, so the check runs before the unit and
                // quantity questions.
                EXPECT_EQ(dialoger().inmatningar().size(), tas ? 2u : 0u);
            }
            EXPECT_EQ(dialoger().texter(), tas ? QStringList{} : QStringList{p.meddelande});
        }
    }
}

// A quantity, a discount or a purchase price that takes a line, or the order's lines together, past the
// largest amount to pay is refused where it is typed; the line stays as it was.
TEST_F(Form1Test, ALineThatWouldPassTheLargestAmountIsRefusedWhereTyped)
{
    struct Fall {
        const char* namn;
        std::function<void()> gor;
        Materialrad efter; // line 0 afterwards
        int rader;
    };
    // The starting line: own price 9 000 times quantity 20 is 180 000, which is 225 000 with moms
    // and already counts in the order.
    const Materialrad fore{"", "Rör", "10,00", "RPris", "20", "STK", "9 000,00", "0", "0", "0,00", "?"};
    // Copies the starting line and applies one change, giving the expected line after an edit that
    // is taken.
    const auto med = [&](auto andra) {
        Materialrad r = fore;
        andra(r);
        return r;
    };
    const Fall fall[] = {
        {"a hand-typed quantity of 99 999 999 999 at 9 000",
         [this] {
             f1().Text5->setText("9 000");
             dialoger().svara_inmatning("STK");
             dialoger().svara_inmatning("99 999 999");
             QTest::keyClick(f1().Text5, Qt::Key_F9);
         },
         fore, 1},
        {"a hand-typed line that takes the order past the limit",
         [this] {
             f1().Text5->setText("79 990 000");
             dialoger().svara_inmatning("STK");
             dialoger().svara_inmatning("1");
             QTest::keyClick(f1().Text5, Qt::Key_F9);
         },
         fore, 1},
        {"the quantity box",
         [this] {
             valj(0);
             f1().Text8->setText("9999999999");
             QTest::keyClick(f1().Text8, Qt::Key_Return);
         },
         fore, 1},
        {"a negative discount",
         [this] {
             valj(0);
             f1().Text9->setText("-99999");
             QTest::keyClick(f1().Text9, Qt::Key_Return);
         },
         fore, 1},
        {"a quantity within the limit is taken",
         [this] {
             valj(0);
             f1().Text8->setText("8000");
             QTest::keyClick(f1().Text8, Qt::Key_Return);
         },
         med([](Materialrad& r) { r.fantal = "8000"; }), 1},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        f1().rensa_materialrader();
        f1().lagg_till_materialrad(fore);
        f1().Option2->setChecked(true);
        dialoger().rensa();
        f.gor();
        EXPECT_EQ(f1().materialrad(0), f.efter);
        EXPECT_EQ(f1().antal_materialrader(), f.rader);
        const bool tas = f.efter != fore || f.rader > 1;
        EXPECT_EQ(dialoger().texter(), tas ? QStringList{} : QStringList{kForStort});
    }

    // A purchase price that the markup takes past the limit.
    f7().Label39->setText("140");
    f1().rensa_materialrader();
    f1().lagg_till_materialrad({"", "Rör", "10,00", "Dahl", "1", "STK", "0,00", "0", "0", "0,00", "?"});
    dialoger().rensa();
    valj(0);
    f1().Text3->selectAll();
    skriv(f1().Text3, "60000000");
    QTest::keyClick(f1().Text3, Qt::Key_Return);
    EXPECT_EQ(f1().List3->text(0), "10,00");
    EXPECT_EQ(dialoger().texter(), QStringList{kForStort});
}

// A description typed or pasted past what fakt.fbeskr holds stops at its end, so the hand-typed line is
// stored and loaded again as it stood on screen; the quantity and discount answers are asked again until
// they fit their fields.
TEST_F(Form1Test, AHandTypedLineIsStoredAndLoadedAsItStoodOnScreen)
{
    // The text is two characters longer than the 35 that the description box takes.
    const QString lang = "Kopparrör 15 mm med böj och koppling!"; // 37 characters
    skriv(f1().Text2, lang);
    EXPECT_EQ(f1().Text2->text(), lang.left(35));
    f1().Text2->clear();
    QApplication::clipboard()->setText(lang);
    // Pasting is cut at the same 35 characters as typing.
    f1().Text2->paste();
    EXPECT_EQ(f1().Text2->text(), lang.left(35));

    f1().Text5->setText("12,50");
    f1().Option1->setChecked(true);
    // Answers in order: discount 1234567 is too long and asked again, 10 is taken, STK is the
    // unit, 12345678901 is too long a quantity and asked again, 2 is taken. Five questions in all.
    for (const char* svar : {"1234567", "10", "STK", "12345678901", "2"})
        dialoger().svara_inmatning(QString::fromUtf8(svar));
    QTest::keyClick(f1().Text5, Qt::Key_F9);
    ASSERT_EQ(dialoger().inmatningar().size(), 5u);
    EXPECT_EQ(dialoger().inmatningar()[1].titel, "Artikel-Rabatt");
    EXPECT_EQ(dialoger().inmatningar()[4].titel, "Antal");
    ASSERT_EQ(f1().antal_materialrader(), 1);

    // Text2 and Text3 get 300 and 7 before the save. The load that follows uses 300 to read the
    // stored line back.
    f7().Text2->setText("300");
    f7().Text3->setText("7");
    ASSERT_EQ(f7().spara_hela_ordern(), datastore::Fel::Inget);
    f7().Text2->setText("300");
    f7().las_order();
    ASSERT_EQ(f1().antal_materialrader(), 1);
    const Materialrad rad = f1().materialrad(0);
    EXPECT_EQ(rad.fbeskr, lang.left(35));
    EXPECT_EQ(rad.fantal, "2");
    EXPECT_EQ(rad.rabatt, "10");
    EXPECT_EQ(rad.fpris, "12,50");
}

// The largest amount to pay is the largest whose text, with the minus sign a credit stores it with, fits
// the order's stored totals; an order that would round to one krona more is refused.
TEST(Beloppsgrans, TheLargestAmountToPayFitsTheStoredTotals)
{
    // The FAKTURA table definition gives the stored size of each total field, to compare with the
    // text of the limit.
    const auto* faktura = datastore::hitta_tabelldef(datastore::orderdatabasens_tabeller(), "FAKTURA");
    ASSERT_TRUE(faktura);
    const common::Belopp grans = orders::storsta_att_betala();
    for (const char* falt : {"pris_total", "pris_moms", "pris_totplus", "pris_matr"}) {
        const auto f = std::find_if(faktura->falt.begin(), faktura->falt.end(),
                                    [&](const auto& d) { return d.namn == QString::fromLatin1(falt); });
        ASSERT_NE(f, faktura->falt.end()) << falt;
        // The limit is negated because a credit stores its totals with a minus sign, which adds
        // one character to the text.
        EXPECT_LE(common::format_belopp(-grans).size(), f->storlek) << falt;
    }
    // One krona more, negated, gives a text longer than 14 characters, so the limit is the largest
    // amount that fits.
    EXPECT_GT(common::format_belopp(-(grans + common::Belopp::fran_kronor(1))).size(), 14);

    orders::Orderbild order;
    order.prisfaktor = "140";
    // 79 999 999,20 at factor 140 with moms is 99 999 999,00, exactly the limit.
    order.materialrader = {{"", "Rör", "0", "RPris", "1", "ST", "79 999 999,20", "0", "0", "0,00", "?"}};
    EXPECT_EQ(orders::prova_orderbelopp(order), orders::Beloppsfel::Inget);
    // At 79 999 999,60 the amount to pay is 99 999 999,50, which rounds up to 100 000 000 and is
    // refused.
    order.materialrader[0].fpris = "79 999 999,60"; // 99 999 999,50 rounds up to pay
    EXPECT_EQ(orders::prova_orderbelopp(order), orders::Beloppsfel::ForStort);
    // A time line counts in the order's amount to pay as well.
    order.materialrader[0].fpris = "79 999 999,20";
    // Even one time line pushes the exact-limit order over, which shows time lines are added to
    // the amount to pay.
    order.tidrader = {{"Normaltid", "1", "1", "0", "tim", "", "Normaltid"}};
    EXPECT_EQ(orders::prova_orderbelopp(order), orders::Beloppsfel::ForStort);
}

TEST_F(Form1Test, InvoicedOrderRefusesTheDescriptionBoxAndListButNotThePriceBox)
{
    f1().lagg_till_materialrad({"", "Ett", "0", "RPris", "1", "STK", "5,00", "0", "0", "0,00", "?"});
    f1().lagg_till_materialrad({"", "Två", "0", "RPris", "1", "STK", "5,00", "0", "0", "0,00", "?"});
    fakturera_ordern();
    const QString varning = "Den här ordern är Fakturerad! Det är ej tillåtet att ändra den!";

    // F9 in the description box formats the price box before it checks the order and refuses, so
    // Text5 reads 7,00 but no line is added.
    f1().Text5->setText("7");
    QTest::keyClick(f1().Text2, Qt::Key_F9);
    EXPECT_EQ(dialoger().texter(), QStringList{varning});
    EXPECT_EQ(f1().Text5->text(), "7,00"); // formatted before the refusal
    listorna_ar_lika_langa(2);

    f1().List2->setCurrentRow(0);
    // Each key in the description list, whether moving, deleting, copying with F3 or typing a
    // letter, is refused with the same warning.
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Delete, Qt::Key_F3, Qt::Key_A}) {
        dialoger().rensa();
        QTest::keyClick(f1().List2, k);
        EXPECT_EQ(dialoger().texter(), QStringList{varning}) << k;
    }
    dialoger().rensa();
    // A non-ASCII letter is sent with its text so the list gets a typed character, not just a key
    // code.
    QTest::sendKeyEvent(QTest::Click, f1().List2, Qt::Key_Aring, QStringLiteral("å"), Qt::NoModifier);
    EXPECT_EQ(dialoger().texter(), QStringList{varning});
    EXPECT_EQ(f1().List2->currentRow(), 0);
    listorna_ar_lika_langa(2);
    // The refused F3 copied nothing.
    EXPECT_EQ(platform::hamta_urklipp(), "");

    dialoger().rensa();
    dialoger().svara_inmatning("STK");
    dialoger().svara_inmatning("1");
    // F9 in the price box is still allowed on an invoiced order and adds a third line with no
    // warning.
    QTest::keyClick(f1().Text5, Qt::Key_F9);
    listorna_ar_lika_langa(3);
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Form1Test, DeleteInTheDescriptionBoxEmptiesTheLookupBoxes)
{
    f1().Text_RSK->setText("1234567");
    f1().Text1->setText("A-12");
    f1().Text2->setText("Rör");
    // Delete in the description box empties the RSK, Text1 and description boxes together.
    QTest::keyClick(f1().Text2, Qt::Key_Delete);
    EXPECT_EQ(f1().Text_RSK->text(), "");
    EXPECT_EQ(f1().Text1->text(), "");
    EXPECT_EQ(f1().Text2->text(), "");
}

TEST_F(Form1Test, RaknaUtSumsOwnPricesAndMarkedUpPurchasePrices)
{
    f1().Text5->setText("orörd");
    // With no lines, the sum refuses with a message and leaves Text5 as it was.
    f1().rakna_ut_Click();
    EXPECT_EQ(dialoger().texter(), QStringList{"Artiklar saknas att räkna ut!"});
    EXPECT_EQ(f1().Text5->text(), "orörd");

    dialoger().rensa();
    skriv_fil(datafil("pris.cfg"), "130,5\r\n");
    f1().lagg_till_materialrad({"1", "Eget", "10", "RPris", "2", "ST", "100,00", "0", "50", "0,00", "?"});
    f1().lagg_till_materialrad({"2", "Inköpt", "10,004", "Dahl", "3", "ST", "0,00", "0", "0", "8", "A"});
    // The line with abc and x can't be read as numbers and adds nothing to the sums.
    f1().lagg_till_materialrad({"3", "Trasig", "abc", "Dahl", "x", "ST", "0,00", "0", "0", "8", "A"});
    // Text8 is emptied to show that the sum sets it to 1.
    f1().Text8->clear();
    f1().rakna_ut_Click();
    EXPECT_TRUE(dialoger().texter().isEmpty());
    // P = 3 x 10,00 (formatted first); R = 3 x 8; E = 2 x 100; the factor is the leading 130; no discounts.
    EXPECT_EQ(f1().Text3->text(), "30,00");
    EXPECT_EQ(f1().Text10->text(), "24,00");
    EXPECT_EQ(f1().Text5->text(), "239,00");
    EXPECT_EQ(f1().Text4->text(), "298,75");
    EXPECT_EQ(f1().Text6->text(), "59,75");
    EXPECT_EQ(f1().Text8->text(), "1");
    EXPECT_EQ(f1().Label_utpris->text(), "Ut Ex Moms Total");
    EXPECT_EQ(f1().Label_utpris_moms->text(), "Ut Ink Moms Total");
}

TEST_F(Form1Test, RaknaUtLeavesOutOwnPricesWhenTheSumIsNotAboveZero)
{
    // The own-price sum here is minus 200. Not above zero, it is left out, so only 10 times 1,40 =
    // 14,00 remains, or 17,50 with moms.
    f1().lagg_till_materialrad({"1", "Kredit", "0", "RPris", "-2", "ST", "100,00", "0", "0", "0,00", "?"});
    f1().lagg_till_materialrad({"2", "Inköpt", "10", "Dahl", "1", "ST", "0,00", "0", "0", "0", "A"});
    f1().rakna_ut_Click();
    EXPECT_EQ(f1().Text5->text(), "14,00");
    EXPECT_EQ(f1().Text4->text(), "17,50");
}

TEST_F(Form1Test, PaslagTakesAWholePercentAndRewritesPrisCfg)
{
    // Empty, a word, a decimal, 0 and 100 are refused in turn. 25 is the first whole percent from
    // 1 to 99 and the only one taken.
    for (const char* svar : {"", "fyrtio", "32,5", "0", "100", "25"})
        dialoger().svara_inmatning(QString::fromUtf8(svar));
    f1().paslag_Click();
    const auto& fragor = dialoger().inmatningar();
    ASSERT_EQ(fragor.size(), 6u);
    EXPECT_EQ(fragor[0].prompt, "Skriv in en Procentsats mellan 1 - 99% som som anger hur många  procent som "
                                "ska läggas på inpriset för att få fram ett ut pris.");
    EXPECT_EQ(fragor[0].titel, "Utpris");
    EXPECT_EQ(fragor[0].standard, "40");
    EXPECT_EQ(dialoger().texter(), QStringList{"Du skrev25%"});
    // The new factor written to pris.cfg is 100 plus the markup, 125 with a CRLF ending.
    EXPECT_EQ(las_fil(datafil("pris.cfg")), "125\r\n");

    // The line display reads the new factor at once.
    f1().lagg_till_materialrad({"1", "Böj", "10", "Dahl", "1", "ST", "0,00", "0", "0", "0", "A"});
    valj(0);
    // 10 times 1,25 = 12,50 shows that the display reads pris.cfg again, not a cached factor.
    EXPECT_EQ(f1().Text5->text(), "12,50");
}

TEST_F(Form1Test, ClipboardTexts)
{
    f1().lagg_till_materialrad(
        {"1234567", "Kopparrör 15 mm", "10", "Ahlsell", "2", "ST", "12,50", "0", "10", "9", "A"});
    f1().lagg_till_materialrad(
        {"7654321", "Radiator", "0", "RPris", "1", "STK", "1234", "0", "0", "0,00", "?"});
    f1().lagg_till_materialrad({"1111111", "Härledd ur inköpspriset och mycket lång beskrivning", "10",
                                "Dahl", "3", "ST", "0,00", "0", "0", "0", "A"});

    // Pads to n characters or cuts at n, as the fixed-width description column does.
    const auto fast = [](const QString& t, int n) { return t.leftJustified(n, u' ', true); };
    // Each line starts with a newline, the article number, a blank, the description fixed to 36
    // characters and a blank.
    const QString b1 = "\n1234567 " + fast("Kopparrör 15 mm", 36) + " ";
    const QString b2 = "\n7654321 " + fast("Radiator", 36) + " ";
    const QString b3 = "\n1111111 " + fast("Härledd ur inköpspriset och mycket lång beskrivning", 36) + " ";

    f1().kopiera_matr_Click();
    // The material copy has the quantity as pieces in a ten-wide column and no prices.
    EXPECT_EQ(platform::hamta_urklipp(), b1 + "2 St      " + b2 + "1 St      " + b3 + "3 St      ");

    // The amount column is six wide, and an amount that needs more keeps every digit.
    f1().kopiera_pris_Click();
    // Worked amounts: 12,50 times 2 is 25, less 10 percent is 22,50, moms 5,63. 1 234 gives moms
    // 308,50. The purchase-priced line has own price 0,00, and the copy shows that 0,00.
    EXPECT_EQ(platform::hamta_urklipp(), b1 + "2ST       22,50  Kr + Moms a 5,63" + b2 +
                                             "1STK      1 234,00 Kr + Moms a 308,50" + b3 +
                                             "3ST       0,00   Kr + Moms a 0,00");

    // F3 in the description list: with prices, the quantity as pieces.
    QTest::keyClick(f1().List2, Qt::Key_F3);
    // F3 gives the priced text but writes the quantity as pieces, as the material copy does.
    EXPECT_EQ(platform::hamta_urklipp(), b1 + "2 St      22,50  Kr + Moms a 5,63" + b2 +
                                             "1 St      1 234,00 Kr + Moms a 308,50" + b3 +
                                             "3 St      0,00   Kr + Moms a 0,00");
    // Lines are joined with a newline alone.
    EXPECT_FALSE(platform::hamta_urklipp().contains('\r'));
}

TEST_F(Form1Test, RensaEmptiesTheLinesAndMostBoxes)
{
    const qint64 id = lagrad("2", "10,00");
    f1().lagg_till_materialrad(laddad(id, "2", "10,00"));
    for (platform::Textruta* t : {f1().Text1, f1().Text2, f1().Text3, f1().Text4, f1().Text5, f1().Text_RSK,
                                  f1().Text6, f1().Text8, f1().Text9, f1().Text10})
        t->setText("x");
    // Rensa empties the lines and the shown boxes but not Text8, Text9 or Text10. It touches no
    // fakt row.
    f1().rensa->trigger();
    listorna_ar_lika_langa(0);
    for (platform::Textruta* t :
         {f1().Text1, f1().Text2, f1().Text3, f1().Text4, f1().Text5, f1().Text_RSK, f1().Text6})
        EXPECT_EQ(t->text(), "") << t->objectName().toStdString();
    for (platform::Textruta* t : {f1().Text8, f1().Text9, f1().Text10})
        EXPECT_EQ(t->text(), "x") << t->objectName().toStdString();
    EXPECT_EQ(rader("fakt").size(), 1u);
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Form1Test, KundregisterWritesTheTickedSourcesAndShowsTheOrderWindow)
{
    // Only Check1, Check3 and Check5 are ticked, and the written gross.cfg holds their three
    // lines.
    f1().Check1->setChecked(true);
    f1().Check2->setChecked(false);
    f1().Check3->setChecked(true);
    f1().Check4->setChecked(false);
    f1().Check5->setChecked(true);
    f1().kundreg_Click();
    EXPECT_EQ(las_fil(datafil("gross.cfg")), "o\r\n{\r\n}\r\n");
    EXPECT_TRUE(f7().isVisible());
}

// Fixture for tests that let the window change the working folder. It saves the folder at start
// and restores it in the destructor so later tests run where they began.
class Form1Laddning : public OrderFonster
{
protected:
    Form1Laddning() : m_mapp(QDir::currentPath()) {}
    ~Form1Laddning() override { QDir::setCurrent(m_mapp); }
    QString m_mapp;
};

TEST_F(Form1Laddning, TheSourceBoxesComeFromGrossCfg)
{
    // The file's lines tick Check2 and Check5 only. A loaded window also starts with the purchase
    // boxes and their labels hidden.
    skriv_fil(datafil("gross.cfg"), "z\r\nxyz\r\n}\r\no \r\n");
    EXPECT_FALSE(f1().Check1->isChecked());
    EXPECT_TRUE(f1().Check2->isChecked());
    EXPECT_FALSE(f1().Check3->isChecked());
    EXPECT_FALSE(f1().Check4->isChecked());
    EXPECT_TRUE(f1().Check5->isChecked());
    EXPECT_TRUE(f1().Text3->isHidden());
    EXPECT_TRUE(f1().Text10->isHidden());
    EXPECT_TRUE(f1().Label_inpris->isHidden());
    EXPECT_TRUE(f1().Label_inpris_rab->isHidden());
}

TEST_F(Form1Laddning, AMissingGrossCfgAndVexmoraIniAreCreated)
{
    const QString mapp = QDir::currentPath();
    // Calling f1 alone builds the window. That creates an empty gross.cfg and writes the current
    // folder, encoded as Windows-1252 with a CRLF ending, to Vexmora.ini without changing the
    // folder.
    f1();
    EXPECT_TRUE(QFile::exists(datafil("gross.cfg")));
    EXPECT_EQ(las_fil(datafil("gross.cfg")), "");
    EXPECT_EQ(las_fil(windowsmapp() + "/Vexmora.ini"), platform::koda_1252(mapp) + "\r\n");
    EXPECT_EQ(QDir::currentPath(), mapp);
    for (QCheckBox* c : {f1().Check1, f1().Check2, f1().Check3, f1().Check4, f1().Check5})
        EXPECT_FALSE(c->isChecked());
}

TEST_F(Form1Laddning, VexmoraIniNamesTheWorkingFolder)
{
    // A Vexmora.ini naming the data folder makes the window switch the working folder to it. The
    // fixture's destructor switches back.
    skriv_fil(windowsmapp() + "/Vexmora.ini", platform::koda_1252(datamapp()) + "\r\n");
    f1();
    // canonicalPath is compared so that links or differing spellings of the same folder still
    // match.
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(datamapp()).canonicalPath());
}

TEST(Form1Regler, PrisCfgValuesAsBasicReadsThem)
{
    EXPECT_EQ(datastore::prisvarden({"140"}), QStringList{"140"});
    // Values are split on commas, trimmed and unquoted, and empty lines give nothing. So 132,5 is
    // two values: the first factor is 132, the last is 5.
    EXPECT_EQ(datastore::prisvarden({" 132 , 5", "", "\"150\""}), (QStringList{"132", "5", "150"}));
    EXPECT_EQ(datastore::sista_prisfaktor({"132,5"}), 5);
    EXPECT_EQ(datastore::forsta_prisfaktor({"132,5"}), 132);
    // The first factor reads a leading number, so 140.5x gives 140.5. A text with no leading
    // number gives no value.
    EXPECT_EQ(datastore::forsta_prisfaktor({"140.5x"}), 140.5);
    EXPECT_EQ(datastore::forsta_prisfaktor({"abc"}), std::nullopt);
    EXPECT_EQ(datastore::sista_prisfaktor({}), std::nullopt);
    // The markup must be a whole number from 1 to 99. Blanks are allowed only around it, as 25
    // with spaces shows.
    for (const char* fel : {"", " ", "0", "100", "32,5", "-5", "1e1", "4 0"})
        EXPECT_EQ(orders::las_paslag(QString::fromUtf8(fel)), std::nullopt) << fel;
    EXPECT_EQ(orders::las_paslag(" 25 "), 25);
    EXPECT_EQ(orders::las_paslag("99"), 99);
    EXPECT_EQ(orders::las_paslag("1"), 1);
}

} // namespace

namespace
{

// Fixture with four price-list files built from 20 synthetic articles. Article 7's description is
// encoded the DOS way with Swedish letters, and all five source boxes start ticked.
class Form1Kallor : public OrderFonster
{
protected:
    Form1Kallor()
    {
        auto artiklar = testsupport::syntetiska_artiklar(20, "");
        artiklar[7].beskrivning = testsupport::dos("BLANDARE KÖK ÄNGEL");
        testsupport::skriv_ekmark(datamapp(), artiklar);
        testsupport::skriv_dahl(datamapp(), artiklar);
        testsupport::skriv_ror(datamapp(), artiklar);
        testsupport::skriv_ahlsell(datamapp(), artiklar);
        // No GG Carat file: its box is hidden by the lookup.
        for (QCheckBox* c : {f1().Check1, f1().Check2, f1().Check3, f1().Check4, f1().Check5})
            c->setChecked(true);
    }

    // Layout requests are posted events. Flushing them three times lets nested layouts settle
    // before positions are read.
    static void lat_layouten_verka()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }

    // Where every control of the window stands, by name.
    QMap<QString, QRect> platser()
    {
        QMap<QString, QRect> ut;
        for (QWidget* w : f1().findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || !w->isVisibleTo(&f1()) || w->isWindow())
                continue;
            ut[w->objectName()] = QRect(w->mapTo(&f1(), QPoint(0, 0)), w->size());
        }
        return ut;
    }
};

TEST_F(Form1Kallor, NoControlMovesWhenALookupShowsTheFileDates)
{
    f1().resize(1000, 700);
    f1().show();
    lat_layouten_verka();
    const QMap<QString, QRect> fore = platser();
    ASSERT_TRUE(fore.contains("Text8"));

    // The lookup asks one question, answered 1, and then shows file dates in the source boxes'
    // texts.
    f1().Text_RSK->setText(QString::number(2000000 + 3 * 5));
    dialoger().svara_inmatning("1");
    tangent(f1().Text_RSK, Qt::Key_Return);
    lat_layouten_verka();
    ASSERT_TRUE(f1().Check1->text().startsWith("Ekmarkgrossisten     2"))
        << f1().Check1->text().toStdString();
    // There is no GG Carat file, so the lookup hides Check5.
    EXPECT_TRUE(f1().Check5->isHidden());

    QMap<QString, QRect> efter = platser();
    // Check5 is hidden after the lookup and missing from the later map, so its earlier rectangle
    // is put back. Every other control must then stand exactly where it stood before.
    efter.insert("Check5", fore.value("Check5"));
    for (auto it = fore.begin(); it != fore.end(); ++it)
        EXPECT_EQ(efter.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(Form1Kallor, AFreeTextSearchFindsTheArticleBySwedishLetters)
{
    // This search runs on the remaining ticked sources.
    f1().Check3->setChecked(false); // the R-Prislistan has no free-text search
    f1().Text2->setText(QStringLiteral("ängel"));
    dialoger().svara_inmatning("1");
    tangent(f1().Text2, Qt::Key_Return);
    // The lowercase search finds the uppercase description stored with DOS letters, returning
    // three entries that all carry the same article number.
    EXPECT_EQ(poster(f1().List1), QStringList(3, QString::number(2000000 + 3 * 7)));
    EXPECT_TRUE(poster(f1().List2).first().startsWith("BLANDARE KÖK ÄNGEL"))
        << poster(f1().List2).first().toStdString();
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

} // namespace
