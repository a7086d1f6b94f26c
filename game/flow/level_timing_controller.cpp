#include "game/flow/level_timing_controller.h"

#include "engine/core/time.h"
#include "game/flow/level_manager.h"
#include "game/persistence/save_manager.h"

namespace roadsquad {

float LevelTimingController::SavedLevelTime() const {
  return SaveManager::GetSavedLevelTime();
}

void LevelTimingController::SetSavedLevelTime(float value) {
  savedLevelTime = value;
  SaveManager::SetSavedLevelTime(value);
}

void LevelTimingController::SaveLevelTime() {
  SetSavedLevelTime(SavedLevelTime() + addedLevelTime);
  addedLevelTime = 0.0f;
}

void LevelTimingController::Awake() {
  // After a restart the level resumes with the time stored before it.
  savedLevelTime = SavedLevelTime();
  LevelManager::OnLevelCreated.Add(this, &LevelTimingController::LevelManager_OnLevelCreated);
  subscribed = true;
}

void LevelTimingController::OnDestroy() {
  if (subscribed)
    LevelManager::OnLevelCreated.Remove(this, &LevelTimingController::LevelManager_OnLevelCreated);
  subscribed = false;
}

void LevelTimingController::Update() {
  addedLevelTime += rs::Time::deltaTime();
}

void LevelTimingController::OnApplicationPause(bool) {
  SaveLevelTime();
}

void LevelTimingController::OnApplicationQuit() {
  SaveLevelTime();
}

void LevelTimingController::LevelManager_OnLevelCreated(bool isNewLevel) {
  if (!isNewLevel) return;
  SetSavedLevelTime(0.0f);
  // Time counted in the previous level (created in this same scene) is not this level's.
  addedLevelTime = 0.0f;
}

}  // namespace roadsquad
