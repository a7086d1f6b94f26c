/*
 * Each frame compares the unit's health with neededHealthFactor, the last reading, and moves
 * currentHealthFactor, the fraction drawn, towards it. Changes to the drawn fraction go through
 * ChangeFactor, which paints the images and then decides whether the bar shows.
 */
#include "game/units/presentation/ui_health_point_component.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "game/units/base_unit.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

void UiHealthPointComponent::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("healthFilledImages", healthFilledImages);
  v.Field("lowHpEffectHandler", lowHpEffectHandler);
  v.Field("showHideAnimation", showHideAnimation);
  v.Field("coloredImage", coloredImage);
  v.Field("lerpColorCurve", lerpColorCurve);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("healthFactorForShow", healthFactorForShow);
  v.Field("healthFactorForLowHpEffect", healthFactorForLowHpEffect);
  v.Field("changeHealthPointSpeed", changeHealthPointSpeed);
  v.Field("baseUnit", baseUnit);
}

void UiHealthPointComponent::Connect(BaseUnit* unit) {
  baseUnit = unit;
  gameObject()->SetActive(true);
  if (!unit) return;
  const float f = unit->CurrentHealthFactor();
  // Target and drawn value start equal, so the bar does not slide over from the previous unit's
  // health.
  neededHealthFactor = f;
  ChangeFactor(f);
}

void UiHealthPointComponent::Update() {
  BaseUnit* unit = baseUnit.Get();
  if (!unit) {
    gameObject()->SetActive(false);
    return;
  }
  // Returning here leaves the fill at the last fraction drawn while the bar hides.
  if (!unit->IsAlive()) {
    TryHide();
    return;
  }
  const float f = unit->CurrentHealthFactor();
  if (!rs::math::Approximately(f, neededHealthFactor)) {
    // The step is measured from the last reading, not from the drawn fill. From 0.80 to 0.78
    // differs by 0.02 and jumps; from 0.80 to 0.50 slides, taking 0.6 seconds at speed 0.5. A
    // small change during a slide ends it at once.
    if (std::fabs(f - neededHealthFactor) <= MAX_DIFFERENCE_FOR_IMMEDIATE_CHANGE) ChangeFactor(f);
    neededHealthFactor = f;
    UpdateLowHpEffect(f);
  }
  if (currentHealthFactor != neededHealthFactor) {
    ChangeFactor(rs::math::MoveTowards(currentHealthFactor, neededHealthFactor,
                                       changeHealthPointSpeed * rs::Time::deltaTime()));
  }
}

void UiHealthPointComponent::UpdateLowHpEffect(float f) {
  EffectHandler* effect = lowHpEffectHandler.Get();
  if (!effect) return;
  // Zero health is excluded, so an emptied bar stops the effect.
  if (f <= healthFactorForLowHpEffect && f > 0.0f)
    effect->PlayEffectWithoutDestroy();
  else
    effect->StopEffect();
}

void UiHealthPointComponent::ChangeFactor(float f) {
  for (const auto& ref : healthFilledImages)
    if (rs::UiImage* image = ref.Get()) image->SetFillAmount(f);
  if (rs::UiImage* image = coloredImage.Get()) {
    const float k = rs::math::Clamp01(lerpColorCurve.Evaluate(f));
    image->SetColor(rs::Color::Lerp(startColor, endColor, k));
  }
  currentHealthFactor = f;
  BaseUnit* unit = baseUnit.Get();
  if (unit && unit->IsAlive() && f >= 0.0f && f <= healthFactorForShow)
    TryShow();
  else
    TryHide();
}

void UiHealthPointComponent::TryShow() {
  BaseAnimation* animation = showHideAnimation.Get();
  // ChangeFactor comes here on every frame of a slide; the IsShow test keeps the animation from
  // restarting each time.
  if (animation && !animation->IsShow()) animation->Show(false, nullptr);
}

void UiHealthPointComponent::TryHide() {
  BaseAnimation* animation = showHideAnimation.Get();
  if (!animation || !animation->IsShow()) return;
  animation->Hide(false, nullptr);
  if (EffectHandler* effect = lowHpEffectHandler.Get()) effect->StopEffect();
}

}  // namespace roadsquad
