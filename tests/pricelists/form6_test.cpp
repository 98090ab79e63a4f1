// The own-article window: its list, finding an article by number, storing new and changed articles, and
// appending them all to the material lines.

#include "pricelists/form6.h"

#include "pricelists/form3.h"

#include "orders/orderfonster.h"
#include "pricelists/prisinstallningar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

using namespace ordertest;
using pricelists::EgenArtikel;

namespace
{

// Fixture for the own-article window, on top of the order window's fixture. lagg stores articles
// through the library rather than the window, and artiklar re-reads egnaart.dat on each call, so
// every expectation sees the file as it is on disk at that moment.
class Egnaartiklar : public OrderFonster
{
protected:
    void lagg(const QString& nr, const QString& beskr, const QString& pris)
    {
        ASSERT_TRUE(pricelists::lagg_till_egen_artikel(datamapp(), EgenArtikel::fran_text(nr, beskr, pris)));
    }
    std::vector<EgenArtikel> artiklar() { return pricelists::las_egnaart(las_fil(datafil("egnaart.dat"))); }
    pricelists::Form6& f6() { return forms().form6(); }
};

// The articles are stored out of order, and the list shows them sorted by number. Each list line
// holds the number, description and price padded to the widths of their boxes (7, 30 and 10
// characters, as the box test shows).
TEST_F(Egnaartiklar, TheMenuItemOpensTheWindowWithEveryArticleSorted)
{
    lagg("0000020", "Värmepump", "15000,00");
    lagg("0000012", "Ventil", "12,50");
    f1().fri->trigger();
    ASSERT_TRUE(forms().form6_finns());
    EXPECT_TRUE(f6().isVisible());
    EXPECT_EQ(f6().windowTitle(), QStringLiteral("Artiklar"));
    ASSERT_EQ(f6().List1->antal(), 2);
    EXPECT_EQ(f6().List1->text(0), QStringLiteral("0000012  Ventil                          12,50     "));
    EXPECT_EQ(f6().List1->text(1), QStringLiteral("0000020  Värmepump                       15000,00  "));
}

// Both 0000012 and 12 carry the number 12, and the later record, Sista, fills the boxes. 0000013
// is not touched. Every box receives the stored, blank-padded text, for example "12" plus five
// blanks, which makes 7 characters.
TEST_F(Egnaartiklar, EnterFillsTheBoxesFromTheLastArticleWithThatNumber)
{
    lagg("0000012", "Första", "1,00");
    lagg("0000013", "Annan", "2,00");
    lagg("12", "Sista", "3,00");
    f6().Text1->setText("12");
    // The handler takes the key code by reference. Any key other than 13 (Enter) leaves the boxes
    // alone.
    int tangent = 'x';
    f6().Text1_KeyPress(tangent);
    EXPECT_EQ(f6().Text2->text(), QString()) << "only Enter looks up";
    tangent = 13;
    f6().Text1_KeyPress(tangent);
    EXPECT_EQ(f6().Text1->text(), QStringLiteral("12     "));
    EXPECT_EQ(f6().Text2->text(), QStringLiteral("Sista") + QString(25, ' '));
    EXPECT_EQ(f6().Text3->text(), QStringLiteral("3,00      "));
}

// OK compares the box text with the stored number as text. Typed "0123" is not the stored "0123
// ", so the first OK appends a third record. Enter copies the stored "0200   " into Text1, so the
// second OK overwrites record 1 in place, and records 0 and 2 stay as they were.
TEST_F(Egnaartiklar, OkAddsUnlessTheBoxHoldsTheStoredNumberExactly)
{
    lagg("0123", "Rör", "10,00");
    lagg("0200", "Böj", "20,00");

    f6().Text1->setText("0123");
    f6().Text2->setText("Rör nytt");
    f6().Text3->setText("11,00");
    f6().Command1_Click();
    EXPECT_FALSE(forms().form6_finns());
    ASSERT_EQ(artiklar().size(), 3u) << "0123 is not the stored, blank-padded 0123";
    EXPECT_EQ(artiklar()[2], EgenArtikel::fran_text("0123", "Rör nytt", "11,00"));

    int enter = 13;
    f6().Text1->setText("200");
    f6().Text1_KeyPress(enter);
    f6().Text3->setText("25,00");
    f6().Command1_Click();
    ASSERT_EQ(artiklar().size(), 3u);
    EXPECT_EQ(artiklar()[1], EgenArtikel::fran_text("0200", "Böj", "25,00")) << "changed in its own record";
    EXPECT_EQ(artiklar()[0], EgenArtikel::fran_text("0123", "Rör", "10,00"));
}

// The boxes take, typed or pasted, no more than a record holds, so that the stored article is the one
// on screen; the names window's boxes likewise hold the 12 characters of a stored name.
TEST_F(Egnaartiklar, TheBoxesTakeNoMoreThanTheRecordHolds)
{
    const QString lang(40, u'9');
    QApplication::clipboard()->setText(lang);
    // Each box is paired with the field width it must clip to: 7, 30 and 10 for the article
    // record, and 12 for each stored name in Form3. Each box is checked for both pasting and
    // typing.
    const std::pair<platform::Textruta*, int> rutor[] = {{f6().Text1, 7},
                                                         {f6().Text2, 30},
                                                         {f6().Text3, 10},
                                                         {forms().form3().Text1, 12},
                                                         {forms().form3().Text2, 12},
                                                         {forms().form3().Text3, 12},
                                                         {forms().form3().Text4, 12}};
    for (const auto& [ruta, bredd] : rutor) {
        // Names the window and the box in any failure, since one loop covers seven boxes.
        SCOPED_TRACE(ruta->window()->objectName().toStdString() + "." + ruta->objectName().toStdString());
        ruta->clear();
        ruta->paste();
        EXPECT_EQ(ruta->text(), lang.left(bredd));
        ruta->clear();
        skriv(ruta, lang);
        EXPECT_EQ(ruta->text(), lang.left(bredd));
    }
}

// Text3 is left empty. The message appears, the window stays open and egnaart.dat stays empty.
TEST_F(Egnaartiklar, OkWithAnEmptyBoxAsksForEveryField)
{
    f6().Text1->setText("1");
    f6().Text2->setText("Något");
    f6().Command1_Click();
    EXPECT_EQ(dialoger().texter(), QStringList{"Du måste fylla i alla fält!"});
    EXPECT_TRUE(forms().form6_finns());
    EXPECT_TRUE(las_fil(datafil("egnaart.dat")).isEmpty());
}

TEST_F(Egnaartiklar, VisaAllaAppendsEveryArticleAsAMaterialLine)
{
    lagg("1", "Ett", "1,00");
    lagg("2", "Två", "2,00");
    lagg("3", "Tre", "3,00");
    orders::Materialrad fore;
    fore.fartnr = "9";
    f1().lagg_till_materialrad(fore);

    f6().Command3_Click();

    EXPECT_FALSE(forms().form6_finns());
    ASSERT_EQ(f1().antal_materialrader(), 4);
    const orders::Materialrad rad = f1().materialrad(2);
    EXPECT_EQ(rad.fartnr, QStringLiteral("2      "));
    EXPECT_EQ(rad.fbeskr, QStringLiteral("Två") + QString(27, ' '));
    EXPECT_EQ(rad.fpris, QStringLiteral("2,00      "));
    EXPECT_EQ((QStringList{rad.inpris, rad.kalla, rad.fantal, rad.typ, rad.idx, rad.rabatt, rad.inpris_rab,
                           rad.flik}),
              (QStringList{"0", "R-pris", "1", "Stk", "0", "0", "0", "?"}));
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

// Ångra closes the window without writing, even with every box filled. The second half checks that
// the filnamn menu action opens Form3.
TEST_F(Egnaartiklar, AngraStoresNothingAndTheNamesMenuItemOpensTheNamesWindow)
{
    f6().Text1->setText("1");
    f6().Text2->setText("x");
    f6().Text3->setText("1");
    f6().Command2_Click();
    EXPECT_FALSE(forms().form6_finns());
    EXPECT_TRUE(las_fil(datafil("egnaart.dat")).isEmpty());

    f1().filnamn->trigger();
    EXPECT_TRUE(forms().form3_finns());
}

} // namespace
