#pragma once
// BaseCharacter: a unit with a weapon and a body — crowd members and enemies. It adds the
// Damage and CriticalChance parameters, the fire interval, the aim check and the waiting shot,
// critical shots, turning of the whole unit and of its upper body (or turret), the movement
// animation, the ragdoll death with the sinking body, and the parachute respawn.
//
// Aiming: Attack(target) fires at once when the muzzle already points at the target (within
// attackAngleVariation) or the target is very close; otherwise the shot waits and leaves from
// a later SetRotation / SetBodyRotation call, as soon as the turning body lines up.
//
// Turning about the vertical axis by θ degrees maps (x, y, z) to
// (x·cos θ − z·sin θ, y, x·sin θ + z·cos θ); RotateAroundVertical does exactly that.

#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/physics/rigidbody.h"
#include "game/common/character_type.h"
#include "game/units/base_unit.h"

namespace rs {
class GameObject;
}

namespace roadsquad {

class BulletController;
class Gun;
class ObjectRagdoll;
class Parashute;

class BaseCharacter : public BaseUnit {
  RS_COMPONENT(BaseCharacter)

 public:
  static constexpr const char* ATTACK_KEY = "Attack";
  static constexpr const char* RUN_KEY = "IsRunning";
  static constexpr const char* RESPAWN_KEY = "Respawn";
  static int AttackHash();
  static int RunHash();
  static int RespawnHash();

  // --- Designer-set fields ---
  rs::Ref<ObjectRagdoll> ragdoll;  // optional
  rs::Ref<rs::GameObject> model;   // the visible model, a child of the unit
  CharacterType characterType = CharacterType::None;
  float rotationSpeed = 0;
  float runAnimationTreshhold = 0.015f;
  float deadBodyHideTime = 5;
  float deathForce = 100;
  float deadBodyFallTime = 2;
  rs::Ref<Gun> weapon;  // optional
  rs::Ref<rs::Transform> weaponRoot;
  rs::Ref<BulletController> bulletController;  // the muzzle
  float fireRate = 0;                          // shots per second
  bool useFirstShotDelay = false;
  float firstShotDelay = 0;
  float fireVariation = 0;
  float bulletDamage = 0;
  float bulletRange = 0;
  rs::AnimationCurve scatterCurve;  // uniform [-1, 1] -> aiming error in degrees
  float criticalChance = 0;
  float criticalDamageCoefficient = 1;
  rs::AssetRef<rs::Template> parachuteTemplate;  // Parashute template
  float respawnOffset = 5;
  float respawnFlyDuration = 3;
  rs::AnimationCurve flyCurve;
  float respawnRotationStrength = 30;
  int respawnRotationVibrato = 3;
  float respawnRotationRandomness = 90;
  rs::Ref<rs::Transform> rotationTransform;  // upper body or turret
  float bodyRotationSpeed = 0;
  float speed = 300;
  float attackAngleVariation = 0.2f;
  float forceShootingRange = 0.5f;

  void VisitFields(rs::FieldVisitor& v) override;

  // --- Virtual operations (after the BaseUnit ones) ---
  void Initialize() override;
  void Hit(float damage, bool isCritical) override;
  void Kill() override;
  void Respawn() override;
  void InitializeCharacterParameters() override;
  // The aim check: fires now or leaves the shot waiting for the body to turn.
  virtual void Attack(BaseUnit* characterToAttack);
  // Fires along `nextRotation` (a direction), turned by the scatter curve's aiming error.
  virtual void Fire(rs::Vector3 nextRotation);
  // "IsRunning" when the unit moved more than runAnimationTreshhold this step.
  virtual void SetMovementAnimation(float distance);
  // Turns the rigid body to look along `direction`: at once, or a slerp step of
  // rotationSpeed × step length.
  virtual void SetRotation(rs::Vector3 direction, bool isInstance);
  // Turns rotationTransform the same way with bodyRotationSpeed, after turning the direction
  // by bodyRotationAngle degrees about the vertical axis.
  virtual void SetBodyRotation(rs::Vector3 direction, bool isInstance);
  // The descent after a respawn ended: the unit may shoot (and be hit) again.
  virtual void OnParachuteLand();
  // The dead body finished sinking and was hidden.
  virtual void OnDeadBodyHide() {}

  // --- Shortcuts ---
  float Damage() const { return GetCharacterParameter(CharacterParameterType::Damage); }
  float CriticalChance() const {
    return GetCharacterParameter(CharacterParameterType::CriticalChance);
  }
  CharacterType GetCharacterType() const { return characterType; }
  float CurrentFireRate() const { return currentFireRate; }
  void SetCurrentFireRate(float rate) { currentFireRate = rate; }
  bool IsInitialized() const { return isInitialized; }
  float CurrentFireDelay() const { return currentFireDelay; }
  float RandomizedFireDelay() const { return randomizedFireDelay; }
  float BodyRotationAngle() const { return bodyRotationAngle; }
  // The target of a shot that waits for the aim to line up, or null.
  BaseUnit* CharacterToShoot() const { return characterToShoot.Get(); }

  // 1 ÷ CurrentFireRate × a random factor in [1 − fireVariation, 1 + fireVariation]; the
  // largest finite float (never fires) when the rate is not above 0.
  float GetRandomizedFireDelay() const;
  // (x·cos θ − z·sin θ, y, x·sin θ + z·cos θ) with θ in degrees.
  static rs::Vector3 RotateAroundVertical(rs::Vector3 direction, float degrees);
  // The rotation looking along `direction` with world up; identity for a near-zero direction.
  static rs::Quaternion LookRotationOrIdentity(rs::Vector3 direction);

 protected:
  // Repeats a waiting shot (from the turning calls); drops it when the fight is over or the
  // target can no longer be fought.
  void RetryWaitingShot();
  // Puts the parachute of a running descent away.
  void PutParachuteAway();
  void OnDescentEnded();
  void HideDeadBody();

  rs::Vector3 lastPosition{0.0f};
  float currentFireDelay = 0;
  float randomizedFireDelay = 0;
  bool isInitialized = false;
  rs::RigidbodyConstraints startConstraints = rs::RigidbodyConstraints::None;
  float bodyRotationAngle = 90;
  rs::Ref<BaseUnit> characterToShoot;
  float currentFireRate = 0;
  rs::Ref<Parashute> parachute;  // shown during a descent
};

}  // namespace roadsquad
