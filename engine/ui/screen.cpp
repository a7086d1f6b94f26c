/*
 * Holds the process-wide screen size, safe area and dpi in one static state behind static
 * accessors. Changes to the size or safe area raise a version number that users can compare with
 * the one they last saw.
 */
#include "engine/ui/screen.h"

#include <algorithm>

namespace rs {
namespace {
constexpr int DEFAULT_WIDTH = 540;
constexpr int DEFAULT_HEIGHT = 960;

struct ScreenState {
  int width = DEFAULT_WIDTH;
  int height = DEFAULT_HEIGHT;
  float dpi = 0;
  Rect safeArea{0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT};
  uint64_t version = 1;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}
}  // namespace

int Screen::width() {
  return State().width;
}
int Screen::height() {
  return State().height;
}
float Screen::dpi() {
  return State().dpi;
}
Rect Screen::safeArea() {
  return State().safeArea;
}
uint64_t Screen::version() {
  return State().version;
}

void Screen::SetSize(int width, int height) {
  ScreenState& s = State();
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Compared after the clamp, so repeating a size neither raises the version nor discards a safe
  // area already set.
  if (width == s.width && height == s.height) return;
  s.width = width;
  s.height = height;
  s.safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
  ++s.version;
}

void Screen::SetSafeArea(const Rect& area) {
  ScreenState& s = State();
  // Clamped to the current size, so a new size must be set before its safe area.
  Rect clamped =
      area.Intersect(Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height)));
  if (clamped == s.safeArea) return;
  s.safeArea = clamped;
  ++s.version;
}

void Screen::SetDpi(float dpi) {
  State().dpi = std::max(dpi, 0.0f);
}

void Screen::Reset() {
  // The version carries on across a reset; starting again at 1 could match a number someone
  // already holds.
  uint64_t version = State().version;
  State() = ScreenState{};
  State().version = version + 1;
}

}  // namespace rs
