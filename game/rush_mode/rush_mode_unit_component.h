#pragma once
// RushModeUnitComponent: a friendly unit's part in the rush: while active the unit cannot be
// hurt, wears its aura (scaled in and out over showHideEffectDuration) and fires newFireRate
// shots a second; deactivating puts back the fire rate it had and its vulnerability. A crowd
// member also runs faster (its follow speed limit times followSpeedMultiplier, put back after),
// or the boosted leader point would leave the crowd behind and off the screen.
//
// It sits on the unit's object (or below it); the unit it serves is found there when the rush
// first asks, unless Connect named one.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/units/presentation/effect_generate_info.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

class BaseUnit;

class RushModeUnitComponent : public rs::Component {
  RS_COMPONENT(RushModeUnitComponent)

 public:
  EffectGenerateInfo unitEffectGenerationInfo;
  float showHideEffectDuration = 0.5f;
  float newFireRate = 6.0f;
  float followSpeedMultiplier = 1.6f;

  void Connect(BaseUnit* unit);
  void Activate();
  void Deactivate();

  bool IsActive() const { return isActive; }
  float PreviousFireRate() const { return previousFireRate; }
  EffectHandler* CreatedEffect() const { return createdEffect.Get(); }

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;

 private:
  BaseUnit* AttachedUnit();

  rs::Ref<BaseUnit> attachedUnit;
  float previousFireRate = 0.0f;
  float previousLimitedSpeed = 0.0f;
  rs::Ref<EffectHandler> createdEffect;
  bool isActive = false;
};

}  // namespace roadsquad
