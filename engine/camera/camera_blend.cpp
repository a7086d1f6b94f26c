/*
 * Turns blend progress into a weight for the new camera and picks which definition a camera change
 * uses. Weight clamps its input, then shapes it by style; Cut is 1 from the start. FindBlend walks
 * the custom list once, returning an exact pair immediately and remembering wildcard matches until
 * the walk ends.
 */
#include "engine/camera/camera_blend.h"

#include <cmath>

#include "engine/core/math.h"

namespace rs {

float CameraBlendDefinition::Weight(float t) const {
  t = math::Clamp01(t);
  switch (style) {
    case CameraBlendStyle::Cut:
      return 1.0f;
    case CameraBlendStyle::EaseInOut:
      return t * t * (3.0f - 2.0f * t);
    case CameraBlendStyle::EaseIn:
      // Slow away from the old camera, straight into the new one.
      return t * t * (2.0f - t);
    case CameraBlendStyle::EaseOut:
      // EaseIn mirrored: 1 - EaseIn(1 - t). At t = 0.5 this gives 0.625 where EaseIn gives 0.375.
      return t * (1.0f + t - t * t);
    case CameraBlendStyle::HardIn:
      return t * t * t;
    case CameraBlendStyle::HardOut: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case CameraBlendStyle::Linear:
      return t;
    case CameraBlendStyle::Custom:
      // An empty curve acts as Linear, and a curve that overshoots is held to 0..1.
      return customCurve.length() == 0 ? t : math::Clamp01(customCurve.Evaluate(t));
  }
  return t;
}

void CameraBlendDefinition::VisitFields(FieldVisitor& v) {
  v.Field("style", style);
  v.Field("time", time);
  v.Field("customCurve", customCurve);
}

void CustomBlend::VisitFields(FieldVisitor& v) {
  v.Field("from", from);
  v.Field("to", to);
  v.Field("blend", blend);
}

// The result refers into custom or fallback, so changing that list while holding it can leave it
// dangling.
const CameraBlendDefinition& FindBlend(const std::vector<CustomBlend>& custom,
                                       const CameraBlendDefinition& fallback,
                                       const std::string& from, const std::string& to) {
  const CameraBlendDefinition* anyToTarget = nullptr;
  const CameraBlendDefinition* sourceToAny = nullptr;
  const CameraBlendDefinition* anyToAny = nullptr;
  for (const CustomBlend& entry : custom) {
    if (entry.from == from && entry.to == to) return entry.blend;
    if (!anyToTarget && entry.from == "*" && entry.to == to) anyToTarget = &entry.blend;
    if (!sourceToAny && entry.from == from && entry.to == "*") sourceToAny = &entry.blend;
    if (!anyToAny && entry.from == "*" && entry.to == "*") anyToAny = &entry.blend;
  }
  if (anyToTarget) return *anyToTarget;
  if (sourceToAny) return *sourceToAny;
  if (anyToAny) return *anyToAny;
  return fallback;
}

}  // namespace rs
