#pragma once
// UiCurrencySettings: a designer's bundle for showing one currency somewhere on screen: its
// label, which currency it is, and the slide and pulse that go with it. Plain data; whoever
// holds it does the showing.

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/common/animation/base_animation.h"
#include "game/common/resource_type.h"

namespace roadsquad {

struct UiCurrencySettings {
  rs::Ref<rs::Text> moneyText;
  ResourceType resourceType = ResourceType::None;
  rs::Ref<BaseAnimation> moveAnimation;
  rs::Ref<BaseAnimation> scaleAnimation;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("moneyText", moneyText);
    v.Field("resourceType", resourceType);
    v.Field("moveAnimation", moveAnimation);
    v.Field("scaleAnimation", scaleAnimation);
  }
};

}  // namespace roadsquad
