#pragma once
// GameWindowCurrencyItem: one currency counter of the game screen (icon and number). It slides
// in when created, counts up in ten steps over a second when a gain is large enough to be worth
// watching, pulses on every change, and slides out once the value drops below 1, telling its
// owner through OnHiddenCallback so the owner can drop it.
//
//   item->Initialize(ResourceType::Money, 10);
//   item->SetValue(35, false);   // 12, 15, 18 ... 35, one step every 0.1 s
//   item->SetValue(0, false);    // 0 at once, then slides out

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/common/animation/base_animation.h"
#include "game/common/resource_type.h"

namespace roadsquad {

class GameWindowCurrencyItem : public rs::Component {
  RS_COMPONENT(GameWindowCurrencyItem)

 public:
  // Gains of at least this much count up; smaller ones (and every loss) show at once.
  static constexpr float MIN_DIFFERENCE_FOR_COUNTING = 10.0f;
  static constexpr int COUNTING_STEPS = 10;
  static constexpr float COUNTING_STEP_SECONDS = 0.1f;

  // The item has slid out; carries its currency.
  rs::Event<ResourceType> OnHiddenCallback;

  rs::Ref<rs::Text> text;
  rs::Ref<rs::UiImage> image;
  rs::Ref<BaseAnimation> scaleAnimation;  // the pulse on each change
  rs::Ref<BaseAnimation> moveAnimation;   // the slide in and out
  // The value on screen, counting towards the target.
  float currentValue = 0.0f;

  ResourceType GetResourceType() const { return resourceType; }
  void SetResourceType(ResourceType value) { resourceType = value; }

  void Initialize(ResourceType type, int amount);
  void Show();
  void Hide();
  // Drops any count still running and moves from the value on screen to `amount`.
  void SetValue(int amount, bool isInstant);
  void AddCurrency(float value);
  // Slides out when the value on screen is below 1.
  void CheckCurrencyCount();

  // The number as shown: the value on screen rounded, ties to the even integer.
  static int DisplayedNumber(float value);

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;

 private:
  void SetText(float value);

  ResourceType resourceType = ResourceType::None;
};

}  // namespace roadsquad
