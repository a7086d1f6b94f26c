#pragma once
// How the brain moves from one live virtual camera to the next.
//
// CameraBlendDefinition: a style (the shape of the move) and a time in seconds. Cut, or a
// time of 0, switches at once. CustomBlend: a definition for one pair of cameras, named by
// their objects' names, "*" standing for any camera. The brain picks, for a change from A to
// B: the entry "A" -> "B", else "*" -> "B", else "A" -> "*", else "*" -> "*", else its
// default blend. The first matching entry of each kind counts.

#include <string>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/field_visitor.h"

namespace rs {

enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };

struct CameraBlendDefinition {
  CameraBlendDefinition() = default;
  CameraBlendDefinition(CameraBlendStyle style, float time) : style(style), time(time) {}

  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2.0f;           // seconds
  AnimationCurve customCurve;  // Custom: weight over 0..1 of the blend

  bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0.0f); }
  // The weight of the new camera at `t` (0..1 of the blend): 0 at the start, 1 at the end.
  float Weight(float t) const;

  void VisitFields(FieldVisitor& v);
};

struct CustomBlend {
  CustomBlend() = default;
  CustomBlend(std::string from, std::string to, CameraBlendDefinition blend)
      : from(std::move(from)), to(std::move(to)), blend(std::move(blend)) {}

  std::string from = "*";
  std::string to = "*";
  CameraBlendDefinition blend;

  void VisitFields(FieldVisitor& v);
};

// The definition for a change from camera `from` to camera `to` (object names).
const CameraBlendDefinition& FindBlend(const std::vector<CustomBlend>& custom,
                                       const CameraBlendDefinition& fallback,
                                       const std::string& from, const std::string& to);

}  // namespace rs

RS_ENUM_NAMES(rs::CameraBlendStyle, "Cut", "EaseInOut", "EaseIn", "EaseOut", "HardIn", "HardOut",
              "Linear", "Custom")
