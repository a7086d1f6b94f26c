#pragma once
// BaseUnit: everything that fights — crowd members, enemies and bosses. It holds the parameter
// store (Health for every unit; characters add Damage and CriticalChance), current health,
// hits and the exactly-zero rule (a unit dies below 0, not at 0), healing out of a fight, the
// respawn timer, the fight state and its animator bool, and the death effect.
//
// Life cycle: Initialize once, then alive -> Kill -> (respawn timer while CanRespawn) ->
// Respawn -> alive. Unit logic runs in FixedUpdate (one physics step).
//
//   unit->Initialize();
//   unit->Hit(25, false);             // health drops, glow flashes, a damage number shows
//   if (!unit->IsAlive()) ...
//
// Derived classes keep the base's virtual operations and call the base first, the way the
// class tree stacks them: BaseUnit -> BaseCharacter -> BasePlayer -> FollowerPlayer ->
// TankUnit, BaseCharacter -> Enemy, BaseUnit -> BossUnit.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "game/common/character_parameter_type.h"
#include "game/persistence/ordered_dictionary.h"
#include "game/units/health_settings.h"
#include "game/units/i_affected_by_bullet.h"
#include "game/upgrades/character_parameter_info.h"
#include "game/upgrades/transform_data.h"

namespace rs {
class Animator;
class Collider;
class Rigidbody;
class Transform;
}  // namespace rs

namespace roadsquad {

class CharacterDataBehaviour;
class EffectHandler;
class GlowComponent;

class BaseUnit : public rs::Component, public IAffectedByBullet {
  RS_COMPONENT(BaseUnit)

 public:
  static constexpr const char* IS_IN_FIGHT = "IsInFight";
  static int IsInFightHash();

  // A damage number to show over a unit: the whole damage, whether it was critical, and where.
  // The game screen's notifications listen; nothing is shown while nobody does.
  static inline rs::Event<int, bool, rs::Transform*> OnDamageNotification;

  // --- Designer-set links and settings ---
  rs::Ref<CharacterDataBehaviour> characterDataBehaviour;
  rs::Ref<rs::Rigidbody> rigidbody;  // may be absent (bosses)
  rs::Ref<rs::Collider> collider;    // the solid collider
  HealthSettings healthSettings;
  rs::AssetRef<rs::Template> deathEffectTemplate;  // EffectHandler template, optional
  TransformData deathEffectTransformData;
  rs::AssetRef<rs::Template> healEffectTemplate;  // EffectHandler template, optional
  TransformData healEffectTransformData;
  rs::AssetRef<rs::Template> bodyHideEffect;  // created when a dead body starts to sink
  rs::Ref<GlowComponent> glowComponent;       // optional
  bool canShowDamageNotifications = false;
  rs::Ref<rs::Transform> damageNotificationTransform;

  void VisitFields(rs::FieldVisitor& v) override;

  // --- Virtual operations ---
  // IAffectedByBullet: a bullet hit is a Hit; a blast pushes the rigid body.
  void BulletCollided(float damage, bool isCritical) override;
  void Explode(float explosionForce, rs::Vector3 explosivePosition, float explosiveRadius) override;
  // May shoot and, for characters, be hit and be targeted.
  virtual bool CanShoot() const { return canShoot; }
  virtual bool IsInFight() const { return isInFight; }
  // Stores the state and sets the animator bool; entering a fight stops healing.
  virtual void SetIsInFight(bool value);
  // Healing out of fight, and the respawn timer while dead.
  void FixedUpdate() override;
  virtual void Initialize();
  virtual void Hit(float damage, bool isCritical);
  virtual void Kill();
  virtual void Respawn();
  // An opposing unit came into fighting range: stops healing.
  virtual void Activate(BaseUnit* characterToAtack);
  virtual void Deactivate(BaseUnit* characterToAtack);
  // Creates the store and adds Health 0 (characters add their own parameters).
  virtual void InitializeCharacterParameters();
  // Editing aid: finds the CharacterDataBehaviour among the children.
  virtual void FindLinksInspector();

  void OnDestroy() override;

  // Sets health to 0 and kills the unit; nothing for a dead unit.
  void KillInstant();

  // --- Parameter store ---
  // The stored value; 0 for a type the unit does not store.
  float GetCharacterParameter(CharacterParameterType type) const;
  // Nothing for a type the unit does not store. A new Health keeps the same fraction of
  // current health and sets the heal rate.
  void SetCharacterParameter(CharacterParameterType type, float value);
  // Adds the type only when it is missing.
  void TryAddCharacterParameter(CharacterParameterType type, float value);
  bool HasCharacterParameter(CharacterParameterType type) const;
  const OrderedDictionary<CharacterParameterType, CharacterParameterInfo>&
  CharacterParametersInfos() const {
    return characterParametersInfos;
  }

  float HealthPoints() const { return GetCharacterParameter(CharacterParameterType::Health); }
  // Current health over maximum health; 0 while the maximum is not above 0.
  float CurrentHealthFactor() const;
  float CurrentHealth() const { return currentHealth; }
  bool IsAlive() const { return isAlive; }
  // The rigid body's position when there is one, else the object's.
  rs::Vector3 Position() const;
  // Moves the rigid body when there is one (at once, also a kinematic one), else the object.
  void SetPosition(rs::Vector3 position);

  bool CanReceiveDamage() const { return canReceiveDamage; }
  void SetCanReceiveDamage(bool value) { canReceiveDamage = value; }
  bool CanRespawn() const { return canRespawn; }
  void SetCanRespawn(bool value) { canRespawn = value; }
  bool IsHealing() const { return isHealing; }
  // Shows the heal effect (from the pool) while true and hands it back when false.
  void SetIsHealing(bool value);

  float CurrentHealDelay() const { return currentHealDelay; }
  float CurrentRespawnTime() const { return currentRespawnTime; }
  rs::Quaternion StartRotation() const { return startRotation; }

 protected:
  // The animator of the unit's CharacterDataBehaviour, or null.
  rs::Animator* UnitAnimator() const;
  // The node effects and the parachute hang from: the CharacterDataBehaviour, else the unit.
  rs::Transform* EffectsParent() const;
  // Whether the crowd controller's damage switch lets hits through (on without a controller).
  static bool GlobalDamageEnabled();

  float currentHealth = 0;
  float currentHealDelay = 0;
  float healthToHeal = 0;
  bool isAlive = true;
  bool isInFight = false;
  float currentRespawnTime = 0;
  bool isHealing = false;
  rs::Quaternion startRotation{1, 0, 0, 0};
  rs::Ref<EffectHandler> deathEffect;
  bool canShoot = false;
  rs::Ref<EffectHandler> healingEffectHandler;
  OrderedDictionary<CharacterParameterType, CharacterParameterInfo> characterParametersInfos;
  bool canReceiveDamage = true;
  bool canRespawn = true;
};

}  // namespace roadsquad
