/*
 * Keeps the reminder count box to digits in three places. restrictToDigits installs a validator
 * built from kReminderLimitPattern. reminderLimitText checks the text again before it is used.
 * reminderCountForBox rewrites a stored count into a form the validator accepts.
 */
#include "navigation/reminder_limit.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace atrium {

void restrictToDigits(QLineEdit* box) {
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString::fromLatin1(kReminderLimitPattern)), box));
}

std::string reminderLimitText(const std::string& boxText) {
    // This is the same rule as the pattern, one to four ASCII digits: "0123" passes, while "12345"
    // or "" gives "10".
    const bool digits = !boxText.empty() && boxText.size() <= 4 &&
                        boxText.find_first_not_of("0123456789") == std::string::npos;
    return digits ? boxText : kDefaultReminderLimit;
}

std::string reminderCountForBox(const std::string& stored) {
    const size_t first = stored.find_first_not_of(" \t");
    if (first == std::string::npos) return kDefaultReminderLimit;
    const std::string number = stored.substr(first, stored.find_last_not_of(" \t") + 1 - first);
    if (number.find_first_not_of("0123456789") != std::string::npos) return kDefaultReminderLimit;
    const size_t significant = number.find_first_not_of('0');
    if (significant == std::string::npos) return "0";
    const std::string digits = number.substr(significant);
    // For example, " 007 " gives "7", "000" gives "0", "123456" gives "9999" and "-5" gives "10".
    return digits.size() > 4 ? "9999" : digits;
}

}  // namespace atrium
