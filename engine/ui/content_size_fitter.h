#pragma once
// ContentSizeFitter: sizes its own rectangle to what its content asks for (its text, or the
// layout group on it), per axis, before drawing when that changed or at once through
// LayoutRebuilder.
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace rs {

class ContentSizeFitter : public Component {
  RS_COMPONENT(ContentSizeFitter)

 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  FitMode fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
  ~ContentSizeFitter() override;
  void VisitFields(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rs

RS_ENUM_NAMES(rs::ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize")
