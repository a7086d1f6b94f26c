/*
 * Listens to currency, boss, gate, ambush and rating events and turns them into changes on the
 * game screen. The counters live in currencyItems, keyed by currency: CreateItem adds them, and a
 * counter reporting that it has hidden is destroyed and erased. A boss fight swaps the counters
 * for the health bar, and its end brings them back through InitializeCurrencies. Subscriptions
 * made in Awake are mirrored in OnDestroy, so a new one needs a line in both.
 */
#include "game/ui/hud/game_window.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/instantiate.h"
#include "game/ui/windows/rate_us_window.h"
#include "game/enemies/boss_unit.h"
#include "game/level_objects/bandit_ambush.h"
#include "game/persistence/currency_manager.h"
#include "game/ui/hud/ui_notifications.h"

namespace roadsquad {

namespace {

constexpr ResourceType CURRENCIES[] = {ResourceType::Money, ResourceType::Oil, ResourceType::Steel};

// Filters out resource types that have no counter on this screen.
bool IsCurrency(ResourceType type) {
  for (ResourceType currency : CURRENCIES)
    if (currency == type) return true;
  return false;
}

}  // namespace

void GameWindow::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("settingsButton", settingsButton);
  v.Field("progressBar", progressBar);
  v.Field("progressBarAnimation", progressBarAnimation);
  v.Field("currencyItemTemplate", currencyItemTemplate);
  v.Field("currencyItemRoot", currencyItemRoot);
  v.Field("hapticButtonAnimation", hapticButtonAnimation);
  v.Field("settingsButtonAnimation", settingsButtonAnimation);
  v.Field("moveCurrencyDownAnimation", moveCurrencyDownAnimation);
}

void GameWindow::Awake() {
  BaseWindow::Awake();
  if (rs::Button* button = settingsButton.Get())
    button->onClick.Add(this, &GameWindow::SettingsButton_OnClick);
  CurrencyManager::OnCurrencyChanged.Add(this, &GameWindow::CurrencyManager_OnCurrencyChanged);
  BossUnit::OnBossActivated.Add(this, &GameWindow::BossUnit_OnBossActivated);
  Gate::OnGateZoneEntered.Add(this, &GameWindow::Gate_OnGateZoneEntered);
  BanditAmbush::OnStoryPopupActivate.Add(this, &GameWindow::BanditAmbush_OnStoryPopupActivate);
  RateUsWindow::OnRateUsShown.Add(this, &GameWindow::RateUsWindow_OnRateUsShown);
  subscribed = true;
  UiNotifications::Instance();
}

void GameWindow::Start() {
  BaseWindow::Start();
  if (BaseAnimation* settings = settingsButtonAnimation.Get()) settings->Show(true, nullptr);
  if (BaseAnimation* bar = progressBarAnimation.Get()) bar->Hide(true, nullptr);
  InitializeCurrencies();
}

void GameWindow::OnDestroy() {
  BaseWindow::OnDestroy();
  // Skips the removals when Awake never subscribed or the cleanup has already run.
  if (!subscribed) return;
  subscribed = false;
  if (rs::Button* button = settingsButton.Get())
    button->onClick.Remove(this, &GameWindow::SettingsButton_OnClick);
  CurrencyManager::OnCurrencyChanged.Remove(this, &GameWindow::CurrencyManager_OnCurrencyChanged);
  BossUnit::OnBossActivated.Remove(this, &GameWindow::BossUnit_OnBossActivated);
  Gate::OnGateZoneEntered.Remove(this, &GameWindow::Gate_OnGateZoneEntered);
  BanditAmbush::OnStoryPopupActivate.Remove(this, &GameWindow::BanditAmbush_OnStoryPopupActivate);
  RateUsWindow::OnRateUsShown.Remove(this, &GameWindow::RateUsWindow_OnRateUsShown);
  // Counters can outlive this call, so each one is told to forget the window too.
  for (auto& [type, ref] : currencyItems)
    if (GameWindowCurrencyItem* item = ref.Get())
      item->OnHiddenCallback.Remove(this, &GameWindow::CurrencyItem_OnHiddenCallback);
}

// Gives null both for a currency without an entry and for an entry whose object is gone, so
// callers treat the two alike and may create a counter.
GameWindowCurrencyItem* GameWindow::GetCurrencyItem(ResourceType type) const {
  auto found = currencyItems.find(type);
  return found == currencyItems.end() ? nullptr : found->second.Get();
}

void GameWindow::InitializeCurrencies() {
  // Copies: a show may finish at once and change the map.
  std::vector<rs::Ref<GameWindowCurrencyItem>> existing;
  for (const auto& [type, ref] : currencyItems) existing.push_back(ref);
  for (const auto& ref : existing)
    if (GameWindowCurrencyItem* item = ref.Get()) item->Show();
  // Missing counters are made only for amounts above zero: with 120 money, 0 oil and 5 steel,
  // money and steel get one.
  for (ResourceType type : CURRENCIES) {
    if (GetCurrencyItem(type)) continue;
    const int amount = CurrencyManager::Instance()->GetCurrency(type);
    if (amount > 0) CreateItem(type, amount);
  }
}

GameWindowCurrencyItem* GameWindow::CreateItem(ResourceType type, int amount) {
  if (!currencyItemTemplate.IsSet()) {
    rs::Log::Warning(gameObject()->name(), ": no currency item template, no counter for ",
                     static_cast<int>(type));
    return nullptr;
  }
  // Without a root the counters hang directly from the window.
  rs::Transform* parent = currencyItemRoot.Get() ? currencyItemRoot.Get() : transform();
  rs::GameObject* copy = rs::Instantiate(currencyItemTemplate, parent);
  if (!copy) return nullptr;
  auto* item = copy->GetComponent<GameWindowCurrencyItem>();
  if (!item) {
    rs::Log::Error(gameObject()->name(), ": the currency item template has no ",
                   GameWindowCurrencyItem::kTypeName);
    // The copy is already in the scene, so it has to be removed when it turns out to be unusable.
    rs::Destroy(copy);
    return nullptr;
  }
  // A counter left behind by a slide that never finished is replaced, not kept twice.
  if (GameWindowCurrencyItem* old = GetCurrencyItem(type)) {
    // The listener goes first: a late report from the old counter is matched by type alone and
    // would remove its replacement.
    old->OnHiddenCallback.Remove(this, &GameWindow::CurrencyItem_OnHiddenCallback);
    rs::Destroy(old->gameObject());
  }
  item->Initialize(type, amount);
  currencyItems[type] = item;
  item->OnHiddenCallback.Add(this, &GameWindow::CurrencyItem_OnHiddenCallback);
  return item;
}

// The amount is the new total, not a change, since a missing counter is created with it directly.
// A currency that had no counter gets one here.
void GameWindow::SetValue(ResourceType type, int amount, bool isInstant) {
  if (!IsCurrency(type)) return;
  if (GameWindowCurrencyItem* item = GetCurrencyItem(type))
    item->SetValue(amount, isInstant);
  else
    CreateItem(type, amount);
}

void GameWindow::CurrencyItem_OnHiddenCallback(ResourceType type) {
  auto found = currencyItems.find(type);
  if (found == currencyItems.end()) return;
  // The object may already be gone; the entry is erased either way, and the next change of that
  // currency creates a fresh counter.
  if (GameWindowCurrencyItem* item = found->second.Get()) {
    item->OnHiddenCallback.Remove(this, &GameWindow::CurrencyItem_OnHiddenCallback);
    rs::Destroy(item->gameObject());
  }
  currencyItems.erase(found);
}

void GameWindow::CurrencyManager_OnCurrencyChanged(ResourceType type, int amount) {
  SetValue(type, amount, false);
}

void GameWindow::SettingsButton_OnClick() {
  BaseAnimation* panel = hapticButtonAnimation.Get();
  if (!panel) return;
  // The settings button works as a toggle for the haptic panel.
  if (panel->IsShow())
    panel->Hide(false, nullptr);
  else
    panel->Show(false, nullptr);
}

void GameWindow::HideHapticPanelIfShown() {
  BaseAnimation* panel = hapticButtonAnimation.Get();
  // The check keeps the hide animation from playing on a panel that is already closed.
  if (panel && panel->IsShow()) panel->Hide(false, nullptr);
}

void GameWindow::BossUnit_OnBossActivated(BossUnit* boss, bool isOn) {
  if (isOn) {
    // The bar is bound before it is shown, so it appears with this boss and not the previous one.
    if (BossProgressBar* bar = progressBar.Get()) bar->Initialize(boss);
    if (BaseAnimation* barAnimation = progressBarAnimation.Get())
      barAnimation->Show(false, nullptr);
    // Hiding may end in CurrencyItem_OnHiddenCallback, which erases from the map, so the loop runs
    // over a copy of the references.
    std::vector<rs::Ref<GameWindowCurrencyItem>> items;
    for (const auto& [type, ref] : currencyItems) items.push_back(ref);
    for (const auto& ref : items)
      if (GameWindowCurrencyItem* item = ref.Get()) item->Hide();
    return;
  }
  // Stops the bar from following the boss while it slides away.
  if (BossProgressBar* bar = progressBar.Get()) bar->Deactivate();
  if (BaseAnimation* barAnimation = progressBarAnimation.Get()) barAnimation->Hide(false, nullptr);
  // Counters still present are shown again; those erased after hiding are created anew if the
  // player holds any of that currency.
  InitializeCurrencies();
}

void GameWindow::Gate_OnGateZoneEntered(const std::vector<ResourceToTransfer>& resources,
                                        bool isOn) {
  if (isOn) {
    for (const ResourceToTransfer& resource : resources) {
      // Currencies that already have a counter are left alone, so a gate listing one twice still
      // gets a single counter.
      if (!IsCurrency(resource.resourceType) || GetCurrencyItem(resource.resourceType)) continue;
      // Created even at zero, unlike in InitializeCurrencies, so the player sees an empty balance
      // for what the gate asks.
      CreateItem(resource.resourceType,
                 CurrencyManager::Instance()->GetCurrency(resource.resourceType));
    }
    return;
  }
  // On leaving, every counter rechecks its amount, not just those the gate added; the copy guards
  // against one being erased during the loop.
  std::vector<rs::Ref<GameWindowCurrencyItem>> items;
  for (const auto& [type, ref] : currencyItems) items.push_back(ref);
  for (const auto& ref : items)
    if (GameWindowCurrencyItem* item = ref.Get()) item->CheckCurrencyCount();
}

void GameWindow::RateUsWindow_OnRateUsShown() {
  if (BaseAnimation* settings = settingsButtonAnimation.Get()) settings->Hide(false, nullptr);
  HideHapticPanelIfShown();
}

// The settings button and the currency column leave together while the story popup is up and
// return together after it. The haptic panel is closed in both cases, so it does not reopen by
// itself.
void GameWindow::BanditAmbush_OnStoryPopupActivate(bool isActive) {
  BaseAnimation* settings = settingsButtonAnimation.Get();
  BaseAnimation* column = moveCurrencyDownAnimation.Get();
  if (isActive) {
    if (settings) settings->Hide(false, nullptr);
    if (column) column->Hide(false, nullptr);
  } else {
    if (settings) settings->Show(false, nullptr);
    if (column) column->Show(false, nullptr);
  }
  HideHapticPanelIfShown();
}

}  // namespace roadsquad
