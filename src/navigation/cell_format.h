#pragma once
// Display rules for the cells of a list filled from a query: money with two decimals, weights
// with the installation's weight decimals, database dates as short dates with the empty-date
// placeholders blanked.
#include <string>
#include <string_view>

namespace atrium {

enum class ColumnKind { Plain, Money, Weight };

// Money: "金额", "成本单价", "单价/kg", or a title holding "报价" that is none of the quotation
// number, date, profit, rule and update columns. Weight: "配方量" and "投料量".
ColumnKind columnKindOf(std::string_view title);

// Decimals of weight columns from the "重量小数位" setting: the setting truncated; below 0 or
// above 5 gives 4; an empty or missing setting gives 0.
int weightDecimalsFrom(std::string_view settingText);

// The number with exactly `decimals` digits after the point (none and no point for 0), rounded
// half away from zero on its shortest decimal form, no digit grouping, no "-" on a zero.
std::string fixedDecimalText(double value, int decimals);

// A database date text ("2009年1月5日", time of day optional) as a short date ("2009-1-5"); the
// empty-date placeholders 1899-1-1, 1900-1-1 and 100-1-1 become "". Texts that do not end in "日"
// or begin with neither "1" nor "2", and texts that are no date at all ("15日"), stay as they are.
std::string shortDateText(const std::string& text);

// The text a cell shows for a field's text: empty in a centred column (alignment code 2) is
// "0"; then the money or weight decimals; then the short-date rule.
std::string formatCell(std::string text, int alignmentCode, ColumnKind kind, int weightDecimals);

}  // namespace atrium
