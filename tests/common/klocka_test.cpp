/*
 * Tests the settable clock. A set time stands still until it is moved, a move alone shifts the
 * system time by an offset, and a reset follows the system clock again.
 */
#include "common/klocka.h"

#include "support/printto.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace common;

namespace
{

class Klocka : public testing::Test
{
protected:
    // Resetting after each test keeps a set or moved clock from reaching the next test.
    void TearDown() override { aterstall_klocka(); }
};

TEST_F(Klocka, StalldKlockaStarStillaTillsDenFlyttas)
{
    const QDateTime t(QDate(2024, 12, 31), QTime(23, 59, 30));
    stall_klocka(t);
    EXPECT_EQ(nu(), t);
    EXPECT_EQ(nu(), t);
    flytta_klockan(45);
    EXPECT_EQ(nu(), t.addSecs(45));
    // Moving 45 seconds from 23:59:30 on 2024-12-31 crosses midnight and the year, giving 00:00:15
    // on 2025-01-01.
    EXPECT_EQ(idag(), QDate(2025, 1, 1));
    EXPECT_EQ(tid_nu(), QTime(0, 0, 15));
}

TEST_F(Klocka, FlyttadSystemklockaGarMedForskjutning)
{
    flytta_klockan(3600);
    const qint64 skillnad = QDateTime::currentDateTime().secsTo(nu());
    // One second of slack either way covers the time between the two reads.
    EXPECT_GE(skillnad, 3599);
    EXPECT_LE(skillnad, 3601);
}

TEST_F(Klocka, AterstalldGarEfterSystemklockan)
{
    stall_klocka(QDateTime(QDate(2000, 1, 1), QTime(12, 0)));
    flytta_klockan(100);
    aterstall_klocka();
    EXPECT_LE(std::abs(QDateTime::currentDateTime().secsTo(nu())), 1);
    flytta_klockan(-7200);
    aterstall_klocka();
    EXPECT_LE(std::abs(QDateTime::currentDateTime().secsTo(nu())), 1);
}

} // namespace
