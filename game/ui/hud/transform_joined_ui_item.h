#pragma once
// TransformJoinedUiItem: a piece of screen UI pinned over something in the world (a label over
// a building, a button over a truck). After every frame's movement it moves to where the main
// camera sees its world object, shifted by `offset` screen pixels. Setup is bound in templates.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace roadsquad {

class TransformJoinedUiItem : public rs::Component {
  RS_COMPONENT(TransformJoinedUiItem)

 public:
  rs::Ref<rs::Camera> mainCamera;  // the scene's main camera when not set
  rs::Ref<rs::Transform> joinedTransform;
  rs::Vector3 offset{0.0f};  // screen pixels

  virtual bool IsActive() const { return isActive; }
  virtual void SetIsActive(bool value) { isActive = value; }

  void Setup(rs::Camera* camera, rs::Transform* followed, rs::Vector3 screenOffset);
  // Moves the item over its world object now (LateUpdate does it every frame).
  void Follow();

  void VisitFields(rs::FieldVisitor& v) override;
  void LateUpdate() override;

 protected:
  bool isActive = false;
};

}  // namespace roadsquad
