#include "game/units/base_player.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/units/player_activator.h"
#include "game/units/presentation/effect_handler.h"
#include "game/units/presentation/upgraded_skin_component.h"
#include "game/upgrades/upgrade_settings.h"

namespace roadsquad {

int BasePlayer::BackwardHash() {
  static const int hash = rs::Animator::StringToHash(BACKWARD_KEY);
  return hash;
}

void BasePlayer::VisitFields(rs::FieldVisitor& v) {
  BaseCharacter::VisitFields(v);
  v.Field("limitedSpeed", limitedSpeed);
  v.Field("playerActivator", playerActivator);
  v.Field("upgradeEffect", upgradeEffect);
  v.Field("upgradedSkinComponent", upgradedSkinComponent);
}

// --- Set-up and upgrades ---

void BasePlayer::Initialize() {
  // The base set-up comes first because it fills the parameter store; saved values for types not
  // yet stored would be skipped.
  BaseCharacter::Initialize();
  // The crowd controller hands out the same record: the saved-parameter manager's, per kind.
  ApplySavedCharacterParameters(
      SavedPlayerParametersManager::GetSavedCharacterParameters(characterType));
  if (PlayerActivator* activator = playerActivator.Get()) activator->Initialize(this);
  bodyRotationAngle = BODY_ROTATION_ANGLE;
}

void BasePlayer::ApplySavedCharacterParameters(SavedCharacterParametersInfo& info) {
  if (!info.characterParametersInfos) {
    // No upgrade has set the kind's parameters yet: the record starts from this unit's values.
    std::vector<CharacterParameterInfo> own;
    for (const auto& [type, parameter] : characterParametersInfos) own.push_back(parameter);
    info.characterParametersInfos = std::move(own);
  } else {
    for (const CharacterParameterInfo& saved : *info.characterParametersInfos)
      if (HasCharacterParameter(saved.type)) SetCharacterParameter(saved.type, saved.value);
  }
  // A parameter the record lacks (dropped as unreadable) starts again from this unit's value,
  // so later upgrades of it are saved too.
  for (const auto& entry : characterParametersInfos) {
    auto& saved = *info.characterParametersInfos;
    const CharacterParameterType type = entry.first;
    if (std::none_of(saved.begin(), saved.end(), [type](const auto& s) { return s.type == type; }))
      saved.push_back(entry.second);
  }
  // The look follows the level in either case: a kind raised only by Spawn upgrades has no
  // parameters of its own yet, but its level is still its level.
  if (UpgradedSkinComponent* skin = upgradedSkinComponent.Get())
    skin->UpgradeApplied(info.upgradeLevelNumber);
}

void BasePlayer::TryUpgrade(const UpgradeSettings* upgradeSettings, int upgradeLevelNumber) {
  if (!upgradeSettings) return;
  // Other upgrade types change no parameters here, but the skin below is still told the level.
  if (upgradeSettings->upgradeType == UpgradeType::CharacterLevel) {
    for (const UpgradedParameterInfo& info : upgradeSettings->upgradedParametersInfos.infos) {
      const CharacterParameterType type = info.characterParameterType;
      if (HasCharacterParameter(type))
        SetCharacterParameter(type, info.GetResultValue(GetCharacterParameter(type)));
    }
  }
  if (UpgradedSkinComponent* skin = upgradedSkinComponent.Get())
    skin->UpgradeApplied(upgradeLevelNumber);
}

void BasePlayer::PlayUpgradeEffect() {
  if (EffectHandler* effect = upgradeEffect.Get()) effect->PlayEffectWithoutDestroy();
}

// --- Fight ---

void BasePlayer::SetEnemy(BaseUnit* target) {
  // The target is stored before the state changes, so a SetIsInFight override already reads the
  // new one.
  enemy = target;
  SetIsInFight(target != nullptr);
}

void BasePlayer::SetIsInFight(bool value) {
  BaseCharacter::SetIsInFight(value);
  // BaseUnit::Kill also comes through here with false, so a death clears the walk and the fire
  // count as well.
  if (value) return;
  isBackward = false;
  currentFireDelay = 0;
  // The first shot of the next fight then waits firstShotDelay; without that option the last drawn
  // delay stays in force.
  if (useFirstShotDelay) randomizedFireDelay = firstShotDelay;
}

void BasePlayer::FixedUpdate() {
  BaseCharacter::FixedUpdate();
  // The base step has to run before this exit, since the respawn timer counts while the unit is
  // dead.
  if (!isAlive) return;
  const float step = rs::Time::fixedDeltaTime();
  BaseUnit* target = enemy.Get();
  if (IsInFight() && target) {
    const float range = rs::math::Distance(Position(), target->Position());
    // Compares the distance with that of the previous fighting step: 10 growing to 10.2 means
    // backwards, while an equal or smaller distance means forwards.
    isBackward = range > previousRange;
    previousRange = range;
    AimBodyAtEnemy();
  } else {
    // Rest pose: the body turned against the way the unit faces (the body offset makes that
    // the weapon's forward).
    rs::Rigidbody* body = rigidbody.Get();
    const rs::Quaternion facing = body ? body->rotation() : transform()->rotation();
    SetBodyRotation(-(facing * rs::math::kForward), false);
  }

  // The comparison is strict and the firing step adds no time. With a delay of 0.25 and a step of
  // 0.125 the count goes 0.125, 0.25, 0.375, and the shot falls in the fourth step. Time is
  // counted without a target too, so a new target may be fired on at once.
  if (target && currentFireDelay > randomizedFireDelay) {
    Attack(target);
    currentFireDelay = 0;
    randomizedFireDelay = GetRandomizedFireDelay();
  } else {
    currentFireDelay += step;
  }
}

void BasePlayer::AimBodyAtEnemy() {
  BaseUnit* target = enemy.Get();
  if (!target) return;
  // Points from the target to the unit, against the line of fire, like the negated facing of the
  // rest pose. Height is dropped so the body does not tilt: a unit at the origin and a target at
  // (0, 2, 5) give (0, 0, -5).
  rs::Vector3 away = Position() - target->Position();
  away.y = 0;
  SetBodyRotation(away, false);
}

void BasePlayer::MoveFollower(rs::Vector3 followPoint) {
  const float step = rs::Time::fixedDeltaTime();
  const rs::Vector3 position = Position();
  rs::Vector3 velocity = (followPoint - position) * speed * step;
  velocity.x = rs::math::Clamp(velocity.x, -limitedSpeed, limitedSpeed);
  velocity.z = rs::math::Clamp(velocity.z, -limitedSpeed, limitedSpeed);
  if (rs::Rigidbody* body = rigidbody.Get()) body->SetVelocity(velocity);
  SetMovementAnimation(rs::math::Distance(position, lastPosition));
  // Face the slot across the ground only: on a slope the slot may be a little higher or lower.
  rs::Vector3 heading = followPoint - position;
  heading.y = 0;
  SetRotation(heading, false);
  if (enemy) AimBodyAtEnemy();
  lastPosition = position;
}

// --- Life cycle ---

void BasePlayer::Kill() {
  BaseCharacter::Kill();
  // The activator is told after the base has finished, when the unit already counts as dead.
  if (PlayerActivator* activator = playerActivator.Get()) activator->KillPlayer();
}

void BasePlayer::OnParachuteLand() {
  BaseCharacter::OnParachuteLand();
  // The activator hears of the return at the landing, not when Respawn restores health.
  if (PlayerActivator* activator = playerActivator.Get()) activator->RespawnPlayer();
}

// --- Presentation ---

void BasePlayer::SetMovementAnimation(float distance) {
  BaseCharacter::SetMovementAnimation(distance);
  if (rs::Animator* animator = UnitAnimator()) animator->SetBool(BackwardHash(), isBackward);
}

void BasePlayer::SetRotation(rs::Vector3 direction, bool isInstance) {
  // Walking backwards the soldier keeps facing the enemy.
  BaseCharacter::SetRotation(isBackward ? -direction : direction, isInstance);
}

}  // namespace roadsquad
