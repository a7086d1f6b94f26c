#pragma once
// GraphicRaycaster: makes a canvas take touches. The event system raycasts only canvases that
// have an enabled raycaster on themselves or on a canvas above them, so world-space labels
// (damage numbers over units) never swallow a touch meant for the joystick.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace rs {

class GraphicRaycaster : public Component {
  RS_COMPONENT(GraphicRaycaster)

 public:
  GraphicRaycaster();
  ~GraphicRaycaster() override;

  // Graphics seen from behind (a world canvas turned away) are skipped when set.
  bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
  void SetIgnoreReversedGraphics(bool value) { ignoreReversedGraphics_ = value; }

  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    v.Field("ignoreReversedGraphics", ignoreReversedGraphics_);
  }

 protected:
  void OnEnabledFlagOrDestroyMark() override;

 private:
  bool ignoreReversedGraphics_ = true;
};

}  // namespace rs
