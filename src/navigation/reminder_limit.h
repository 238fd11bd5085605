#pragma once
// The number of reminders shown (edit box `编辑框1`), which stands in the reminder query's limit
// clause outside quotes: it may only ever hold digits.
#include <string>

class QLineEdit;

namespace atrium {

// What the box may hold: one to four digits.
inline constexpr const char* kReminderLimitPattern = "[0-9]{1,4}";
inline constexpr const char* kDefaultReminderLimit = "10";

// Lets the box accept only up to four digits.
void restrictToDigits(QLineEdit* box);

// The box's text when it is one to four digits, otherwise the default "10".
std::string reminderLimitText(const std::string& boxText);

// The stored count ("txs") as the box shows it, so that the list uses what the box shows: spaces
// around it are dropped; a whole number is written without leading zeros and held to the four
// digits the box accepts (larger numbers show 9999); anything else (empty, a sign, a fraction,
// letters) shows the default "10".
std::string reminderCountForBox(const std::string& stored);

}  // namespace atrium
