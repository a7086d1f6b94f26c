#pragma once
// Color: linear RGBA in 0..1, the tint of materials, images and texts. Designers write colours
// in data as HTML text ("#F2C14E", "#F2C14E80", "orange").

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace rs {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
  explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }
  // Each channel in 0..255, rounded (for comparing against read-back pixels).
  uint32_t ToRgba8() const;

  // 0xRRGGBBAA, the form palette tables use.
  static constexpr Color FromHex(uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
  }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name; nothing when it doesn't parse.
  static std::optional<Color> FromHtml(std::string_view text);
  static Color Lerp(Color a, Color b, float t);  // t clamped to [0, 1]
  // From 0..255 channels.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  bool operator==(const Color&) const = default;
};

}  // namespace rs
