/*
 * Checks the number helpers of common/tal.h against tables of cases. Each text is read two ways:
 * as a whole value (fullt_varde, ar_tal and fullt_varde_eller_noll) and as a leading number
 * (prefix_varde). tal_text is checked against exact output and for a round trip through
 * fullt_varde. The exact product of two texts read by detail::las_decimaltal and multiplied by
 * multiplicera is checked as decimal_text writes it within a character limit.
 */
#include "common/tal.h"

#include "support/printto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <limits>
#include <optional>

using namespace common;

namespace
{

// Built from code points so that the cases can put a no-break space into a text while the source
// stays ASCII.
const QString nbsp(QChar(0x00A0));
// U+2212, the minus sign, as opposed to the ASCII hyphen-minus used in most cases.
const QString minus(QChar(0x2212));

// One case: `fullt` is nullopt when the whole text is not a number, and `prefix` is 0 when the
// text has no leading number.
struct Lasning {
    QString text;
    std::optional<double> fullt;
    double prefix;
};

// The text with every character outside printable ASCII as U+XXXX, so that a blank, a tab and a
// no-break space read differently in the test's name.
void PrintTo(const Lasning& fall, std::ostream* ut)
{
    *ut << '"';
    // Printable ASCII goes out as is, except the blank itself, which gets its own branch so that
    // only it prints as a plain space.
    for (const QChar c : fall.text) {
        if (c.unicode() > 0x20 && c.unicode() < 0x7F)
            *ut << static_cast<char>(c.unicode());
        else if (c == QLatin1Char(' '))
            *ut << ' ';
        else
            *ut << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c.unicode()) << std::dec;
    }
    *ut << '"';
}

class TvaLasningar : public testing::TestWithParam<Lasning>
{
};

TEST_P(TvaLasningar, LaserTextenPaBadaSatten)
{
    const Lasning& fall = GetParam();
    // fullt_varde must return exactly the expected optional, nullopt included.
    EXPECT_EQ(fullt_varde(fall.text), fall.fullt);
    // ar_tal must agree with whether the whole reading succeeded.
    EXPECT_EQ(ar_tal(fall.text), fall.fullt.has_value());
    // Where the whole reading fails, the expected value falls back to 0.
    EXPECT_EQ(fullt_varde_eller_noll(fall.text), fall.fullt.value_or(0.0));
    EXPECT_EQ(prefix_varde(fall.text), fall.prefix);
}

// Worked readings: "12,50" takes the comma as decimal mark when read whole (12.5), but the leading
// reading stops at the comma (12). " 12.5x" fails whole because of the x, while its leading
// reading takes the dot (12.5). Single blanks or a no-break space group thousands ("1 234 567"
// gives 1234567), but "1  234" with two blanks fails. The U+2212 minus counts only for the whole
// reading. "1e999" overflows to nullopt, and "-1e-999" underflows to 0.
INSTANTIATE_TEST_SUITE_P(
    Tal, TvaLasningar,
    testing::Values(
        Lasning{"12,50", 12.5, 12}, Lasning{" 12.5x", std::nullopt, 12.5},
        Lasning{"12.5", std::nullopt, 12.5}, Lasning{"-1 234,50", -1234.5, -1},
        Lasning{"1" + nbsp + "234,50", 1234.5, 1}, Lasning{"1 234 567", 1234567, 1},
        Lasning{minus + "5", -5, 0}, Lasning{"+7", 7, 7}, Lasning{"  30  ", 30, 30}, Lasning{"\t30", 30, 30},
        Lasning{",5", 0.5, 0}, Lasning{"5,", 5, 5}, Lasning{"-.5", std::nullopt, -0.5},
        Lasning{"1,5E3", 1500, 1}, Lasning{"2E-2", 0.02, 2}, Lasning{"007", 7, 7}, Lasning{"0", 0, 0},
        Lasning{"abc", std::nullopt, 0}, Lasning{"", std::nullopt, 0}, Lasning{"   ", std::nullopt, 0},
        Lasning{"-", std::nullopt, 0}, Lasning{",", std::nullopt, 0}, Lasning{"12 x", std::nullopt, 12},
        Lasning{"12abc", std::nullopt, 12}, Lasning{"1  234", std::nullopt, 1}, Lasning{" 1 234", 1234, 1},
        Lasning{"1 234 ", 1234, 1}, Lasning{"1 ,5", std::nullopt, 1}, Lasning{"- 5", std::nullopt, 0},
        Lasning{"5-", std::nullopt, 5}, Lasning{"1,2,3", std::nullopt, 1}, Lasning{"1E", std::nullopt, 1},
        Lasning{"1,5 E3", std::nullopt, 1}, Lasning{"1e999", std::nullopt, 1}, Lasning{"-1e-999", 0, -1}));

// Each value must print with a comma as decimal mark, no trailing zeros and at most fifteen
// significant digits. So 1/3 gives fifteen 3s, and 140 * 10.1 / 100 gives "14,14" despite its
// binary error. -0.0 prints as "0". 1e15 and 1e-5 switch to E notation with a sign and two
// exponent digits, while 1e14 and 0.0001 stay plain.
TEST(TalText, SkriverDetLagradeTalet)
{
    struct Fall {
        double varde;
        const char* text;
    } fall[] = {
        {140 * 10.1 / 100, "14,14"},
        {3.0, "3"},
        {0.5, "0,5"},
        {-0.5, "-0,5"},
        {-0.0, "0"},
        {0.0, "0"},
        {1.0 / 3, "0,333333333333333"},
        {1234567.25, "1234567,25"},
        {1e14, "100000000000000"},
        {0.0001, "0,0001"},
        {1e15, "1E+15"},
        {1e-5, "1E-05"},
        {10.02 * 1.25, "12,525"},
        {24.0 / 12, "2"},
        {18.0 / 12, "1,5"},
    };
    for (const Fall& f : fall)
        EXPECT_EQ(tal_text(f.varde), QString::fromUtf8(f.text)) << f.varde;
}

TEST(TalText, LasesTillbakaAvDenFullaLasningen)
{
    // Whatever tal_text writes, the whole reading must take it back.
    for (double varde : {140 * 10.1 / 100, -2.75, 1e-5, 1e15, 123456.789, -1.0 / 3}) {
        const std::optional<double> last = fullt_varde(tal_text(varde));
        ASSERT_TRUE(last.has_value()) << varde;
        // The allowed error scales with the value: for 1e15 it is 10, and for 1e-5 it is 1e-19.
        EXPECT_NEAR(*last, varde, std::abs(varde) * 1e-14);
    }
}

// The exact product of two texts read as full values, written in at most `hogst` characters.
TEST(Decimaltal, ProduktenBeharallaDecimalerSomRyms)
{
    // `hogst` counts every character, sign and comma included. -0,308641972530864197253086419 is
    // 30 characters, so the exact -0,30864197253086419725308641925 keeps 27 decimals and its tail
    // ...419|25 rounds down. 9,9996 in 5 rounds to 10,000, which is written "10". 999,5 in 3 would
    // need "1000", so it gives nullopt.
    struct Fall {
        const char* a;
        const char* b;
        int hogst;
        std::optional<QString> text;
    } fall[] = {
        {"12,345", "0,25", 30, "3,08625"},
        {"13,7411", "0,25", 30, "3,435275"},
        {"137", "10,03", 30, "1374,11"},
        {"140", "0,1", 30, "14"},
        {"-1 234,5", "0,25", 30, "-308,625"},
        {"0,5", "-0,5", 30, "-0,25"},
        {"0", "12,5", 30, "0"},
        {"-0,001", "0", 30, "0"},
        {"5E3", "0,25", 30, "1250"},
        {"0,0001", "0,0001", 30, "0,00000001"},
        {"99999999999999999999", "99999999999999999999", 40, "9999999999999999999800000000000000000001"},
        // Decimals past the field's size are rounded off, half away from zero.
        {"1,23456789012345678901234567", "0,25", 30, "0,3086419725308641972530864175"},
        {"1,234567890123456789012345677", "0,25", 30, "0,3086419725308641972530864193"},
        {"-1,234567890123456789012345677", "0,25", 30, "-0,308641972530864197253086419"},
        {"1,23456789012345678901234567", "0,25", 10, "0,30864197"},
        {"-3,08625", "1", 6, "-3,086"},
        {"3,0865", "1", 5, "3,087"},
        {"9,9996", "1", 5, "10"},
        {"-9,99", "1", 3, "-10"},
        {"0,004", "1", 4, "0"},
        {"0,005", "1", 4, "0,01"},
        // Not even the whole part fits.
        {"1234,5", "1", 3, std::nullopt},
        {"999,5", "1", 3, std::nullopt},
        {"1E40", "1", 30, std::nullopt},
    };
    for (const Fall& f : fall) {
        const auto a = detail::las_decimaltal(QString::fromUtf8(f.a));
        const auto b = detail::las_decimaltal(QString::fromUtf8(f.b));
        // The inputs must themselves read, or the case says nothing about the product.
        ASSERT_TRUE(a && b) << f.a << " " << f.b;
        EXPECT_EQ(decimal_text(multiplicera(*a, *b), f.hogst), f.text)
            << f.a << " x " << f.b << " in " << f.hogst;
    }
}

} // namespace
