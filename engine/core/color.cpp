/*
 * Parses colour text and converts or blends colours. Text starting with '#' is read as hex digits
 * and anything else is looked up in a fixed name table; both end in FromBytes, and text that fits
 * neither form yields an empty optional.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace rs {
namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  const char* name;
  Color color;
};
// Names must be lower case here, because only the input is lowered before comparing. Here "green"
// is 0, 128, 0, unlike Color::Green(), and "lime" is the full green.
constexpr NamedColor kNamed[] = {
    {"red", Color::FromBytes(255, 0, 0)},       {"cyan", Color::FromBytes(0, 255, 255)},
    {"blue", Color::FromBytes(0, 0, 255)},      {"darkblue", Color::FromBytes(0, 0, 160)},
    {"lightblue", Color::FromBytes(173, 216, 230)}, {"purple", Color::FromBytes(128, 0, 128)},
    {"yellow", Color::FromBytes(255, 255, 0)},  {"lime", Color::FromBytes(0, 255, 0)},
    {"fuchsia", Color::FromBytes(255, 0, 255)}, {"white", Color::FromBytes(255, 255, 255)},
    {"silver", Color::FromBytes(192, 192, 192)}, {"grey", Color::FromBytes(128, 128, 128)},
    {"gray", Color::FromBytes(128, 128, 128)},  {"black", Color::FromBytes(0, 0, 0)},
    {"orange", Color::FromBytes(255, 165, 0)},  {"brown", Color::FromBytes(165, 42, 42)},
    {"maroon", Color::FromBytes(128, 0, 0)},    {"green", Color::FromBytes(0, 128, 0)},
    {"olive", Color::FromBytes(128, 128, 0)},   {"navy", Color::FromBytes(0, 0, 128)},
    {"teal", Color::FromBytes(0, 128, 128)},    {"aqua", Color::FromBytes(0, 255, 255)},
    {"magenta", Color::FromBytes(255, 0, 255)}, {"clear", Color::FromBytes(0, 0, 0, 0)},
};
}  // namespace

std::optional<Color> Color::FromHtml(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII text.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& named : kNamed)
      if (lower == named.name) return named.color;
    return std::nullopt;
  }
  std::string_view hex = text.substr(1);
  int digits[8];
  // Reads at most the eight digits the array holds; longer text is turned away by the switch on
  // the full length.
  for (size_t i = 0; i < hex.size() && i < 8; ++i) {
    digits[i] = HexDigit(hex[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  switch (hex.size()) {
    case 3:
    case 4: {
      // Multiplying by 17 repeats a digit, 8 becoming 0x88 = 136, so "#F80" means the same as
      // "#FF8800". Without an alpha digit the colour is opaque.
      int a = hex.size() == 4 ? digits[3] * 17 : 255;
      return FromBytes(digits[0] * 17, digits[1] * 17, digits[2] * 17, a);
    }
    case 6:
    case 8: {
      int a = hex.size() == 8 ? digits[6] * 16 + digits[7] : 255;
      return FromBytes(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5], a);
    }
    default:
      return std::nullopt;
  }
}

uint32_t Color::ToRgba8() const {
  // Clamping first keeps out-of-range channels from spilling into their neighbours when packed.
  // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
  auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return (byte(r) << 24) | (byte(g) << 16) | (byte(b) << 8) | byte(a);
}

Color Color::Lerp(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace rs
