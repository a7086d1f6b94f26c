/*
 * Converts names, parses numbers and maps points without keeping any state. The character tests
 * cover ASCII alone and ignore the locale, so results are the same on every machine. Both integer
 * parsers go through ParseInt, which trims, drops a leading plus and then demands that the whole
 * text is used; ToFloat follows the same steps.
 */
#include "game/common/extensions.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

namespace roadsquad::Extensions {
namespace {

bool IsAsciiUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
char AsciiLower(char c) {
  return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// from_chars refuses a leading '+', which players' and designers' texts may carry.
std::string_view SkipPlus(std::string_view text) {
  // The check on the next character keeps "+-5" from being read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

// On false, value may already hold a parsed prefix ("12a" leaves 12), so callers must test the
// result before using it.
bool ParseInt(std::string_view text, int& value) {
  text = SkipPlus(Trim(text));
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string ToSnakeCase(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Each capital gets its own underscore, so "UIPanel" becomes "u_i_panel", while a run of
    // digits stays together.
    if (i > 0 && (IsAsciiUpper(c) || (IsAsciiDigit(c) && !IsAsciiDigit(text[i - 1]))))
      result += '_';
    result += AsciiLower(c);
  }
  return result;
}

std::string ToPascalCase(std::string_view text) {
  std::string result;
  size_t start = 0;
  // An empty piece adds nothing, so "a__b" gives "AB". The last piece sets start to size + 1,
  // which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('_', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = Trim(text.substr(start, end - start));
    for (size_t i = 0; i < piece.size(); ++i)
      result += i == 0 ? AsciiUpper(piece[i]) : AsciiLower(piece[i]);
    start = end + 1;
  }
  return result;
}

int ToInt(float value) {
  if (std::isnan(value)) return 0;
  // A double holds INT_MAX exactly and a float does not, so the limits are compared in double.
  // Clamping must come before the cast, which is undefined for values outside the int range.
  const double rounded = std::nearbyint(static_cast<double>(value));  // ties to even
  if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(rounded);
}

int ToInt(std::string_view text) {
  int value = 0;
  return ParseInt(text, value) ? value : 0;
}

float ToFloat(std::string_view text) {
  text = SkipPlus(Trim(text));
  float value = 0;
  if (text.empty()) return 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing text and numbers too large for a float both give 0.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

std::vector<int> TryGetNumbersByString(std::string_view text, char separator, bool& isAllSuccess) {
  std::vector<int> numbers;
  isAllSuccess = true;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    int value = 0;
    if (ParseInt(text.substr(start, end - start), value))
      numbers.push_back(value);
    else
      isAllSuccess = false;
    // Testing after the parse lets the piece behind a trailing separator count: "1," gives {1} and
    // sets isAllSuccess to false.
    if (end == text.size()) break;
    start = end + 1;
  }
  return numbers;
}

// A positive angle turns +x towards +z: (1, 0, 0) turned by pi/2 gives about (0, 0, 1). This is
// the opposite sense to CustomMath::YAngle, which also works in degrees.
rs::Vector3 RotatePointByYAxis(rs::Vector3 v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}

rs::Vector2 ScreenToPoint(rs::Vector2 screenPoint, rs::Vector2 screenSize) {
  // A zero-sized screen (minimised window) has no viewport; the corner is the safe answer.
  if (screenSize.x <= 0 || screenSize.y <= 0) return {0, 0};
  return {screenPoint.x / screenSize.x, screenPoint.y / screenSize.y};
}

}  // namespace roadsquad::Extensions
