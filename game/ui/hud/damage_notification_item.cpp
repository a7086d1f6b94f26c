/*
 * Initialize offsets the number, writes the damage and starts the animation; Update then drives
 * alpha, scale and drift from one time factor until BackToPool puts the scale back and despawns
 * the object. If the object is switched off before that, OnDisable schedules the return, because
 * Update no longer runs.
 */
#include "game/ui/hud/damage_notification_item.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/pool/pool.h"
#include "engine/tween/tween.h"

namespace roadsquad {

void DamageNotificationItem::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("minMaxSpawnOffset", minMaxSpawnOffset);
  v.Field("offset", offset);
  v.Field("duration", duration);
  v.Field("startFade", startFade);
  v.Field("fadeCurve", fadeCurve);
  v.Field("text", text);
  v.Field("useScaleTween", useScaleTween);
  v.Field("scaleCurve", scaleCurve);
  v.Field("targetScale", targetScale);
  v.Field("scaleTransform", scaleTransform);
}

void DamageNotificationItem::SetAlpha(float alpha) {
  rs::Text* label = text.Get();
  if (!label) return;
  rs::Color color = label->color();
  color.a = alpha;
  label->SetColor(color);
}

void DamageNotificationItem::Initialize(int damage) {
  moveOffset = minMaxSpawnOffset.RandomValue();
  // Added to the current position, so the caller places the number before Initialize.
  transform()->SetLocalPosition(transform()->localPosition() + moveOffset);
  if (rs::Text* label = text.Get()) label->SetText(std::to_string(damage));
  isNeedReturnInPool = true;
  // This alpha holds until the first Update, which replaces it with the value of fadeCurve; the
  // two are not multiplied.
  SetAlpha(startFade);
  isAnimationStarted = true;
  animationTimeFactor = 0.0f;
  if (useScaleTween) {
    if (rs::Transform* scaled = scaleTransform.Get()) {
      // The scale is read afresh for each hit, which relies on BackToPool having restored it. From
      // 0.5 to a target of 1, a curve value of 0.5 gives 0.75.
      startScale = scaled->localScale();
      differenceScale = targetScale - startScale;
    }
  }
}

void DamageNotificationItem::Update() {
  if (!isAnimationStarted) return;
  if (animationTimeFactor >= 1.0f) {
    isAnimationStarted = false;
    isNeedReturnInPool = false;
    BackToPool();
    return;
  }
  SetAlpha(fadeCurve.Evaluate(animationTimeFactor));
  if (useScaleTween) {
    if (rs::Transform* scaled = scaleTransform.Get())
      scaled->SetLocalScale(startScale +
                            differenceScale * scaleCurve.Evaluate(animationTimeFactor));
  }
  // A zero duration ends on the next frame instead of dividing by zero.
  const float step = duration > 0.0f ? rs::Time::deltaTime() / duration : 1.0f;
  // Each frame adds its share of the drift: 0.2 seconds of a 0.8 second flight moves the number by
  // a quarter of the offset.
  transform()->SetLocalPosition(transform()->localPosition() + offset * step);
  animationTimeFactor += step;
}

void DamageNotificationItem::BackToPool() {
  // Cleared before SetActive(false), because that triggers OnDisable, which would otherwise
  // schedule another return for an object already going back.
  isNeedReturnInPool = false;
  isAnimationStarted = false;
  rs::Tweens::Kill(this);
  // A scaled number goes back at its template size, ready for the next hit.
  if (useScaleTween)
    if (rs::Transform* scaled = scaleTransform.Get()) scaled->SetLocalScale(startScale);
  gameObject()->SetActive(false);
  rs::Pool::Despawn(gameObject());
}

void DamageNotificationItem::OnDisable() {
  if (!isNeedReturnInPool) return;
  // The call may outlive the object, so it holds a checked reference, and OnDestroy kills it as
  // well.
  rs::Ref<DamageNotificationItem> self(this);
  rs::Tweens::DelayedCall(
      TIME_FOR_DESPAWN,
      [self] {
        if (DamageNotificationItem* item = self.Get()) item->BackToPool();
      },
      true)
      .SetId(this);
}

void DamageNotificationItem::OnDestroy() {
  rs::Tweens::Kill(this);
}

}  // namespace roadsquad
