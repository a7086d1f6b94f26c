#pragma once
// ResourceToTransfer: one price entry of a gate — how much of one currency it asks for, and how
// that currency is paid: in stacks of stackAmount times coefficientCurve, whose input (the
// paying progress) grows by spawnDelay / maxCoefficientDuration with every stack and falls
// back to 0 when the leader point walks out of the transfer zone. So a player who keeps
// standing in front of the gate pays faster and faster.
//
// A gate lists each currency at most once (its popup keys its counters by currency).

#include "engine/core/animation_curve.h"
#include "engine/core/field_visitor.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "game/common/resource_type.h"

namespace roadsquad {

struct ResourceToTransfer {
  // The item that flies from the crowd into the gate with every stack.
  rs::AssetRef<rs::Template> resourceTemplate;
  ResourceType resourceType = ResourceType::Money;
  int resourceAmount = 0;
  int stackAmount = 1;
  // Stack multiplier over the paying progress; past its last key it holds the last value.
  rs::AnimationCurve coefficientCurve = DefaultCoefficientCurve();
  // Seconds of uninterrupted paying that take the progress from 0 to 1.
  float maxCoefficientDuration = 1.0f;
  // Runtime: the paying progress, the curve's input.
  float currentStackAmountCoefficientFactor = 0.0f;

  // Straight from (0, 1) to (1, 3): stacks grow to three times their base size in a second.
  static rs::AnimationCurve DefaultCoefficientCurve() {
    return rs::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
  }

  // The size of the next stack before the balance and the remaining price cap it: at least 1,
  // so a price can always be finished.
  int CurrentStackAmount() const;
  // One stack taken `spawnDelay` seconds after the previous one.
  void AdvanceProgress(float spawnDelay);
  void ResetProgress() { currentStackAmountCoefficientFactor = 0.0f; }

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("resourceTemplate", resourceTemplate);
    v.Field("resourceType", resourceType);
    v.Field("resourceAmount", resourceAmount);
    v.Field("stackAmount", stackAmount);
    v.Field("coefficientCurve", coefficientCurve);
    v.Field("maxCoefficientDuration", maxCoefficientDuration);
  }
};

}  // namespace roadsquad
