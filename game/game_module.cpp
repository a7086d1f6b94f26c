// The game's entry into the engine: registers what the game adds to it. Grows with the game.
#include "game/game_module.h"

#include "engine/data/component_registry.h"

#include "game/camera/camera_components.h"
#include "game/common/animation/animation_components.h"
#include "game/common/common_components.h"
#include "game/debug/autopilot/autopilot.h"
#include "game/debug/autopilot/pilot_report.h"
#include "game/debug/autopilot/pilot_style.h"
#include "game/debug/arena_scene.h"
#include "game/debug/autopilot/autopilot_components.h"
#include "game/debug/debug_components.h"
#include "game/debug/live_level_reload.h"
#include "game/debug/playground_scene.h"
#include "game/enemies/boss_components.h"
#include "game/enemies/enemy_components.h"
#include "game/common/touch_manager.h"
#include "game/flow/flow_components.h"
#include "game/flow/level_template_check.h"
#include "game/flow/scene_loader.h"
#include "game/flow/splash_screen.h"
#include "game/level_objects/level_objects_components.h"
#include "game/map/map_components.h"
#include "game/persistence/persistence_components.h"
#include "game/persistence/remote/quillo_app.h"
#include "game/persistence/remote/remote_components.h"
#include "game/level_objects/triggers/trigger_helper_components.h"
#include "game/units/weapons/weapon_components.h"
#include "game/ui/ui_components.h"
#include "game/ui/buttons/button_components.h"
#include "game/ui/window_manager.h"
#include "game/ui/windows/end_windows_components.h"
#include "game/ui/windows/rate_us_window.h"
#include "game/ads/quillo_controller.h"
#include "game/ui/hud/hud_components.h"
#include "game/upgrades/level_upgrade_components.h"
#include "game/units/unit_components.h"
#include "game/units/crowd_components.h"
#include "game/units/presentation/presentation_components.h"
#include "game/rush_mode/rush_mode_components.h"

namespace roadsquad {
namespace {

// What keeps the SDK's rate popup off the screen: the splash, a scene-change cover, a window
// other than the game screen, or anything holding the player's touches.
bool IsScreenCovered() {
  // Asked first because a scene switch and the splash's fade both hold a touch lock. The checks
  // below cover the times without one, such as the splash before the game scene has arrived.
  if (!TouchManager::disableObjects().empty()) return true;
  for (SplashScreen* splash : rs::FindObjectsOfType<SplashScreen>())
    if (!splash->IsHidden()) return true;
  // InstanceIfExists keeps a mere question from creating a loader; if there is none, no switch can
  // be under way.
  if (SceneLoader* loader = SceneLoader::InstanceIfExists(); loader && loader->IsSwitching())
    return true;
  // The game screen is left out because it belongs to normal play; counting it would report the
  // screen as covered throughout a level. A window that is active but already hidden does not
  // count either.
  if (WindowManager* windows = WindowManager::InstanceIfExists())
    for (BaseWindow* window : windows->ActiveWindows())
      if (window->GetWindowType() != WindowType::GameScreen && !window->IsHidden()) return true;
  // Reached only when no check objected: nobody holds the touches, each splash found has finished
  // hiding, no switch is running and no other window is showing.
  return false;
}

}  // namespace

// Gathers the registration calls of the game's areas in one place. A new group of components needs
// its call added here, and the whole function has to finish before content that uses those
// components is loaded.
void RegisterGameModule() {
  RegisterCommonComponents();
  RegisterAnimationComponents();
  RegisterPersistenceComponents();
  RegisterRemoteComponents();
  RegisterWeaponComponents();
  RegisterTriggerHelperComponents();
  RegisterFlowComponents();
  // Registers checks on content rather than component types, but belongs to the same step because
  // it too has to be in place before content loads.
  LevelTemplateCheck::RegisterContentChecks();
  RegisterCrowdComponents();
  RegisterUnitComponents();
  RegisterEnemyComponents();
  RegisterPresentationComponents();
  RegisterLevelObjectsComponents();
  RegisterBossComponents();
  RegisterCameraComponents();
  RegisterWindowComponents();
  RegisterButtonComponents();
  RegisterEndWindowsComponents();
  RegisterHudComponents();
  RegisterRushModeComponents();
  RegisterLevelUpgradeComponents();
  RegisterMapComponents();
  RegisterAutopilotComponents();
  RegisterDebugComponents();
  // This one type goes to the registry directly, while the component calls above each hand over
  // the types of an area.
  rs::ComponentRegistry::Register<LiveLevelReload>();
  RegisterPlaygroundScene();
  RegisterArenaScene();
}

// The order matters: the SDK is initialized before its controller is given a language and a query.
// An empty language, the default, means this run has no switch of its own.
void StartGame(const std::string& language) {
  StartDebugTools();
  QuilloApp::Init();
  // The texts' language: this run's switch, else the player's choice, else the system's.
  QuilloController::languageSwitch = language;
  // Has to follow the assignment above, since this run's switch takes precedence over the stored
  // choice; applied earlier, it would miss the switch.
  QuilloController::ApplyStoredLanguage();
  // The function itself is handed over, not its present result, so the state of the screen is read
  // each time the question is put.
  QuilloController::SetScreenCoveredQuery(IsScreenCovered);
  // The store page opens through the SDK's checked opener (tests may have put their own).
  if (!RateUsWindow::StoreOpener)
    RateUsWindow::StoreOpener = [](const std::string& url) { QuilloController::OpenUrl(url); };
}

void StartAutopilot(int levels, uint32_t seed, const std::string& pilot) {
  // A name that cannot be parsed falls back to Steady without an error, so a misspelt "waek" plays
  // as "steady" does.
  Autopilot::StartForRun(levels, seed, ParsePilotStyle(pilot).value_or(PilotStyle::Steady));
}

std::string OpenPilotReport(const std::string& path) { return PilotReport::OpenForRun(path); }

void StartLiveReload() { LiveLevelReload::StartForRun(); }

}  // namespace roadsquad
