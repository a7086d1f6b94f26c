#pragma once
// MapTestWorld: the world map as the game enters it, for the map tests: the game's real content
// (a private copy), a saved level index set before the map scene loads, and helpers to reach
// the map's pieces.

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "game/map/map_controller.h"
#include "game/map/map_look_controller.h"
#include "game/map/map_player.h"
#include "game/map/map_window.h"
#include "game/map/map_zone.h"
#include "game/ui/window_manager.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad::test {

class MapTestWorld : public FlowTestWorld {
 protected:
  // The application has started (the SDK is up) and the map loads with this saved index.
  void EnterMap(int savedLevelIndex) {
    StartGame();
    for (int i = 0; i < 100 && !rs::PublisherSdk::IsInitialized(); ++i) StepFrame();
    SaveManager::SetSavedLevelIndex(savedLevelIndex);
    ASSERT_NE(rs::SceneManager::LoadSceneNow("MapScene"), nullptr);
    StepFrame();  // Start: the zones take their states
    ASSERT_NE(Map(), nullptr);
  }
  static MapController* Map() { return rs::FindObjectOfType<MapController>(); }
  static std::vector<ZoneState> ZoneStates() {
    std::vector<ZoneState> states;
    for (const auto& zone : Map()->mapZones) states.push_back(zone->State());
    return states;
  }
  static MapWindow* Window() {
    WindowManager* windows = WindowManager::InstanceIfExists();
    return windows ? dynamic_cast<MapWindow*>(windows->GetActiveWindow(WindowType::MapScreen))
                   : nullptr;
  }
  // Steps until the map window is up (a hang guard of ten seconds).
  void WaitForMapWindow() {
    for (int i = 0; i < 600 && (!Window() || Window()->IsHidden()); ++i) StepFrame();
    ASSERT_NE(Window(), nullptr);
  }
};

}  // namespace roadsquad::test
