/*
 * Keeps one counter's number, pulse and slide in step. SetValue measures the gap from the value on
 * screen and feeds it to AddCurrency, whole or in delayed parts; AddCurrency moves the value,
 * redraws it and calls Hide once it is below 1. Hide ends in OnHiddenCallback. The delayed parts
 * carry the item as their id, so a new SetValue or the item's destruction can drop them.
 */
#include "game/ui/hud/game_window_currency_item.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/sprite_assets.h"
#include "game/upgrades/common_objects_data.h"

namespace roadsquad {

void GameWindowCurrencyItem::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("text", text);
  v.Field("image", image);
  v.Field("scaleAnimation", scaleAnimation);
  v.Field("moveAnimation", moveAnimation);
  v.Field("currentValue", currentValue);
  v.Field("resourceType", resourceType);
}

// Rounds by hand through floor: 12.5 gives 12 because 12 is even, 17.5 gives 18, and -1.5 gives
// -2. NaN shows as 0.
int GameWindowCurrencyItem::DisplayedNumber(float value) {
  if (std::isnan(value)) return 0;
  const double v = value;
  double whole = std::floor(v);
  const double rest = v - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  // Converting a float beyond the int range is undefined, so both ends are clamped before the
  // cast.
  if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(whole);
}

void GameWindowCurrencyItem::SetText(float value) {
  if (rs::Text* label = text.Get()) label->SetText(std::to_string(DisplayedNumber(value)));
}

// Sets the value without AddCurrency, so there is no pulse, and a counter made with 0 stays up
// until a later change or CheckCurrencyCount hides it.
void GameWindowCurrencyItem::Initialize(ResourceType type, int amount) {
  resourceType = type;
  if (rs::UiImage* icon = image.Get()) {
    const CommonCollectableResourceData& data = CommonObjectsData::GetCollectableResourceData(type);
    // A missing picture keeps the template's placeholder rather than a white square.
    if (rs::SpritePtr sprite = rs::SpriteAssets::Load(data.mainIcon)) {
      icon->SetSprite(std::move(sprite));
      icon->SetNativeSize();
    }
  }
  SetText(static_cast<float>(amount));
  if (BaseAnimation* move = moveAnimation.Get()) move->Show(false, nullptr);
  currentValue = static_cast<float>(amount);
}

void GameWindowCurrencyItem::Show() {
  BaseAnimation* move = moveAnimation.Get();
  if (!move) return;
  move->Stop();
  move->Show(false, nullptr);
}

void GameWindowCurrencyItem::Hide() {
  rs::Ref<GameWindowCurrencyItem> self(this);
  auto hidden = [self] {
    if (GameWindowCurrencyItem* item = self.Get()) item->OnHiddenCallback(item->resourceType);
  };
  BaseAnimation* move = moveAnimation.Get();
  // Without a slide (or one that never hides) the item would never report and never go away.
  if (!move || !move->useHide) {
    // The report runs inside this call, so the owner's handler has finished before Hide returns.
    hidden();
    return;
  }
  move->Hide(false, hidden);
}

void GameWindowCurrencyItem::SetValue(int amount, bool isInstant) {
  // Parts left from an earlier count would be added on top of the new difference and overshoot the
  // amount.
  rs::Tweens::Kill(this);
  const float difference = static_cast<float>(amount) - currentValue;
  // A loss is negative and always lands here. A gain of exactly 10 still counts, in steps of 1, so
  // a count up from 0 never dips below 1 and hides itself midway.
  if (difference < MIN_DIFFERENCE_FOR_COUNTING || isInstant) {
    AddCurrency(difference);
    return;
  }
  const float step = difference / COUNTING_STEPS;
  // The first step shows at once; the rest follow in real time, so a paused game still counts.
  AddCurrency(step);
  rs::Ref<GameWindowCurrencyItem> self(this);
  for (int i = 1; i < COUNTING_STEPS; ++i) {
    rs::Tweens::DelayedCall(
        COUNTING_STEP_SECONDS * static_cast<float>(i),
        [self, step] {
          if (GameWindowCurrencyItem* item = self.Get()) item->AddCurrency(step);
        },
        true)
        .SetId(this);
  }
}

void GameWindowCurrencyItem::AddCurrency(float value) {
  BaseAnimation* move = moveAnimation.Get();
  // Only a gain brings a hidden counter back; a loss leaves it where it is.
  if (value > 0.0f && move && !move->IsShow()) move->Show(false, nullptr);
  currentValue += value;
  SetText(currentValue);
  if (BaseAnimation* pulse = scaleAnimation.Get()) {
    pulse->Stop();
    pulse->Play();
  }
  if (currentValue < 1.0f) Hide();
}

void GameWindowCurrencyItem::CheckCurrencyCount() {
  if (currentValue < 1.0f) Hide();
}

void GameWindowCurrencyItem::OnDestroy() {
  rs::Tweens::Kill(this);
}

}  // namespace roadsquad
