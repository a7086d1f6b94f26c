/*
 * Gives a unit access to its animator, canvas and health bar through links stored on one child
 * node. BaseUnit::Initialize calls Connect once health is set, and the unit is passed on to the
 * bar. The links are saved fields, which FindLinks can fill from the node's children.
 */
#include "game/units/character_data_behaviour.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "game/units/base_unit.h"
#include "game/units/presentation/ui_health_point_component.h"

namespace roadsquad {

bool CharacterDataBehaviour::HasCanvas() const {
  return static_cast<bool>(worldCanvas);
}

rs::Transform* CharacterDataBehaviour::CanvasTransform() const {
  rs::Canvas* canvas = worldCanvas.Get();
  return canvas ? canvas->transform() : nullptr;
}

rs::Animator* CharacterDataBehaviour::Animator() const {
  return animator.Get();
}

UiHealthPointComponent* CharacterDataBehaviour::GetUiHealthPointComponent() const {
  return uiHealthPointComponent.Get();
}

void CharacterDataBehaviour::Connect(BaseUnit* unit) {
  if (UiHealthPointComponent* bar = uiHealthPointComponent.Get()) bar->Connect(unit);
}

void CharacterDataBehaviour::FindLinks() {
  // Each search result replaces the link already there, including one set by hand.
  worldCanvas = GetComponentInChildren<rs::Canvas>(true);
  animator = GetComponentInChildren<rs::Animator>(true);
  uiHealthPointComponent = GetComponentInChildren<UiHealthPointComponent>(true);
}

void CharacterDataBehaviour::VisitFields(rs::FieldVisitor& v) {
  rs::Component::VisitFields(v);
  v.Field("worldCanvas", worldCanvas);
  v.Field("animator", animator);
  v.Field("uiHealthPointComponent", uiHealthPointComponent);
}

}  // namespace roadsquad
