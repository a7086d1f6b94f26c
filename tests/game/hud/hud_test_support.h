#pragma once
// HudWorld: a world for the game screen's tests: the game's real content (the screen, counter
// and notification templates), a private save folder (the currencies and the vibration switch
// are stored), the reference portrait screen, and helpers that make the screen and read it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/platform/haptics.h"
#include "engine/pool/pool.h"
#include "engine/ui/ui.h"
#include "game/camera/camera_components.h"
#include "game/common/animation/animation_components.h"
#include "game/persistence/currency_manager.h"
#include "game/ui/hud/game_window.h"
#include "game/ui/hud/hud_components.h"
#include "tests/game/persistence/persistence_test_support.h"
#include "tests/support/test_world.h"

namespace roadsquad::testing {

class HudWorld : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    saves = std::make_unique<test::SaveFolder>();
    previousRoot = rs::Resources::root();
    rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
    RegisterAll();
    rs::Haptics::SetDeviceSearch(false);
    rs::Haptics::SetEnabled(true);
    rs::Screen::SetSize(1080, 1920);
  }
  void TearDown() override {
    TestWorld::TearDown();
    rs::Pool::Clear();
    rs::Screen::Reset();
    rs::Haptics::SetEnabled(true);
    rs::Resources::SetRoot(previousRoot);
    saves.reset();
  }

  static void RegisterAll() {
    rs::RegisterDataModule();
    rs::RegisterUiComponents();
    RegisterAnimationComponents();
    RegisterCameraComponents();  // the safe area
    RegisterHudComponents();
  }

  // The engine ends and starts again (the next run of the game), with the same save folder.
  void Restart() {
    rs::Engine::Reset();
    saves->Restart();
    RegisterAll();
    scene = rs::SceneManager::CreateScene("Next run");
  }

  // The game screen from its template, after its first frame.
  GameWindow* MakeWindow() {
    std::shared_ptr<rs::Template> screen = rs::Resources::Load<rs::Template>("UI/GameWindow");
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    for (const auto& error : screen->errors()) ADD_FAILURE() << error.message;
    GameWindow* window = rs::InstantiateAs<GameWindow>(*screen);
    StepFrame();
    return window;
  }

  static CurrencyManager& Currencies() { return *CurrencyManager::Instance(); }

  // The number a counter shows, or "" without a counter.
  static std::string Shown(const GameWindow& window, ResourceType type) {
    GameWindowCurrencyItem* item = window.GetCurrencyItem(type);
    if (!item || !item->text) return "";
    return item->text->text();
  }

  // Real-time frames of `seconds` each.
  void StepRealSeconds(double seconds, float frame = 0.05f) { StepSeconds(seconds, frame); }

  std::unique_ptr<test::SaveFolder> saves;
  std::filesystem::path previousRoot;
};

}  // namespace roadsquad::testing
