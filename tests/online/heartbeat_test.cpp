/*
 * Checks the heartbeat rule. A heartbeat is stale when now is more than six minutes after it, so
 * exactly six minutes is fresh and six minutes one second is stale. The month and year ends are
 * crossed correctly: 23:58 to 00:03 is five minutes and fresh, 23:58 to 00:05 is seven and stale.
 * A heartbeat ahead of now is not stale, and an unreadable one is. secondsBetween counts real
 * calendar days and goes negative when the second time is earlier.
 */
#include "online/heartbeat.h"

#include <gtest/gtest.h>

using namespace atrium;

TEST(Heartbeat, StaleOnlyWhenMoreThanSixMinutesOld) {
    struct Case {
        DateTime heartbeat, now;
        bool stale;
    };
    const Case cases[] = {
        {{2026, 12, 9, 10, 0, 0}, {2026, 12, 9, 10, 5, 0}, false},
        {{2026, 12, 9, 10, 0, 0}, {2026, 12, 9, 10, 6, 0}, false},  // exactly six minutes
        {{2026, 12, 9, 10, 0, 0}, {2026, 12, 9, 10, 6, 1}, true},
        {{2026, 12, 9, 10, 0, 0}, {2026, 12, 9, 10, 7, 0}, true},
        {{2026, 12, 31, 23, 58, 0}, {2027, 1, 1, 0, 3, 0}, false},  // over the year's end
        {{2026, 12, 31, 23, 58, 0}, {2027, 1, 1, 0, 5, 0}, true},
        {{2026, 2, 28, 23, 59, 0}, {2026, 3, 1, 0, 4, 0}, false},    // over the month's end
        {{2026, 12, 9, 10, 10, 0}, {2026, 12, 9, 10, 0, 0}, false},  // written ahead of now
        {kUnreadableDateTime, {2026, 12, 9, 10, 0, 0}, true},        // empty or unreadable
    };
    for (const Case& c : cases)
        EXPECT_EQ(heartbeatIsStale(c.heartbeat, c.now), c.stale)
            << formatDateTime(c.heartbeat) << " / " << formatDateTime(c.now);
}

TEST(Heartbeat, SecondsBetweenCountsCalendarDays) {
    // The first pair spans a 29 February, so it counts two days, while the second pair counts one.
    EXPECT_EQ(secondsBetween({2024, 2, 28, 0, 0, 0}, {2024, 3, 1, 0, 0, 0}), 2 * 86400);
    EXPECT_EQ(secondsBetween({2023, 2, 28, 0, 0, 0}, {2023, 3, 1, 0, 0, 0}), 86400);
    EXPECT_EQ(secondsBetween({2024, 3, 1, 0, 0, 1}, {2024, 3, 1, 0, 0, 0}), -1);
}
