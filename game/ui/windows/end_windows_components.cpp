/*
 * Enters the window types and the claim button in the component registry, one call per type, each
 * window paired with its base's name as a string that has to match the class declaration.
 */
#include "game/ui/windows/end_windows_components.h"

#include "engine/data/component_registry.h"
#include "game/ui/windows/bandit_ambush_window.h"
#include "game/ui/windows/base_bonus_base_end_window.h"
#include "game/ui/windows/base_lose_window.h"
#include "game/ui/windows/base_menu_window.h"
#include "game/ui/windows/base_revive_window.h"
#include "game/ui/windows/base_win_window.h"
#include "game/ui/windows/claim_button.h"
#include "game/ui/windows/level_complete_window.h"
#include "game/ui/windows/rate_us_window.h"
#include "game/ui/windows/revive_window.h"

namespace roadsquad {

void RegisterEndWindowsComponents() {
  rs::ComponentRegistry::Register<ReviveWindow>("BaseWindow");
  rs::ComponentRegistry::Register<RateUsWindow>("BaseWindow");
  rs::ComponentRegistry::Register<LevelCompleteWindow>("BaseWindow");
  // Goes in ahead of the three end-of-level windows below, so the base name they pass is already
  // registered.
  rs::ComponentRegistry::Register<BaseEndLevelWindow>("BaseWindow");
  rs::ComponentRegistry::Register<BaseWinWindow>("BaseEndLevelWindow");
  rs::ComponentRegistry::Register<BaseLoseWindow>("BaseEndLevelWindow");
  rs::ComponentRegistry::Register<BaseBonusBaseEndWindow>("BaseEndLevelWindow");
  // Names BaseWindow because this class derives from it directly and shares no code with
  // ReviveWindow.
  rs::ComponentRegistry::Register<BaseReviveWindow>("BaseWindow");
  rs::ComponentRegistry::Register<BaseMenuWindow>("BaseWindow");
  // No base name: ClaimButton derives straight from rs::Component.
  rs::ComponentRegistry::Register<ClaimButton>();
  rs::ComponentRegistry::Register<BanditAmbushWindow>("BaseWindow");
}

}  // namespace roadsquad
