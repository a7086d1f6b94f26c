#pragma once
// Gun: the weapon model in a unit's hand. While held it is kinematic and collider-less, sitting
// exactly on the hand node, and shows the muzzle flash on demand; when the unit dies it is
// thrown backwards and up with a spin and lies on the ground under physics until the unit core
// freezes it again.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace roadsquad {

class EffectHandler;

class Gun : public rs::Component {
  RS_COMPONENT(Gun)

 public:
  rs::Ref<rs::Rigidbody> rigidbody;               // kinematic while held
  rs::Ref<rs::Collider> collider;                 // on only while the gun lies on the ground
  rs::AssetRef<rs::Template> shotEffectTemplate;  // EffectHandler template: the muzzle flash
  rs::Vector3 effectOffset{0.0f};                 // local position of the flash
  rs::Vector3 eulerAngles{0.0f};                  // local rotation of the flash, degrees
  float scatterAngle = 0.0f;                      // spread of the throw direction, degrees
  float dropForce = 0.0f;                         // backward throw force
  float dropUpForce = 0.0f;                       // upward throw force
  rs::Vector3 torgue{0.0f};                       // spin of the throw
  rs::Ref<EffectHandler> createdShotEffect;       // the flash once made

  // Physics off, no motion, placed exactly on its parent (the hand).
  void Initialize();
  // On: dynamic with gravity and the collider on. Off: kinematic, no gravity, no collider.
  void SetPhysicsEnabled(bool isOn);
  // Throws the gun backwards (within scatterAngle), up and spinning; the unit has died.
  void DropWeapon();
  // Makes the muzzle flash once, as a child of the gun placed by the offsets.
  void ActivateObject();
  // Makes the flash if needed and plays it; it stays for the next shot.
  void SpawnShotEffect();
  // Hands a made flash back to the pool and forgets it.
  void DeactivateObject();

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
