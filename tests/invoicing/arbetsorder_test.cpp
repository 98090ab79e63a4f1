// The work order: the order and work blocks, the wrapped description, the empty ruled grid and the
// approval line.

#include "utskriftstest.h"

#include "invoicing/dokument.h"
#include "invoicing/dokumentindata_las.h"

#include <set>

using namespace utskriftstest;

namespace
{

// One inch is 1440 twips and 25.4 mm, so a twip is about 0.01764 mm.
constexpr double kMmPerTwip = 25.4 / 1440;

// Height of one printed line for a font of the given points, taken as 23 twips per point: 10 pt
// gives 230 twips, about 4.057 mm.
double radhojd_mm(double punkter)
{
    return punkter * 23 * kMmPerTwip;
}

// Fixture whose constructor fills the order fields that the order and work blocks print, so each
// expected text can be matched exactly.
class Arbetsorder : public Dokument
{
protected:
    Arbetsorder()
    {
        order.debdatum = "2026-03-01";
        order.kundnummer = "1001";
        order.bestallare = "Greta";
        order.telefon = "08-555";
        order.portkod = "1234";
        order.arbetsadress = "Bygatan 9";
        order.co = "Fastighetsbolaget";
    }

    // Looks through the texts of page 0 of job 0 for an exact match. When none is found it records
    // a non-fatal failure and returns a default Op, so the test goes on and the position and size
    // checks fail as well.
    Op text_op(const QString& text) const
    {
        for (const Op& op : p.texter(0, 0)) {
            if (op.text == text)
                return op;
        }
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return Op{};
    }
};

TEST_F(Arbetsorder, BlocksStandAtTheirPlacesInTheirSizes)
{
    invoicing::skriv_arbetsorder(p, order, invoicing::las_dokumentindata(datamapp()), false);
    // The work order makes one finished job of one page.
    ASSERT_EQ(p.jobb().size(), 1);
    EXPECT_TRUE(p.jobb()[0].avslutat);
    ASSERT_EQ(p.jobb()[0].sidor.size(), 1);

    struct Vantat {
        double x, y, storlek;
        QString text;
    };
    // The customer block begins at 17 mm and steps one 10-pt line per row: the fourth row, "Gatan
    // 2", stands at 17 + 3 × 4.057 ≈ 29.17 mm.
    const double r10 = radhojd_mm(10);
    const Vantat vantat[] = {
        {110, 5, 18, "ARBETSORDER Nr 4711"},
        {110, 12, 12, "Ordern inkomm :2026-03-01"},
        {110, 17, 10, "Kund"},
        {110, 17 + r10, 10, "Kund Kundsson"},
        {110, 17 + 2 * r10, 10, "C/O Fastighetsbolaget"},
        {110, 17 + 3 * r10, 10, "Gatan 2"},
        {110, 17 + 4 * r10, 10, "111 22 Byn"},
        {110, 39, 10, "Kund-Nummer"},
        {110, 42, 10, "1001"},
        {110, 46, 10, "Beställare: Greta"},
        {110, 52, 10, "Tel/best : 08-555"},
        {110, 58, 10, "Portkod  : 1234"},
        {15, 52, 18, "Arbetsplats-adress: "},
        {15, 58, 10, "Bygatan 9"},
        {15, 68, 18, "Arbetsbeskrivning"},
        {15, 262, 10, "Arbetet Godkännes den ..../....19....."},
    };
    for (const Vantat& v : vantat) {
        SCOPED_TRACE(v.text.toStdString());
        const Op op = text_op(v.text);
        EXPECT_NEAR(op.pos_mm.x(), v.x, 1e-9);
        EXPECT_NEAR(op.pos_mm.y(), v.y, 1e-9);
        EXPECT_EQ(op.fontstorlek, v.storlek);
    }
    // rader_med gives the printed line that begins with the text at x 16, each text written as its
    // x in mm and the text. The seven grid heads share that one line.
    EXPECT_EQ(rader_med(p, 0, 0, "16:RSK"),
              QStringList{
                  "16:RSK | 37:Beskrivning | 87:Antal | 108:Montör | 128:Dagtid | 149:Övertid | 171:Datum"});
    EXPECT_EQ(text_op("RSK").fontstorlek, 8);
    EXPECT_EQ(text_op("RSK").pos_mm.y(), 117);
}

// Both an empty c/o and "?" leave out the C/O line, so "Gatan 2" moves up one row, from 17 + 3 to
// 17 + 2 line heights.
TEST_F(Arbetsorder, AnEmptyOrQuestionedCoPrintsNoLine)
{
    for (const char* co : {"", "?"}) {
        SCOPED_TRACE(co);
        // rensa clears what earlier passes recorded, so text_op finds this pass's texts.
        p.rensa();
        order.co = co;
        invoicing::skriv_arbetsorder(p, order, invoicing::las_dokumentindata(datamapp()), false);
        EXPECT_NEAR(text_op("Gatan 2").pos_mm.y(), 17 + 2 * radhojd_mm(10), 1e-9);
    }
}

TEST_F(Arbetsorder, TheDescriptionWrapsAtFiftyKeepingALeadingBlank)
{
    // The first line passes 50 characters at the first blank of a two-character line break; the second
    // begins with the other blank and keeps it.
    order.beskrivning = "Byt ut blandaren i köket och se över avloppet under\r\n"
                        "diskbänken och kontrollera att vattenlåset är tätt och klart";
    invoicing::skriv_arbetsorder(p, order, invoicing::las_dokumentindata(datamapp()), false);

    // Description lines are the texts lying strictly between the "Arbetsbeskrivning" head at 68 mm
    // and the grid heads at 117 mm.
    QList<Op> beskrivning;
    for (const Op& op : p.texter(0, 0)) {
        if (op.pos_mm.y() > 68 && op.pos_mm.y() < 117)
            beskrivning << op;
    }
    ASSERT_EQ(beskrivning.size(), 3);
    EXPECT_EQ(beskrivning[0].text, "Byt ut blandaren i köket och se över avloppet under ");
    EXPECT_EQ(beskrivning[1].text, " diskbänken och kontrollera att vattenlåset är tätt ");
    EXPECT_EQ(beskrivning[2].text, "och klart");
    // The first line stands one 18-pt line below the head: 68 + 18 × 23 twips ≈ 68 + 7.30 mm.
    EXPECT_NEAR(beskrivning[0].pos_mm.y(), 68 + radhojd_mm(18), 1e-9);
    EXPECT_NEAR(beskrivning[0].pos_mm.x(), 15, 1e-9);
    EXPECT_EQ(beskrivning[0].fontstorlek, 10);
}

TEST_F(Arbetsorder, TheGridHasNineteenRowsWithThickFrameAndDivider)
{
    order.materialrader = {materialrad("1", "Rör", "1", "10")};
    invoicing::skriv_arbetsorder(p, order, invoicing::las_dokumentindata(datamapp()), false);

    // Expected order is the thick top rule at 123 mm, then, for each of the 19 rows, a thin rule
    // followed by the 8 verticals that end on it: 1 + 19 × 9 = 172 lines.
    const QList<Op> l = linjer(p, 0, 0);
    ASSERT_EQ(l.size(), 1 + 19 * 9);
    EXPECT_EQ(l[0].pos_mm, QPointF(15, 123));
    EXPECT_EQ(l[0].slut_mm, QPointF(193, 123));
    EXPECT_EQ(l[0].ritbredd, 10);

    const std::set<double> tjocka{15, 107, 193};
    const double x[] = {15, 36, 86, 107, 127, 148, 170, 193};
    for (int k = 0; k < 19; ++k) {
        SCOPED_TRACE(k);
        // Row k's thin rule lies at 129 + 7k mm and its verticals run from 123 + 7k down to it;
        // for k = 18 that is 249 to 255 mm.
        const Op& regel = l[1 + 9 * k];
        EXPECT_NEAR(regel.pos_mm.y(), 129 + 7 * k, 1e-9);
        EXPECT_NEAR(regel.slut_mm.y(), 129 + 7 * k, 1e-9);
        EXPECT_NEAR(regel.pos_mm.x(), 15, 1e-9);
        EXPECT_NEAR(regel.slut_mm.x(), 193, 1e-9);
        EXPECT_EQ(regel.ritbredd, 1);
        for (int i = 0; i < 8; ++i) {
            const Op& lod = l[2 + 9 * k + i];
            EXPECT_NEAR(lod.pos_mm.x(), x[i], 1e-9);
            EXPECT_NEAR(lod.slut_mm.x(), x[i], 1e-9);
            EXPECT_NEAR(lod.pos_mm.y(), 123 + 7 * k, 1e-9);
            EXPECT_NEAR(lod.slut_mm.y(), 129 + 7 * k, 1e-9);
            // The verticals at 15 and 193 mm frame the grid and the one at 107 mm divides it.
            // These draw 10 wide, the others 1.
            EXPECT_EQ(lod.ritbredd, tjocka.count(x[i]) ? 10 : 1) << x[i];
        }
    }
    // Nothing of the order's lines is printed.
    for (const Op& op : p.texter(0, 0))
        EXPECT_NE(op.text.trimmed(), "Rör");
    // The printer is left with thin lines for the next job.
    EXPECT_EQ(p.ritbredd(), 1);
}

// At 1200 dpi the thick top rule records 20 and the first thin rule 2, twice the widths the grid
// test records with the default A4 format.
TEST_F(Arbetsorder, LineWidthsKeepTheirThicknessOnAFinerPrinter)
{
    output::Sidformat f = output::Sidformat::a4();
    f.dpi_x = f.dpi_y = 1200;
    p.satt_format(f);
    invoicing::skriv_arbetsorder(p, order, invoicing::las_dokumentindata(datamapp()), false);
    const QList<Op> l = linjer(p, 0, 0);
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l[0].ritbredd, 20);
    EXPECT_EQ(l[1].ritbredd, 2);
}

} // namespace
