/*
 * Checks the Dahl catalogue in two layers: first the helpers, then the windows. The helpers read
 * group codes from Dahlkod.txt lines, pick a group's discount text from agreement lines, and
 * format article rows and material lines. The window flow runs from the order window through the
 * Form24 chooser into Form13. The helper tests build their input with kodrad, dahlartikel and
 * dahl_rad and compare exact strings, so column widths and decimal formats are pinned here. The
 * DahlBok fixture writes dahlkod.txt, a 900-article price list and the product-group file
 * data/200010 before each test. Its oppna and enter_pa drive the lists in a user's order: main
 * group, product group, then Enter on an article.
 */
#include "pricelists/katalog_dahl.h"

#include "orders/orderfonster.h"
#include "pricelists/form13.h"
#include "pricelists/form24.h"
#include "pricelists/syntetiska_prislistor.h"

#include "platform/kontroller.h"

#include <gtest/gtest.h>

using namespace pricelists;
using testsupport::dos;

namespace
{

// A Dahlkod.txt line: the group code in columns 11-16, its name from column 17.
QByteArray kodrad(const QByteArray& kod, const QString& namn)
{
    // A five-character code is right-justified with one leading blank, so "12345" becomes "
    // 12345"; the first test expects dahl_gruppkod to read that blank as 0 and give "012345".
    return QByteArray(10, ' ') + kod.rightJustified(6, ' ') + dos(namn);
}

// Builds an article with unit ST, a price from öre and a group code but no second price, for
// dahl_rad to turn into a price line.
Prisartikel dahlartikel(const QByteArray& rsk, const char* text, qint64 ore, const QByteArray& grupp)
{
    Prisartikel a;
    a.rsk = rsk;
    a.beskrivning = text;
    a.enhet = "ST";
    a.pris = common::Belopp::fran_ore(ore);
    a.grupp = grupp;
    return a;
}

TEST(DahlKatalog, GroupCodesMainGroupsAndProductGroups)
{
    EXPECT_EQ(dahl_gruppkod(kodrad("12345", "x")), "012345");
    EXPECT_EQ(dahl_gruppkod(kodrad("123456", "x")), "123456");
    const QByteArray kod = testsupport::som_fil({kodrad("120000", "Rör"), kodrad("120010", "Koppar"),
                                                 kodrad("120011", "Utan fil"), kodrad("120012", "Plast"),
                                                 kodrad("130000", "Ventiler"), kodrad("10101", "Noll-fem"),
                                                 kodrad("121000", "Ingen grupp")});
    // Only the codes ending in 0000 become main groups, shown as their two leading digits and the
    // name; 121000 and the five-digit 10101 are not listed.
    EXPECT_EQ(dahlkod_huvudgrupper(kod), (QStringList{"12 Rör", "13 Ventiler"}));
    // The lambda answers whether a group's price file exists; it rejects 120011 and the unpadded
    // "10101", so the last check passes only if the padded code is the one asked about.
    const auto finns = [](const QString& k) { return k != "120011" && k != "10101"; };
    // Columns 15-16 "00" are left out, and so is a group without its file; " 10101" names the file 010101.
    EXPECT_EQ(dahlkod_produktgrupper(kod, "12 Rör", finns), (QStringList{"120010 Koppar", "120012 Plast"}));
    EXPECT_EQ(dahlkod_produktgrupper(kod, "01 Noll", finns), QStringList{" 10101 Noll-fem"});
}

TEST(DahlKatalog, DiscountTextTheLastLineOfTheGroupOrNone)
{
    const QByteArray avtal = testsupport::som_fil({dahl_avtalsrad("121200", common::Belopp::fran_ore(1000)),
                                                   dahl_avtalsrad("121200", common::Belopp::fran_ore(2550))});
    // The later of the two lines for 121200 wins: 2550 öre is 25,50, printed as "25,5"; a group
    // with no line gives "00,0".
    EXPECT_EQ(dahl_rabatttext(avtal, "121200"), "25,5");
    EXPECT_EQ(dahl_rabatttext(avtal, "999999"), "00,0");
}

// One row-format case: the discount percent and the four price columns expected for it.
struct Postfall {
    double rabatt;
    QString forvantat;
};

// Lets gtest name a failing case by its discount.
void PrintTo(const Postfall& f, std::ostream* os)
{
    *os << f.rabatt << " %";
}

class DahlPost : public ::testing::TestWithParam<Postfall>
{
};

TEST_P(DahlPost, FourPricesInColumnsOfTen)
{
    // 12500 öre makes the list price 125,00.
    const QByteArray rad = dahl_rad(dahlartikel("1234567", "TAPPVATTENROR", 12500, "121200"));
    EXPECT_EQ(dahlkatalog_artikelpost(rad, GetParam().rabatt),
              "1234567  " + GetParam().forvantat + " ST  " + QString("TAPPVATTENROR").leftJustified(30));
}

// For 25.5 %, 125,00 with 25 % added is 156,25; less the discount, 125,00 × 0.745 = 93,125,
// rounded to 93,13, and 93,125 × 1.25 = 116,406 gives 116,41. Each price is padded to ten
// characters and joined by single blanks; 100 % takes both discounted prices to 0,00.
INSTANTIATE_TEST_SUITE_P(Rabatter, DahlPost,
                         ::testing::Values(Postfall{25.5, "125,00     156,25     93,13      116,41    "},
                                           Postfall{0, "125,00     156,25     125,00     156,25    "},
                                           Postfall{100, "125,00     156,25     0,00       0,00      "}),
                         [](const auto& info) {
                             // Multiplying by ten keeps the names distinct integers: 25.5 gives
                             // Rabatt255 and 100 gives Rabatt1000.
                             return "Rabatt" + std::to_string(static_cast<int>(info.param.rabatt * 10));
                         });

TEST(DahlKatalog, MaterialLineCountsAFullDiscountAsNone)
{
    const QByteArray rad = dahl_rad(dahlartikel("1234567", "ROR", 123450, "121200"));
    // 123450 öre is 1234,50, shown as "1234,5"; 25 % off gives 1234,5 × 0.75 = 925,875, kept to
    // three decimals.
    const orders::Materialrad m = dahlkatalog_materialrad(rad, "2", 25);
    EXPECT_EQ(m.inpris, "1234,5");
    EXPECT_EQ(m.inpris_rab, "925,875");
    EXPECT_EQ(m.kalla, "Dahl");
    EXPECT_EQ(m.fpris, "0,00");
    EXPECT_EQ(m.rabatt, "0");
    EXPECT_EQ(m.idx, "0");
    EXPECT_EQ(m.flik, "121200");
    EXPECT_EQ(m.fantal, "2");
    // A 100 % discount leaves inpris_rab equal to inpris rather than zero.
    EXPECT_EQ(dahlkatalog_materialrad(rad, "1", 100).inpris_rab, "1234,5");
}

// Main group 20 has the single product group 200010, whose file holds only articles 0 and 700 of
// the synthetic list, one at the start of the price file and one far into it.
class DahlBok : public ordertest::OrderFonster
{
protected:
    DahlBok()
    {
        testsupport::skriv_bytes(datafil("dahlkod.txt"),
                                 testsupport::som_fil({kodrad("200000", "Rör"), kodrad("200010", "Koppar")}));
        auto artiklar = testsupport::syntetiska_artiklar(900, "DAHL");
        testsupport::skriv_dahl(datamapp(), artiklar);
        testsupport::skriv_bytes(datafil("data/200010"),
                                 testsupport::som_fil({dahl_rad(artiklar[0]), dahl_rad(artiklar[700])}));
        f1().Option1->setChecked(true); // a catalogue line asks no discount all the same
    }
    Form13& f13() { return forms().form13(); }

    // Goes from the order window f7 through the chooser's Image2 into Form13, then picks the first
    // main group and the first product group; List3 holds the group file's articles only after
    // both clicks.
    void oppna()
    {
        f7().Picture4_Click();
        forms().form24().Image2_Click();
        ASSERT_TRUE(forms().form13_finns());
        f13().List1->satt_listindex(0);
        f13().List1_Click();
        f13().List2->satt_listindex(0);
        f13().List2_Click();
    }
    // The quantity answer is queued before Enter (key 13) reaches List3, because the key handler
    // asks for it while it runs.
    void enter_pa(int i, const QString& antal)
    {
        f13().List3->satt_listindex(i);
        dialoger().svara_inmatning(antal);
        int k = 13;
        f13().List3_KeyPress(k);
    }
};

TEST_F(DahlBok, MissingDahlkodShowsItsMessage)
{
    // Without dahlkod.txt the chooser click ends with the message, and Form13 is never created.
    QFile::remove(datafil("dahlkod.txt"));
    f7().Picture4_Click();
    forms().form24().Image2_Click();
    EXPECT_EQ(dialoger().texter(),
              QStringList{"Filen " + datastore::datamapp() +
                          "\\DAHLKOD.TXT saknas.  Och är en förutsättning för denna funktion."});
    EXPECT_FALSE(forms().form13_finns());
}

TEST_F(DahlBok, EnterTwiceMergesAndLeavingBringsTheOrderWindowBack)
{
    oppna();
    // Label6 holds the caller code of the order window f7, and Label7 the discount text of a group
    // with no agreement line.
    EXPECT_EQ(f13().Label6->text(), "7");
    EXPECT_EQ(f13().Label7->text(), "00,0");
    ASSERT_EQ(f13().List3->antal(), 2);
    enter_pa(0, "1"); // the first article of Dahlpris.txt lies before any index line
    // The second Enter on the same article adds 2 to the existing quantity instead of adding a
    // row.
    enter_pa(0, "2");
    ASSERT_EQ(f1().antal_materialrader(), 1);
    EXPECT_EQ(f1().materialrad(0).fantal, "3");
    EXPECT_EQ(f1().materialrad(0).fpris, "0,00");
    EXPECT_EQ(f1().materialrad(0).rabatt, "0");
    EXPECT_EQ(f1().List1->listindex(), 0);
    enter_pa(1, "1"); // far into the file, through its index
    ASSERT_EQ(f1().antal_materialrader(), 2);
    // The synthetic articles are expected to be numbered 2000000 + 3·i, so article 700 is 2002100.
    EXPECT_EQ(f1().materialrad(1).fartnr, QString::number(2000000 + 3 * 700));
    // Three prompts for three Enters: no discount question is asked, though Option1 is checked.
    EXPECT_EQ(dialoger().inmatningar().size(), 3u);

    // f7 is hidden first, so the next checks show that leaving Form13 is what brings it back.
    f7().hide();
    f13().ga_Click();
    EXPECT_FALSE(f13().isVisible());
    EXPECT_TRUE(f7().isVisible());
}

TEST_F(DahlBok, AGroupWhoseFileIsGoneSaysSo)
{
    oppna();
    // The file disappears after the window has loaded it; clicking the product group again reports
    // it and leaves List3 empty.
    QFile::remove(datafil("data/200010"));
    f13().List2_Click();
    EXPECT_EQ(dialoger().texter(), QStringList{"Saknas i prislistan"});
    EXPECT_EQ(f13().List3->antal(), 0);
}

} // namespace
