#pragma once
// BossZone: the trigger around a boss's arena. When the leader point enters it while the boss
// lives, the boss fight starts: the boss camera, the level manager's boss-fight flag (a crowd
// dying now is offered a revive) and the boss's attacks. When the leader point leaves, all
// three are switched back, whether the boss lives or not (so a fight whose boss died still ends
// at the zone's edge). Other colliders (crowd members, bullets) are ignored.
//
// Sits on an object with a trigger collider; `boss` links the boss it starts.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"

namespace rs {
class Collider;
}

namespace roadsquad {

class BossUnit;

class BossZone : public rs::Component {
  RS_COMPONENT(BossZone)

 public:
  rs::Ref<BossUnit> boss;

  void OnTriggerEnter(rs::Collider* other) override;
  void OnTriggerExit(rs::Collider* other) override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  static void SetFightEnabled(BossUnit* boss, bool isOn);
};

}  // namespace roadsquad
