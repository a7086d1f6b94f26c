#pragma once
// LevelTimingController: how long the player has spent in the current level, across restarts,
// sent as the score of a completed level. Time counts every frame (game time); it is folded
// into the stored "LevelTime" when the application pauses, resumes or quits. A new level
// starts at 0 (stored and counted time alike, so a level created in the same scene does not
// inherit the previous level's time); a resumed level keeps its stored time.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace roadsquad {

class LevelTimingController : public rs::Component {
  RS_COMPONENT(LevelTimingController)

 public:
  // Stored time plus the time counted since the last fold.
  float LevelTime() const { return savedLevelTime + addedLevelTime; }
  // The stored level time.
  float SavedLevelTime() const;
  void SetSavedLevelTime(float value);
  float AddedLevelTime() const { return addedLevelTime; }

  // Folds the counted time into the stored time.
  void SaveLevelTime();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void LevelManager_OnLevelCreated(bool isNewLevel);

  float savedLevelTime = 0.0f;
  float addedLevelTime = 0.0f;
  bool subscribed = false;
};

}  // namespace roadsquad
