/*
 * Tests the date helpers directly with fixed values, so none depends on the clock. They cover the
 * zero-padded text of dates and times, the weekday number with its short Swedish name, and the
 * reading of stored date text into an optional QDate.
 */
#include "common/datum.h"

#include "support/printto.h"

#include <gtest/gtest.h>

#include <optional>

using namespace common;

namespace
{

TEST(Datum, TextformerFyllsMedNollor)
{
    EXPECT_EQ(datum_text(QDate(1998, 1, 1)), QStringLiteral("1998-01-01"));
    EXPECT_EQ(datum_text(QDate(2024, 12, 31)), QStringLiteral("2024-12-31"));
    // An invalid date or time gives an empty string.
    EXPECT_EQ(datum_text(QDate()), QString());
    EXPECT_EQ(tid_text(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
    // Milliseconds are dropped, not rounded: 23:59:59.999 still reads 23:59:59.
    EXPECT_EQ(tid_text(QTime(23, 59, 59, 999)), QStringLiteral("23:59:59"));
    EXPECT_EQ(tid_text(QTime()), QString());
}

TEST(Datum, VeckodagarBorjarPaSondag)
{
    // 2024-06-02 is a Sunday.
    const char* namn[] = {"Sön", "Mån", "Tis", "Ons", "Tor", "Fre", "Lör"};
    for (int i = 0; i < 7; ++i) {
        const QDate dag = QDate(2024, 6, 2).addDays(i);
        // Sunday is day 1 and Saturday day 7, so i + 1 lines up with index i of the name table.
        EXPECT_EQ(veckodag(dag), i + 1) << dag.toString().toStdString();
        EXPECT_EQ(veckodag_namn(veckodag(dag)), QString::fromUtf8(namn[i]));
    }
    // An invalid date gives 0, and any number outside 1 to 7 gives an empty name.
    EXPECT_EQ(veckodag(QDate()), 0);
    EXPECT_EQ(veckodag_namn(0), QString());
    EXPECT_EQ(veckodag_namn(8), QString());
}

TEST(Datum, LaserLagradeDatum)
{
    struct Fall {
        const char* text;
        std::optional<QDate> datum;
    } fall[] = {
        {"2024-03-07", QDate(2024, 3, 7)},
        {"1998-1-1", QDate(1998, 1, 1)},
        {"2024-3-07", QDate(2024, 3, 7)},
        {"2024-03-07 13:45:00", QDate(2024, 3, 7)},
        {" 2024-03-07 ", QDate(2024, 3, 7)},
        {"2024-02-29", QDate(2024, 2, 29)},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-03-07 25:00:00", std::nullopt},
        {"2024-03-07 13:45", std::nullopt},
        {"24-03-07", std::nullopt},
        {"2024/03/07", std::nullopt},
        {"2024-03-07x", std::nullopt},
        {"", std::nullopt},
        {"0", std::nullopt},
    };
    // Single digits, surrounding spaces and a full HH:MM:SS part are read. A two-digit year,
    // slashes, trailing text, a time without seconds, an out-of-range field or an impossible day
    // such as 2023-02-29 give nullopt.
    for (const Fall& f : fall)
        EXPECT_EQ(las_datum(QString::fromUtf8(f.text)), f.datum) << f.text;
}

} // namespace
