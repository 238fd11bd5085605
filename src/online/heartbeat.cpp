/*
 * Converts the fields of a DateTime to seconds on the std::chrono civil calendar, so differences
 * count correctly across day, month and year boundaries. A heartbeat is stale only when strictly
 * more than kStaleHeartbeatSeconds have passed.
 */
#include "online/heartbeat.h"

#include <chrono>

namespace atrium {
namespace {

std::chrono::sys_seconds toSeconds(const DateTime& value) {
    using namespace std::chrono;
    const sys_days day = year_month_day{year{value.year}, month{static_cast<unsigned>(value.month)},
                                        std::chrono::day{static_cast<unsigned>(value.day)}};
    return day + hours{value.hour} + minutes{value.minute} + seconds{value.second};
}

}  // namespace

long long secondsBetween(const DateTime& earlier, const DateTime& later) {
    // For example, 23:59:50 on one day to 00:00:10 on the next gives 20, and an earlier `later`
    // gives a negative count.
    return (toSeconds(later) - toSeconds(earlier)).count();
}

bool heartbeatIsStale(const DateTime& heartbeat, const DateTime& now) {
    return secondsBetween(heartbeat, now) > kStaleHeartbeatSeconds;
}

}  // namespace atrium
