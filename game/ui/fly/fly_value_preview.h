#pragma once
// FlyValuePreview: a looking aid for the coin flights. On start it slides a value bar in with a
// count, then flies `reward` coins from its own place (or `from`) to that bar, counting up at
// each landing, and again every `repeatEvery` seconds when that is above 0. Preview scenes and
// the debug tools use it; the game does not.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace roadsquad {

class FlyValuePreview : public rs::Component {
  RS_COMPONENT(FlyValuePreview)

 public:
  rs::Ref<rs::Transform> from;  // this object when unset
  int barIndex = 0;
  int startCount = 0;
  int reward = 25;
  float startDelay = 0.5f;
  float repeatEvery = 0.0f;

  void VisitFields(rs::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Fly();
  int count = 0;
};

}  // namespace roadsquad
