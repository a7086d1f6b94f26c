/*
 * Turns the screen's safe rectangle into anchor fractions and sets them on a RectTransform. Awake
 * fits the panel once, then Update compares screen version numbers and calls Apply only when they
 * differ. AnchorsFor holds the arithmetic and depends only on its arguments.
 */
#include "game/camera/safe_area.h"

#include <algorithm>

#include "engine/ui/screen.h"

namespace roadsquad {

std::pair<rs::Vector2, rs::Vector2> SafeArea::AnchorsFor(const rs::Rect& safe,
                                                         rs::Vector2 screenSize, bool followX,
                                                         bool followY) {
  rs::Rect area = safe;
  if (!followX) {
    area.x = 0.0f;
    area.width = screenSize.x;
  }
  if (!followY) {
    area.y = 0.0f;
    area.height = screenSize.y;
  }
  // A screen reported as zero-sized would divide by zero; a floor of one pixel keeps the fractions
  // finite.
  const rs::Vector2 size{std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f)};
  auto unit = [](rs::Vector2 v) {
    return rs::Vector2{std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
  };
  const rs::Vector2 min = unit(area.position() / size);
  const rs::Vector2 max = unit((area.position() + area.size()) / size);
  // Keeps max from falling below min: x 500 with width -200 on a 1000-pixel screen gives 0.5 and
  // 0.3, and max is raised to 0.5.
  return {min, rs::Vector2{std::max(min.x, max.x), std::max(min.y, max.y)}};
}

void SafeArea::Awake() {
  if (!rectTransform) rectTransform = dynamic_cast<rs::RectTransform*>(transform());
  Apply();
}

void SafeArea::Update() {
  if (screenVersion_ != rs::Screen::version()) Apply();
}

void SafeArea::Apply() {
  // Recorded even when there is no rect transform, so Update does not retry every frame.
  screenVersion_ = rs::Screen::version();
  const rs::Vector2 screen = rs::Screen::size();
  const auto [min, max] = AnchorsFor(rs::Screen::safeArea(), screen, isSafeAreaX, isSafeAreaY);
  // Built back from the clamped anchors, so safeArea() never reports pixels beyond the screen.
  safeArea_ = rs::Rect::MinMax(min * screen, max * screen);
  if (rs::RectTransform* rect = rectTransform.Get()) rect->SetAnchors(min, max);
}

void SafeArea::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("rectTransform", rectTransform);
  v.Field("isSafeAreaX", isSafeAreaX);
  v.Field("isSafeAreaY", isSafeAreaY);
}

}  // namespace roadsquad
