#pragma once
// UiHealthPointComponent: the floating health bar over a unit. Small changes of health (a heal
// tick, a scratch) move the fill at once; a big hit slides it down at changeHealthPointSpeed.
// The fill's colour runs from startColor (empty) to endColor (full) along lerpColorCurve. The
// bar shows while the unit is alive at or below healthFactorForShow (0.99: hidden at full
// health, shown after the first hit) and a low-health effect plays at or below
// healthFactorForLowHpEffect.
//
//   characterDataBehaviour->GetUiHealthPointComponent()->Connect(unit);   // BaseUnit::Initialize

#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/ui/ui_image.h"
#include "game/common/animation/base_animation.h"

namespace roadsquad {

class BaseUnit;
class EffectHandler;

class UiHealthPointComponent : public rs::Component {
  RS_COMPONENT(UiHealthPointComponent)

 public:
  static constexpr const char* CHANGE_VALUE_ID = "UIHPBAR";
  static constexpr float MAX_DIFFERENCE_FOR_IMMEDIATE_CHANGE = 0.03f;

  std::vector<rs::Ref<rs::UiImage>> healthFilledImages;
  rs::Ref<EffectHandler> lowHpEffectHandler;  // optional
  rs::Ref<BaseAnimation> showHideAnimation;
  rs::Ref<rs::UiImage> coloredImage;
  rs::AnimationCurve lerpColorCurve = rs::AnimationCurve::Linear(0, 0, 1, 1);
  rs::Color startColor = rs::Color::Red();
  rs::Color endColor = rs::Color::Green();
  float healthFactorForShow = 0.0f;
  float healthFactorForLowHpEffect = 0.0f;
  float changeHealthPointSpeed = 0.0f;  // health fraction per second
  rs::Ref<BaseUnit> baseUnit;
  float currentHealthFactor = -1.0f;  // shown
  float neededHealthFactor = -1.0f;   // target

  // Follows this unit from now on, showing its health as it is.
  void Connect(BaseUnit* unit);
  // Shows fraction f: fills, colour, and whether the bar shows.
  void ChangeFactor(float f);
  void TryShow();
  void TryHide();

  void VisitFields(rs::FieldVisitor& v) override;
  void Update() override;

 private:
  void UpdateLowHpEffect(float f);
};

}  // namespace roadsquad
