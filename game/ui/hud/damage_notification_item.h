#pragma once
// DamageNotificationItem: a floating damage number over a hit unit, on the unit's own world
// canvas. It appears at a random spot near the hit point, drifts by `offset` over `duration`
// while its alpha and scale follow their curves, then goes back to the pool. If its canvas is
// switched off mid-flight (the unit died and hid its bar), it still goes back, a moment later.

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/common/min_max_vector3.h"

namespace roadsquad {

class DamageNotificationItem : public rs::Component {
  RS_COMPONENT(DamageNotificationItem)

 public:
  static constexpr float TIME_FOR_DESPAWN = 0.3f;  // real seconds

  MinMaxVector3 minMaxSpawnOffset;        // random offset at spawn, in canvas units
  rs::Vector3 offset{0.0f, 60.0f, 0.0f};  // total drift over the animation, canvas units
  float duration = 0.8f;
  float startFade = 1.0f;
  rs::AnimationCurve fadeCurve = rs::AnimationCurve::Linear(0, 1, 1, 0);
  rs::Ref<rs::Text> text;
  bool useScaleTween = false;
  rs::AnimationCurve scaleCurve = rs::AnimationCurve::Linear(0, 0, 1, 1);
  rs::Vector3 targetScale{1.0f};
  rs::Ref<rs::Transform> scaleTransform;

  void Initialize(int damage);
  void BackToPool();

  bool IsAnimationStarted() const { return isAnimationStarted; }
  float AnimationTimeFactor() const { return animationTimeFactor; }
  rs::Vector3 MoveOffset() const { return moveOffset; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetAlpha(float alpha);

  rs::Vector3 moveOffset{0.0f};
  bool isAnimationStarted = false;
  float animationTimeFactor = 0.0f;
  rs::Vector3 startScale{1.0f};
  rs::Vector3 differenceScale{0.0f};
  bool isNeedReturnInPool = false;
};

}  // namespace roadsquad
