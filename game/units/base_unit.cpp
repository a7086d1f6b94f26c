/*
 * Runs the shared life of a fighting unit: taking hits, dying, respawning and healing. Hits lower
 * current health and lead to Kill, after which FixedUpdate counts the respawn time and calls
 * Respawn; while the unit lives and is out of a fight, the same step counts the heal delay and
 * then restores health. Maximum health lives in the parameter store, and SetCharacterParameter
 * keeps current health and the heal rate in line with it. Initialize has to run before the unit is
 * used, since it fills that store. Heal and death effects come from the pool and are held by
 * reference until they are stopped or handed back.
 */
#include "game/units/base_unit.h"

#include <cmath>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/pool/pool.h"
#include "game/units/character_data_behaviour.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"
#include "game/units/presentation/effect_handler.h"
#include "game/units/presentation/glow_component.h"

namespace roadsquad {

namespace {

// The respawn timer adds float steps; without a little slack 50 steps of 0.02 s could fall
// short of 1 s and respawn one step late.
constexpr float kTimerSlack = 1e-4f;

// The damage number: the whole part of the damage, kept inside the int range.
int WholeDamage(float damage) {
  // Converting NaN or a float outside the int range is undefined in C++, hence the check and the
  // limit just inside that range. 12.9 gives 12, and 5e9 gives 2000000000.
  if (std::isnan(damage)) return 0;
  constexpr float kLimit = 2.0e9f;
  return static_cast<int>(std::fmax(-kLimit, std::fmin(kLimit, damage)));
}

// A pooled effect we still own: out of the pool and still hanging from our node. A copy that
// went back to the pool by itself may already serve another unit.
bool StillOurs(EffectHandler* effect, rs::Transform* parent) {
  // The destroyed check must come before the effect's object is touched.
  if (!effect || effect->IsDestroyed()) return false;
  rs::GameObject* object = effect->gameObject();
  return rs::Pool::IsSpawned(object) && object->transform()->parent() == parent;
}

}  // namespace

int BaseUnit::IsInFightHash() {
  static const int hash = rs::Animator::StringToHash(IS_IN_FIGHT);
  return hash;
}

void BaseUnit::VisitFields(rs::FieldVisitor& v) {
  rs::Component::VisitFields(v);
  v.Field("characterDataBehaviour", characterDataBehaviour);
  v.Field("rigidbody", rigidbody);
  v.Field("collider", collider);
  v.Field("healthSettings", healthSettings);
  v.Field("deathEffectTemplate", deathEffectTemplate);
  v.Field("deathEffectTransformData", deathEffectTransformData);
  v.Field("healEffectTemplate", healEffectTemplate);
  v.Field("healEffectTransformData", healEffectTransformData);
  v.Field("bodyHideEffect", bodyHideEffect);
  v.Field("glowComponent", glowComponent);
  v.Field("canShowDamageNotifications", canShowDamageNotifications);
  v.Field("damageNotificationTransform", damageNotificationTransform);
}

// --- Bullets ---

void BaseUnit::BulletCollided(float damage, bool isCritical) {
  Hit(damage, isCritical);
}

void BaseUnit::Explode(float explosionForce, rs::Vector3 explosivePosition, float explosiveRadius) {
  // A blast only pushes here; it takes no health, and a unit without a rigid body is unaffected.
  if (rs::Rigidbody* body = rigidbody.Get())
    body->AddExplosionForce(explosionForce, explosivePosition, explosiveRadius);
}

// --- Fight state ---

void BaseUnit::SetIsInFight(bool value) {
  isInFight = value;
  if (rs::Animator* animator = UnitAnimator()) animator->SetBool(IsInFightHash(), value);
  if (value) {
    // The wait for healing starts again from zero, so after the fight the full delay has to pass.
    currentHealDelay = 0;
    SetIsHealing(false);
  }
}

void BaseUnit::Activate(BaseUnit* characterToAtack) {
  SetIsHealing(false);
  // An opponent in range restarts the heal delay even when the fight state does not change.
  currentHealDelay = 0;
}

void BaseUnit::Deactivate(BaseUnit* characterToAtack) {}

// --- Step ---

void BaseUnit::FixedUpdate() {
  const float step = rs::Time::fixedDeltaTime();
  if (isAlive) {
    if (!IsInFight()) {
      // Once past the delay the count stands still and every further step heals, until a hit, a
      // fight or Activate sets it back to 0.
      if (currentHealDelay > healthSettings.healDelay) {
        const float maximum = HealthPoints();
        currentHealth = std::fmax(0.0f, std::fmin(currentHealth + healthToHeal, maximum));
        // Reaching the maximum ends the healing state and its effect; at full health this repeats
        // each step without doing anything.
        SetIsHealing(currentHealth < maximum);
      } else {
        currentHealDelay += step;
      }
    }
    return;
  }
  // Both the designer's setting and the unit's own switch must allow it; while either is off the
  // timer stands still.
  if (healthSettings.canRespawn && canRespawn) {
    currentRespawnTime += step;
    if (currentRespawnTime + kTimerSlack >= healthSettings.respawnTime) {
      // Cleared before the call so that the next death counts from zero.
      currentRespawnTime = 0;
      Respawn();
    }
  }
}

// --- Life cycle ---

void BaseUnit::Initialize() {
  InitializeCharacterParameters();
  // Takes the larger of the stored and the designer's Health: 0 and 100 give 100, while a stored
  // 150 stays 150 when the unit is set up again.
  SetCharacterParameter(CharacterParameterType::Health,
                        std::fmax(GetCharacterParameter(CharacterParameterType::Health),
                                  healthSettings.healthPoints));
  // Needed after the line above: with an old maximum of 0, SetCharacterParameter leaves current
  // health at 0.
  currentHealth = HealthPoints();
  isAlive = true;
  canShoot = true;
  currentHealDelay = 0;
  SetIsHealing(false);
  canRespawn = true;
  // Respawn turns the unit back to this rotation.
  startRotation = transform()->rotation();
  // Comes after health is filled, so the health bar is connected to a unit with valid values.
  if (CharacterDataBehaviour* data = characterDataBehaviour.Get()) data->Connect(this);
}

void BaseUnit::Hit(float damage, bool isCritical) {
  if (!isAlive) return;
  // NaN would spread into current health, and since NaN < 0 is false the unit could no longer die
  // from hits.
  if (std::isnan(damage)) {
    rs::Log::Warning(gameObject()->name(), ": a hit without a damage value was ignored");
    return;
  }
  // A blocked hit costs no health and leaves the heal delay alone, yet its damage number is still
  // shown below.
  if (GlobalDamageEnabled() && canReceiveDamage) {
    currentHealDelay = 0;
    currentHealth -= damage;
    if (GlowComponent* glow = glowComponent.Get()) glow->ActivateGlow();
  }
  if (canShowDamageNotifications)
    OnDamageNotification.Raise(WholeDamage(damage), isCritical, damageNotificationTransform.Get());
  // Below zero, not at zero: a unit left at exactly 0 lives until the next hit.
  if (currentHealth < 0) Kill();
}

void BaseUnit::KillInstant() {
  if (!isAlive) return;
  // Skips the damage switches and the damage number, and needs no health below zero.
  currentHealth = 0;
  Kill();
}

void BaseUnit::Kill() {
  // Respawn does not set this again; within this class only Initialize does.
  canShoot = false;
  isAlive = false;
  // A virtual call, so derived units also clear their own fight data here. isAlive is already
  // false by then.
  SetIsInFight(false);
  SetIsHealing(false);
  if (rs::Animator* animator = UnitAnimator()) animator->SetEnabled(false);
  if (deathEffectTemplate.IsSet()) {
    rs::Transform* parent = EffectsParent();
    EffectHandler* effect = rs::Pool::SpawnAs<EffectHandler>(
        deathEffectTemplate, parent->position(), rs::math::kIdentity, parent);
    if (effect) {
      deathEffectTransformData.ApplyData(*effect->transform());
      effect->PlayEffect(true, true);
    }
    // Kept so that Respawn can stop the effect; it is null when the pool gave none.
    deathEffect = effect;
  }
}

void BaseUnit::Respawn() {
  if (StillOurs(deathEffect.Get(), EffectsParent())) deathEffect->StopEffect();
  // Dropped even when the effect was not stopped, because that copy may by now belong to another
  // unit.
  deathEffect.Reset();
  if (rs::Animator* animator = UnitAnimator()) animator->SetEnabled(true);
  if (rs::Collider* solid = collider.Get()) solid->SetEnabled(true);
  // Refills to the current maximum, upgrades included.
  currentHealth = HealthPoints();
  isAlive = true;
  if (rs::Rigidbody* body = rigidbody.Get())
    body->SetRotation(startRotation);
  else
    transform()->SetRotation(startRotation);
}

void BaseUnit::OnDestroy() {
  // The flags are set directly, not through the setters, so teardown does not reach for the
  // animator.
  isAlive = false;
  isInFight = false;
  isHealing = false;
  EffectHandler* heal = healingEffectHandler.Get();
  // The heal effect hangs below this unit and is handed back to the pool rather than lost with it.
  // Its object may already have been destroyed during teardown, so both are checked.
  if (heal && !heal->IsDestroyed() && !heal->gameObject()->IsDestroyed())
    rs::Pool::Despawn(heal->gameObject());
  healingEffectHandler.Reset();
}

void BaseUnit::FindLinksInspector() {
  characterDataBehaviour = GetComponentInChildren<CharacterDataBehaviour>(true);
}

// --- Healing ---

void BaseUnit::SetIsHealing(bool value) {
  // FixedUpdate calls this on every healing step; without this exit each call would spawn another
  // effect.
  if (isHealing == value) return;
  isHealing = value;
  if (value) {
    // The unit still counts as healing without a template; only the effect is left out.
    if (!healEffectTemplate.IsSet()) return;
    rs::Transform* parent = EffectsParent();
    EffectHandler* effect = rs::Pool::SpawnAs<EffectHandler>(healEffectTemplate, Position(),
                                                             rs::math::kIdentity, parent);
    if (!effect) return;
    healEffectTransformData.ApplyData(*effect->transform());
    effect->PlayEffectWithoutDestroy();
    healingEffectHandler = effect;
  } else {
    if (EffectHandler* effect = healingEffectHandler.Get(); effect && !effect->IsDestroyed())
      rs::Pool::Despawn(effect->gameObject());
    healingEffectHandler.Reset();
  }
}

// --- Parameters ---

void BaseUnit::InitializeCharacterParameters() {
  // The entry has to exist before Initialize sets Health, because SetCharacterParameter ignores
  // missing types.
  TryAddCharacterParameter(CharacterParameterType::Health, 0);
}

float BaseUnit::GetCharacterParameter(CharacterParameterType type) const {
  const CharacterParameterInfo* info = characterParametersInfos.Find(type);
  return info ? info->value : 0.0f;
}

bool BaseUnit::HasCharacterParameter(CharacterParameterType type) const {
  return characterParametersInfos.ContainsKey(type);
}

void BaseUnit::SetCharacterParameter(CharacterParameterType type, float value) {
  CharacterParameterInfo* info = characterParametersInfos.Find(type);
  if (!info) return;
  if (type == CharacterParameterType::Health) {
    // Read before the new value is stored, as the fraction depends on the old maximum. At 50 of
    // 100, a new Health of 200 gives 100 of 200. With a healing time of 5 and a step of 0.02,
    // healthToHeal becomes 200 / 5 * 0.02 = 0.8 per step.
    const float oldMaximum = info->value;
    const float fraction = oldMaximum > 0 ? currentHealth / oldMaximum : 0.0f;
    currentHealth = fraction * value;
    // A healing time of 0 heals in one step instead of dividing by zero.
    healthToHeal = healthSettings.healingTime > 0
                       ? value / healthSettings.healingTime * rs::Time::fixedDeltaTime()
                       : value;
  }
  info->value = value;
}

void BaseUnit::TryAddCharacterParameter(CharacterParameterType type, float value) {
  characterParametersInfos.Add(type, CharacterParameterInfo(type, value));
}

float BaseUnit::CurrentHealthFactor() const {
  const float maximum = HealthPoints();
  return maximum > 0 ? currentHealth / maximum : 0.0f;
}

// --- Position ---

rs::Vector3 BaseUnit::Position() const {
  if (rs::Rigidbody* body = rigidbody.Get()) return body->position();
  return transform()->position();
}

void BaseUnit::SetPosition(rs::Vector3 position) {
  rs::Rigidbody* body = rigidbody.Get();
  if (!body) {
    transform()->SetPosition(position);
  } else if (body->isKinematic()) {
    // A kinematic MovePosition lands only in the next step; respawns and teleports read the
    // position back at once.
    body->SetPosition(position);
  } else {
    body->MovePosition(position);
  }
}

// --- Helpers ---

rs::Animator* BaseUnit::UnitAnimator() const {
  // Null when either the data node or its animator is missing, so callers check the result.
  CharacterDataBehaviour* data = characterDataBehaviour.Get();
  return data ? data->Animator() : nullptr;
}

rs::Transform* BaseUnit::EffectsParent() const {
  // Respawn compares the death effect's parent with this node, so changing the link while the unit
  // is dead would leave that effect running.
  if (CharacterDataBehaviour* data = characterDataBehaviour.Get()) return data->transform();
  return transform();
}

bool BaseUnit::GlobalDamageEnabled() {
  // This switch applies to every kind of unit, on top of each unit's own canReceiveDamage.
  PlayerController* crowd = PlayerController::InstanceIfExists();
  return !crowd || crowd->canReceiveDamage;
}

}  // namespace roadsquad
