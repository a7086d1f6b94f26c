/*
 * Turns the scaler's settings and the current screen into one scale factor and pushes it to the
 * canvas on the same object. The setters store their value, limiting some of them, and reapply at
 * once if the component is active. ComputeScaleFactor only reads its arguments and the fields, so
 * it can be called for a screen other than the current one.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace rs {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize, float dpi) const {
  switch (uiScaleMode_) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor_;
    case ScaleMode::ScaleWithScreenSize: {
      // Both sizes are kept above zero, so the divisions and logarithms below stay finite.
      Vector2 reference{std::max(referenceResolution_.x, 1e-3f),
                        std::max(referenceResolution_.y, 1e-3f)};
      Vector2 screen{std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f)};
      switch (screenMatchMode_) {
        case ScreenMatchMode::MatchWidthOrHeight: {
          // Blend in log space so that a screen twice as wide and half as tall gives 1 at 0.5.
          float logWidth = std::log2(screen.x / reference.x);
          // A 1080 x 2400 screen with a 1080 x 1920 reference has ratios 1 and 1.25. A match of
          // 0.5 gives the square root of 1.25, about 1.118; 0 gives 1 and 1 gives 1.25.
          float logHeight = std::log2(screen.y / reference.y);
          float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
          return std::exp2(logWidth + (logHeight - logWidth) * match);
        }
        case ScreenMatchMode::Expand:
          // The smaller ratio keeps the reference area inside the screen on both axes. With ratios
          // 1 and 1.25, Expand gives 1 and Shrink gives 1.25.
          return std::min(screen.x / reference.x, screen.y / reference.y);
        case ScreenMatchMode::Shrink:
          return std::max(screen.x / reference.x, screen.y / reference.y);
      }
      return 1.0f;
    }
    case ScaleMode::ConstantPhysicalSize: {
      // A dpi of zero or less means unknown, so the fallback stands in.
      float screenDpi = dpi > 0 ? dpi : fallbackScreenDpi_;
      float unitsPerInch = 1.0f;
      switch (physicalUnit_) {
        case Unit::Centimeters:
          unitsPerInch = 2.54f;
          break;
        case Unit::Millimeters:
          unitsPerInch = 25.4f;
          break;
        case Unit::Inches:
          unitsPerInch = 1.0f;
          break;
        case Unit::Points:
          unitsPerInch = 72.0f;
          break;
        case Unit::Picas:
          unitsPerInch = 6.0f;
          break;
      }
      // Pixels per chosen unit: at 144 dpi a point is 144 / 72 = 2 pixels.
      return screenDpi / unitsPerInch;
    }
  }
  return 1.0f;
}

void CanvasScaler::Apply() {
  auto* canvas = GetComponent<Canvas>();
  // Nested and world-space canvases are left alone, so a scaler on one has no effect here.
  if (!canvas || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace) return;
  canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
  canvas->SetScaleFactor(ComputeScaleFactor(Screen::size(), Screen::dpi()));
}

void CanvasScaler::OnEnable() {
  Apply();
}

void CanvasScaler::OnDisable() {
  // Goes back to one pixel per canvas unit.
  if (auto* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  uiScaleMode_ = mode;
  if (isActiveAndEnabled()) Apply();
}
void CanvasScaler::SetScaleFactor(float factor) {
  // The floor keeps the factor positive; zero would collapse the layout.
  scaleFactor_ = std::max(factor, 0.01f);
  if (isActiveAndEnabled()) Apply();
}
void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  referenceResolution_ = resolution;
  if (isActiveAndEnabled()) Apply();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
  screenMatchMode_ = mode;
  if (isActiveAndEnabled()) Apply();
}
void CanvasScaler::SetMatchWidthOrHeight(float match) {
  matchWidthOrHeight_ = std::clamp(match, 0.0f, 1.0f);
  if (isActiveAndEnabled()) Apply();
}
void CanvasScaler::SetReferencePixelsPerUnit(float value) {
  // Zero or a negative value falls back to 100, the field's default.
  referencePixelsPerUnit_ = value > 0 ? value : 100.0f;
  if (isActiveAndEnabled()) Apply();
}
void CanvasScaler::SetPhysicalUnit(Unit unit) {
  physicalUnit_ = unit;
  if (isActiveAndEnabled()) Apply();
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("uiScaleMode", uiScaleMode_);
  v.Field("scaleFactor", scaleFactor_);
  v.Field("referenceResolution", referenceResolution_);
  v.Field("screenMatchMode", screenMatchMode_);
  v.Field("matchWidthOrHeight", matchWidthOrHeight_);
  v.Field("referencePixelsPerUnit", referencePixelsPerUnit_);
  v.Field("physicalUnit", physicalUnit_);
  v.Field("fallbackScreenDpi", fallbackScreenDpi_);
  v.Field("defaultSpriteDpi", defaultSpriteDpi_);
}

}  // namespace rs
