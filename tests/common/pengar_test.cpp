/*
 * Tests Belopp, an amount held as a count of units where one krona is 10000 units and one öre 100,
 * together with the formats and krona rounding built on it. Amounts come from text with a decimal
 * comma and space grouping, from doubles, and from kronor or öre. Ties round half away from zero
 * throughout, and sums, differences and products stop at the ends of qint64 instead of wrapping.
 */
#include "common/pengar.h"

#include "support/printto.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace common;

namespace
{

// Reads a test amount. An unreadable text fails the test and becomes a zero Belopp, so the test
// can go on.
Belopp kr(const char* text)
{
    std::optional<Belopp> b = Belopp::fran_text(QString::fromUtf8(text));
    EXPECT_TRUE(b.has_value()) << text;
    return b.value_or(Belopp{});
}

TEST(Belopp, LasesExaktUrText)
{
    struct Fall {
        const char* text;
        // Expected units, or nullopt where the text must be rejected.
        std::optional<qint64> enheter;
    } fall[] = {
        {"1 234,50", 12345000},
        {"1\u00a0234,50", 12345000},
        {"-12,525", -125250},
        {"\u22120,01", -100},
        {"0,12345", 1235}, // past the fourth decimal: half away from zero
        {"-0,12345", -1235},
        {"0,12344999", 1234},
        {"0,00004", 0},
        {"0,00005", 1},
        {"1,5E2", 1500000},
        {"922337203685477,5807", std::numeric_limits<qint64>::max()},
        {"922337203685478", std::nullopt}, // does not fit
        {"1E30", std::nullopt},
        {"1E-30", 0},
        {"12.5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
    };
    // "1 234,50" is 1234,50 × 10000 = 12345000. A non-breaking space groups like a space, and
    // U+2212 works as a minus. In "0,12345" the fifth decimal 5 rounds away from zero to 1235.
    // "922337203685477,5807" is exactly qint64's max, so one krona more no longer fits. A dot is
    // not a decimal point.
    for (const Fall& f : fall) {
        std::optional<Belopp> b = Belopp::fran_text(QString::fromUtf8(f.text));
        // Asserted, because the units cannot be compared when only one side was read.
        ASSERT_EQ(b.has_value(), f.enheter.has_value()) << f.text;
        if (b) {
            EXPECT_EQ(b->enheter, *f.enheter) << f.text;
        }
    }
    EXPECT_EQ(Belopp::fran_text_eller_noll("x"), Belopp{});
}

TEST(Belopp, FranDoubleAvrundarDecimaltHalvtBortFranNoll)
{
    struct Fall {
        double varde;
        qint64 enheter;
    } fall[] = {
        {10.02 * 1.25, 125250}, // binary 12.52499999..., the decimal tie 12,525
        {1.00005, 10001},           {-1.00005, -10001}, {0.1 + 0.2, 3000},
        {140 * 10.1 / 100, 141400}, {-0.0, 0},          {1234.5, 12345000},
    };
    // Rounding goes by the decimal value the double prints as, not its binary expansion. 1.00005
    // lies just below the tie in binary yet gives 10001, and 140 × 10.1 / 100 gives 141400, that
    // is 14,14.
    for (const Fall& f : fall)
        EXPECT_EQ(Belopp::fran_double(f.varde).enheter, f.enheter) << f.varde;
    // NaN becomes zero, and doubles past the range stop at qint64's ends.
    EXPECT_EQ(Belopp::fran_double(std::numeric_limits<double>::quiet_NaN()), Belopp{});
    EXPECT_EQ(Belopp::fran_double(1e300).enheter, std::numeric_limits<qint64>::max());
    EXPECT_EQ(Belopp::fran_double(-1e300).enheter, std::numeric_limits<qint64>::min());
}

TEST(Belopp, Rakneoperationer)
{
    EXPECT_EQ(Belopp::fran_kronor(12) + Belopp::fran_ore(50), kr("12,50"));
    EXPECT_EQ(Belopp::fran_kronor(12) - Belopp::fran_ore(1250), kr("-0,50"));
    EXPECT_EQ(-kr("3,25"), kr("-3,25"));
    EXPECT_EQ(kr("3,25") * 4, kr("13"));
    EXPECT_EQ(3 * kr("3,25"), kr("9,75"));
    Belopp summa;
    summa += kr("1,10");
    summa += kr("2,20");
    summa -= kr("0,30");
    EXPECT_EQ(summa, kr("3"));
    // Comparison follows the units, so 0,0001 is a single unit above zero.
    EXPECT_LT(kr("-1"), kr("0,0001"));
    EXPECT_GT(kr("1 000"), kr("999,9999"));
    EXPECT_DOUBLE_EQ(kr("1 234,5678").to_double(), 1234.5678);
}

TEST(Belopp, AvrundarTillOre)
{
    // Only the last two units decide. 12,525 is 125250 units, its remainder 50 is a tie and goes
    // away from zero for either sign, and -0,0049 rounds to zero.
    EXPECT_EQ(kr("12,525").avrunda_ore(), kr("12,53"));
    EXPECT_EQ(kr("-12,525").avrunda_ore(), kr("-12,53"));
    EXPECT_EQ(kr("12,5249").avrunda_ore(), kr("12,52"));
    EXPECT_EQ(kr("-0,0049").avrunda_ore(), Belopp{});
}

TEST(Belopp, MultiplicerarMedDecimalfaktor)
{
    struct Fall {
        const char* belopp;
        const char* faktor;
        const char* resultat;
        bool faktor_ar_belopp; // the factor has at most four decimals
    } fall[] = {
        {"10,02", "1,25", "12,525", true},
        {"0,0001", "0,5", "0,0001", true}, // tie at the fourth decimal: away from zero
        {"-0,0001", "0,5", "-0,0001", true},
        {"0,0001", "0,4999", "0", true},
        {"100", "-0,25", "-25", true},
        {"123,4567", "1000", "123456,7", true},
        {"1", "0,33333333333333333333333", "0,3333", false}, // more digits than the factor keeps
        {"2", "0,66666666666666666666666", "1,3333", false},
        {"3", "0,00005", "0,0002", false},
        {"5", "1E-40", "0", false},
        {"0", "1E300", "0", false},
    };
    // When a factor also fits in four decimals, the Belopp overload must agree with the text
    // overload. Text keeps every digit: 2 × 0,666… gives 1,3333, where a factor first cut to
    // 0,6667 would give 1,3334. Also 3 × 0,00005 = 0,00015, which rounds away from zero to 0,0002.
    for (const Fall& f : fall) {
        std::optional<Belopp> med_text = kr(f.belopp).multiplicera(QString::fromUtf8(f.faktor));
        ASSERT_TRUE(med_text.has_value()) << f.belopp << " x " << f.faktor;
        EXPECT_EQ(*med_text, kr(f.resultat)) << f.belopp << " x " << f.faktor;
        if (f.faktor_ar_belopp) {
            EXPECT_EQ(kr(f.belopp).multiplicera(kr(f.faktor)), kr(f.resultat))
                << f.belopp << " x " << f.faktor;
        }
    }
    // The text overload gives nullopt for an unreadable factor or a product past the range. The
    // Belopp overload saturates instead, as the range test below shows.
    EXPECT_FALSE(kr("1").multiplicera(QStringLiteral("x")).has_value());
    EXPECT_FALSE(kr("900000000000000").multiplicera(QStringLiteral("100")).has_value());
}

TEST(Format, BeloppsformatenMedOreavrundning)
{
    struct Fall {
        const char* belopp;
        const char* grupperat; // "##,#0.00"
        const char* tva;       // "0.00"
        const char* en;        // "0.0"
    } fall[] = {
        {"1234,5", "1 234,50", "1234,50", "1234,5"},
        {"0", "0,00", "0,00", "0,0"},
        {"0,5", "0,50", "0,50", "0,5"},
        {"12,525", "12,53", "12,53", "12,5"},
        {"-12,525", "-12,53", "-12,53", "-12,5"},
        {"12,25", "12,25", "12,25", "12,3"},
        {"-12,25", "-12,25", "-12,25", "-12,3"},
        {"999,995", "1 000,00", "1000,00", "1000,0"},
        {"1234567", "1 234 567,00", "1234567,00", "1234567,0"},
        {"-1234567,891", "-1 234 567,89", "-1234567,89", "-1234567,9"},
        {"123456789012", "123 456 789 012,00", "123456789012,00", "123456789012,0"},
        {"100", "100,00", "100,00", "100,0"},
        {"-0,004", "0,00", "0,00", "0,0"}, // rounds to zero: no sign
    };
    // The two-decimal formats round to öre half away from zero, and the grouped one puts a space
    // every three digits. The one-decimal format rounds to tenths, so 12,25 shows 12,3. An amount
    // that rounds to zero, such as -0,004, shows no minus.
    for (const Fall& f : fall) {
        const Belopp b = kr(f.belopp);
        EXPECT_EQ(format_belopp(b), QString::fromUtf8(f.grupperat)) << f.belopp;
        EXPECT_EQ(format_belopp_nil(b), QString::fromUtf8(f.grupperat)) << f.belopp;
        EXPECT_EQ(format_0_00(b), QString::fromUtf8(f.tva)) << f.belopp;
        EXPECT_EQ(format_0_0(b), QString::fromUtf8(f.en)) << f.belopp;
    }
    // Only the _nil format takes an optional, and it writes nullopt as "nil".
    EXPECT_EQ(format_belopp_nil(std::nullopt), QStringLiteral("nil"));
}

TEST(Format, DoubleGarGenomDecimalvardet)
{
    // The double overloads go through the same decimal value. 2.675 lies just below 2,675 in
    // binary yet shows 2,68.
    EXPECT_EQ(format_belopp(10.02 * 1.25), QStringLiteral("12,53"));
    EXPECT_EQ(format_belopp(-10.02 * 1.25), QStringLiteral("-12,53"));
    EXPECT_EQ(format_belopp_nil(0.0), QStringLiteral("0,00"));
    EXPECT_EQ(format_0_00(2.675), QStringLiteral("2,68"));
    EXPECT_EQ(format_0_0(0.25), QStringLiteral("0,3"));
}

TEST(Kronavrundning, AvrundarEfterStorlek)
{
    struct Fall {
        const char* att_betala;
        const char* rundat;
        const char* diff;
        bool uppat;
    } fall[] = {
        {"1 234,56", "1 235", "0,44", true},
        {"1 234,49", "1 234", "0,49", false},
        {"1 234,50", "1 235", "0,50", true},
        {"1 234,91", "1 235", "0,09", true},
        {"1 234,05", "1 234", "0,05", false},
        {"1 234,95", "1 235", "0,05", true},
        {"-1 234,56", "-1 235", "0,44", true},
        {"-1 234,49", "-1 234", "0,49", false},
        {"-1 234,50", "-1 235", "0,50", true},
        {"1 234,00", "1 234", "0", false},
        {"0,49", "0", "0,49", false},
        {"-0,30", "0", "0,30", false},
        {"99,50", "100", "0,50", true},
        {"0", "0", "0", false},
        // Written to two decimals first: 12,495 is 12,50, 12,4949 is 12,49, 1 543,2125 is 1 543,21.
        {"12,495", "13", "0,50", true},
        {"12,4949", "12", "0,49", false},
        {"-12,495", "-13", "0,50", true},
        {"1 543,2125", "1 543", "0,21", false},
    };
    // The amount is first cut to two decimals, and its öre then decide. At 50 or more the
    // magnitude goes up to the next krona with uppat true, and below that it goes down. diff is
    // the unsigned distance: 1 234,56 gives 1 235 with 0,44, and -0,30 gives 0 with 0,30.
    for (const Fall& f : fall) {
        const Kronavrundning r = avrunda_till_krona(kr(f.att_betala));
        EXPECT_EQ(r.rundat, kr(f.rundat)) << f.att_betala;
        EXPECT_EQ(r.diff, kr(f.diff)) << f.att_betala;
        EXPECT_EQ(r.uppat, f.uppat) << f.att_betala;
    }
    // 10.02 × 1.25 × 100 is 1252,5 in decimal, so it rounds up to 1 253.
    EXPECT_EQ(avrunda_till_krona(10.02 * 1.25 * 100).rundat, kr("1 253"));
}

// Arithmetic past the range of the currency fields stops at its ends instead of wrapping round to an
// amount of the other sign.
TEST(Belopp, SumsDifferencesAndRoundingPastTheRangeStopAtItsEnds)
{
    // max and min are qint64's ends counted in units.
    const Belopp max = Belopp::storsta();
    const Belopp min = Belopp::minsta();
    const Belopp ore = Belopp::fran_enheter(1);
    const struct {
        const char* namn;
        Belopp fatt;
        Belopp vantat;
    } fall[] = {
        {"max + 1 unit", max + ore, max},
        {"min - 1 unit", min - ore, min},
        {"max - min", max - min, max},
        {"min - max", min - max, min},
        {"-min", -min, max},
        {"-max", -max, Belopp::fran_enheter(-std::numeric_limits<qint64>::max())},
        {"max + max",
         [&] {
             Belopp summa = max;
             summa += max;
             return summa;
         }(),
         max},
        {"min -= max",
         [&] {
             Belopp skillnad = min;
             skillnad -= max;
             return skillnad;
         }(),
         min},
        {"max * 2", max * 2, max},
        {"-3 * max", -3 * max, min},
        {"max times 2,5", max.multiplicera(kr("2,5")), max},
        {"min times 1,25", min.multiplicera(kr("1,25")), min},
        {"kronor past the range", Belopp::fran_kronor(std::numeric_limits<qint64>::max() / 1000), max},
        {"öre past the range", Belopp::fran_ore(std::numeric_limits<qint64>::min() / 10), min},
        {"max to whole öre", max.avrunda_ore(), kr("922 337 203 685 477,58")},
        {"min to whole öre", min.avrunda_ore(), kr("-922 337 203 685 477,58")},
        {"the largest amount that still rounds to öre", kr("922 337 203 685 477,5749").avrunda_ore(),
         kr("922 337 203 685 477,57")},
    };
    // -max fits exactly and stays as it is. Only -min, which has no positive counterpart, stops at
    // max. fran_kronor multiplies by 10000 and fran_ore by 100, so both inputs overflow and stop
    // at an end. max ends 07 units past an öre, so it rounds down to …477,58.
    for (const auto& f : fall)
        EXPECT_EQ(f.fatt, f.vantat) << f.namn;

    // Near the ends the next whole krona up lies outside: the amount to pay goes down instead.
    const struct {
        Belopp att_betala;
        const char* rundat;
        const char* diff;
        bool uppat;
    } kronor[] = {
        {max, "922 337 203 685 477", "0,58", false},
        {min, "-922 337 203 685 477", "0,58", false},
        {kr("922 337 203 685 476,50"), "922 337 203 685 477", "0,50", true},
        {kr("-922 337 203 685 476,60"), "-922 337 203 685 477", "0,40", true},
    };
    // Rounding …477,58 up would need 478 kronor, which does not fit, so the two ends go down with
    // uppat false although 58 öre would normally round up. …476,50 still has room above it and
    // rounds up.
    for (const auto& k : kronor) {
        const Kronavrundning r = avrunda_till_krona(k.att_betala);
        EXPECT_EQ(r.rundat, kr(k.rundat)) << k.att_betala.enheter;
        EXPECT_EQ(r.diff, kr(k.diff)) << k.att_betala.enheter;
        EXPECT_EQ(r.uppat, k.uppat) << k.att_betala.enheter;
    }
}

} // namespace
