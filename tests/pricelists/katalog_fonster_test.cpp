/*
 * Drives the R price list catalogue through its windows: the Form24 chooser opened from the order
 * windows, and the Form21 catalogue with its main-group, subgroup and article lists. Enter on an
 * article adds a material line to f1. The RskBok fixture writes rkod.dat, the subgroup file
 * data/1010 and the Ror price files before each test. oppna_1010 and enter_pa repeat the user's
 * click order and queue dialog answers before the key press that asks for them. Other tests cover
 * refusals and lookup errors, and the picture-page buttons read from rkat.txt and rkat.tx1.
 * Manufacturer catalogues are listed from rfab.dat, with reader launches captured by skal().
 */
#include "orders/orderfonster.h"

#include "pricelists/form21.h"
#include "pricelists/form24.h"
#include "pricelists/syntetiska_prislistor.h"

#include "datastore/firmafalt.h"
#include "platform/enheter.h"
#include "platform/filer.h"
#include "platform/kontroller.h"

#include <QPushButton>

using namespace ordertest;
using testsupport::dos;

namespace
{

// Tail of the missing-file message; the test puts "Filen " and the data folder in front of it.
const QString rkod_saknas_slut = QStringLiteral("\\RKOD.DAT saknas. Den följer med R-Prislistan. Och är en "
                                                "förutsättning för denna funktion.");

// Price 1 is set one krona below price 2, so the tests can tell the two apart: 1205 öre gives
// 11,05 and 12,05.
pricelists::Prisartikel artikel(const QByteArray& rsk, const QString& text, qint64 utore,
                                const QByteArray& grupp)
{
    pricelists::Prisartikel a;
    a.rsk = rsk;
    a.beskrivning = dos(text);
    a.enhet = "ST";
    a.pris = common::Belopp::fran_ore(utore - 100);
    a.utpris = common::Belopp::fran_ore(utore);
    a.grupp = grupp;
    return a;
}

class RskBok : public OrderFonster
{
protected:
    RskBok()
    {
        // Main groups 1000 and 2000, subgroups 1010 and 1020; the subgroup lines have no blank
        // after the code, yet List2 shows them with one.
        testsupport::skriv_bytes(datafil("rkod.dat"), testsupport::som_fil({dos("1000 Rör"), "1010Koppar",
                                                                            "1020Plast", "2000 Ventiler"}));
        std::vector<QByteArray> rader;
        for (const auto& a :
             {artikel("1012000", "KOPPARROR 12", 1205, "1010"), artikel("1013000", "KOPPARBOJ", 1250, "1010"),
              artikel("1021000", "PLASTROR", 700, "1020")}) {
            rader.push_back(pricelists::rpris_rad(a));
        }
        // data/1010 holds three lines, but the catalogue lists only the two of group 1010.
        testsupport::skriv_bytes(datafil("data/1010"), testsupport::som_fil(rader));
        // The Ror price files hold the two 1010 articles that Enter looks up.
        testsupport::skriv_ror(datamapp(), {artikel("1012000", "KOPPARROR 12", 1205, "1010"),
                                            artikel("1013000", "KOPPARBOJ", 1250, "1010")});
        // With Option2 checked, Enter asks only the quantity; the discount test checks Option1
        // instead.
        f1().Option2->setChecked(true);
    }

    pricelists::Form24& f24() { return forms().form24(); }
    pricelists::Form21& f21() { return forms().form21(); }

    // From the chooser into the catalogue, down to subgroup 1010.
    void oppna_1010()
    {
        f1().rskbok_Click();
        f24().Image1_Click();
        ASSERT_TRUE(forms().form21_finns());
        f21().List1->satt_listindex(0);
        f21().List1_Click();
        f21().List2->satt_listindex(0);
        f21().List2_Click();
    }

    // A null rabatt queues no discount answer, while an empty string queues an answer that stands
    // for a cancelled box.
    void enter_pa(int i, const QString& antal, const QString& rabatt = QString())
    {
        f21().List3->satt_listindex(i);
        dialoger().svara_inmatning(antal);
        if (!rabatt.isNull()) {
            dialoger().svara_inmatning(rabatt);
        }
        int k = 13;
        f21().List3_KeyPress(k);
    }
};

TEST_F(RskBok, AnInvoicedOrderOpensNoChooser)
{
    // With Text15 set to 1001 the order counts as invoiced, and the chooser is refused with a
    // message.
    f7().Text15->setText("1001");
    f7().Picture4_Click();
    EXPECT_EQ(dialoger().texter(),
              QStringList{"Den här ordern är Fakturerad! Det är ej tillåtet att ändra den!"});
    EXPECT_FALSE(forms().form24_finns());
}

TEST_F(RskBok, EachEntryPointSetsItsCallerCodeAndAngraBringsThatWindowBack)
{
    f7().Picture4_Click();
    ASSERT_TRUE(forms().form24_finns());
    EXPECT_TRUE(f24().isVisible());
    EXPECT_EQ(f24().Label1->text(), "7");
    EXPECT_EQ(f24().windowTitle(), "Välj RSKBok");
    // Opening from f1 while the chooser already exists only changes Label1 to f1's code, 1.
    f1().Picture4_Click();
    EXPECT_EQ(f24().Label1->text(), "1");
    f1().hide();
    // Command1 brings the calling window back and leaves the chooser shown.
    f24().Command1_Click();
    EXPECT_TRUE(f1().isVisible());
    EXPECT_TRUE(f24().isVisible());
}

TEST_F(RskBok, MissingRkodShowsItsMessageOnly)
{
    QFile::remove(datafil("rkod.dat"));
    f7().Picture4_Click();
    f24().Image1_Click();
    EXPECT_EQ(dialoger().texter(), QStringList{"Filen " + datastore::datamapp() + rkod_saknas_slut});
    EXPECT_FALSE(forms().form21_finns());
}

TEST_F(RskBok, GroupsSubgroupsArticlesAndLeavingBringsTheCallerBack)
{
    f7().Picture4_Click();
    f24().Image1_Click();
    EXPECT_EQ(f21().Label6->text(), "7");
    // The lists are read from rkod.dat: main groups in List1, and in List2 the subgroups of the
    // chosen group with a blank after the code.
    EXPECT_EQ(poster(f21().List1), (QStringList{"1000 Rör", "2000 Ventiler"}));
    f21().List1->satt_listindex(0);
    f21().List1_Click();
    EXPECT_EQ(f21().label2->text(), "1000 Rör");
    EXPECT_EQ(poster(f21().List2), (QStringList{"1010 Koppar", "1020 Plast"}));
    f21().List2->satt_listindex(0);
    f21().List2_Click();
    ASSERT_EQ(f21().List3->antal(), 2);
    // The RSK, two blanks, then price 2 without and with VAT in ten-character columns: 12,05 ×
    // 1.25 = 15,0625, shown as 15,06.
    EXPECT_EQ(f21().List3->text(0).left(30), "1012000  12,05      15,06     ");

    // Enter in the filter box narrows List3 to the items containing "boj" and empties the box.
    f21().Text2->setText("boj");
    int k = 13;
    f21().Text2_KeyPress(k);
    EXPECT_EQ(f21().List3->antal(), 1);
    EXPECT_TRUE(f21().Text2->text().isEmpty());

    f7().hide();
    f21().ga_Click();
    EXPECT_FALSE(f21().isVisible());
    EXPECT_TRUE(f7().isVisible());
    // Shown again, the window keeps its lists and runs no load.
    f24().Image1_Click();
    EXPECT_EQ(f21().List3->antal(), 1);
    EXPECT_EQ(f21().List2->antal(), 2);
}

TEST_F(RskBok, EnterTwiceGivesOneLineWithTheSummedQuantity)
{
    oppna_1010();
    // Queued before the first Enter: the empty reply makes the quantity prompt come again, and the
    // prompt then takes the "2" after it.
    dialoger().svara_inmatning(""); // an empty answer asks again
    enter_pa(0, "2");
    ASSERT_EQ(f1().antal_materialrader(), 1);
    const orders::Materialrad rad = f1().materialrad(0);
    EXPECT_EQ(rad.fartnr, "1012000");
    EXPECT_EQ(rad.kalla, "R-Pris");
    EXPECT_EQ(rad.fantal, "2");
    // inpris is price 1 and fpris price 2; without a per-article discount, inpris_rab is 0,00 and
    // rabatt is "0".
    EXPECT_EQ(rad.inpris, "11,05");
    EXPECT_EQ(rad.fpris, "12,05");
    EXPECT_EQ(rad.inpris_rab, "0,00");
    EXPECT_EQ(rad.rabatt, "0");
    EXPECT_EQ(rad.flik, "1010");
    // Enter also places the RSK in f1's RSK box.
    EXPECT_EQ(f1().Text_RSK->text(), "1012000");
    // The quantity is read with a decimal comma, so 2 + 1,5 gives 3,5.
    enter_pa(0, "1,5");
    ASSERT_EQ(f1().antal_materialrader(), 1);
    EXPECT_EQ(f1().materialrad(0).fantal, "3,5");
}

TEST_F(RskBok, PerArticleDiscountIsAskedForANewLine)
{
    // Option1 makes Enter ask a discount for each new line.
    f1().Option1->setChecked(true);
    oppna_1010();
    enter_pa(1, "1", ""); // the discount box cancelled
    ASSERT_EQ(f1().antal_materialrader(), 1);
    // A cancelled discount box leaves rabatt empty, not "0".
    EXPECT_EQ(f1().materialrad(0).rabatt, "");
    const auto& fragor = dialoger().inmatningar();
    ASSERT_EQ(fragor.size(), 2u);
    EXPECT_EQ(fragor[0].prompt, "Skriv in antal, eller tryck enter för 1");
    EXPECT_EQ(fragor[0].titel, "Antal");
    EXPECT_EQ(fragor[0].standard, "1");
    EXPECT_EQ(fragor[1].prompt, "Skriv in  % rabatt du vill ge på denna artikel");
    EXPECT_EQ(fragor[1].titel, "Artikel-Rabatt");
    EXPECT_EQ(fragor[1].standard, "0");
}

TEST_F(RskBok, AnArticleInTheThirdPriceFileIsTakenFromIt)
{
    // Three price files: the first with 400 synthetic articles, the second numbered from 3000000
    // and the third from 4000000; data/1010 lists only article 350 of the third.
    testsupport::skriv_ror(datamapp(), testsupport::syntetiska_artiklar(400, "RPRIS"), 1);
    std::vector<pricelists::Prisartikel> andra, tredje;
    for (int i = 0; i < 400; ++i) {
        andra.push_back(artikel(QByteArray::number(3000000 + i), "ANDRA", 900, "1010"));
        tredje.push_back(artikel(QByteArray::number(4000000 + i), "TREDJE", 900, "1010"));
    }
    testsupport::skriv_ror(datamapp(), andra, 2);
    testsupport::skriv_ror(datamapp(), tredje, 3);
    testsupport::skriv_bytes(datafil("data/1010"),
                             testsupport::som_fil({pricelists::rpris_rad(tredje[350])}));
    oppna_1010();
    enter_pa(0, "1");
    ASSERT_EQ(f1().antal_materialrader(), 1);
    // The lookup reaches the third file through its index record and reads the article from there.
    EXPECT_EQ(f1().materialrad(0).fartnr, "4000350");
    EXPECT_TRUE(f1().materialrad(0).fbeskr.startsWith("TREDJE"));
}

TEST_F(RskBok, AnRskNoIndexRecordCoversIsAnError)
{
    // RSK 9999999 lies beyond every index record.
    testsupport::skriv_bytes(
        datafil("data/1010"),
        testsupport::som_fil({pricelists::rpris_rad(artikel("9999999", "UTANFOR", 900, "1010"))}));
    oppna_1010();
    enter_pa(0, "1");
    // The lookup error is shown as a message, and no material line is added.
    EXPECT_EQ(dialoger().texter(), QStringList{"Error 63 har uppstått!"});
    EXPECT_EQ(f1().antal_materialrader(), 0);
}

TEST_F(RskBok, PicturePagesShowButtonsAndOpenTheReaderAtThePage)
{
    // An rkat.txt line: the RSK in 21 columns, the folder in 24 and the file name in 8, padded to
    // 59, then ten four-digit page fields of which only 12 and 34 are set.
    QByteArray rad = QByteArray("1012000").leftJustified(21, ' ') +
                     QByteArray("\\KAT\\").leftJustified(24, ' ') + QByteArray("TAPPV").leftJustified(8, ' ');
    rad = rad.leftJustified(59, ' ') + "00120034" + QByteArray("0000").repeated(8);
    testsupport::skriv_bytes(datafil("rkat.txt"), testsupport::som_fil({rad}));
    // Index line for group 10, pointing at the file's first byte.
    testsupport::skriv_bytes(datafil("rkat.tx1"), testsupport::som_fil({"10 1"}));
    // The reader is okular and the CD drive is d:, which satt_enhet maps onto the data folder.
    skriv_faktura_ini({"Path=" + datamapp(), "CD=d:", "Acrobat=okular"});
    platform::satt_enhet('d', datamapp());
    oppna_1010();
    f21().show();
    f21().List3->satt_listindex(0);
    f21().List3_Click();
    for (int k = 0; k < 10; ++k) {
        // Only as many buttons as there are nonzero pages are shown, two here.
        EXPECT_EQ(f21().bildknappar[k]->isVisibleTo(&f21()), k < 2) << k;
    }
    EXPECT_EQ(f21().bildknappar[0]->text(), "Bild finns!");
    // Button 2 opens the second page, 34: okular gets -p 34 and the PDF path built from the folder
    // and file name on the mapped drive.
    f21().bildknapp_Click(2);
    ASSERT_EQ(skal().anrop().size(), 1u);
    EXPECT_EQ(skal().anrop()[0].mal, "okular");
    EXPECT_EQ(skal().anrop()[0].argument,
              (QStringList{"-p", "34", platform::los_sokvag(datamapp() + "/KAT/TAPPV.pdf")}));
}

TEST_F(RskBok, ManufacturerCataloguesFoundOnTheCdAreListed)
{
    platform::satt_enhet('d', datamapp());
    // The firm's CD drive is d:, mapped to the data folder, where only TAPPKAT.pdf exists.
    ASSERT_TRUE(datastore::skriv_firmafalt("cddrive", "d:"));
    testsupport::skriv_bytes(datafil("TAPP/TAPPKAT.pdf"), "%PDF");
    // An rfab.dat line: a three-digit number and the name in 35 columns, the folder in 24, then
    // the file name.
    const auto rfabrad = [](const QByteArray& nr, const QByteArray& fil) {
        return (nr + "Tapp " + nr).leftJustified(35, ' ') + QByteArray("\\TAPP\\").leftJustified(24, ' ') +
               fil;
    };
    testsupport::skriv_bytes(datafil("rfab.dat"),
                             testsupport::som_fil({rfabrad("042", "TAPPKAT"), rfabrad("043", "SAKNAS")}));
    skriv_faktura_ini({"Path=" + datamapp(), "CD=d:", "Acrobat=C:\\ACROBAT3\\READER\\ACRORD32.EXE"});
    f1().rskbok_Click();
    f24().Image1_Click();
    // Only catalogue 042 is listed; 043 names a PDF that is not on the drive.
    ASSERT_EQ(f21().Combo1->antal(), 1);
    EXPECT_EQ(f21().Combo1->lista(0).trimmed(), "Tapp 042");
    f21().Combo1->satt_listindex(0);
    // Choosing it launches the reader named in faktura.ini with the catalogue's file.
    f21().Combo1_Click();
    ASSERT_EQ(skal().anrop().size(), 1u);
    // A reader without a known page argument gets the file alone.
    EXPECT_EQ(skal().anrop()[0].argument,
              QStringList{platform::los_sokvag(datamapp() + "/TAPP/TAPPKAT.pdf")});
}

} // namespace
