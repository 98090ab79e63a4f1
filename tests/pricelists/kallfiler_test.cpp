/*
 * Tests for the fixed-column line layouts of the five price sources and the reading of those lines
 * back into Materialrad entries with eleven fields. Each test builds a Prisartikel with artikel(),
 * formats it with a source's line function and compares the exact bytes or the fields read back.
 * Further tests cover the DOS letter conversion each source applies, how the price columns are
 * read, which lines count as RSK lines, and how the Dahl discount agreement gives a group's
 * discount and a discounted price.
 */
#include "pricelists/kallfiler.h"

#include "pricelists/syntetiska_prislistor.h"

#include "support/printto.h"

#include <gtest/gtest.h>

namespace
{

using namespace pricelists;
using common::Belopp;
using orders::Materialrad;

// Every article gets the same RSK number and unit ST. Each test sets only the fields it checks.
Prisartikel artikel(const char* beskrivning, Belopp pris)
{
    Prisartikel a;
    a.rsk = "1234567";
    a.beskrivning = beskrivning;
    a.enhet = "ST";
    a.pris = pris;
    return a;
}

// Prices are stored in öre. Ekmark writes 12305 as "00012305". Dahl writes 123450 öre as kronor
// with three decimals, "1234,500". R-pris writes its price and its selling price as eight-digit
// öre. GG writes 725 as nine digits.
TEST(Prisfilsrader, EveryLayoutByteForByte)
{
    Prisartikel e = artikel("KOPPARROR 15MM", Belopp::fran_ore(12305));
    e.eget_nr = "A0123";
    EXPECT_EQ(ekmark_rad(e),
              QByteArray("1234567KOPPARROR 15MM             00012305                  ST  A0123"));

    Prisartikel d = artikel("PRESSKOPPLING 22", Belopp::fran_ore(123450));
    d.grupp = "012345";
    EXPECT_EQ(dahl_rad(d), QByteArray(" 1234567PRESSKOPPLING 22              ST  012345     1234,500"));

    Prisartikel r = artikel("BLANDARE", Belopp::fran_ore(9990));
    r.utpris = Belopp::fran_ore(14900);
    r.grupp = "1012";
    EXPECT_EQ(rpris_rad(r), QByteArray(" 1234567BLANDARE                   00009990000149001012     ST  "));

    EXPECT_EQ(ahlsell_rad(artikel("VENTIL", Belopp::fran_ore(4560))),
              QByteArray("1234567 00004560    ST                VENTIL                             "));
    EXPECT_EQ(gg_rad(artikel("RORBOJ", Belopp::fran_ore(725))),
              QByteArray("1234567      000000725 RORBOJ                        "));

    EXPECT_EQ(dahl_avtalsrad("012345", Belopp::fran_text_eller_noll("12,5")),
              QByteArray("012345                                 12,5"));
}

// One description holding every DOS letter byte, as each source's line gives it.
TEST(Prisfilsrader, EachSourceConvertsItsOwnLetters)
{
    // One byte string is read through each source's line. The expected results show that Ekmark,
    // Ahlsell and Dahl give the versaler text, R-pris and GG give the sex text, and an own article
    // gives the ingen text.
    const QByteArray bokstaver = "\x99\x8E\x8F\x86\x84\x94\x82";
    const QString versaler = QString::fromUtf8("ÖÄÅ†„”‚");
    const QString sex = QString::fromUtf8("ÖÄÅåäö‚");
    const QString ingen = QString::fromUtf8("™Ž\xC2\x8F†„”‚");

    Prisartikel a = artikel("", Belopp{});
    const QString kalla = QStringLiteral("1");

    a.beskrivning = bokstaver;
    // The descriptions come back padded: Ekmark and R-pris to 27 characters, Ahlsell to 35, GG and
    // Dahl to 30.
    EXPECT_EQ(ekmark_materialrad(ekmark_rad(a), kalla).fbeskr, versaler + QString(20, ' '));
    EXPECT_EQ(rpris_materialrad(rpris_rad(a), kalla).fbeskr, sex + QString(20, ' '));
    EXPECT_EQ(ahlsell_materialrad(ahlsell_rad(a), kalla, 7).fbeskr, versaler + QString(28, ' '));
    EXPECT_EQ(gg_materialrad(gg_rad(a), kalla, 7).fbeskr, sex + QString(23, ' '));
    EXPECT_EQ(dahl_materialrad(dahl_rad(a), kalla, true).fbeskr, versaler + QString(23, ' '));

    // Dahl's free-text hit converts only the first 27 of its 30 characters.
    a.beskrivning = QByteArray(25, 'X') + bokstaver.left(5);
    EXPECT_EQ(dahl_materialrad(dahl_rad(a), kalla, false).fbeskr,
              QString(25, 'X') + QString::fromUtf8("ÖÄ\xC2\x8F†„"));
    EXPECT_EQ(dahl_materialrad(dahl_rad(a), kalla, true).fbeskr,
              QString(25, 'X') + QString::fromUtf8("ÖÄÅ†„"));

    // The own-article line keeps 20 description characters plus one blank. The same width cuts
    // "Servicetimme hos kunden" down to "Servicetimme hos kun " further on.
    const EgenArtikel egen{"0001234", bokstaver + QByteArray(23, ' '), "10,00     "};
    EXPECT_EQ(egen_artikel_rad(egen, kalla).fbeskr, ingen + QString(13, ' ') + QLatin1Char(' '));
}

TEST(Prisfilsrader, TheElevenFieldsOfEachSourcesLine)
{
    Prisartikel a = artikel("RÖRBÖJ", Belopp::fran_ore(12305));
    a.beskrivning = testsupport::dos("RÖRBÖJ");
    a.eget_nr = "B0042";
    a.grupp = "012345";
    a.utpris = Belopp::fran_ore(20000);
    const QString rorboj = QStringLiteral("RÖRBÖJ");
    const auto fyll = [](const QString& t, int n) { return t.leftJustified(n, ' '); };

    // The fields run in this order: number, description, purchase price, source label, the kalla
    // argument, unit, selling price, two zeros, price again, and tab. Ekmark's label is built from
    // the own number: B0042 appears as "B- 42".
    const Materialrad ekmark = ekmark_materialrad(ekmark_rad(a), "2");
    EXPECT_EQ(ekmark, (Materialrad{"1234567", fyll(rorboj, 27), "123,05", "B- 42", "2", "ST  ", "0,00", "0",
                                   "0", "123,05", "?"}));

    // With true, the Dahl tab field holds the group code. With false, it holds "?".
    Materialrad dahl = dahl_materialrad(dahl_rad(a), "2", true);
    EXPECT_EQ(dahl, (Materialrad{"1234567", fyll(rorboj, 30), "    123,050", "Dahl", "2", "ST  ", "0,00", "0",
                                 "0", "    123,050", "012345"}));
    EXPECT_EQ(dahl_materialrad(dahl_rad(a), "2", false).flik, "?");

    a.grupp = "1012";
    // R-pris carries the selling price 200,00 and puts its group in the tab field.
    EXPECT_EQ(rpris_materialrad(rpris_rad(a), "2"),
              (Materialrad{"1234567", fyll(rorboj, 27), "123,05", "R-Pris", "2", "ST  ", "200,00", "0", "0",
                           "123,05", "1012"}));
    // The third argument is the width of the number field: with 8, the number gets a trailing
    // blank, and with 7, it does not. GG's line layout has no unit column, and its entry gets STK.
    EXPECT_EQ(ahlsell_materialrad(ahlsell_rad(a), "2", 8),
              (Materialrad{"1234567 ", fyll(rorboj, 35), "000123,05", "Ahlsell", "2", "ST ", "0,00", "0", "0",
                           "000123,05", "?"}));
    EXPECT_EQ(gg_materialrad(gg_rad(a), "2", 7),
              (Materialrad{"1234567", fyll(rorboj, 30), "0000123,05", "GG Carat", "2", "STK", "0,00", "0",
                           "0", "0000123,05", "?"}));

    const EgenArtikel egen = EgenArtikel::fran_text("0001234", "Servicetimme hos kunden", "450,00");
    EXPECT_EQ(egen_artikel_rad(egen, "2"), (Materialrad{"0001234", "Servicetimme hos kun ", "0,00", "R-pris",
                                                        "2", "Stk", "450,00    ", "0", "0", "0,00", "?"}));
}

TEST(Prisfilsrader, PriceColumnsAsTheyStand)
{
    // Öre 05 stay five öre; kronor read by their prefix value; GG's zero kronor read "00".
    QByteArray rad = ekmark_rad(artikel("X", Belopp::fran_ore(5)));
    EXPECT_EQ(ekmark_materialrad(rad, "1").inpris, "0,05");
    satt_falt(rad, ekmark::kronor, "  12x4");
    satt_falt(rad, ekmark::ore, "ab");
    EXPECT_EQ(ekmark_materialrad(rad, "1").inpris, "12,ab") << "non-digits are read as far as they go";
    // GG writes zero kronor as two digits, so five öre read as "00,05".
    EXPECT_EQ(gg_materialrad(gg_rad(artikel("X", Belopp::fran_ore(5))), "1", 7).inpris, "00,05");
    EXPECT_EQ(ekmark_materialrad("1234567", "1").inpris, "0,") << "a line cut short still gives a line";
}

TEST(Prisfilsrader, RskLines)
{
    // Together the cases show the rule: seven digits, a value of at least 1000000, and a blank in
    // column 8. A leading zero, an eighth digit, letters, a short line or an empty line all fail.
    const struct {
        const char* rad;
        bool rsk;
    } fall[] = {{"1234567 x", true}, {"9999999 ", true}, {"1000000 ", true},  {"0999999 ", false},
                {"0123456 ", false}, {"1234567", false}, {"12345678", false}, {"123456  ", false},
                {"ABCDEFG ", false}, {"", false}};
    for (const auto& f : fall) {
        EXPECT_EQ(ar_rsk_rad(f.rad), f.rsk) << f.rad;
    }
}

TEST(Dahlrabatt, TheLastLineOfAGroupCountsAndAFullDiscountGivesThePrice)
{
    // Two lines name group 012345. The later one, 12,5, is the one that counts. "XYZ   " has no
    // number, and an unknown group gets zero.
    const Dahlavtal avtal = Dahlavtal::las(
        dahl_avtalsrad("012345", Belopp::fran_kronor(10)) + "\r\n" +
        dahl_avtalsrad("012345", Belopp::fran_text_eller_noll("12,5")) + "\r\n" +
        dahl_avtalsrad("ABC   ", Belopp::fran_text_eller_noll("99,9")) + "\r\n" + "XYZ   \r\n");
    EXPECT_EQ(avtal.rabatt("012345"), Belopp::fran_text_eller_noll("12,5"));
    EXPECT_EQ(avtal.rabatt("ABC   "), Belopp::fran_text_eller_noll("99,9"));
    EXPECT_EQ(avtal.rabatt("XYZ   "), Belopp{}) << "no number is no discount";
    EXPECT_EQ(avtal.rabatt("999999"), Belopp{});

    const Belopp pris = Belopp::fran_text_eller_noll("1234,5");
    // 1234,5 × (1 − 12,5/100) = 1234,5 × 0,875 = 1080,1875.
    EXPECT_EQ(taltext(rabatterat_pris(pris, Belopp::fran_text_eller_noll("12,5"))), "1080,1875");
    EXPECT_EQ(taltext(rabatterat_pris(pris, Belopp::fran_kronor(100))), "1234,5");
    EXPECT_EQ(taltext(rabatterat_pris(pris, Belopp{})), "1234,5");

    // dahl_pris reads the price column after 42 blanks. A line cut short before any price, or a
    // price column that does not read as a number, gives 0. This differs from Ekmark, whose kronor
    // are read as far as they go.
    EXPECT_EQ(taltext(dahl_pris(" 1234567" + QByteArray(42, ' ') + "   1234,500")), "1234,5");
    EXPECT_EQ(taltext(dahl_pris(" 1234567")), "0") << "both price columns blank";
    EXPECT_EQ(taltext(dahl_pris(" 1234567" + QByteArray(42, ' ') + "  12abc,500")), "0");
    EXPECT_EQ(taltext(Belopp::fran_text_eller_noll("-0,05")), "-0,05");
}

} // namespace
