#include "navigation/cell_format.h"

#include <charconv>
#include <cmath>

#include "db/datetime.h"
#include "text/number.h"

namespace atrium {
namespace {

constexpr int kCentred = 2;

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Adds one unit in the last place of a run of decimal digits (and the point), carrying left.
void roundUp(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

ColumnKind columnKindOf(std::string_view title) {
    if (title == "金额" || title == "成本单价" || title == "单价/kg") return ColumnKind::Money;
    if (contains(title, "报价")) {
        for (std::string_view other : {"报价单", "报价日期", "报价利润", "报价规则", "报价更新"})
            if (contains(title, other)) return ColumnKind::Plain;
        return ColumnKind::Money;
    }
    if (title == "配方量" || title == "投料量") return ColumnKind::Weight;
    return ColumnKind::Plain;
}

int weightDecimalsFrom(std::string_view settingText) {
    const long long decimals = readWholeNumber(settingText);
    return (decimals < 0 || decimals > 5) ? 4 : static_cast<int>(decimals);
}

std::string fixedDecimalText(double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    // The shortest fixed form gives back the decimal the database holds (2.675, not
    // 2.67499999...), so halves round the way a reader of the number expects.
    char buffer[400];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    std::string digits = ec == std::errc() ? std::string(buffer, end) : "0";

    size_t point = digits.find('.');
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    std::string whole = digits.substr(0, point);
    const bool up = static_cast<int>(fraction.size()) > decimals && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');

    std::string result = decimals > 0 ? whole + "." + fraction : whole;
    if (up) roundUp(result);
    if (value < 0 && result.find_first_not_of("0.") != std::string::npos)
        result.insert(result.begin(), '-');
    return result;
}

std::string shortDateText(const std::string& text) {
    if (!text.ends_with("日") || !(text.starts_with('1') || text.starts_with('2'))) return text;
    const std::string date = dateAfterDays(parseDateTime(text), 0);
    // An unreadable text reads as 1 January 100 too; only a real date of that day is blanked.
    if (date == "100-1-1" && !text.starts_with("100年1月1日")) return text;
    if (date == "1899-1-1" || date == "1900-1-1" || date == "100-1-1") return "";
    return date;
}

std::string formatCell(std::string text, int alignmentCode, ColumnKind kind, int weightDecimals) {
    if (text.empty() && alignmentCode == kCentred) text.push_back('0');
    if (kind == ColumnKind::Money) text = fixedDecimalText(readNumber(text), 2);
    if (kind == ColumnKind::Weight) text = fixedDecimalText(readNumber(text), weightDecimals);
    return shortDateText(text);
}

}  // namespace atrium
