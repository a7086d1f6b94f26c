/*
 * Picks between two sets of scene objects when the component wakes, by handing the current remote
 * switch to EnableAlternative, which gives the sets opposite active states.
 */
#include "game/persistence/remote/blue_units_ab_test_changer.h"

#include "engine/core/field_visitor.h"
#include "game/persistence/remote/ab_test_controller.h"

namespace roadsquad {

void BlueUnitsABTestChanger::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("normalObjects", normalObjects);
  v.Field("alternativeObjects", alternativeObjects);
}

void BlueUnitsABTestChanger::Awake() {
  EnableAlternative(AbTestController::IsAlternativeCharacters());
}

void BlueUnitsABTestChanger::EnableAlternative(bool isEnable) {
  // The alternative list is applied last, so an object named in both lists ends active for true
  // and inactive for false.
  for (auto& object : normalObjects)
    if (rs::GameObject* o = object.Get(); o && !o->IsDestroyed()) o->SetActive(!isEnable);
  for (auto& object : alternativeObjects)
    if (rs::GameObject* o = object.Get(); o && !o->IsDestroyed()) o->SetActive(isEnable);
}

}  // namespace roadsquad
