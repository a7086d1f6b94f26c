/*
 * Shows the carried currencies and turns a successfully watched ad into the OnRewardGot event. The
 * owner calls Show with the amounts, which builds the labels through AddItem and AddRow, and calls
 * Hide with a callback when it wants the popup gone. Two flags steer it: isInitialized keeps the
 * labels from being built twice, and isAdRunning keeps a second ad from being requested while one
 * is pending.
 */
#include "game/level_objects/resources/track_reward_popup.h"

#include "engine/core/game_object.h"
#include "engine/data/instantiate.h"
#include "game/ads/quillo_controller.h"
#include "game/common/animation/base_animation.h"
#include "game/persistence/remote/quillo_app.h"
#include "game/ui/hud/currency_item.h"

namespace roadsquad {

void TrackRewardPopup::Awake() {
  if (rs::Button* claim = claimButton.Get())
    claim->onClick.Add(this, &TrackRewardPopup::ClaimButton_OnClick);
}

void TrackRewardPopup::OnDestroy() {
  if (rs::Button* claim = claimButton.Get()) claim->onClick.RemoveAll(this);
}

// Returns null when the template, the parent or the CurrencyItem component is missing; only labels
// that were initialized enter items.
CurrencyItem* TrackRewardPopup::AddItem(rs::Transform* parent, ResourceType type, int amount) {
  const rs::Template* look = currencyItemTemplate.Get();
  if (!look || !parent) return nullptr;
  rs::GameObject* made = rs::Instantiate(*look, parent);
  CurrencyItem* item = made ? made->GetComponent<CurrencyItem>() : nullptr;
  if (!item) return nullptr;
  item->Initialize(CurrencyValue(type, amount), largeFontSize);
  items.emplace_back(item);
  return item;
}

rs::Transform* TrackRewardPopup::AddRow() {
  const rs::Template* row = horizontalGroup.Get();
  if (!row || !currencyRoot) return nullptr;
  rs::GameObject* made = rs::Instantiate(*row, currencyRoot.Get());
  return made ? made->transform() : nullptr;
}

void TrackRewardPopup::Show(const OrderedDictionary<ResourceType, int>& amounts) {
  if (BaseAnimation* animation = showAnimation.Get()) animation->Show(false, nullptr);
  QuilloController::TrackRewardedOffer(QuilloApp::AD_REWARDED_RESOURCES);
  // The animation and the offer report above run on each call, but the labels keep the amounts of
  // the first call.
  if (isInitialized) return;
  isInitialized = true;
  std::vector<std::pair<ResourceType, int>> entries;
  for (const auto& [type, amount] : amounts) entries.emplace_back(type, amount);
  size_t top = 0;
  // The strict comparison lets the first of equal amounts win: 20, 50, 50 puts index 1 on top and
  // leaves 20 and the second 50 for the row.
  for (size_t i = 1; i < entries.size(); ++i)
    if (entries[i].second > entries[top].second) top = i;
  rs::Transform* root = currencyRoot.Get();
  switch (entries.size()) {
    case 1:
      AddItem(root, entries[0].first, entries[0].second);
      break;
    case 2:
      if (rs::Transform* row = AddRow())
        for (const auto& [type, amount] : entries) AddItem(row, type, amount);
      break;
    case 3:
      AddItem(root, entries[top].first, entries[top].second);
      if (rs::Transform* row = AddRow())
        for (size_t i = 0; i < entries.size(); ++i)
          if (i != top) AddItem(row, entries[i].first, entries[i].second);
      break;
    // Only one, two or three currencies have a layout; with another count no labels are built.
    default:
      break;
  }
}

// The callback runs at once when there is no animation, so a caller that destroys the popup in it
// does not depend on one being set. An empty callback is allowed.
void TrackRewardPopup::Hide(std::function<void()> callback) {
  BaseAnimation* animation = showAnimation.Get();
  if (!animation) {
    if (callback) callback();
    return;
  }
  animation->Hide(false, [callback] {
    if (callback) callback();
  });
}

void TrackRewardPopup::ClaimButton_OnClick() {
  if (isAdRunning) return;
  isAdRunning = true;
  // The ad may outlast the popup, so the callback looks it up through a Ref and does nothing if it
  // is gone.
  rs::Ref<TrackRewardPopup> self(this);
  QuilloController::ShowRewarded(QuilloApp::AD_REWARDED_RESOURCES, [self](bool isSuccess) {
    TrackRewardPopup* popup = self.Get();
    if (!popup) return;
    // Lowered before the result is checked, so the button works again after a failed ad.
    popup->isAdRunning = false;
    if (!isSuccess) return;
    popup->OnRewardGot();
    if (BaseAnimation* animation = popup->showAnimation.Get()) animation->Hide(false, nullptr);
  });
}

void TrackRewardPopup::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("claimButton", claimButton);
  v.Field("currencyRoot", currencyRoot);
  v.Field("horizontalGroup", horizontalGroup);
  v.Field("currencyItemTemplate", currencyItemTemplate);
  v.Field("showAnimation", showAnimation);
  v.Field("largeFontSize", largeFontSize);
}

}  // namespace roadsquad
