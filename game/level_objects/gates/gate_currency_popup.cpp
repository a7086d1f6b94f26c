/*
 * Turns two tables of amounts, paid and required, into counters under a root transform and then
 * keeps them current. Only the first Initialize builds them; later calls just play the show
 * animation, so a changed amount reaches the screen through UpdateValue, which finds the counter
 * by its currency. The counters are held as Refs and checked on lookup, so one that has been
 * destroyed is skipped.
 */
#include "game/level_objects/gates/gate_currency_popup.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/data/instantiate.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/sprite_assets.h"
#include "game/common/animation/base_animation.h"
#include "game/common/custom_debug.h"
#include "game/ui/hud/currency_counter.h"
#include "game/upgrades/common_objects_data.h"

namespace roadsquad {

void GateCurrencyPopup::Initialize(const ResourceAmounts& paid, const ResourceAmounts& required) {
  if (BaseAnimation* animation = showAnimation.Get()) animation->Show(false, nullptr);
  // Without this guard each return to the gate would add another set of counters under the same
  // root.
  if (isInitialized) return;
  isInitialized = true;
  BuildCounters(paid, required);
}

void GateCurrencyPopup::BuildCounters(const ResourceAmounts& paid,
                                      const ResourceAmounts& required) {
  rs::Transform* root = currencyRoot.Get();
  if (!root) root = transform();
  // Amounts of 100, 300 and 300 give a maxValue of 300, and the break makes the second entry top,
  // the earlier of the two equals. It goes straight under root; the first and third then follow in
  // entry order in the row.
  if (required.size() != 3) {
    for (const auto& [type, amount] : required) CreateCounter(root, type, paid, amount);
  } else {
    // The first of the most expensive currencies heads the popup on its own line.
    int maxValue = 0;
    for (const auto& entry : required) maxValue = std::max(maxValue, entry.second);
    ResourceType top = ResourceType::None;
    for (const auto& [type, amount] : required)
      if (amount == maxValue) {
        top = type;
        break;
      }
    CreateCounter(root, top, paid, maxValue);
    rs::Transform* row = root;
    if (rs::GameObject* made = rs::Instantiate(horizontalGroup, root))
      row = made->transform();
    else
      CustomDebug::LogWarning("GateCurrencyPopup: no row template; the counters share one column");
    for (const auto& [type, amount] : required)
      if (type != top) CreateCounter(row, type, paid, amount);
  }
  // The cast is needed because root may be this object's own transform, which need not be a
  // RectTransform.
  if (auto* rect = dynamic_cast<rs::RectTransform*>(root))
    rs::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void GateCurrencyPopup::CreateCounter(rs::Transform* parent, ResourceType type,
                                      const ResourceAmounts& paid, int required) {
  rs::GameObject* made = rs::Instantiate(currencyCounter, parent);
  CurrencyCounter* counter = made ? made->GetComponent<CurrencyCounter>() : nullptr;
  if (!counter) {
    // An instance without the component could never be filled or found again, so it is destroyed
    // rather than left in the layout.
    if (made) rs::Destroy(made);
    CustomDebug::LogWarning("GateCurrencyPopup: the counter template has no CurrencyCounter");
    return;
  }
  currencyCounters.emplace_back(counter);
  const CommonCollectableResourceData& data = CommonObjectsData::GetCollectableResourceData(type);
  rs::SpritePtr icon = rs::SpriteAssets::Load(data.mainIcon);
  const int* paidAmount = paid.Find(type);
  counter->Initialize(type, icon, paidAmount ? *paidAmount : 0, required);
  // Without its icon a counter keeps the template's picture; the currency's colour still tells
  // the currencies apart.
  if (!icon)
    if (rs::UiImage* image = counter->currencyItem.Get()) image->SetColor(data.notificationColor);
}

CurrencyCounter* GateCurrencyPopup::FindCounter(ResourceType type) const {
  for (const auto& counter : currencyCounters)
    if (CurrencyCounter* c = counter.Get(); c && c->GetResourceType() == type) return c;
  return nullptr;
}

// A currency without a counter is ignored, though the layout is still rebuilt.
void GateCurrencyPopup::UpdateValue(ResourceType type, int amount) {
  if (CurrencyCounter* counter = FindCounter(type)) counter->UpdateCounter(amount);
  if (rs::RectTransform* root = currencyRoot.Get())
    rs::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

void GateCurrencyPopup::Hide(std::function<void()> callback) {
  if (BaseAnimation* animation = showAnimation.Get()) {
    // The callback is handed over to the animation, and the early return keeps it from also being
    // called here.
    animation->Hide(false, std::move(callback));
    return;
  }
  if (callback) callback();
}

void GateCurrencyPopup::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("currencyRoot", currencyRoot);
  v.Field("horizontalGroup", horizontalGroup);
  v.Field("currencyCounter", currencyCounter);
  v.Field("showAnimation", showAnimation);
}

}  // namespace roadsquad
