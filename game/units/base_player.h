#pragma once
// BasePlayer: a member of the player's crowd. It never stops to fight: while it keeps moving,
// its upper body (or turret) turns to the target its PlayerActivator chose and the weapon fires
// on the fire interval. It walks backwards (facing the enemy) while the target pulls away.
// Saved upgrades of its kind are applied when it is set up; bought upgrades through TryUpgrade.

#include "game/units/base_character.h"

namespace roadsquad {

class PlayerActivator;
class UpgradedSkinComponent;
struct SavedCharacterParametersInfo;
struct UpgradeSettings;

class BasePlayer : public BaseCharacter {
  RS_COMPONENT(BasePlayer)

 public:
  static constexpr float BODY_ROTATION_ANGLE = 90;
  static constexpr const char* BACKWARD_KEY = "IsBackward";
  static int BackwardHash();

  float limitedSpeed = 7;  // largest velocity component while following
  rs::Ref<PlayerActivator> playerActivator;
  rs::Ref<EffectHandler> upgradeEffect;                  // optional
  rs::Ref<UpgradedSkinComponent> upgradedSkinComponent;  // optional

  void VisitFields(rs::FieldVisitor& v) override;

  // --- Overrides ---
  bool IsInFight() const override { return isInFight; }
  // Leaving a fight also stops walking backwards and restarts the fire count.
  void SetIsInFight(bool value) override;
  // Aim and fire cadence, after the unit step, while alive.
  void FixedUpdate() override;
  // Character set-up, then the kind's saved upgrades; tells the activator its unit.
  void Initialize() override;
  void Kill() override;
  void SetMovementAnimation(float distance) override;
  // Faces away from `direction` while walking backwards.
  void SetRotation(rs::Vector3 direction, bool isInstance) override;
  void OnParachuteLand() override;

  // --- Friendly operations ---
  // The activator's choice (null: none); sets the fight state.
  virtual void SetEnemy(BaseUnit* enemy);
  // Applies a CharacterLevel upgrade's parameters and tells the skin the level; nothing for
  // a null upgrade.
  virtual void TryUpgrade(const UpgradeSettings* upgradeSettings, int upgradeLevelNumber);
  virtual void PlayUpgradeEffect();
  // Velocity toward `followPoint` (gain `speed`, horizontal parts capped at limitedSpeed), the
  // run animation, turning toward it, and the body toward the target.
  virtual void MoveFollower(rs::Vector3 followPoint);

  // A saved record without parameters takes this unit's values; otherwise its values are
  // applied to the unit. Then the skin is told the saved level.
  void ApplySavedCharacterParameters(SavedCharacterParametersInfo& info);

  BaseUnit* GetEnemy() const { return enemy.Get(); }
  bool IsBackward() const { return isBackward; }

 protected:
  // Turns the body so the weapon points at the target (the unit-to-target direction, flat).
  void AimBodyAtEnemy();

  rs::Ref<BaseUnit> enemy;
  bool isBackward = false;
  float previousRange = 0;
};

}  // namespace roadsquad
