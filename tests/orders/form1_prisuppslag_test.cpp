// The price lookup from the material window: its triggers, the lines it adds and merges, the questions it
// asks and what it does to the source boxes.

#include "orders/orderfonster.h"

#include "pricelists/syntetiska_prislistor.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QImage>

using namespace ordertest;

namespace
{

QString rsk(int i)
{
    return QString::number(2000000 + 3 * i);
}

class Form1Prisuppslag : public OrderFonster
{
protected:
    Form1Prisuppslag()
    {
        testsupport::skriv_alla_kallor(datamapp(), 1000);
        for (QCheckBox* c : boxar()) {
            c->setChecked(true);
        }
        f1().Option2->setChecked(true);
        dialoger().rensa();
    }

    std::vector<QCheckBox*> boxar()
    {
        return {f1().Check1, f1().Check2, f1().Check3, f1().Check4, f1().Check5};
    }

    // Enter in the RSK box, through the box's own key handling, with the quantity question answered and
    // then the discount question, if any.
    void sok_rsk(const QString& k, const QString& antal = QStringLiteral("1"), const QString& rabatt = {})
    {
        f1().Text_RSK->setText(k);
        dialoger().svara_inmatning(antal);
        if (!rabatt.isNull()) {
            dialoger().svara_inmatning(rabatt);
        }
        tangent(f1().Text_RSK, Qt::Key_Return);
    }
};

TEST_F(Form1Prisuppslag, AnRskInAllFiveSourcesGivesFiveLinesAndASecondLookupMergesThem)
{
    dialoger().svara_inmatning(""); // Cancel asks again
    sok_rsk(rsk(500), "2");
    EXPECT_EQ(poster(f1().List4), (QStringList{"Q- 500", "Dahl", "R-Pris", "Ahlsell", "GG Carat"}));
    EXPECT_EQ(poster(f1().List1), QStringList(5, rsk(500)));
    EXPECT_EQ(poster(f1().List5), QStringList(5, "2"));
    EXPECT_EQ(poster(f1().List9), QStringList(5, "0")) << "\"Rabatt per artikel\" is Nej";
    EXPECT_EQ(poster(f1().List8), QStringList(5, "0"));
    EXPECT_EQ(f1().List1->listindex(), 4) << "the last new line is selected";
    EXPECT_EQ(f1().Text1->text(), "GG Carat") << "and shown";
    ASSERT_EQ(dialoger().inmatningar().size(), 2u);
    EXPECT_EQ(dialoger().inmatningar()[0].prompt, "Skriv in antal, eller tryck enter för 1");
    EXPECT_EQ(dialoger().inmatningar()[0].titel, "Antal");
    EXPECT_EQ(dialoger().inmatningar()[0].standard, "1");

    // Ja: the discount question comes even when the lookup only merged, and changes no line.
    f1().Option1->setChecked(true);
    dialoger().rensa();
    sok_rsk(rsk(500), "1,5", "15");
    EXPECT_EQ(f1().antal_materialrader(), 5);
    EXPECT_EQ(poster(f1().List5), QStringList(5, "3,5"));
    EXPECT_EQ(poster(f1().List9), QStringList(5, "0"));
    ASSERT_EQ(dialoger().inmatningar().size(), 2u);
    EXPECT_EQ(dialoger().inmatningar()[1].prompt, "Skriv in  % rabatt du vill ge på denna artikel");
    EXPECT_EQ(dialoger().inmatningar()[1].titel, "Artikel-Rabatt");

    // A new article takes the answer.
    sok_rsk(rsk(7), "1", "15");
    EXPECT_EQ(f1().antal_materialrader(), 10);
    EXPECT_EQ(f1().List9->text(9), "15");
    EXPECT_EQ(f1().List9->text(0), "0");
}

// Sources that carry an article under the same description: one lookup gives each ticked source a line
// of its own with the quantity asked for, and the next lookup adds to each of those lines once.
TEST_F(Form1Prisuppslag, SourcesWithTheSameDescriptionGiveALineEachOfTheQuantityAskedFor)
{
    testsupport::skriv_ekmark(datamapp(), testsupport::syntetiska_artiklar(1000, "SAMMA"));
    testsupport::skriv_dahl(datamapp(), testsupport::syntetiska_artiklar(1000, "SAMMA"));
    testsupport::skriv_ror(datamapp(), testsupport::syntetiska_artiklar(1000, "SAMMA"));
    testsupport::skriv_ahlsell(datamapp(), testsupport::syntetiska_artiklar(1000, "SAMMA"));
    testsupport::skriv_gg(datamapp(), testsupport::syntetiska_artiklar(1000, "SAMMA"));

    struct Fall {
        std::vector<int> fore;   // the sources ticked for a first lookup of the article, if any
        std::vector<int> kallor; // the sources ticked for the lookups looked at
        QString antal;
        QStringList kallor_ut;
        QStringList antal_ut;      // after one lookup
        QStringList antal_ut_igen; // after the same lookup again
    };
    const std::vector<Fall> fall = {
        {{}, {0, 2}, "1", {"Q- 500", "R-Pris"}, {"1", "1"}, {"2", "2"}},
        {{}, {0, 2}, "4", {"Q- 500", "R-Pris"}, {"4", "4"}, {"8", "8"}},
        {{},
         {0, 1, 2, 3, 4},
         "1",
         {"Q- 500", "Dahl", "R-Pris", "Ahlsell", "GG Carat"},
         QStringList(5, "1"),
         QStringList(5, "2")},
        // A line that was there before merges one hit; the other source's hit is a line of its own.
        {{0}, {0, 2}, "1", {"Q- 500", "R-Pris"}, {"2", "1"}, {"3", "2"}},
    };
    for (size_t n = 0; n < fall.size(); ++n) {
        const Fall& f = fall[n];
        while (f1().antal_materialrader() > 0) {
            f1().ta_bort_materialrad(0);
        }
        const auto kryssa = [&](const std::vector<int>& kallor) {
            for (int k = 0; k < 5; ++k) {
                boxar()[k]->setChecked(std::find(kallor.begin(), kallor.end(), k) != kallor.end());
            }
        };
        if (!f.fore.empty()) {
            kryssa(f.fore);
            sok_rsk(rsk(500), "1");
        }
        kryssa(f.kallor);
        sok_rsk(rsk(500), f.antal);
        EXPECT_EQ(poster(f1().List4), f.kallor_ut) << n;
        EXPECT_EQ(poster(f1().List5), f.antal_ut) << n;
        sok_rsk(rsk(500), f.antal);
        EXPECT_EQ(poster(f1().List4), f.kallor_ut) << n << " again";
        EXPECT_EQ(poster(f1().List5), f.antal_ut_igen) << n << " again";
        EXPECT_TRUE(dialoger().texter().isEmpty()) << n;
    }
}

TEST_F(Form1Prisuppslag, AMergeIntoAStoredLineOffersToStoreTheQuantity)
{
    orders::Materialrad lagrad{rsk(3), QStringLiteral("GG ROR 3").leftJustified(30),
                               "0,00", "Pris",
                               "2",    "ST",
                               "0,00", "17",
                               "0",    "0,00",
                               "?"};
    f1().lagg_till_materialrad(lagrad);
    for (QCheckBox* c : boxar()) {
        c->setChecked(c == f1().Check5);
    }
    dialoger().svara(platform::Svar::Nej);
    sok_rsk(rsk(3), "3");
    EXPECT_EQ(f1().antal_materialrader(), 1);
    EXPECT_EQ(f1().List5->text(0), "5");
    EXPECT_EQ(dialoger().texter(), QStringList{" Vill du även uppdatera artikel databasen?"});
}

TEST_F(Form1Prisuppslag, OwnNumberAndFreeText)
{
    f1().Text1->setText("P-521");
    dialoger().svara_inmatning("1");
    int enter = 13;
    f1().Text1_KeyPress(enter);
    EXPECT_EQ(poster(f1().List4), QStringList{"P- 521"});
    EXPECT_EQ(f1().Text1->text(), "") << "an own-number hit empties the box";

    // Free text is refused while the R-Prislistan is ticked.
    f1().Text2->setText("ror 45");
    f1().Text_RSK->setText("x");
    f1().Text2_KeyPress(enter);
    EXPECT_EQ(dialoger().texter(),
              QStringList{"Programmet stödjer för närvarande ej fritextsökning i R Prislistan"});
    EXPECT_EQ(f1().antal_materialrader(), 1);
    EXPECT_EQ(f1().Text_RSK->text(), "");

    f1().Check3->setChecked(false);
    dialoger().rensa();
    dialoger().svara_inmatning("1");
    f1().Text2_KeyPress(enter);
    EXPECT_EQ(f1().antal_materialrader(), 1 + 11 + 11 + 1 + 1);
    EXPECT_EQ(f1().List11->text(12), "?");
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Form1Prisuppslag, NothingFoundAndTheKeysThatDoNotSearch)
{
    sok_rsk("9999999");
    EXPECT_EQ(dialoger().texter(), QStringList{"Artikel ej hittad!"});
    EXPECT_EQ(f1().antal_materialrader(), 0);
    EXPECT_EQ(f1().Text_RSK->text(), "");

    // Six characters or fewer: Enter does nothing.
    f1().Text_RSK->setText("123456");
    f1().Text1->setText("kvar");
    int enter = 13;
    f1().Text_RSK_KeyPress(enter);
    EXPECT_EQ(f1().Text1->text(), "kvar");

    // "Söka" needs exactly seven characters and keeps the other two boxes.
    f1().soka_Click();
    EXPECT_EQ(dialoger().inmatningar().size(), 1u);
    f1().Text_RSK->setText(rsk(1));
    dialoger().svara_inmatning("1");
    f1().koppla_prisuppslag(); // a second connection runs nothing twice
    f1().soka->trigger();
    EXPECT_EQ(f1().antal_materialrader(), 4) << "Dahl is searched only while the own-number box is empty";
    EXPECT_EQ(poster(f1().List1), QStringList(4, rsk(1)));
    EXPECT_EQ(f1().Text1->text(), "kvar");

    // Delete in the RSK box or the own-number box, and "Ny sökning", empty all three boxes.
    for (int fall = 0; fall < 3; ++fall) {
        f1().Text_RSK->setText("1");
        f1().Text1->setText("2");
        f1().Text2->setText("3");
        int del = 46;
        if (fall == 0) {
            f1().Text_RSK_KeyDown(del, 0);
        } else if (fall == 1) {
            f1().Text1_KeyDown(del, 0);
        } else {
            f1().nysok->trigger();
        }
        EXPECT_EQ(f1().Text_RSK->text() + f1().Text1->text() + f1().Text2->text(), "") << fall;
    }
}

TEST_F(Form1Prisuppslag, AnInvoicedOrderRefusesTheLookup)
{
    f7().Text15->setText("0012");
    f1().Text1->setText("A-1");
    f1().Text_RSK->setText(rsk(1));
    int enter = 13;
    f1().Text_RSK_KeyPress(enter);
    EXPECT_EQ(dialoger().texter(),
              QStringList{"Den här ordern är Fakturerad! Det är ej tillåtet att ändra den!"});
    EXPECT_TRUE(dialoger().inmatningar().empty());
    EXPECT_EQ(f1().antal_materialrader(), 0);
    EXPECT_EQ(f1().Text1->text(), "") << "the trigger empties its boxes before the guard";
    EXPECT_EQ(f1().Text_RSK->text(), rsk(1));
    EXPECT_EQ(f1().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Form1Prisuppslag, MissingPriceFilesHideTheirBoxesWhichKeepTheirTicks)
{
    QFile::remove(datafil("Dahlpris.txt"));
    QFile::remove(datafil("ggpris.txt"));
    QFile f(datafil("ahlsell2.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QDateTime(QDate(2023, 11, 2), QTime(8, 30, 0)), QFileDevice::FileModificationTime));
    f.close();

    sok_rsk(rsk(2));
    EXPECT_EQ(poster(f1().List4), (QStringList{"C- 2", "R-Pris", "Ahlsell"}));
    EXPECT_TRUE(f1().Check2->isHidden());
    EXPECT_TRUE(f1().Check5->isHidden());
    EXPECT_TRUE(f1().Check2->isChecked());
    EXPECT_FALSE(f1().Check4->isHidden());
    EXPECT_EQ(f1().Check4->text(), "Ahlsell             2023-11-02 08:30:00");
    EXPECT_TRUE(f1().Check3->text().startsWith("VVS Installatörerna "));
    EXPECT_EQ(f1().cursor().shape(), Qt::ArrowCursor) << "the normal pointer again";
}

// A picture of the material window after a lookup, for a person to look at: set VEXMORA_SKARMBILDER to a
// folder to keep it.
TEST_F(Form1Prisuppslag, Skarmbild)
{
    f1().resize(1100, 700);
    f1().show();
    sok_rsk(rsk(500), "2");
    ASSERT_EQ(f1().antal_materialrader(), 5);
    const QImage bild = f1().grab().toImage();
    EXPECT_FALSE(bild.isNull());
    const QString mapp = qEnvironmentVariable("VEXMORA_SKARMBILDER");
    if (!mapp.isEmpty())
        EXPECT_TRUE(bild.save(mapp + QStringLiteral("/prisuppslag.png")));
}

} // namespace
