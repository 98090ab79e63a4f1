// The head of every printed order document and the word wrap of descriptions.

#include "invoicing/dokumentfixtur.h"
#include "invoicing/dokumenthjalp.h"

#include "invoicing/dokumenthuvud.h"
#include "invoicing/dokumentindata_las.h"
#include "output/skrivare.h"

#include <QImage>

using namespace dokumenttest;
using output::Skala;

namespace
{

// Fixture that prints only the document head, then ends the document so the recorded job counts as
// finished and can be read back.
class Huvud : public Dokument
{
protected:
    void skriv(const QString& titel, bool kopia)
    {
        invoicing::skriv_dokumenthuvud(*skrivare, invoicing::las_dokumentindata(datamapp()), titel, kopia);
        skrivare->avsluta_dokument();
    }

    // Saves a 40 × 20 blue BMP under the given name in the data folder and returns its path, to
    // serve as the firma row's logo.
    QString skapa_logo(const QString& namn)
    {
        QImage bild(40, 20, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        const QString fil = datafil(namn);
        EXPECT_TRUE(bild.save(fil, "BMP"));
        return fil;
    }
};

TEST_F(Huvud, ThreeWaysOfShowingTheCompany)
{
    // funamn picks how the company shows: "1" prints fnamn as text, "2" draws the logo, and "0"
    // and "3" show neither. In every case the title stands at 75, 95 mm in 18 pt, and the printer
    // is left at 12 pt.
    struct Fall {
        const char* funamn;
        bool namn;
        bool bild;
    } fall[] = {{"0", false, false}, {"1", true, false}, {"2", false, true}, {"3", false, false}};
    const QString logo = skapa_logo("logo.bmp");
    for (const Fall& f : fall) {
        satt_firma({{"funamn", f.funamn}, {"fnamn", "Rör & Värme AB"}, {"logo", logo}});
        // rensa drops the previous pass's job, so each pass reads exactly one job.
        skrivare->rensa();
        skriv("Faktura", false);

        ASSERT_EQ(skrivare->jobb().size(), 1) << f.funamn;
        EXPECT_EQ(hitta("Rör & Värme AB").has_value(), f.namn) << f.funamn;
        EXPECT_EQ(skrivare->bilder(0, 0).size(), f.bild ? 1 : 0) << f.funamn;
        const auto titel = hitta("Faktura");
        ASSERT_TRUE(titel) << f.funamn;
        EXPECT_EQ(titel->skala, Skala::Millimeter);
        EXPECT_DOUBLE_EQ(titel->pos.x(), 75);
        EXPECT_DOUBLE_EQ(titel->pos.y(), 95);
        EXPECT_EQ(titel->fontstorlek, 18);
        EXPECT_FALSE(hitta("Kopia")) << f.funamn;
        EXPECT_EQ(skrivare->fontstorlek(), 12);
    }
}

TEST_F(Huvud, TheCompanyNameStandsInTheCornerIn28Points)
{
    satt_firma({{"funamn", "1"}, {"fnamn", "Rör & Värme AB"}});
    skriv("Kvitto", false);
    const auto namn = hitta("Rör & Värme AB");
    ASSERT_TRUE(namn);
    EXPECT_EQ(namn->skala, Skala::Twips);
    EXPECT_DOUBLE_EQ(namn->pos.x(), 25);
    EXPECT_DOUBLE_EQ(namn->pos.y(), 25);
    EXPECT_EQ(namn->fontstorlek, 28);
    // With funamn "1" the head leaves the printer in twips, the scale the name was printed in.
    EXPECT_EQ(skrivare->skala(), Skala::Twips);
}

TEST_F(Huvud, TheLogoIsDrawnIn25thsOfAnInchWithTheChosenFont)
{
    const QString logo = skapa_logo("logo.bmp");
    satt_firma({{"funamn", "2"}, {"logo", logo}, {"logox", "50"}, {"logoy", "25,7"}});
    {
        // Sets fontn in the font table of faktura.cfg, adding its row when the table is empty, so
        // the title prints in Arial.
        const auto db = datastore::Databas::oppna(datafil("faktura.cfg"));
        const auto rs = db->oppna_tabell("font");
        if (rs->tom())
            rs->add_new();
        else
            rs->edit();
        rs->satt("fontn", "Arial");
        ASSERT_TRUE(rs->update());
    }
    // A copy prints "Kopia" on its own at 75, 25 mm and appends it to the title. The head then
    // leaves the printer in millimetres at 12 pt.
    skriv("Material", true);

    const auto bilder = skrivare->bilder(0, 0);
    ASSERT_EQ(bilder.size(), 1);
    EXPECT_EQ(bilder[0].skala, Skala::Twips);
    EXPECT_DOUBLE_EQ(bilder[0].pos.x(), 30);
    EXPECT_DOUBLE_EQ(bilder[0].pos.y(), 70);
    // 50 and 25 (the leading number of "25,7") times 57.6 twips: 2 by 1 inch.
    EXPECT_NEAR(bilder[0].slut.x() - bilder[0].pos.x(), 2880, 1e-6);
    EXPECT_NEAR(bilder[0].slut.y() - bilder[0].pos.y(), 1440, 1e-6);

    const auto titel = hitta("Material Kopia");
    ASSERT_TRUE(titel);
    EXPECT_EQ(titel->fontnamn, "Arial");
    const auto kopia = hitta("Kopia");
    ASSERT_TRUE(kopia);
    EXPECT_EQ(kopia->skala, Skala::Millimeter);
    EXPECT_DOUBLE_EQ(kopia->pos.x(), 75);
    EXPECT_DOUBLE_EQ(kopia->pos.y(), 25);
    EXPECT_EQ(kopia->fontstorlek, 18);
    EXPECT_EQ(skrivare->skala(), Skala::Millimeter);
    EXPECT_EQ(skrivare->fontstorlek(), 12);
}

TEST_F(Huvud, ALogoThatCannotBeLoadedIsLeftOutAndNotKeptFromBefore)
{
    const QString logo = skapa_logo("logo.bmp");
    satt_firma({{"funamn", "2"}, {"logo", logo}});
    skriv("Faktura", false);
    ASSERT_EQ(skrivare->bilder(0, 0).size(), 1);

    // The logo file is deleted between two prints. The second job, kept beside the first since no
    // rensa runs, has no image on its page but still has its title.
    ASSERT_TRUE(QFile::remove(logo));
    skriv("Faktura", false);
    ASSERT_EQ(skrivare->jobb().size(), 2);
    EXPECT_TRUE(skrivare->bilder(1, 0).isEmpty());
    EXPECT_TRUE(hitta("Faktura", 0, 1));
}

TEST_F(Huvud, WithoutTheSettingsDatabaseOnlyTheTitlePrints)
{
    // Without faktura.cfg no firma row, logo or font can be read. The copy mark prints before the
    // title.
    ASSERT_TRUE(QFile::remove(datafil("faktura.cfg")));
    skriv("Faktura", true);
    QStringList tryckt;
    for (const auto& t : texter())
        tryckt << t.text;
    EXPECT_EQ(tryckt, (QStringList{"Kopia", "Faktura Kopia"}));
    EXPECT_TRUE(skrivare->bilder(0, 0).isEmpty());
}

// --- The word wrap ---

struct Radbrytning {
    const char* namn;
    QString text;
    // Width of a line in characters.
    int bredd;
    // When true, the blank that a line break leaves at the start of a line is kept on lines inside
    // the text too, not only on the last one.
    bool behall;
    QStringList rader;
};

class Ordbrytning : public Dokument, public ::testing::WithParamInterface<Radbrytning>
{
};

TEST_P(Ordbrytning, BreaksAtTheBlankThatMakesTheLineTooLong)
{
    const Radbrytning& f = GetParam();
    skrivare->satt_skala(Skala::Millimeter);
    skrivare->satt_fontstorlek(10);
    // The pen starts at 80, 50 mm, but each line prints at x 15: the first at y 50 and each later
    // one a 10-pt line, about 4.057 mm, lower.
    skrivare->satt_position(80, 50);
    invoicing::radbryt_beskrivning(*skrivare, f.text, f.bredd, f.behall);
    skrivare->avsluta_dokument();

    QStringList tryckt;
    double y = 50;
    // An empty text may leave no job recorded, so the read is guarded.
    if (!skrivare->jobb().isEmpty()) {
        for (const auto& op : skrivare->jobb()[0].sidor[0].operationer) {
            tryckt << op.text;
            EXPECT_DOUBLE_EQ(op.pos.x(), 15) << op.text.toStdString();
            EXPECT_NEAR(op.pos.y(), y, 1e-9) << op.text.toStdString();
            y += 10 * 23 / 1440.0 * 25.4;
        }
    }
    EXPECT_EQ(tryckt, f.rader);
}

// 25 'A's fill a width of 25 exactly.
const QString a25(25, 'A');
const QString b30(30, 'B');

// CreditText breaks where the blank after "faktura", the 26th character, makes the line longer
// than 25, and that blank stays at the end of the first line. A text with no blank never breaks,
// and a lone LF prints as a blank.
INSTANTIATE_TEST_SUITE_P(
    Fall, Ordbrytning,
    ::testing::Values(
        Radbrytning{"Tom", "", 25, false, {}},
        Radbrytning{"TwoShortWords", "abcd efgh", 25, false, {"abcd efgh"}},
        Radbrytning{"NoBlanksStaysWhole", QString(80, 'x'), 25, false, {QString(80, 'x')}},
        Radbrytning{"ExactlyTheWidth", a25, 25, false, {a25}},
        Radbrytning{"CreditText",
                    "Kreditfaktura för faktura med fakturanummer 123",
                    25,
                    false,
                    {"Kreditfaktura för faktura ", "med fakturanummer 123"}},
        // A two-character line break right after 25 characters: the line breaks at the first blank, and
        // the second begins the next line; it is dropped inside the loop, kept on the last line.
        Radbrytning{"LineBreakLast", a25 + "\r\nslut", 25, false, {a25 + " ", " slut"}},
        Radbrytning{"LineBreakInside", a25 + "\r\n" + b30 + " C", 25, false, {a25 + " ", b30 + " ", "C"}},
        Radbrytning{
            "KeepsTheLeadingBlank", a25 + "\r\n" + b30 + " C", 25, true, {a25 + " ", " " + b30 + " ", "C"}},
        Radbrytning{"WorkOrderWidth",
                    "Byte av blandare i kök samt ny avstängningsventil under diskbänken",
                    50,
                    false,
                    {"Byte av blandare i kök samt ny avstängningsventil under ", "diskbänken"}},
        Radbrytning{"LineFeedAlone", "rad ett\nrad två", 65, false, {"rad ett rad två"}}),
    [](const auto& info) { return std::string(info.param.namn); });

} // namespace
