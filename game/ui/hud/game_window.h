#pragma once
// GameWindow: the game screen, on screen for the whole of play. It keeps one counter per
// currency the player holds (Money, Oil, Steel): a counter appears with the first gain, counts
// up, and slides away when its currency runs out. In a boss fight the counters make room for
// the boss's health bar and come back when the fight ends. Standing at a gate shows a counter
// for every currency the gate asks for, even an empty one. The settings button opens and
// closes the haptics panel; the button steps aside while the bandits' story window or the
// rate-us window is up.
//
// The game screen brings the floating notifications with it: the scene's UiNotifications is
// made when the screen is, if the scene has none.

#include <map>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/ui/button.h"
#include "game/common/animation/base_animation.h"
#include "game/common/resource_type.h"
#include "game/level_objects/gates/gate.h"
#include "game/ui/base_window.h"
#include "game/ui/hud/boss_progress_bar.h"
#include "game/ui/hud/game_window_currency_item.h"

namespace roadsquad {

class BossUnit;

class GameWindow : public BaseWindow {
  RS_COMPONENT(GameWindow)

 public:
  rs::Ref<rs::Button> settingsButton;
  rs::Ref<BossProgressBar> progressBar;
  rs::Ref<BaseAnimation> progressBarAnimation;      // shows and hides the boss bar
  rs::AssetRef<rs::Template> currencyItemTemplate;  // a GameWindowCurrencyItem
  rs::Ref<rs::Transform> currencyItemRoot;
  rs::Ref<BaseAnimation> hapticButtonAnimation;  // the haptics panel
  rs::Ref<BaseAnimation> settingsButtonAnimation;
  rs::Ref<BaseAnimation> moveCurrencyDownAnimation;  // the currency column

  // Shows the counters that exist and makes one for each currency above 0 that has none.
  void InitializeCurrencies();
  GameWindowCurrencyItem* CreateItem(ResourceType type, int amount);
  void SetValue(ResourceType type, int amount, bool isInstant);
  // At most one counter per currency; null when there is none.
  GameWindowCurrencyItem* GetCurrencyItem(ResourceType type) const;
  const std::map<ResourceType, rs::Ref<GameWindowCurrencyItem>>& CurrencyItems() const {
    return currencyItems;
  }

  // Handlers of the buttons and broadcasts the screen listens to.
  void SettingsButton_OnClick();
  void CurrencyManager_OnCurrencyChanged(ResourceType type, int amount);
  void BossUnit_OnBossActivated(BossUnit* boss, bool isOn);
  void Gate_OnGateZoneEntered(const std::vector<ResourceToTransfer>& resources, bool isOn);
  void RateUsWindow_OnRateUsShown();
  void BanditAmbush_OnStoryPopupActivate(bool isActive);
  void CurrencyItem_OnHiddenCallback(ResourceType type);

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void HideHapticPanelIfShown();

  std::map<ResourceType, rs::Ref<GameWindowCurrencyItem>> currencyItems;
  bool subscribed = false;
};

}  // namespace roadsquad
