/*
 * Checks the order totals computed from time, car and material lines against hand-worked amounts
 * written as Swedish number text. A table of named cases, each made by editing one default
 * Summaunderlag, runs through berakna_ordersummor in a parameterised test. Further tests read the
 * material grid's cells for purchase price, discounted purchase price and sales price. The last
 * test compares the screen rules with the printed-invoice rules through berakna_materialrad and
 * berakna_order, checking Belopp values parsed from text.
 */
#include "orders/summor.h"

#include "support/printto.h"

#include <gtest/gtest.h>

namespace
{

using orders::Bilrad;
using orders::Materialrad;
using orders::Summaunderlag;
using orders::Tidrad;

// A material line with the fields the totals read: own price, purchase price, quantity, discount and the
// purchase price after the wholesaler's discount.
Materialrad matr(const char* fpris, const char* inpris, const char* fantal, const char* rabatt = "0",
                 const char* inpris_rab = "0,00")
{
    // The article number, text, source, unit, index and tab are fixed filler that no expected
    // total depends on.
    Materialrad r;
    r.fartnr = "1234567";
    r.fbeskr = "Rör";
    r.fpris = QString::fromUtf8(fpris);
    r.inpris = QString::fromUtf8(inpris);
    r.fantal = QString::fromUtf8(fantal);
    r.rabatt = QString::fromUtf8(rabatt);
    // The default inpris_rab of 0,00 means "no discounted purchase price", so the purchase columns
    // fall back to inpris, as the purchase-column test shows.
    r.inpris_rab = QString::fromUtf8(inpris_rab);
    r.kalla = "Pris";
    r.typ = "ST";
    r.idx = "0";
    r.flik = "?";
    return r;
}

// Only the quantity and hourly price vary, so a line adds antal x timpris before any discount.
Tidrad tid(const char* antal, const char* timpris)
{
    return Tidrad{"Montage ", QString::fromUtf8(antal), QString::fromUtf8(timpris), "", "tim", "Åsa",
                  "Montage"};
}

Bilrad bil(const char* antal, const char* bilpris)
{
    return Bilrad{"Bil ", QString::fromUtf8(antal), QString::fromUtf8(bilpris), "", "mil", "Bil"};
}

Summaunderlag underlag()
{
    // A prisfaktor of 140 turns a purchase price into a sales price times 1,40, e.g. 10 becomes
    // 14,00.
    Summaunderlag u;
    u.prisfaktor = "140";
    // All three agreed amounts at 0,00 mean no agreed price, so every case but the agreed-price
    // ones gets computed totals.
    u.pris_moms = u.pris_total = u.pris_totplus = "0,00";
    return u;
}

struct Fall {
    const char* namn;
    Summaunderlag u;
    orders::Ordersummor order; // TID, BIL, MATR, TOTAL_EX, MOMS, TOTAL
};

// Lets gtest print a failing parameter as its case name instead of a byte dump of the struct.
void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.namn;
}

std::vector<Fall> fall()
{
    std::vector<Fall> f;
    // Each case starts from a fresh underlag and andra edits only the fields it tests, so every
    // other field keeps the defaults above.
    auto lagg = [&f](const char* namn, auto andra, orders::Ordersummor order) {
        Summaunderlag u = underlag();
        andra(u);
        f.push_back({namn, u, order});
    };
    lagg("no lines at all", [](Summaunderlag&) {}, {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00"});
    // 2 x 100 = 200, less 10 % on the line = 180, less 5 % customer discount = 171; VAT 42,75;
    // 213,75 rounds to a whole 214,00.
    lagg("own price with line and customer discount",
         [](Summaunderlag& u) {
             u.materialrader = {matr("100", "0,00", "2", "10")};
             u.mrabb = "5";
         },
         {"0,00", "0,00", "171,00", "171,00", "42,75", "214,00"});
    // 10 x 1,40 = 14,00 with VAT 3,50; the gross 17,50 rounds half up to 18,00.
    lagg("derived price with prisfaktor",
         [](Summaunderlag& u) { u.materialrader = {matr("0,00", "10", "1")}; },
         {"0,00", "0,00", "14,00", "14,00", "3,50", "18,00"});
    lagg("derived price with line discount and a decimal factor",
         [](Summaunderlag& u) {
             u.materialrader = {matr("0", "10,10", "3", "12,5")};
             u.prisfaktor = "132,5";
         },
         // 10,10 x 3 = 30,30, less 12,5 % = 26,5125, x 1,325 = 35,12906
         {"0,00", "0,00", "35,13", "35,13", "8,78", "44,00"});
    lagg("a line without any price adds nothing, also after a priced line",
         [](Summaunderlag& u) {
             u.materialrader = {matr("50", "0", "1"), matr("0,00", "0,00", "7")};
         },
         {"0,00", "0,00", "50,00", "50,00", "12,50", "63,00"});
    lagg("a negative or zero line discount gives no discount",
         [](Summaunderlag& u) {
             u.materialrader = {matr("100", "0", "1", "-10"), matr("100", "0", "1", "0")};
         },
         {"0,00", "0,00", "200,00", "200,00", "50,00", "250,00"});
    lagg("an empty prisfaktor prices derived lines at 0",
         [](Summaunderlag& u) {
             u.materialrader = {matr("0", "10", "1"), matr("5", "0", "1")};
             u.prisfaktor = "";
         },
         {"0,00", "0,00", "5,00", "5,00", "1,25", "6,00"});
    // The screen reads the customer discount by its whole part, so 200 less 5 % gives 190; the
    // print takes 5,5 as written.
    lagg("a discount box holding 5,5 counts as 5 %",
         [](Summaunderlag& u) {
             u.tidrader = {tid("2", "100")};
             u.trabb = "5,5";
         },
         {"190,00", "0,00", "0,00", "190,00", "47,50", "238,00"});
    lagg("time and car with discounts and decimal quantities",
         [](Summaunderlag& u) {
             u.tidrader = {tid("1,5", "420,00"), tid("2", "380")};
             u.bilrader = {bil("12", "18,50")};
             u.trabb = "10";
             u.brabb = "20";
         },
         // (630 + 760) x 0,9 = 1 251; 222 x 0,8 = 177,60
         {"1 251,00", "177,60", "0,00", "1 428,60", "357,15", "1 786,00"});
    // Only the last time line parses fully; the quantity "två", the price "1,2,3" and the empty
    // car quantity each add 0 rather than failing.
    lagg("quantities and prices that are no number add 0",
         [](Summaunderlag& u) {
             u.tidrader = {tid("abc", "100"), tid("2", "x"), tid("1", "100")};
             u.bilrader = {bil("", "10")};
             u.materialrader = {matr("10", "0", "två"), matr("1,2,3", "0", "1")};
         },
         {"100,00", "0,00", "0,00", "100,00", "25,00", "125,00"});
    // The gross total comes from the unrounded net: 987,592 x 1,25 = 1 234,49, which rounds down,
    // although MATR shows 987,59.
    lagg("a gross total of 1 234,49 rounds down",
         [](Summaunderlag& u) { u.materialrader = {matr("987,592", "0", "1")}; },
         {"0,00", "0,00", "987,59", "987,59", "246,90", "1 234,00"});
    lagg("a gross total of 1 234,50 rounds up",
         [](Summaunderlag& u) { u.materialrader = {matr("987,6", "0", "1")}; },
         {"0,00", "0,00", "987,60", "987,60", "246,90", "1 235,00"});
    lagg("a gross total of 1 234,95 rounds up",
         [](Summaunderlag& u) { u.materialrader = {matr("987,96", "0", "1")}; },
         {"0,00", "0,00", "987,96", "987,96", "246,99", "1 235,00"});
    // -987,648 x 1,25 = -1 234,56 rounds by magnitude to -1 235, so rounding is not simply toward
    // positive infinity.
    lagg("a negative gross total rounds by its size and keeps its sign",
         [](Summaunderlag& u) { u.materialrader = {matr("987,648", "0", "-1")}; },
         {"0,00", "0,00", "-987,65", "-987,65", "-246,91", "-1 235,00"});
    // The agreed amounts replace TOTAL_EX, MOMS and TOTAL, while TID, BIL and MATR still follow
    // the lines.
    lagg("an agreed-price job shows its own VAT, total and amount to pay",
         [](Summaunderlag& u) {
             u.tidrader = {tid("3", "400")};
             u.bilrader = {bil("1", "50")};
             u.materialrader = {matr("100", "0", "1")};
             u.pris_moms = "1 000,00";
             u.pris_total = "4000";
             u.pris_totplus = "5 000,00";
         },
         {"1 200,00", "50,00", "100,00", "4 000,00", "1 000,00", "5 000,00"});
    lagg("the agreed amount to pay is rounded too",
         [](Summaunderlag& u) {
             u.pris_moms = "999,90";
             u.pris_total = "3 999,60";
             u.pris_totplus = "4999,5";
         },
         {"0,00", "0,00", "0,00", "3 999,60", "999,90", "5 000,00"});
    // Once pris_totplus is not a positive number, the agreed VAT and net are ignored as well;
    // TOTAL_EX stays 100,00, not 4 000,00.
    lagg("an agreed amount to pay of 0 or no number leaves the computed totals",
         [](Summaunderlag& u) {
             u.tidrader = {tid("1", "100")};
             u.pris_moms = "1 000,00";
             u.pris_total = "4 000,00";
             u.pris_totplus = "Ja";
         },
         {"100,00", "0,00", "0,00", "100,00", "25,00", "125,00"});
    return f;
}

class Ordersummor : public ::testing::TestWithParam<Fall>
{
};

TEST_P(Ordersummor, FollowTheLines)
{
    const Fall& f = GetParam();
    const auto s = orders::berakna_ordersummor(f.u);
    EXPECT_EQ(s.order.TID, f.order.TID);
    EXPECT_EQ(s.order.BIL, f.order.BIL);
    EXPECT_EQ(s.order.MATR, f.order.MATR);
    EXPECT_EQ(s.order.TOTAL_EX, f.order.TOTAL_EX);
    EXPECT_EQ(s.order.MOMS, f.order.MOMS);
    EXPECT_EQ(s.order.TOTAL, f.order.TOTAL);
    // The grid's net sales-price cell must show the same text as the order's material total.
    EXPECT_EQ(s.material.netto_utpris, f.order.MATR);
}

// Characters that are not alphanumeric become '_' because gtest test names may hold only letters,
// digits and '_'; gtest rejects duplicate names, so two case names that differ only in punctuation
// would clash.
INSTANTIATE_TEST_SUITE_P(Fall, Ordersummor, ::testing::ValuesIn(fall()),
                         [](const ::testing::TestParamInfo<Fall>& info) {
                             std::string namn;
                             for (const char* c = info.param.namn; *c; ++c)
                                 namn += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return namn;
                         });

TEST(Materialsummor, EmptyGridReadsZero)
{
    const auto m = orders::berakna_ordersummor(underlag()).material;
    for (const QString& cell : {m.netto_ej_rab, m.moms_ej_rab, m.total_ej_rab, m.netto_rab, m.moms_rab,
                                m.total_rab, m.netto_utpris, m.moms_utpris, m.total_utpris})
        EXPECT_EQ(cell, "0,00");
}

TEST(Materialsummor, PurchaseColumnsTakeTheDiscountedPriceWhereThereIsOne)
{
    Summaunderlag u = underlag();
    // The first line uses its discounted price 8; 0,00 and "abc" count as no discounted price, so
    // those lines keep inpris.
    u.materialrader = {matr("0", "10", "2", "0", "8"), matr("0", "100", "1", "0", "0,00"),
                       matr("25", "4", "1,5", "0", "abc")};
    // The 10 % customer discount touches only the sales-price columns; both purchase columns stay
    // undiscounted.
    u.mrabb = "10";
    const auto m = orders::berakna_ordersummor(u).material;
    // 20 + 100 + 6
    EXPECT_EQ(m.netto_ej_rab, "126,00");
    EXPECT_EQ(m.moms_ej_rab, "31,50");
    EXPECT_EQ(m.total_ej_rab, "157,50");
    // 16 + 100 + 6
    EXPECT_EQ(m.netto_rab, "122,00");
    EXPECT_EQ(m.moms_rab, "30,50");
    EXPECT_EQ(m.total_rab, "152,50");
    // (28 + 140 + 37,50) x 0,9
    EXPECT_EQ(m.netto_utpris, "184,95");
    // 184,95 x 0,25 = 46,2375 shows as 46,24; these grid cells round to öre, not to whole kronor
    // like TOTAL.
    EXPECT_EQ(m.moms_utpris, "46,24");
    EXPECT_EQ(m.total_utpris, "231,19");
}

TEST(Materialsummor, VatAndTotalCellsFollowTheShownNet)
{
    Summaunderlag u = underlag();
    u.materialrader = {matr("0", "10,004", "1")};
    const auto m = orders::berakna_ordersummor(u).material;
    EXPECT_EQ(m.netto_ej_rab, "10,00");
    // 1,25 x 10,00, not 1,25 x 10,004 = 12,505
    EXPECT_EQ(m.total_ej_rab, "12,50");
    EXPECT_EQ(m.moms_ej_rab, "2,50");
}

TEST(Materialsummor, ManyLinesSumWithoutDrift)
{
    Summaunderlag u = underlag();
    for (int i = 0; i < 1000; ++i)
        u.materialrader.append(matr("0,10", "0", "1"));
    // Adding 0,10 a thousand times must land on exactly 100,00, which a binary floating sum could
    // miss.
    EXPECT_EQ(orders::berakna_ordersummor(u).order.MATR, "100,00");
}

// The same lines by the rules of the screen and of a printed invoice: the print rounds every line, reads
// a line's discount by its leading number and applies a negative one, and takes the customer discounts as
// written to one or two decimals.
TEST(Summaregler, PrintedTotalsDifferFromTheScreenWhereTheRulesSay)
{
    using common::Belopp;
    using orders::Summaregler;
    // Every expected amount is parsed with the same Belopp parser the code under test uses, so the
    // text on each side compares as a value.
    auto kr = [](const char* text) { return Belopp::fran_text(QString::fromUtf8(text)).value(); };

    struct Regelfall {
        const char* namn;
        Materialrad rad;
        const char* skarm;
        const char* utskrift;
    } rader[] = {
        {"discount by its leading number", matr("200", "0", "1", "12,5"), "175", "176"},
        {"negative discount", matr("50", "0", "2", "-10"), "100", "110"},
        {"line rounded to öre", matr("0", "3,333", "1"), "4,6662", "4,66"},
        {"purchase amount rounded first", matr("0", "0,005", "1"), "0,007", "0,01"},
    };
    for (const auto& f : rader) {
        EXPECT_EQ(orders::berakna_materialrad(f.rad, "140", Summaregler::Skarm).belopp, kr(f.skarm))
            << f.namn;
        Summaunderlag u = underlag();
        u.materialrader = {f.rad};
        EXPECT_EQ(orders::berakna_order(u, Summaregler::Utskrift).materialsumma.summa, kr(f.utskrift))
            << f.namn;
    }

    Summaunderlag u = underlag();
    u.materialrader = {matr("100", "0", "10", "10")};
    u.tidrader = {tid("1,5", "333,33")};
    u.bilrader = {bil("3", "10")};
    u.mrabb = "5,5";
    u.trabb = "12,5";
    // A customer discount that is no number counts as 0 in both rule sets, so the car total stays
    // 3 x 10 = 30.
    u.brabb = "x";

    const orders::Orderberakning skarm = orders::berakna_order(u, Summaregler::Skarm);
    EXPECT_EQ(skarm.materialsumma.netto, kr("855")); // 900 less 5 %
    EXPECT_EQ(skarm.tidsumma.netto, kr("439,9956")); // 499,995 less 12 %
    // The article discount is the line discount: 10 % of 100 x 10 = 100, the same under both
    // rules.
    EXPECT_EQ(skarm.artikelrabatt, kr("100"));

    const orders::Orderberakning tryck = orders::berakna_order(u, Summaregler::Utskrift);
    EXPECT_EQ(tryck.materialsumma.procent, "5,5");
    EXPECT_EQ(tryck.materialsumma.rabatt, kr("49,50"));
    EXPECT_EQ(tryck.materialsumma.netto, kr("850,50"));
    EXPECT_EQ(tryck.tidsumma.procent, "12,50");
    EXPECT_EQ(tryck.tidsumma.rabatt, kr("62,50")); // 499,995 x 12,5 % = 62,4994
    EXPECT_EQ(tryck.tidsumma.netto, kr("437,50"));
    EXPECT_EQ(tryck.bilsumma.procent, "0,00");
    EXPECT_EQ(tryck.bilsumma.netto, kr("30"));
    EXPECT_EQ(tryck.artikelrabatt, kr("100"));
    // 850,50 + 437,50 + 30 = 1 318. Under the print rules the amount to pay stays 1 647,50, while
    // TOTAL in the cases above rounds to whole kronor.
    EXPECT_EQ(tryck.netto, kr("1318"));
    EXPECT_EQ(tryck.moms, kr("329,50"));
    EXPECT_EQ(tryck.att_betala, kr("1647,50"));
}

} // namespace
