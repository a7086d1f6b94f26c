#pragma once
// CharacterDataBehaviour: the node below a unit that holds its presentation — the animator,
// the world-space canvas with the health bar — and hosts the effects and the parachute the
// unit spawns. The unit links to it and hands itself over through Connect.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"

namespace rs {
class Animator;
class Canvas;
class Transform;
}  // namespace rs

namespace roadsquad {

class BaseUnit;
class UiHealthPointComponent;

class CharacterDataBehaviour : public rs::Component {
  RS_COMPONENT(CharacterDataBehaviour)

 public:
  rs::Ref<rs::Canvas> worldCanvas;
  rs::Ref<rs::Animator> animator;
  rs::Ref<UiHealthPointComponent> uiHealthPointComponent;

  bool HasCanvas() const;
  // The canvas node, or null without a canvas.
  rs::Transform* CanvasTransform() const;
  rs::Animator* Animator() const;
  UiHealthPointComponent* GetUiHealthPointComponent() const;

  // Hands the unit to the health bar (when there is one).
  void Connect(BaseUnit* unit);
  // Editing aid: fills the links from the components found below this node.
  void FindLinks();

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
