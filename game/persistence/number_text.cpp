#include "game/persistence/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace roadsquad::NumberText {
namespace {

// A finite number as significant digits (no leading or trailing zeros) and the position of
// the decimal point: value = 0.d1d2d3... * 10^scale.
struct Digits {
  bool negative = false;
  std::string digits;
  int scale = 0;
};

// Reads "d.ddde[+-]xx" as printed by to_chars or printf in scientific form.
Digits FromScientific(std::string_view text) {
  Digits result;
  if (!text.empty() && text.front() == '-') {
    result.negative = true;
    text.remove_prefix(1);
  }
  const size_t exponentAt = text.find_first_of("eE");
  std::string_view mantissa = text.substr(0, exponentAt);
  int exponent = 0;
  if (exponentAt != std::string_view::npos) {
    std::string_view e = text.substr(exponentAt + 1);
    if (!e.empty() && e.front() == '+') e.remove_prefix(1);
    std::from_chars(e.data(), e.data() + e.size(), exponent);
  }
  for (char c : mantissa)
    if (c >= '0' && c <= '9') result.digits += c;
  while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
  size_t leading = 0;
  while (leading < result.digits.size() && result.digits[leading] == '0') ++leading;
  result.digits.erase(0, leading);
  result.scale = result.digits.empty() ? 0 : exponent + 1;
  return result;
}

// The general format: plain digits while the point falls within maxDigits of the front and
// the number is at least 0.0001, exponent form otherwise.
std::string General(const Digits& number, int maxDigits) {
  std::string out = number.negative ? "-" : "";
  int position = number.scale;
  bool scientific = false;
  if (position > maxDigits || position < -3) {
    position = 1;
    scientific = true;
  }
  size_t next = 0;
  const std::string& d = number.digits;
  if (position > 0) {
    do {
      out += next < d.size() ? d[next++] : '0';
    } while (--position > 0);
  } else {
    out += '0';
  }
  if (next < d.size() || position < 0) {
    out += '.';
    for (; position < 0; ++position) out += '0';
    while (next < d.size()) out += d[next++];
  }
  if (scientific) {
    const int exponent = number.scale - 1;
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  }
  return out;
}

std::optional<std::string> NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return std::nullopt;
}

template <class T>
std::string ShortestOf(T value, int minimumMaxDigits) {
  if (auto word = NonFinite(static_cast<double>(value))) return *word;
  char buffer[64];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  Digits number = FromScientific(std::string_view(buffer, error == std::errc() ? end - buffer : 0));
  number.negative = std::signbit(value);
  const int maxDigits = std::max(static_cast<int>(number.digits.size()), minimumMaxDigits);
  return General(number, maxDigits);
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Trims spaces and drops a leading '+', which from_chars would refuse.
std::optional<std::string_view> Prepare(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
    text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  return text;
}

// A well-formed number too large or too small for T: the infinity or zero it rounds to. Worked
// out from the digits, since the C library's readers follow the process locale.
template <class T>
T OutOfRange(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const size_t exponentAt = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, exponentAt);
  long long exponent = 0;
  if (exponentAt != std::string_view::npos) {
    std::string_view e = text.substr(exponentAt + 1);
    const bool negativeExponent = !e.empty() && e.front() == '-';
    if (!e.empty() && (e.front() == '-' || e.front() == '+')) e.remove_prefix(1);
    auto [end, error] = std::from_chars(e.data(), e.data() + e.size(), exponent);
    if (error == std::errc::result_out_of_range) exponent = 1'000'000'000;
    if (negativeExponent) exponent = -exponent;
  }
  // The power of ten of the leading non-zero digit.
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  long long lead = 0;
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return negative ? -T(0) : T(0);
  lead = first < point ? static_cast<long long>(point - first - 1)
                       : -static_cast<long long>(first - point);
  const bool overflow = lead + exponent >= 0;
  const T magnitude = overflow ? std::numeric_limits<T>::infinity() : T(0);
  return negative ? -magnitude : magnitude;
}

template <class T>
std::optional<T> ParseAs(std::string_view text) {
  auto prepared = Prepare(text);
  if (!prepared) return std::nullopt;
  T value{};
  auto [end, error] = std::from_chars(prepared->data(), prepared->data() + prepared->size(), value,
                                      std::chars_format::general);
  if (end != prepared->data() + prepared->size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) return OutOfRange<T>(*prepared);
  if (error != std::errc()) return std::nullopt;
  return value;
}

}  // namespace

std::string Shortest(float value) {
  return ShortestOf(value, 9);
}
std::string Shortest(double value) {
  return ShortestOf(value, 15);
}

std::string G17(double value) {
  if (auto word = NonFinite(value)) return *word;
  char buffer[64];
  // 17 significant digits, correctly rounded, whatever the process locale says.
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
  Digits number = FromScientific(std::string_view(buffer, error == std::errc() ? end - buffer : 0));
  number.negative = std::signbit(value);
  return General(number, 17);
}

std::optional<double> ParseDouble(std::string_view text) {
  return ParseAs<double>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
  return ParseAs<float>(text);
}

}  // namespace roadsquad::NumberText
