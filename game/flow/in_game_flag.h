#pragma once
// InGameFlag: the flag on a checkpoint (raised while it is the active checkpoint) or beside the
// main boss (raised once the boss is dead). Its animator gets the bool "IsActive"; both the
// animator and the raise effect are optional.

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"

namespace roadsquad {

class EffectHandler;

class InGameFlag : public rs::Component {
  RS_COMPONENT(InGameFlag)

 public:
  static constexpr const char* IS_ACTIVE = "IsActive";
  static int ActiveHashKey();

  rs::Ref<rs::Animator> flagAnimator;
  // Played when the flag is raised.
  rs::Ref<EffectHandler> activateEffect;

  // Raises (true) or lowers (false) the flag.
  void SetIsActive(bool value);
  // The last value set (false until set).
  bool IsRaised() const { return isRaised; }

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  bool isRaised = false;
};

}  // namespace roadsquad
