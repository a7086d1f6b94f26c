/*
 * Applies the scene-wide settings on waking, then reacts to created levels by bringing up the game
 * screen.
 */
#include "game/flow/game_manager.h"

#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/haptics.h"
#include "engine/tween/tween.h"
#include "game/ads/quillo_controller.h"
#include "game/flow/level_manager.h"
#include "game/common/haptics/haptics_manager.h"
#include "game/ui/window_manager.h"

namespace roadsquad {

void GameManager::Awake() {
  rs::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
  rs::Haptics::SetEnabled(HapticsManager::IsHapticEnable());
  // LevelManager creates its first level in Start, so subscribing in Awake is what catches that
  // first event.
  LevelManager::OnLevelCreated.Add(this, &GameManager::LevelManager_OnLevelCreated);
}

void GameManager::Start() { QuilloController::ShowRateUsPopup(); }

void GameManager::Update() { deltaTime = rs::Time::deltaTime(); }

void GameManager::OnDestroy() {
  rs::Tweens::Kill(this);
  // The event is static and outlives this component, so the handler has to be taken off here.
  LevelManager::OnLevelCreated.RemoveAll(this);
}

void GameManager::LevelManager_OnLevelCreated(bool) {
  if (WindowManager* windows = WindowManager::InstanceIfExists())
    windows->ShowWindow(WindowType::GameScreen);
}

}  // namespace roadsquad
