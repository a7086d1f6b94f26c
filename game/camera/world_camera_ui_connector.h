#pragma once
// WorldCameraUiConnector: hands a world-space canvas (a popup over a gate, a building's timer)
// the camera controller's world-UI camera, so its buttons are hit-tested with the camera that
// draws them.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace roadsquad {

class WorldCameraUiConnector : public rs::Component {
  RS_COMPONENT(WorldCameraUiConnector)

 public:
  rs::Ref<rs::Canvas> canvas;  // the object's own when unset

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
};

}  // namespace roadsquad
