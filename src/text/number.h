#pragma once
// Numbers read from texts stored in the database and in settings files.
#include <string_view>

namespace atrium {

// The number a text begins with: leading blanks, an optional sign, digits with an optional
// decimal point and exponent. Reading stops at the first character that does not fit; a text
// that does not begin with a number reads as 0.
double readNumber(std::string_view text);

// readNumber truncated toward zero, for places that need a whole number.
long long readWholeNumber(std::string_view text);

// Equality of numbers read from texts, allowing the usual difference of 0.0000001.
bool sameNumber(double a, double b);

}  // namespace atrium
