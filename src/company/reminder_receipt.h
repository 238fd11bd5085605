#pragma once
// Whether the recipient of a reminder has received it: only a [接收状态] of exactly "Y" is
// received; any other text, the empty one and none at all (NULL) are unread. Every count, list
// and mark of unread reminders (the main window's panel, the viewer, the pop-up) uses this one
// condition on list_tx_js, so they agree on every row.
namespace atrium {

inline constexpr char kUnreadReceipt[] =
    "(list_tx_js.[接收状态] is null or list_tx_js.[接收状态]<>'Y')";

}  // namespace atrium
