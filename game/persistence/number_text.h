#pragma once
// NumberText: how saved texts write and read floating-point numbers, the same on every
// device (point as decimal separator, no grouping).
//
// Shortest(float) is the record text form: the fewest digits that read back to the very same
// float, plain below the digit limit and from 0.0001 up ("12.5", "150", "0.0001"), with an
// exponent otherwise ("1E-05", "1E+10"). G17 is the 17-significant-digit form that stored
// doubles use ("0.10000000000000001"). Non-finite values are "NaN", "Infinity", "-Infinity".

#include <optional>
#include <string>
#include <string_view>

namespace roadsquad::NumberText {

std::string Shortest(float value);
std::string Shortest(double value);
std::string G17(double value);

// A number in invariant form (surrounding spaces, a sign, fractions, an exponent, and the
// non-finite words above); nothing when the whole text isn't one.
std::optional<double> ParseDouble(std::string_view text);
// The same, read directly as a float (so a shortest float text reads back bit for bit).
std::optional<float> ParseFloat(std::string_view text);

}  // namespace roadsquad::NumberText
