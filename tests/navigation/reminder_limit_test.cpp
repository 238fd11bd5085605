/*
 * Checks the reminder count rules. reminderLimitText passes only one to four plain digits and
 * gives 10 for anything else. reminderCountForBox turns a stored value into box text that
 * reminderLimitText then leaves as it is. restrictToDigits gives a line edit a validator that
 * refuses non-digits and more than four digits.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QValidator>

#include "navigation/reminder_limit.h"

using namespace atrium;

TEST(ReminderLimit, OnlyOneToFourDigitsPass) {
    // Any blank, sign, dot, letter or extra word gives the default 10, so the text returned is
    // never anything but one to four digits.
    const std::pair<std::string, std::string> cases[] = {
        {"10", "10"},    {"5", "5"},           {"0", "0"},       {"9999", "9999"},    {"", "10"},
        {"10000", "10"}, {"-5", "10"},         {" 5", "10"},     {"5 ", "10"},        {"1.5", "10"},
        {"五", "10"},    {"5 offset 3", "10"}, {"1;drop", "10"}, {"1 limit 2", "10"},
    };
    for (const auto& [box, text] : cases) EXPECT_EQ(reminderLimitText(box), text) << box;
}

// The stored count becomes what the box shows, and the list uses exactly that.
TEST(ReminderLimit, TheStoredCountIsShownAsTheListUsesIt) {
    // Stored text is trimmed and its leading zeros dropped. Anything over four digits is clamped
    // to 9999 rather than defaulted, while non-numeric text still gives 10.
    const std::pair<std::string, std::string> cases[] = {
        {"10", "10"},     {"20  ", "20"},    {" 7\t", "7"},
        {"0", "0"},       {"000", "0"},      {"0042", "42"},
        {"9999", "9999"}, {"10000", "9999"}, {"123456789012", "9999"},
        {"", "10"},       {"   ", "10"},     {"-5", "10"},
        {"1.5", "10"},    {"五", "10"},      {"5 offset 3", "10"},
    };
    for (const auto& [stored, shown] : cases) {
        EXPECT_EQ(reminderCountForBox(stored), shown) << stored;
        // Passing the box text back through reminderLimitText must leave it unchanged.
        EXPECT_EQ(reminderLimitText(reminderCountForBox(stored)), shown) << stored;
    }
}

TEST(ReminderLimit, TheBoxTakesOnlyDigits) {
    QLineEdit box;
    restrictToDigits(&box);
    ASSERT_NE(box.validator(), nullptr);
    const std::pair<QString, QValidator::State> cases[] = {
        {"10", QValidator::Acceptable},      {"9999", QValidator::Acceptable},
        {"", QValidator::Intermediate},      {"10000", QValidator::Invalid},
        {"1a", QValidator::Invalid},         {"-5", QValidator::Invalid},
        {"5 offset 3", QValidator::Invalid},
    };
    for (auto [text, state] : cases) {
        int pos = 0;
        // An empty box is only Intermediate, so it can be cleared while typing.
        EXPECT_EQ(box.validator()->validate(text, pos), state) << text.toStdString();
    }
    // Typed keys that would make the text invalid are refused.
    box.setText("12");
    box.end(false);
    box.insert("x");
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    // Adding 345 would make five digits, so the whole insert is refused rather than cut to fit.
    box.insert("345");
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    box.insert("3");
    EXPECT_EQ(box.text(), QStringLiteral("123"));
}
