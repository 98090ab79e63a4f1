#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include <functional>

namespace testsupport
{

// How long a waiting expectation lets events run before it gives up.
inline constexpr int kVantetidMs = 5000;

// Lets events run until the condition holds or the time is up; true when it held.
inline bool vanta_tills(const std::function<bool()>& villkor, int ms = kVantetidMs)
{
    return villkor() || QTest::qWaitFor(villkor, ms);
}

} // namespace testsupport

// Waiting expectations: let queued events, timers and deferred handlers run until the condition holds, for
// at most testsupport::kVantetidMs. When the time runs out they fail the test as EXPECT_TRUE and EXPECT_EQ
// do, with the values of the last try. Each operand is evaluated again on every try.
#define EXPECT_EVENTUALLY_TRUE(villkor)                                                                      \
    do {                                                                                                     \
        if (!testsupport::vanta_tills([&] { return static_cast<bool>(villkor); })) {                         \
            EXPECT_TRUE(villkor) << "after waiting " << testsupport::kVantetidMs << " ms";                   \
        }                                                                                                    \
    } while (false)

#define EXPECT_EVENTUALLY_EQ(faktiskt, forvantat)                                                            \
    do {                                                                                                     \
        if (!testsupport::vanta_tills([&] { return (faktiskt) == (forvantat); })) {                          \
            EXPECT_EQ(faktiskt, forvantat) << "after waiting " << testsupport::kVantetidMs << " ms";         \
        }                                                                                                    \
    } while (false)
