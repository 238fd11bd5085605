#pragma once
// The online record of the logged-in account at the end of the start-up, and the heartbeat
// timer 时钟3 that repeats the check every five minutes.
namespace atrium {

struct ShellSession;

// Runs the online check once; a locked account or a login already online elsewhere shows its
// message and ends the program with exit code 0. Then starts 时钟3, whose every tick reads the
// logged-in account afresh and checks again.
void registerOnlineRecord(ShellSession& session);

inline constexpr int kHeartbeatIntervalMs = 300000;

}  // namespace atrium
