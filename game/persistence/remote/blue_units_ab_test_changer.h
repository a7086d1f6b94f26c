#pragma once
// BlueUnitsABTestChanger: shows one of two sets of scene objects by the alternative-characters
// switch: normalObjects when it is off, alternativeObjects when it is on. Decided once, on
// creation; flipping the switch later (debug window) affects only objects created after.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace roadsquad {

class BlueUnitsABTestChanger : public rs::Component {
  RS_COMPONENT(BlueUnitsABTestChanger)
 public:
  std::vector<rs::Ref<rs::GameObject>> normalObjects;
  std::vector<rs::Ref<rs::GameObject>> alternativeObjects;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;

  // Switches normalObjects on and alternativeObjects off when false, the other way when true.
  // Missing objects are skipped.
  void EnableAlternative(bool isEnable);
};

}  // namespace roadsquad
