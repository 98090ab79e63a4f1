/*
 * Tests the unit-aware printer through its recording implementation, which keeps every text, line
 * and image as an operation on the pages of jobs instead of printing. The parameterised tests run
 * the same twip distances in each fixed unit, so one table gives the expected position both in the
 * chosen unit and in millimetres. The other tests cover unit changes, user scales, number text,
 * page breaks, job ends, the printer-less mode, grouping into lines, font fallback and the
 * installed program printer. Positions flow from satt_position through each output call into the
 * recorded operation. skriv then moves the current position either along the line or one font line
 * lower.
 */
#include "output/inspelandeskrivare.h"

#include "output/skrivare.h"
#include "skrivarhjalp.h"
#include "support/printto.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using output::InspelandeSkrivare;
using output::Ruta;
using output::Skala;
using Op = InspelandeSkrivare::Operation;

namespace
{

// There are 1440 twips to an inch and 25.4 mm to an inch, which gives about 56.69 twips per
// millimetre.
constexpr double twips_per_mm = 1440.0 / 25.4;

// One fixed unit: the scale to set, how many twips one of its units spans, and the name used for
// the test case.
struct Enhet {
    Skala skala;
    double twips_per_enhet;
    const char* namn;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const Enhet& f, std::ostream* os)
{
    *os << f.namn;
}

// The recording printer prints at 600 dpi: a pixel is 2.4 twips.
const Enhet enheter[] = {
    {Skala::Twips, 1.0, "twips"},
    {Skala::Millimeter, twips_per_mm, "millimetres"},
    {Skala::Tum, 1440.0, "inches"},
    {Skala::Pixlar, 2.4, "pixels"},
};

// Runs each parameterised test below once for every entry in enheter.
class Enheter : public ::testing::TestWithParam<Enhet>
{
};

TEST_P(Enheter, TextStandsAtTheCurrentPositionAndTheLineEndsOneFontLineLower)
{
    const Enhet e = GetParam();
    InspelandeSkrivare p;
    p.satt_skala(e.skala);
    p.satt_fontstorlek(10);
    // The position is 1440 by 2880 twips, one inch by two inches whatever the unit, so the
    // millimetre position is always 25.4 by 50.8.
    p.satt_position(1440 / e.twips_per_enhet, 2880 / e.twips_per_enhet);

    p.skriv("Hej");
    // The first operation of the first page of the first job is the text just written, and it
    // records the scale it was written in.
    const Op op = p.jobb().at(0).sidor.at(0).operationer.at(0);
    EXPECT_EQ(op.skala, e.skala);
    EXPECT_NEAR(op.pos.x(), 1440 / e.twips_per_enhet, 1e-9);
    EXPECT_NEAR(op.pos.y(), 2880 / e.twips_per_enhet, 1e-9);
    EXPECT_NEAR(op.pos_mm.x(), 25.4, 1e-9);
    EXPECT_NEAR(op.pos_mm.y(), 50.8, 1e-9);
    // 10 pt: a line is 230 twips high.
    EXPECT_NEAR(p.aktuell_x(), 0, 1e-9);
    EXPECT_NEAR(p.aktuell_y(), (2880 + 230) / e.twips_per_enhet, 1e-9);
    EXPECT_NEAR(p.texthojd(), 230 / e.twips_per_enhet, 1e-9);

    // Kept on the line: x moves by the text's width (100 twips a character at 10 pt), y stays.
    p.skriv("Abc", true);
    EXPECT_NEAR(p.aktuell_x(), 300 / e.twips_per_enhet, 1e-9);
    EXPECT_NEAR(p.aktuell_y(), (2880 + 230) / e.twips_per_enhet, 1e-9);
    p.skriv("de");
    const Op andra = p.jobb().at(0).sidor.at(0).operationer.at(2);
    EXPECT_NEAR(andra.pos.x(), 300 / e.twips_per_enhet, 1e-9);
    EXPECT_NEAR(andra.pos_mm.y(), op.pos_mm.y() + 230 / twips_per_mm, 1e-9);
    EXPECT_NEAR(p.aktuell_y(), (2880 + 460) / e.twips_per_enhet, 1e-9);
}

TEST_P(Enheter, LineAndBoxMoveThePositionToTheirEnd)
{
    const Enhet e = GetParam();
    InspelandeSkrivare p;
    p.satt_skala(e.skala);
    // a and c are half an inch and five inches, that is 12.7 mm and 127 mm, which the millimetre
    // checks below use. b and d are one inch and one and a half inches.
    const double a = 720 / e.twips_per_enhet, b = 1440 / e.twips_per_enhet;
    const double c = 7200 / e.twips_per_enhet, d = 2160 / e.twips_per_enhet;

    p.linje(a, b, c, d);
    EXPECT_NEAR(p.aktuell_x(), c, 1e-9);
    EXPECT_NEAR(p.aktuell_y(), d, 1e-9);
    // The line is drawn back to its start, filled and red, and the current position follows it to
    // the end point a, b.
    p.linje(c, d, a, b, Qt::red, Ruta::Fylld);
    EXPECT_NEAR(p.aktuell_x(), a, 1e-9);
    EXPECT_NEAR(p.aktuell_y(), b, 1e-9);

    const auto& ops = p.jobb().at(0).sidor.at(0).operationer;
    // Lines add no text, so the page holds just the two line operations.
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ops[0].typ, Op::Typ::Linje);
    EXPECT_EQ(ops[0].ruta, Ruta::Ingen);
    EXPECT_EQ(ops[0].farg, QColor(Qt::black)); // the fore colour when none is given
    EXPECT_NEAR(ops[0].pos_mm.x(), 12.7, 1e-9);
    EXPECT_NEAR(ops[0].slut_mm.x(), 127.0, 1e-9);
    // The end point is kept both in the unit, as slut, and in millimetres, as slut_mm.
    EXPECT_NEAR(ops[0].slut.y(), d, 1e-9);
    EXPECT_EQ(ops[1].ruta, Ruta::Fylld);
    EXPECT_EQ(ops[1].farg, QColor(Qt::red));
}

TEST_P(Enheter, ScaleWidthAndHeightAreThePrintableArea)
{
    const Enhet e = GetParam();
    // An 8.5 by 11-inch sheet with quarter-inch margins leaves 8 by 10.5 inches, or 11520 by 15120
    // twips, to print on.
    InspelandeSkrivare p(tumformat(8.5, 11, 0.25));
    p.satt_skala(e.skala);
    EXPECT_NEAR(p.skalbredd(), 8.0 * 1440 / e.twips_per_enhet, 1e-9);
    EXPECT_NEAR(p.skalhojd(), 10.5 * 1440 / e.twips_per_enhet, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Skrivare, Enheter, ::testing::ValuesIn(enheter),
                         [](const auto& info) { return std::string(info.param.namn); });

TEST(Skrivare, ChangingTheUnitMidPageKeepsThePosition)
{
    InspelandeSkrivare p;
    p.satt_skala(Skala::Millimeter);
    p.skriv("Rubrik");
    // 50.8 and 101.6 mm are exactly two and four inches, which the inch scale then reports.
    p.satt_position(50.8, 101.6);
    p.satt_skala(Skala::Tum);
    EXPECT_NEAR(p.aktuell_x(), 2.0, 1e-9);
    EXPECT_NEAR(p.aktuell_y(), 4.0, 1e-9);
    p.skriv("Rad");
    p.satt_skala(Skala::Twips);
    // 'Rad' was written at 4 inches and moved y one line down: 5760 + 230 = 5990 twips.
    EXPECT_NEAR(p.aktuell_y(), 4 * 1440 + 230, 1e-9);

    // Each text keeps the scale that was in force when it was written, not the one set afterwards.
    const auto texter = p.texter(0, 0);
    ASSERT_EQ(texter.size(), 2);
    EXPECT_EQ(texter[1].text, "Rad");
    EXPECT_EQ(texter[1].skala, Skala::Tum);
    EXPECT_NEAR(texter[1].pos.x(), 2.0, 1e-9);
    EXPECT_NEAR(texter[1].pos_mm.x(), 50.8, 1e-9);
    EXPECT_NEAR(texter[1].pos_mm.y(), 101.6, 1e-9);
}

TEST(Skrivare, UserScaleMapsItsCornersOnTheArea)
{
    InspelandeSkrivare p(tumformat(8.5, 11, 0.25));
    // A user scale of 80 by 105 over the 8 by 10.5-inch area makes one user unit a tenth of an
    // inch, so 40, 52.5 lands at 4, 5.25 inches.
    p.satt_skala(0, 0, 80, 105);
    EXPECT_EQ(p.skala(), Skala::Anvandare);
    p.satt_position(40, 52.5);
    p.satt_skala(Skala::Tum);
    EXPECT_NEAR(p.aktuell_x(), 4.0, 1e-9);
    EXPECT_NEAR(p.aktuell_y(), 5.25, 1e-9);
    // Back to the user scale: it starts from the scale in force.
    p.satt_skala(Skala::Anvandare);
    // Inches were in force when the user scale was chosen again, so its width is the area's 8
    // inches.
    EXPECT_NEAR(p.skalbredd(), 8.0, 1e-9);
}

TEST(Skrivare, NumbersPrintedAloneGetABlankForTheSignAndOneAfter)
{
    // Non-negative numbers get a leading blank where a minus would stand, and every number gets a
    // trailing blank. The decimal separator is a comma, and whole numbers show no decimals or
    // grouping.
    const std::pair<double, const char*> fall[] = {
        {1, " 1 "},     {0, " 0 "},       {12, " 12 "},           {-2.5, "-2,5 "},
        {3.5, " 3,5 "}, {0.25, " 0,25 "}, {1234567, " 1234567 "},
    };
    for (const auto& [tal, text] : fall)
        EXPECT_EQ(output::tal_text(tal), QString::fromUtf8(text)) << tal;

    InspelandeSkrivare p;
    // ' 1 ' appended to 'Sidan:' gives the row text checked below.
    p.skriv("Sidan:" + output::tal_text(p.sidnummer()));
    // skriv_tal records the same ' 7 ' text that tal_text gives for 7, which appears as the page's
    // second text.
    p.skriv_tal(7, true);
    p.skriv("st");
    const auto rader = p.rader(0, 0);
    // There are two rows: the page text, then ' 7 ' followed by 'st' on the line below it.
    ASSERT_EQ(rader.size(), 2);
    EXPECT_EQ(rader[0].text(), "Sidan: 1 ");
    EXPECT_EQ(p.texter(0, 0)[1].text, " 7 ");
    // "st" follows the number's trailing blank on the same line.
    EXPECT_NEAR(p.texter(0, 0)[2].pos.x(), 3 * 100, 1e-9);
}

TEST(Skrivare, PagesAndJobs)
{
    InspelandeSkrivare p;
    EXPECT_EQ(p.sidnummer(), 1);
    p.avsluta_dokument();
    EXPECT_TRUE(p.jobb().isEmpty()) << "an end of document without output sends nothing";

    // The unit and font set here outlast the end of the first document and apply to the copy.
    p.satt_skala(Skala::Millimeter);
    p.satt_fontstorlek(14);
    p.satt_position(125, 6);
    p.skriv("Sida ett");
    EXPECT_EQ(p.sidnummer(), 1);
    // A new page adds one to the page number and sends the position back to the top-left corner.
    p.ny_sida();
    EXPECT_EQ(p.sidnummer(), 2);
    EXPECT_EQ(p.aktuell_x(), 0);
    EXPECT_EQ(p.aktuell_y(), 0);
    p.skriv("Sida två");
    // Ending the document closes the job and sets the page back to 1 with the position at the top.
    // The next output opens a new job.
    p.avsluta_dokument();
    EXPECT_EQ(p.sidnummer(), 1);
    EXPECT_EQ(p.aktuell_y(), 0);

    // The next copy is a job of its own; unit and font carry over.
    p.satt_position(125, 6);
    p.skriv("Kopia");
    p.avsluta_dokument();

    ASSERT_EQ(p.jobb().size(), 2);
    // The first job is closed with both of its pages, and the copy has a single page of its own.
    EXPECT_TRUE(p.jobb()[0].avslutat);
    ASSERT_EQ(p.jobb()[0].sidor.size(), 2);
    EXPECT_EQ(p.texter(0, 0).at(0).text, "Sida ett");
    EXPECT_EQ(p.texter(0, 1).at(0).text, "Sida två");
    // 'Sida två' stands at the top of page 2, because the new page reset the position.
    EXPECT_NEAR(p.texter(0, 1).at(0).pos_mm.y(), 0, 1e-9);
    ASSERT_EQ(p.jobb()[1].sidor.size(), 1);
    const Op kopia = p.texter(1, 0).at(0);
    EXPECT_EQ(kopia.skala, Skala::Millimeter);
    EXPECT_EQ(kopia.fontstorlek, 14);
    EXPECT_NEAR(kopia.pos_mm.x(), 125, 1e-9);
}

TEST(Skrivare, NewPageBeforeAnyOutputStartsTheJob)
{
    InspelandeSkrivare p;
    // A new page before any text still counts page 1 as part of the job, so the text lands on the
    // second page.
    p.ny_sida();
    EXPECT_EQ(p.sidnummer(), 2);
    p.skriv("x");
    ASSERT_EQ(p.jobb().size(), 1);
    EXPECT_EQ(p.jobb()[0].sidor.size(), 2);
    EXPECT_EQ(p.texter(0, 1).at(0).text, "x");
}

TEST(Skrivare, ATextPastTheBottomGoesToTheTopOfANewPage)
{
    InspelandeSkrivare p; // A4 with 1/6-inch margins: 288.53 mm printable
    p.satt_skala(Skala::Millimeter);
    p.satt_fontstorlek(10);
    p.satt_position(10, 284); // 284 + 4.06 mm still fits
    p.skriv("sista");
    EXPECT_EQ(p.sidnummer(), 1);
    // After 'sista', y stands at 284 + 4.06 = 288.06 mm. 'nästa' would end at 292.12 mm, past
    // 288.53, so it moves to page 2.
    p.satt_aktuell_x(30);
    p.skriv("nästa");
    EXPECT_EQ(p.sidnummer(), 2);
    ASSERT_EQ(p.jobb().at(0).sidor.size(), 2);
    const Op op = p.texter(0, 1).at(0);
    EXPECT_EQ(op.text, "nästa");
    // The break keeps x and sets y to the top. y then moves one line down, 230 twips or about 4.06
    // mm.
    EXPECT_NEAR(op.pos_mm.x(), 30, 1e-9);
    EXPECT_NEAR(op.pos_mm.y(), 0, 1e-9);
    EXPECT_NEAR(p.aktuell_y(), 230 / twips_per_mm, 1e-9);

    // A line below the page is only drawn there (and falls off the paper); it makes no page.
    p.linje(15, 400, 200, 400);
    EXPECT_EQ(p.sidnummer(), 2);
}

TEST(Skrivare, WithoutAPrinterNothingIsPrintedAndThePositionStillMoves)
{
    InspelandeSkrivare p;
    // In this mode no output, new page or end of document makes a job, but the position still
    // moves.
    p.satt_utan_skrivare(true);
    p.satt_skala(Skala::Millimeter);
    p.satt_position(15, 20);
    p.skriv("Faktura");
    p.linje(15, 30, 200, 30);
    p.mala_bild(QImage(4, 4, QImage::Format_RGB32), 1, 1, 10, 10);
    p.ny_sida();
    p.avsluta_dokument();
    EXPECT_TRUE(p.jobb().isEmpty());

    // Switching back lets output record again, and it starts a fresh job.
    p.satt_utan_skrivare(false);
    p.skriv("igen");
    p.avsluta_dokument();
    EXPECT_EQ(p.jobb().size(), 1);
}

TEST(Skrivare, LinesOfAPageComeSortedByHeightThenX)
{
    InspelandeSkrivare p;
    p.satt_skala(Skala::Millimeter);
    p.satt_position(165, 50);
    p.skriv("Belopp");
    p.satt_position(15, 50);
    p.skriv("Art-nr");
    p.satt_position(15, 10);
    p.skriv("Överst");
    // 50.00001 falls in the same row as 50. The row's texts are joined by tabs in x order, not in
    // the order they were written.
    p.satt_position(38, 50.00001);
    p.skriv("Benämning");
    p.satt_position(0, 0);
    p.skriv(QString(), true); // an empty text is no line

    const auto rader = p.rader(0, 0);
    ASSERT_EQ(rader.size(), 2);
    EXPECT_EQ(rader[0].text(), "Överst");
    EXPECT_EQ(rader[1].text(), "Art-nr\tBenämning\tBelopp");
    EXPECT_NEAR(rader[1].y_mm, 50, 1e-4);
}

TEST(Skrivare, FontAndColourAreRecordedWithTheText)
{
    InspelandeSkrivare p;
    p.satt_fontnamn("Courier New");
    p.satt_fontstorlek(12);
    p.satt_fet(true);
    p.satt_kursiv(true);
    p.satt_forgrundsfarg(Qt::blue);
    // The line drawn afterwards takes the width and fore colour set before it.
    p.satt_ritbredd(10);
    p.skriv("Text");
    p.linje(0, 0, 100, 100);
    const auto& ops = p.jobb().at(0).sidor.at(0).operationer;
    EXPECT_EQ(ops[0].fontnamn, "Courier New");
    EXPECT_EQ(ops[0].fontstorlek, 12);
    EXPECT_TRUE(ops[0].fet);
    EXPECT_TRUE(ops[0].kursiv);
    EXPECT_EQ(ops[0].farg, QColor(Qt::blue));
    EXPECT_EQ(ops[1].ritbredd, 10);
    EXPECT_EQ(ops[1].farg, QColor(Qt::blue));
}

TEST(Skrivare, AMissingFontFallsBackButTheNameSetIsReported)
{
    InspelandeSkrivare p;
    // The name as set is reported and recorded, even though Qt resolves the font to a fallback
    // family.
    p.satt_fontnamn("Finns Inte Sans");
    EXPECT_EQ(p.fontnamn(), "Finns Inte Sans");
    EXPECT_EQ(QFontInfo(p.qt_font()).family(), "Liberation Sans");
    p.skriv("x");
    EXPECT_EQ(p.texter(0, 0).at(0).fontnamn, "Finns Inte Sans");

    // The Windows fonts the program names print in their metric twins.
    const std::pair<const char*, const char*> fall[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
        {"arial", "Liberation Sans"},         {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},   {"", "Liberation Sans"},
    };
    // Matching is case-insensitive, as 'arial' shows. An empty name falls back to Liberation Sans
    // while still being reported as empty.
    for (const auto& [namn, familj] : fall) {
        p.satt_fontnamn(namn);
        EXPECT_EQ(p.fontnamn(), namn);
        EXPECT_EQ(QFontInfo(p.qt_font()).family(), familj) << namn;
    }
}

TEST(Skrivare, BadSizesAndWidthsAreIgnored)
{
    InspelandeSkrivare p;
    p.satt_fontstorlek(12);
    // Zero and negative sizes leave 12 in place.
    p.satt_fontstorlek(0);
    p.satt_fontstorlek(-3);
    EXPECT_EQ(p.fontstorlek(), 12);
    p.satt_ritbredd(0);
    // A zero drawing width leaves the width at 1.
    EXPECT_EQ(p.ritbredd(), 1);
    p.satt_skala(0, 0, 0, 10); // no extent
    // The user scale is refused, and the twips scale stays in force.
    EXPECT_EQ(p.skala(), Skala::Twips);
}

TEST(Skrivare, TheProgramPrinterIsTheInstalledOne)
{
    auto egen = std::make_unique<InspelandeSkrivare>();
    // The raw address is kept to compare with output::skrivare() after ownership has moved into
    // the installation.
    InspelandeSkrivare* adress = egen.get();
    {
        Installerad<InspelandeSkrivare> installerad(std::move(egen));
        EXPECT_EQ(&output::skrivare(), adress);
        output::skrivare().skriv("via programmets skrivare");
        EXPECT_EQ(installerad->texter(0, 0).at(0).text, "via programmets skrivare");
    }
    // Leaving the scope puts back the printer that was installed before, so the program printer is
    // another object.
    EXPECT_NE(&output::skrivare(), adress);
}

} // namespace
