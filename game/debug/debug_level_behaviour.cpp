/*
 * Presets the currencies of a level chosen in the debug window, and buys crowd upgrades from the
 * keyboard. The first helper depends on the static flag BaseDebugWindow::IsLevelFromDebug, which
 * outlives the scene reload and is used up by the next DebugLevelBehaviour to awake. The second
 * keeps no state and asks for the current level's crowd on each key check.
 */
#include "game/debug/debug_level_behaviour.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/common/character_type.h"
#include "game/common/resource_type.h"
#include "game/debug/base_debug_window.h"
#include "game/flow/level_manager.h"
#include "game/level_objects/gates/gate.h"
#include "game/persistence/currency_manager.h"
#include "game/persistence/custom_preferences.h"
#include "game/persistence/prefs_keys.h"
#include "game/units/player_controller.h"

namespace roadsquad {

void DebugLevelBehaviour::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("moneyCount", moneyCount);
  v.Field("oilCount", oilCount);
  v.Field("steelCount", steelCount);
  v.Field("gateCoefficientCurve", gateCoefficientCurve);
  v.Field("gateMaxCoefficientDuration", gateMaxCoefficientDuration);
}

void DebugLevelBehaviour::Awake() {
  if (BaseDebugWindow::IsLevelFromDebug) {
    using Keys::PrefsKeys;
    // The amounts go both to the saved values and to the running CurrencyManager, so that the two
    // agree.
    CustomPreferences::SetInt(PrefsKeys::MONEY_COUNT_KEY, moneyCount);
    CustomPreferences::SetInt(PrefsKeys::OIL_COUNT_KEY, oilCount);
    CustomPreferences::SetInt(PrefsKeys::STEEL_COUNT_KEY, steelCount);
    CurrencyManager* currencies = CurrencyManager::Instance();
    currencies->SetCurrency(ResourceType::Money, moneyCount);
    currencies->SetCurrency(ResourceType::Oil, oilCount);
    currencies->SetCurrency(ResourceType::Steel, steelCount);
  }
  // Cleared in either case, so a level reached later in the ordinary way keeps the player's own
  // currencies.
  BaseDebugWindow::IsLevelFromDebug = false;
}

void DebugLevelBehaviour::FillGateByDefaultCurve() {
  std::vector<Gate*> gates;
  gameObject()->GetComponentsInChildren(gates, true);
  for (Gate* gate : gates)
    gate->SetDefaultCurveToResourceStackAmountEditor(gateCoefficientCurve, gateMaxCoefficientDuration);
}

void DebugLevelController::Update() {
  if (!rs::Input::GetKey(rs::KeyCode::LeftShift)) return;
  static constexpr CharacterType kByKey[] = {CharacterType::Soldier, CharacterType::Sniper,
                                             CharacterType::RocketBomber, CharacterType::Shotgun,
                                             CharacterType::Tank};
  LevelManager* levels = LevelManager::Current();
  PlayerController* crowd = levels ? levels->CurrentPlayerController() : nullptr;
  // There may be no level or no crowd yet; the keys then do nothing.
  if (!crowd) return;
  // Relies on the digit key codes being consecutive from Alpha1 and on kByKey having the same
  // order: Shift + 3 gives i = 2, RocketBomber.
  for (int i = 0; i < 5; ++i)
    if (rs::Input::GetKeyDown(static_cast<rs::KeyCode>(static_cast<int>(rs::KeyCode::Alpha1) + i))) {
      // Only fills Upgrade's parameter; the value is not read here.
      int newLevel = 0;
      crowd->Upgrade(kByKey[i], newLevel);
    }
}

}  // namespace roadsquad
