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
    const bool digits = !boxText.empty() && boxText.size() <= 4 &&
                        boxText.find_first_not_of("0123456789") == std::string::npos;
    return digits ? boxText : kDefaultReminderLimit;
}

}  // namespace atrium
