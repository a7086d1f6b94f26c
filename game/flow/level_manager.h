#pragma once
// LevelManager: the game scene's owner of the level being played. On start it creates the level
// of the saved index: loads its template, instantiates the crowd controller for the level's
// type, loads the level's saved state (or starts a new one, stored at once), prepares the crowd
// and hands the state to the level. From then on every change the level reports (checkpoints,
// gate payments, drops, dead bosses, finished ambushes) is written to the saved state at once.
// It runs the respawn when the whole crowd has died (or the revive window during a boss fight;
// without one the revive counts as declined), reports level start, checkpoints and completion
// to analytics, and moves on to the next level.
//
// After every few completed levels (remote `levels_between_bonus_level`) a bonus level made
// by the chunk generator comes before the next one; it does not move the saved index.
//
// Only one level's state is kept: starting another level discards the previous one's. Past the
// last level the index is clamped to the last level, which then starts anew.
//
// The level order is the scene's built-in list unless remote configuration gives one that
// reads (and whose paths stay inside the resources folder).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "game/common/level_type.h"
#include "game/common/resource_type.h"
#include "game/flow/level_path_list.h"
#include "game/flow/level_zoom_info.h"
#include "game/persistence/date_time.h"
#include "game/persistence/level_saved_info.h"

namespace roadsquad {

class BossUnit;
class CameraController;
class CheckPoint;
class Level;
class LevelTimingController;
class PlayerController;

class LevelManager : public rs::Singleton<LevelManager> {
  RS_COMPONENT(LevelManager)

 public:
  static constexpr float DELAY_FOR_SHOW_LOSE_INTERSTITIAL = 1.5f;

  // Raised at the end of every level creation.
  static inline rs::Event<bool> OnLevelCreated;
  // Raised with true when a level is completed.
  static inline rs::Event<bool> OnLevelEnded;

  rs::Ref<CameraController> cameraController;
  // One crowd-controller template per level type.
  std::vector<rs::AssetRef<rs::Template>> playerControllers;
  rs::Ref<LevelTimingController> levelTimingController;
  // Parent of the leader point and the crowd.
  rs::Ref<rs::Transform> playersRoot;
  float respawnDelay = 3.0f;
  int rateUsWindowLevel = 1;
  int showMapLevelIndex = 1;
  LevelZoomInfo defaultLevelZoomInfo;
  LevelPathList levelTemplatePaths;

  // The scene's level manager, or null when the scene has none (never creates one).
  static LevelManager* Current();

  int LevelsCount() const { return static_cast<int>(levelTemplatePaths.levels.size()); }
  LevelSavedInfo& CurrentLevelSavedInfo() { return currentLevelSavedInfo; }
  Level* CurrentLevel() const;
  PlayerController* CurrentPlayerController() const;
  rs::Vector3 CurrentCheckPointPosition() const;
  const LevelZoomInfo& DefaultLevelZoomInfo() const { return defaultLevelZoomInfo; }
  bool IsBossFightActive() const { return isBossFightActive; }

  void CreateLevel();
  void ChangeLevel(bool shouldIncreaseLevel);
  void SetLevelIndex(int index);
  std::string GetLevelPathByIndex(int index) const;
  void SaveCurrentLevelInfo();
  void SetBossFightEnabled(BossUnit* bossUnit, bool isActive);
  void ResetBossFight(bool shouldContinueBossFight);
  LevelSavedInfo GetLevelSavedInfo(const std::string& levelName, bool& isNewLevel) const;
  int TryLimitLevelIndex(int levelIndex);
  void LoadMapAnimation(std::function<void()> callback);
  void StartRespawnSequence();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The tween id of the map zoom's delayed call.
  struct ZoomAnimationKey {};

  void CreateNewLevel(bool shouldIncreaseLevel);
  void DestroyCurrentLevel();
  void LoadMap();
  PlayerController* CreatePlayerController(LevelType levelType);
  // The bonus level of the chunk generator when one is due (it comes between two levels of
  // the list, which keep their index), else null.
  Level* CreateBonusLevelIfDue();

  void CurrentLevel_OnCollideWithCheckPoint(CheckPoint* checkPoint, int index);
  void CurrentLevel_OnGateResourcesCollected(int index,
                                             const OrderedDictionary<ResourceType, int>& amount);
  void CurrentLevel_OnResourcesDropped(int index, DateTime dropTime);
  void CurrentLevel_OnBossKilled(int index);
  void CurrentLevel_OnStoryComplete(int index);
  void CurrentLevel_OnLevelEnded();
  void PlayerController_OnAllDied();

  rs::Ref<PlayerController> playerController;
  rs::Ref<Level> currentLevel;
  LevelSavedInfo currentLevelSavedInfo;
  ZoomAnimationKey zoomAnimationId;
  rs::Ref<BossUnit> currentBoss;
  bool isBossFightActive = false;
  // The number of the level a bonus level being played follows; 0 for a level of the list.
  int bonusLevelNumber = 0;
};

}  // namespace roadsquad
