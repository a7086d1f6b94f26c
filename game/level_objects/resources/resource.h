#pragma once
// Resource: one physical currency item (Money, Oil or Steel) dropped by a chest, a building or
// a dying enemy. Its value enters the stored balance the moment it is created (quitting before
// the pick-up loses nothing) and the visible balance when a crowd member touches its pick-up
// trigger: then it shows "+amount" over that unit, ticks the haptics, hides its model and is
// destroyed a moment later. An item nobody comes near stays on the ground, already paid.
//
//   Resource* coin = rs::InstantiateAs<Resource>(*moneyTemplate, position, rs::math::kIdentity);
//   coin->Initialize(5);            // stored balance + 5
//   coin->IncreaseFlyDelay(0.03f);  // flies in a little after the others

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "game/common/resource_type.h"

namespace rs {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace rs

namespace roadsquad {

class BasePlayer;
class CollisionChecker;
class ResourceMagnet;

class Resource : public rs::Component {
  RS_COMPONENT(Resource)

 public:
  ResourceType resourceType = ResourceType::Money;
  rs::AssetRef<rs::Template> pickUpEffect;  // optional, made at the unit that picked it up
  rs::Ref<rs::Rigidbody> rigidbody;
  rs::Ref<CollisionChecker> collisionChecker;  // the pick-up trigger
  rs::Ref<rs::GameObject> model;               // hidden at pick-up
  float destroyDelay = 0.5f;
  rs::Ref<ResourceMagnet> resourceMagnet;
  int amount = 0;

  // Sets how much currency the item carries and credits it to the stored balance at once.
  void Initialize(int count);
  // Holds the magnet back a little longer, so items of one burst fly in one after another.
  void IncreaseFlyDelay(float delay);

  rs::Rigidbody* Rigidbody() const;
  ResourceType GetResourceType() const { return resourceType; }
  int Amount() const { return amount; }
  bool IsPickedUp() const { return isPickedUp; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void CollisionChecker_OnTriggerEnterEvent(rs::Collider* other);
  void PickUp(BasePlayer& unit);
  void Unsubscribe();

  bool isSubscribed = false;
  bool isPickedUp = false;
};

}  // namespace roadsquad
