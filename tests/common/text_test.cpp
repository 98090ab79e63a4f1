/*
 * Checks the fixed-width and substring helpers of common/text.h at lengths and positions on and
 * past the text's edges.
 */
#include "common/text.h"

#include "support/printto.h"

#include <gtest/gtest.h>

using namespace common;

namespace
{

// fast_bredd pads with blanks or cuts to exactly n characters, and an n of zero or below gives an
// empty text. "åäö" counts as three characters, not as its UTF-8 bytes.
TEST(Text, FastBreddFyllerEllerKaparTillExaktLangd)
{
    struct Fall {
        const char* text;
        int n;
        const char* resultat;
    } fall[] = {
        {"abc", 5, "abc  "}, {"abcdef", 4, "abcd"}, {"abc", 3, "abc"}, {"", 2, "  "},
        {"åäö", 4, "åäö "},  {"abc", 0, ""},        {"abc", -1, ""},
    };
    for (const Fall& f : fall)
        EXPECT_EQ(fast_bredd(QString::fromUtf8(f.text), f.n), QString::fromUtf8(f.resultat)) << f.text << f.n;
}

TEST(Text, VansterHogerMittUtanforTextenGerDetSomFinns)
{
    // Nine characters, so positions past 9 fall outside the text.
    const QString t = QStringLiteral("Rörmokare");
    EXPECT_EQ(vanster(t, 3), QStringLiteral("Rör"));
    EXPECT_EQ(vanster(t, 20), t);
    EXPECT_EQ(vanster(t, -1), QString());
    EXPECT_EQ(hoger(t, 4), QStringLiteral("kare"));
    EXPECT_EQ(hoger(t, 20), t);
    // mitt counts from 1: mitt(t, 4, 2) starts at the fourth character, 'm'. A start of 0 gives
    // the same as 1, a start of 9 keeps only the last character, and 10 gives nothing.
    EXPECT_EQ(mitt(t, 1, 3), QStringLiteral("Rör"));
    EXPECT_EQ(mitt(t, 4), QStringLiteral("mokare"));
    EXPECT_EQ(mitt(t, 4, 2), QStringLiteral("mo"));
    EXPECT_EQ(mitt(t, 9, 5), QStringLiteral("e"));
    EXPECT_EQ(mitt(t, 10), QString());
    EXPECT_EQ(mitt(t, 0, 2), QStringLiteral("Rö"));
}

} // namespace
