/*
 * Passes one raised or lowered state on to an animator and a raise effect.
 */
#include "game/flow/in_game_flag.h"

#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

int InGameFlag::ActiveHashKey() {
  // Hashed on the first call only, then shared by all flags.
  static const int hash = rs::Animator::StringToHash(IS_ACTIVE);
  return hash;
}

void InGameFlag::SetIsActive(bool value) {
  isRaised = value;
  if (rs::Animator* animator = flagAnimator.Get()) animator->SetBool(ActiveHashKey(), value);
  // Each call with true plays the effect, even when the flag is already up.
  if (EffectHandler* effect = activateEffect.Get(); effect && value)
    effect->PlayEffect(false, false);
}

void InGameFlag::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("flagAnimator", flagAnimator);
  v.Field("activateEffect", activateEffect);
}

}  // namespace roadsquad
