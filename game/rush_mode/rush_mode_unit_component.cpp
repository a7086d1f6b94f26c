/*
 * Switches one unit into its rush state and back as a matched pair: Activate saves the fire rate
 * and speed limit before overwriting them, and Deactivate writes the saved values back. The
 * isActive flag keeps the pair in step, so a repeated call in either direction changes nothing.
 * The aura is scaled by tweens that carry this component as their id.
 */
#include "game/rush_mode/rush_mode_unit_component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/units/base_character.h"
#include "game/units/base_player.h"
#include "game/units/base_unit.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

void RushModeUnitComponent::Connect(BaseUnit* unit) {
  attachedUnit = unit;
}

BaseUnit* RushModeUnitComponent::AttachedUnit() {
  // The search runs only while the handle is empty, so a unit given through Connect takes
  // precedence and a found one is reused.
  if (!attachedUnit) attachedUnit = GetComponentInParent<BaseUnit>();
  return attachedUnit.Get();
}

void RushModeUnitComponent::Activate() {
  BaseUnit* unit = AttachedUnit();
  // A second run would save boosted values as the originals: a limit of 5 becomes 8 at a
  // multiplier of 1.6, and 8 would then be put back. Without a unit the component stays inactive.
  if (!unit || isActive) return;
  isActive = true;
  unit->SetCanReceiveDamage(false);
  rs::Tweens::Kill(this);
  if (EffectHandler* old = createdEffect.Get()) rs::Destroy(old->gameObject());
  createdEffect.Reset();
  if (unitEffectGenerationInfo.effect.IsSet()) {
    if (!unitEffectGenerationInfo.parent) unitEffectGenerationInfo.parent = unit->transform();
    if (EffectHandler* aura = unitEffectGenerationInfo.CreateAndPlayEffect()) {
      createdEffect = aura;
      rs::Transform* node = aura->transform();
      // The aura's own scale must be read before it is set to zero, because it is the size the
      // tween grows back to.
      const rs::Vector3 scale = node->localScale();
      node->SetLocalScale(rs::Vector3{0.0f});
      rs::Tweens::Scale(node, scale, showHideEffectDuration).SetId(this);
    }
  }
  if (auto* character = dynamic_cast<BaseCharacter*>(unit)) {
    previousFireRate = character->CurrentFireRate();
    character->SetCurrentFireRate(newFireRate);
  }
  if (auto* member = dynamic_cast<BasePlayer*>(unit)) {
    previousLimitedSpeed = member->limitedSpeed;
    member->limitedSpeed *= followSpeedMultiplier;
  }
}

void RushModeUnitComponent::Deactivate() {
  if (!isActive) return;
  isActive = false;
  BaseUnit* unit = AttachedUnit();
  if (unit) unit->SetCanReceiveDamage(true);
  if (EffectHandler* aura = createdEffect.Get()) {
    rs::Tweens::Kill(this);
    // The callback needs its own handle, because createdEffect is cleared before the aura has
    // finished shrinking.
    rs::Ref<rs::GameObject> shown(aura->gameObject());
    rs::Tweens::Scale(aura->transform(), rs::Vector3{0.0f}, showHideEffectDuration)
        .SetId(this)
        .OnComplete([shown] {
          if (rs::GameObject* object = shown.Get()) rs::Destroy(object);
        });
  }
  createdEffect.Reset();
  // If the unit is gone, the cast of a null pointer gives null and both restores are skipped.
  if (auto* character = dynamic_cast<BaseCharacter*>(unit))
    character->SetCurrentFireRate(previousFireRate);
  if (auto* member = dynamic_cast<BasePlayer*>(unit)) member->limitedSpeed = previousLimitedSpeed;
}

void RushModeUnitComponent::OnDestroy() {
  rs::Tweens::Kill(this);
  if (EffectHandler* aura = createdEffect.Get()) rs::Destroy(aura->gameObject());
}

void RushModeUnitComponent::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("unitEffectGenerationInfo", unitEffectGenerationInfo);
  v.Field("showHideEffectDuration", showHideEffectDuration);
  v.Field("newFireRate", newFireRate);
  v.Field("followSpeedMultiplier", followSpeedMultiplier);
}

}  // namespace roadsquad
