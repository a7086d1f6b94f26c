#pragma once
// FPSDisplay: the frame counter: the smoothed frame time (each frame moves it a tenth of the way
// to the last real frame time) as frames per second and milliseconds, shown while the testers'
// FPS switch is on.

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace roadsquad {

class FPSDisplay : public rs::Component {
  RS_COMPONENT(FPSDisplay)

 public:
  rs::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float deltaTime = 0.0f;
  rs::Ref<rs::Text> text;  // the label on this object when not set

  // "60 FPS  16.7 ms" for the smoothed frame time.
  static std::string Describe(float deltaTime);

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  // The last text shown and the frame time it was made from: a steady frame time (every
  // headless frame) is not formatted again each frame.
  std::string shownText;
  float shownDeltaTime = -1.0f;
};

}  // namespace roadsquad
