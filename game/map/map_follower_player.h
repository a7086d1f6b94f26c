#pragma once
// MapFollowerPlayer: the small map model of one crowd member (a soldier, a sniper, a tank ...).
// It only looks the part: no body, no weapon, no brain; the map player runs and stops it.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "game/common/character_type.h"

namespace roadsquad {

class MapFollowerPlayer : public rs::Component {
  RS_COMPONENT(MapFollowerPlayer)

 public:
  static constexpr const char* IS_RUNNING = "IsRunning";

  CharacterType characterType = CharacterType::Soldier;
  rs::Ref<rs::Animator> animator;

  void SetRunState(bool isRun);

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
