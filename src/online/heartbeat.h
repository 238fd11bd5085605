#pragma once
// The heartbeat of an account: the server time of its last online check, stored enciphered in
// system_password.[上次获取时间]. Every time of the protocol is the database server's.
#include "db/datetime.h"

namespace atrium {

// A heartbeat older than this (on the server's clock) no longer holds the account.
inline constexpr long long kStaleHeartbeatSeconds = 6 * 60;

// Whole seconds from `earlier` to `later` (negative when `later` is before `earlier`).
long long secondsBetween(const DateTime& earlier, const DateTime& later);

// True when the server's time `now` is more than six minutes after `heartbeat`. An empty or
// unreadable heartbeat reads as 1 January 100 and is therefore always stale.
bool heartbeatIsStale(const DateTime& heartbeat, const DateTime& now);

}  // namespace atrium
