#pragma once
// CanvasScaler: picks the scale factor of the root canvas on its object, so a layout made for
// one screen reads the same on others.
//   ConstantPixelSize    canvas units are `scaleFactor` pixels.
//   ScaleWithScreenSize  the layout is made for `referenceResolution` (the game's 1080 x 1920);
//                        the factor follows the screen's width, height, or a blend of both
//                        (MatchWidthOrHeight, 0 = width, 1 = height, blended in log space), or
//                        keeps the whole reference area visible (Expand) or filled (Shrink).
//   ConstantPhysicalSize canvas units are physical sizes (from the screen's dpi).
// The factor is applied when enabled, when a setting changes and at the start of each frame.
//
//   auto* scaler = canvasObject->AddComponent<CanvasScaler>();
//   scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
//   scaler->SetReferenceResolution({1080, 1920});
//   scaler->SetMatchWidthOrHeight(0.5f);

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"

namespace rs {

class CanvasScaler : public Component {
  RS_COMPONENT(CanvasScaler)

 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode mode);
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution);
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode);
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value);
  Unit physicalUnit() const { return physicalUnit_; }
  void SetPhysicalUnit(Unit unit);
  float fallbackScreenDpi() const { return fallbackScreenDpi_; }
  float defaultSpriteDpi() const { return defaultSpriteDpi_; }

  // The factor these settings give on a screen of `screenSize` pixels with `dpi`.
  float ComputeScaleFactor(Vector2 screenSize, float dpi = 0.0f) const;
  // Sets the canvas's scale factor for the current screen.
  void Apply();

  void VisitFields(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.0f;
  Vector2 referenceResolution_{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0.0f;
  float referencePixelsPerUnit_ = 100.0f;
  Unit physicalUnit_ = Unit::Points;
  float fallbackScreenDpi_ = 96.0f;
  float defaultSpriteDpi_ = 96.0f;
};

}  // namespace rs

RS_ENUM_NAMES(rs::CanvasScaler::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize",
              "ConstantPhysicalSize")
RS_ENUM_NAMES(rs::CanvasScaler::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink")
RS_ENUM_NAMES(rs::CanvasScaler::Unit, "Centimeters", "Millimeters", "Inches", "Points", "Picas")
