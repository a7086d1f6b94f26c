#pragma once
// BaseChest: anything in a level that drops the player's resources — resource buildings, boss
// chests, the rewarded truck. The level numbers them and hands each the time of its last drop
// (the minimum date when it never dropped); every drop is reported with that number and the
// drop's local time (OnResourcesDropped) and saved by the level manager.
//
// The resource items themselves (thrown out, picked up by the crowd) join with the resource
// issue; a drop here plays the open animation and reports the time.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "game/persistence/date_time.h"

namespace roadsquad {

class BaseChest : public rs::Component {
  RS_COMPONENT(BaseChest)

 public:
  static constexpr float RESOURCE_SPAWN_OFFSET = 0.2f;
  static constexpr const char* OPEN = "Open";
  static int OpenHashKey();

  rs::Event<int, DateTime> OnResourcesDropped;

  rs::Ref<rs::Animator> openAnimator;
  // Real seconds between the open animation and the drop.
  float resourcesDropDelay = 0.0f;
  float resourcePickDelay = 0.01f;

  virtual void Initialize(int index, DateTime dropTime);
  virtual void DropResources();
  // For triggers wired in data.
  void Drop() { DropResources(); }

  int Index() const { return index; }
  DateTime LastDropTime() const { return lastDropTime; }
  bool HasEverDropped() const { return lastDropTime > DateTime::MinValue(); }

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;

 protected:
  void FireOpen();

  DateTime lastDropTime;
  int index = 0;
};

}  // namespace roadsquad
