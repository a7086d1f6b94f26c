#pragma once
// BaseChest: anything in a level that drops the player's resources — resource buildings, boss
// chests, the rewarded truck. The level numbers them and hands each the time of its last drop
// (the minimum date when it never dropped); every drop is reported with that number and the
// drop's local time (OnResourcesDropped) and saved by the level manager.
//
// A drop plays the open animation and the drop effect, then, resourcesDropDelay seconds of
// real time later, throws every item of resourcesToDrop out of dropPoint in a fan of
// scatterAngle degrees around directionPoint, each pushed out and up, and staggers their
// magnets by resourcePickDelay so they fly to the crowd one after another.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/common/min_max_value.h"
#include "game/level_objects/resources/resource_to_drop.h"
#include "game/persistence/date_time.h"

namespace rs {
class Transform;
}

namespace roadsquad {

class EffectHandler;
class Resource;

class BaseChest : public rs::Component {
  RS_COMPONENT(BaseChest)

 public:
  static constexpr float RESOURCE_SPAWN_OFFSET = 0.2f;  // items appear this high above dropPoint
  static constexpr const char* OPEN = "Open";
  static int OpenHashKey();

  rs::Event<int, DateTime> OnResourcesDropped;

  std::vector<ResourceToDrop> resourcesToDrop;
  rs::Ref<rs::Transform> dropPoint;       // the chest itself when not set
  rs::Ref<rs::Transform> directionPoint;  // marks the main throw direction
  float scatterAngle = 0.0f;              // full width of the throw fan, degrees
  MinMaxValue dropForce;                  // horizontal push (impulse) range
  float dropUpForce = 0.0f;               // vertical push (impulse)
  rs::Ref<rs::Animator> openAnimator;     // optional; gets the "Open" trigger
  float resourcesDropDelay = 0.0f;        // real seconds between the open animation and the items
  rs::Ref<EffectHandler> dropEffect;      // optional
  float resourcePickDelay = 0.01f;        // stagger step of the items' magnet delays

  virtual void Initialize(int index, DateTime dropTime);
  virtual void DropResources();
  // For triggers wired in data.
  void Drop() { DropResources(); }

  int Index() const { return index; }
  DateTime LastDropTime() const { return lastDropTime; }
  bool HasEverDropped() const { return lastDropTime > DateTime::MinValue(); }
  // Between a drop's start and its items coming out.
  bool IsDropPending() const { return isDropPending; }
  rs::Vector3 DropRotation() const { return dropRotation; }
  // The items of the last drop, in the order they were made (null once destroyed).
  const std::vector<rs::Ref<Resource>>& DroppedResources() const { return droppedResources; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 protected:
  void FireOpen();
  // Throws the items out, stamps the drop time and reports it.
  void SpawnResources();

  DateTime lastDropTime;
  rs::Vector3 dropRotation{0.0f};
  float halfScatterAngle = 0.0f;
  int index = 0;

 private:
  void ComputeThrowDirection();

  bool isDropPending = false;
  bool hasThrowDirection = false;
  std::vector<rs::Ref<Resource>> droppedResources;
};

}  // namespace roadsquad
