/*
 * Runs the cycle of levels: CreateLevel builds a due bonus level or the listed one, adds a
 * matching crowd, restores the saved state and then listens to the level's events. The event
 * handlers write progress into currentLevelSavedInfo and store it at once, so a restart resumes
 * from there. When a level ends, its result is reported and the next step is chosen by
 * ChangeLevel, either in this scene or through the map. A dead crowd respawns after a delay, or
 * first gets a revive offer during a boss fight. Delayed callbacks hold a Ref and check it, since
 * the manager may be gone by then.
 */
#include "game/flow/level_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/data/component_registry.h"
#include "engine/data/instantiate.h"
#include "engine/data/json_field_reader.h"
#include "engine/platform/application.h"
#include "engine/tween/tween.h"
#include "game/ads/analytic_keys.h"
#include "game/ads/player_die_payload.h"
#include "game/ads/quillo_controller.h"
#include "game/camera/camera_controller.h"
#include "game/common/extensions.h"
#include "game/common/template_loader.h"
#include "game/enemies/boss_unit.h"
#include "game/flow/check_point.h"
#include "game/flow/chunks/chunk_level_factory.h"
#include "game/flow/chunks/generator.h"
#include "game/flow/level.h"
#include "game/flow/level_timing_controller.h"
#include "game/flow/scene_loader.h"
#include "game/level_objects/helicopters/helicopter.h"
#include "game/persistence/json_helper.h"
#include "game/persistence/remote/ab_test_controller.h"
#include "game/persistence/remote/quillo_app.h"
#include "game/persistence/save_manager.h"
#include "game/ui/window_manager.h"
#include "game/units/player_controller.h"
#include "game/units/player_controller_probe.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {
namespace {

// The level-started tag of a bonus level.
constexpr const char* BONUS_LEVEL_TAG = "bonus";

// The level type a crowd-controller template serves, read without making a copy of it.
LevelType TemplateLevelType(const rs::Template& crowdTemplate) {
  PlayerController probe;
  // A template that cannot be probed counts as None and so does not match any other level type.
  return ProbePlayerController(crowdTemplate, probe) ? probe.levelType : LevelType::None;
}

}  // namespace

LevelManager* LevelManager::Current() {
  // Instance() is reached only when a manager exists in the scene, so callers get null in a scene
  // without one.
  if (LevelManager* current = InstanceIfExists(); current && !current->IsDestroyed())
    return current;
  return rs::FindObjectOfType<LevelManager>() ? Instance() : nullptr;
}

void LevelManager::Awake() {
  // A remote level order replaces the built-in one only when it reads and names levels.
  LevelPathList remote =
      JsonHelper::GetFromJson(AbTestController::PregeneratedLevelPaths(), levelTemplatePaths);
  // With an empty list CreateLevel would find no index in range, hence the check before replacing.
  if (!remote.levels.empty()) levelTemplatePaths = std::move(remote);
  rs::Application::SetTargetFrameRate(60);
}

void LevelManager::Start() {
  CreateLevel();
}

void LevelManager::OnDestroy() {
  rs::Tweens::Kill(this);
  // The map transition delay is tagged with the address of zoomAnimationId instead of `this`, so
  // the kill above does not reach it.
  rs::Tweens::Kill(&zoomAnimationId);
}

Level* LevelManager::CurrentLevel() const {
  return currentLevel.Get();
}

PlayerController* LevelManager::CurrentPlayerController() const {
  return playerController.Get();
}

rs::Vector3 LevelManager::CurrentCheckPointPosition() const {
  // This uses the saved checkpoint index, so a checkpoint that was touched but does not save never
  // becomes the respawn point.
  if (Level* level = currentLevel.Get())
    return level->GetCheckPointPosition(currentLevelSavedInfo.checkPointIndex);
  return transform()->position();
}

PlayerController* LevelManager::CreatePlayerController(LevelType levelType) {
  for (const auto& candidate : playerControllers) {
    rs::Template* crowdTemplate = candidate.Get();
    // The first template with the right type wins; later ones of the same type are not looked at.
    if (!crowdTemplate || TemplateLevelType(*crowdTemplate) != levelType) continue;
    // The crowd gets no parent, so destroying the level does not remove it and DestroyCurrentLevel
    // has to do so separately.
    return rs::InstantiateAs<PlayerController>(*crowdTemplate, nullptr);
  }
  rs::Log::Error("LevelManager: no crowd controller template for level type ",
                 static_cast<int>(levelType));
  return nullptr;
}

void LevelManager::CreateLevel() {
  // The bonus level is tried before the index is limited, because it takes its number from the
  // saved index as it stands.
  Level* level = CreateBonusLevelIfDue();
  std::string levelName;
  int index = SaveManager::GetSavedLevelIndex();
  if (level) {
    levelName = Extensions::ToSnakeCase(level->gameObject()->name());
  } else {
    index = TryLimitLevelIndex(index);
    if (index < 0 || index >= LevelsCount()) {
      rs::Log::Error("LevelManager: no level at index ", index, " (", LevelsCount(), " levels)");
      return;
    }
    const std::string& path = levelTemplatePaths.levels[index].path;
    std::shared_ptr<rs::Template> levelTemplate = TemplateLoader::LoadObject<rs::Template>(path);
    level = levelTemplate ? rs::InstantiateAs<Level>(*levelTemplate, transform()) : nullptr;
    if (!level) {
      rs::Log::Error("LevelManager: level ", index, " ('", path, "') cannot be created");
      return;
    }
    // This name is the key that ties the saved record to the level. Renaming a level template
    // therefore makes its stored progress count as belonging to another level.
    levelName = Extensions::ToSnakeCase(levelTemplate->name());
  }
  currentLevel = level;

  PlayerController* crowd = CreatePlayerController(level->GetLevelType());
  playerController = crowd;
  if (crowd) crowd->OnAllDied.Add(this, &LevelManager::PlayerController_OnAllDied);

  bool isNewLevel = false;
  // currentLevel and this record must both be set before the crowd is preinitialized, since
  // CurrentCheckPointPosition reads the two of them.
  currentLevelSavedInfo = GetLevelSavedInfo(levelName, isNewLevel);
  // Storing the fresh record at once replaces the one of the previous level.
  if (isNewLevel) SaveManager::SetLevelSavedInfo(currentLevelSavedInfo);

  if (crowd)
    crowd->Preinitialize(cameraController.Get(), playersRoot.Get(), CurrentCheckPointPosition());

  const bool fromStart = currentLevelSavedInfo.checkPointIndex == 0;
  rs::Ref<LevelManager> self(this);
  // The landing callback may run well after this method returns, so it holds Refs and tests them
  // rather than keeping raw pointers.
  rs::Ref<Level> levelRef(level);
  auto onHelicopterLand = [self, levelRef, fromStart](rs::Vector3 landPosition) {
    if (!self || !self->playerController) return;
    self->playerController->Initialize(self->CurrentCheckPointPosition(), landPosition, fromStart,
                                       [levelRef] {
                                         if (levelRef) levelRef->MoveHelicopterAway();
                                       });
  };
  // The gates keep writing their payments into gateResources of this very member, so it must not
  // be replaced while the level is alive.
  level->Initialize(currentLevelSavedInfo.gateResources, currentLevelSavedInfo.buildingsDropTime,
                    currentLevelSavedInfo.bossLives, currentLevelSavedInfo.banditAmbushes,
                    fromStart, std::move(onHelicopterLand));

  // A bonus level carries the number of the level it follows.
  QuilloController::TrackLevelStarted(bonusLevelNumber > 0 ? bonusLevelNumber : index + 1, false,
                                      bonusLevelNumber > 0 ? BONUS_LEVEL_TAG : "");
  // The analytics index, not the checkpoint index, names the chunk a level resumes in.
  level->ForceTrackChunkStarted(currentLevelSavedInfo.checkPointAnalyticsIndex);
  // A level resumed at checkpoint 2 activates 0, 1 and 2, in road order, so the one to resume from
  // comes last.
  for (int i = 0; i <= currentLevelSavedInfo.checkPointIndex; ++i)
    level->ActivateCheckPoint(i, true);

  // Subscribing only now keeps anything raised during the restore above from being handled and
  // saved as new progress.
  level->OnCollideWithCheckPoint.Add(this, &LevelManager::CurrentLevel_OnCollideWithCheckPoint);
  level->OnGateResourcesCollected.Add(this, &LevelManager::CurrentLevel_OnGateResourcesCollected);
  level->OnResourcesDropped.Add(this, &LevelManager::CurrentLevel_OnResourcesDropped);
  level->OnLevelEnded.Add(this, &LevelManager::CurrentLevel_OnLevelEnded);
  level->OnBossKilled.Add(this, &LevelManager::CurrentLevel_OnBossKilled);
  level->OnStoryComplete.Add(this, &LevelManager::CurrentLevel_OnStoryComplete);

  // Raised last, so listeners find the level, its crowd and its saved state in place.
  OnLevelCreated(isNewLevel);
}

int LevelManager::TryLimitLevelIndex(int levelIndex) {
  // A negative index also passes through unchanged; the range check in CreateLevel stops it.
  if (levelIndex < LevelsCount()) return levelIndex;
  // Past the last level: the last level again, from its beginning.
  SaveManager::SetLevelSavedInfo(LevelSavedInfo(std::string()));
  // The store is corrected as well as the return value. With 10 levels, index 10 becomes 9 in
  // both, and the nameless record stored just before makes level 9 start as new.
  SaveManager::SetSavedLevelIndex(LevelsCount() - 1);
  return LevelsCount() - 1;
}

LevelSavedInfo LevelManager::GetLevelSavedInfo(const std::string& levelName,
                                               bool& isNewLevel) const {
  LevelSavedInfo stored = SaveManager::GetLevelSavedInfo();
  // Only one level's record is read from the store, so a record named "level_12" is of no use to
  // "level_13", which starts from an empty one.
  if (stored.levelName.empty() || stored.levelName != levelName) {
    isNewLevel = true;
    return LevelSavedInfo(levelName);
  }
  isNewLevel = false;
  return stored;
}

void LevelManager::SaveCurrentLevelInfo() {
  SaveManager::SetLevelSavedInfo(currentLevelSavedInfo);
}

void LevelManager::SetLevelIndex(int index) {
  SaveManager::SetSavedLevelIndex(index);
}

std::string LevelManager::GetLevelPathByIndex(int index) const {
  if (index < 0 || index >= LevelsCount()) return {};
  return levelTemplatePaths.levels[index].path;
}

void LevelManager::ChangeLevel(bool shouldIncreaseLevel) {
  // The test is for equality, so the rating window comes up at this one saved index and not at
  // later ones.
  if (SaveManager::GetSavedLevelIndex() == rateUsWindowLevel && !SaveManager::GetWasRateUsShown()) {
    auto info = std::make_shared<BaseWindowInfo>();
    rs::Ref<LevelManager> self(this);
    // The next level waits until the window is hidden, and the requested step is carried along in
    // the capture.
    info->onHided = [self, shouldIncreaseLevel](bool) {
      if (self) self->CreateNewLevel(shouldIncreaseLevel);
    };
    WindowManager::Instance()->ShowWindow(WindowType::RateUs, info);
    return;
  }
  CreateNewLevel(shouldIncreaseLevel);
}

void LevelManager::CreateNewLevel(bool shouldIncreaseLevel) {
  if (shouldIncreaseLevel) {
    // CurrentLevel_OnLevelEnded already advances the saved index when a listed level ends, so
    // passing true adds a further step on top of that.
    SaveManager::SetSavedLevelIndex(SaveManager::GetSavedLevelIndex() + 1);
    SaveManager::SetSavedLevelIndex(TryLimitLevelIndex(SaveManager::GetSavedLevelIndex()));
  }
  // With showMapLevelIndex at 3, saved indexes 0 to 2 continue in this scene and 3 onwards leave
  // through the map.
  if (SaveManager::GetSavedLevelIndex() < showMapLevelIndex) {
    DestroyCurrentLevel();
    CreateLevel();
    return;
  }
  rs::Ref<LevelManager> self(this);
  LoadMapAnimation([self] {
    if (self) self->LoadMap();
  });
}

// The handlers come off before the objects are destroyed, so nothing the old level or crowd still
// raises can change the record of the next one.
void LevelManager::DestroyCurrentLevel() {
  if (Level* level = currentLevel.Get()) {
    level->OnCollideWithCheckPoint.RemoveAll(this);
    level->OnGateResourcesCollected.RemoveAll(this);
    level->OnResourcesDropped.RemoveAll(this);
    level->OnLevelEnded.RemoveAll(this);
    level->OnBossKilled.RemoveAll(this);
    level->OnStoryComplete.RemoveAll(this);
    rs::Destroy(level->gameObject());
  }
  currentLevel = nullptr;
  // Each level brings its own crowd controller; the old one (and its leader point) goes.
  if (PlayerController* crowd = playerController.Get()) {
    crowd->OnAllDied.RemoveAll(this);
    rs::Destroy(crowd->gameObject());
  }
  playerController = nullptr;
  currentBoss = nullptr;
  // Without this reset, a death in the next level would open the revive offer instead of
  // respawning the crowd.
  isBossFightActive = false;
}

void LevelManager::LoadMap() {
  rs::Ref<LevelManager> self(this);
  SceneLoader::Instance()->LoadMap([self] {
    // Without a world map the next level follows in this scene.
    if (!self) return;
    rs::Log::Warning("LevelManager: no world map; the next level is created in this scene");
    self->DestroyCurrentLevel();
    self->CreateLevel();
  });
}

void LevelManager::LoadMapAnimation(std::function<void()> callback) {
  // A second call drops the pending transition of the first, so only the latest callback runs.
  rs::Tweens::Kill(&zoomAnimationId);
  CameraController* camera = cameraController.Get();
  // Without a live camera only the zoom is left out; the delay and the callback below still run.
  if (rs::VirtualCamera* live = camera ? camera->CurrentVirtualCamera() : nullptr) {
    const float startFov = live->lens.fieldOfView;
    // The offset is relative to the current view. From 60 with an offset of 15, the value 0.5
    // gives 67.5 and 1 gives 75; the clamp holds an overshooting ease within that span.
    const float targetFov = startFov + defaultLevelZoomInfo.zoomOutFovOffset;
    rs::Ref<rs::VirtualCamera> zoomed(live);
    const AnimationInfo& zoom = defaultLevelZoomInfo.zoomOutOnMapTransition;
    zoom.Setup(rs::Tweens::Value<float>(0.0f, 1.0f, zoom.duration,
                                        [zoomed, startFov, targetFov](float value) {
                                          if (rs::VirtualCamera* c = zoomed.Get())
                                            c->lens.fieldOfView =
                                                startFov + std::clamp(value, 0.0f, 1.0f) *
                                                               (targetFov - startFov);
                                        }),
               this);
  }
  // The callback waits for its own delay and not for the zoom to finish, so the two durations have
  // to be tuned together.
  rs::Tweens::DelayedCall(
      defaultLevelZoomInfo.delayToStartMapTransition,
      [callback = std::move(callback)] {
        if (callback) callback();
      },
      true)
      .SetId(&zoomAnimationId);
}

void LevelManager::CurrentLevel_OnCollideWithCheckPoint(CheckPoint* checkPoint, int index) {
  if (index == currentLevelSavedInfo.checkPointIndex) return;
  // A checkpoint that does not save is still activated below. If 2 is saved and such a checkpoint
  // 3 is touched, the crowd still respawns at 2.
  if (checkPoint->IsSavedCheckPoint()) {
    currentLevelSavedInfo.checkPointIndex = index;
    SaveCurrentLevelInfo();
  }
  if (Level* level = currentLevel.Get()) level->ActivateCheckPoint(index, false);
}

void LevelManager::CurrentLevel_OnGateResourcesCollected(
    int index, const OrderedDictionary<ResourceType, int>& amount) {
  // The gate's entry is replaced as a whole, so `amount` has to be the full record of what was
  // paid and not just the latest payment.
  currentLevelSavedInfo.gateResources.Set(index, amount);
  SaveCurrentLevelInfo();
}

void LevelManager::CurrentLevel_OnResourcesDropped(int index, DateTime dropTime) {
  currentLevelSavedInfo.buildingsDropTime.Set(index, dropTime);
  SaveCurrentLevelInfo();
}

void LevelManager::CurrentLevel_OnBossKilled(int index) {
  // The two flag maps run in opposite senses: false here marks a dead boss, while true in
  // banditAmbushes marks a finished ambush.
  currentLevelSavedInfo.bossLives.Set(index, false);
  SaveCurrentLevelInfo();
}

void LevelManager::CurrentLevel_OnStoryComplete(int index) {
  currentLevelSavedInfo.banditAmbushes.Set(index, true);
  SaveCurrentLevelInfo();
}

void LevelManager::CurrentLevel_OnLevelEnded() {
  QuilloController::TrackChunkCompleted();
  int score = 0;
  // The sum is cut to a whole number: 40.5 saved plus 21.4 added gives 61. Without a timing
  // controller the score is 0.
  if (LevelTimingController* timing = levelTimingController.Get())
    score = static_cast<int>(timing->SavedLevelTime() + timing->AddedLevelTime());
  Level* level = currentLevel.Get();
  const std::string levelKey = level ? level->LevelKey() : std::string();
  if (bonusLevelNumber > 0) {
    // A bonus level sits between two levels of the list: the saved index stays.
    QuilloController::TrackLevelCompleted(bonusLevelNumber, levelKey, score);
    Generator::Instance()->LevelCompleted(bonusLevelNumber, ChunkType::Bonus);
    OnLevelEnded(true);
    return;
  }
  // Taken before the index moves on. Finishing index 4 reports level 5 and then stores 5, so the
  // stored index equals the number of the level just finished, which CreateBonusLevelIfDue relies
  // on.
  const int levelNumber = SaveManager::GetSavedLevelIndex() + 1;
  QuilloController::TrackLevelCompleted(levelNumber, levelKey, score);
  Generator::Instance()->LevelCompleted(levelNumber, ChunkType::Game);
  SaveManager::SetSavedLevelIndex(SaveManager::GetSavedLevelIndex() + 1);
  // Raised after the index is stored, so a listener that asks for the next level at once gets the
  // right one.
  OnLevelEnded(true);
}

Level* LevelManager::CreateBonusLevelIfDue() {
  // Cleared on each creation, because a leftover number would make a listed level report and
  // finish as a bonus level.
  bonusLevelNumber = 0;
  if (!Generator::IsNeedBonusLevel()) return nullptr;
  // The level it follows, by its number in the list (the saved index already points past it);
  // read before any clamp, so a restart finds the same bonus level.
  const int number = SaveManager::GetSavedLevelIndex();
  // Number 0 means that no listed level has been finished yet, so there is nothing for a bonus
  // level to follow.
  Level* bonus = number > 0 ? ChunkLevelFactory::CreateBonusLevel(number, transform()) : nullptr;
  if (!bonus) {
    // Nothing to play: the list goes on rather than the game stopping here.
    Generator::SetIsNeedBonusLevel(false);
    return nullptr;
  }
  bonusLevelNumber = number;
  return bonus;
}

void LevelManager::PlayerController_OnAllDied() {
  // The manager's own position stands in when the crowd or its leader point is missing.
  rs::Vector3 leader = transform()->position();
  if (PlayerController* crowd = playerController.Get())
    if (PointToFollow* point = crowd->MainPointToFollow()) leader = point->Position();
  Level* level = currentLevel.Get();
  QuilloController::TrackEvent(
      AnalyticKeys::PLAYER_DIE, 0, 0,
      PlayerDiePayload({leader.x, leader.z}, level ? level->LevelKey() : std::string()), "");
  // During a boss fight the respawn is held back until ResetBossFight receives the player's
  // answer.
  if (isBossFightActive) {
    WindowManager* windows = WindowManager::Instance();
    windows->ShowWindow(WindowType::ReviveScreen);
    // Without a revive window nobody would ever answer and the crowd would stay down: the
    // offer counts as declined at once.
    if (!windows->IsWindowActive(WindowType::ReviveScreen)) ResetBossFight(false);
    return;
  }
  StartRespawnSequence();
}

void LevelManager::StartRespawnSequence() {
  if (Level* level = currentLevel.Get()) level->PlayersDied();
  // This delay and the respawn below share the tag `this`, so OnDestroy cancels both.
  rs::Tweens::DelayedCall(
      DELAY_FOR_SHOW_LOSE_INTERSTITIAL,
      [] { QuilloController::ShowInterstitial(QuilloApp::AD_INTERSTITIAL_LOSE); }, true)
      .SetId(this);
  if (CameraController* camera = cameraController.Get()) camera->DisableCurrentShake();
  rs::Ref<LevelManager> self(this);
  rs::Tweens::DelayedCall(
      respawnDelay,
      [self] {
        if (!self) return;
        // The crowd and the checkpoint are looked up when the delay ends, not when it is set, so
        // the respawn uses whatever is current then.
        if (PlayerController* crowd = self->playerController.Get())
          crowd->RespawnAllPlayers(self->CurrentCheckPointPosition());
      },
      true)
      .SetId(this);
}

void LevelManager::SetBossFightEnabled(BossUnit* bossUnit, bool isActive) {
  isBossFightActive = isActive;
  // The boss is remembered only for the length of the fight, for ResetBossFight to act on.
  currentBoss = isActive ? bossUnit : nullptr;
}

void LevelManager::ResetBossFight(bool shouldContinueBossFight) {
  // A revive brings the crowd back where its leader is and activates the boss without resetting
  // its health. A declined offer resets the boss's health and sends the crowd through the usual
  // delayed respawn at the checkpoint.
  if (shouldContinueBossFight) {
    if (Level* level = currentLevel.Get()) level->PlayersDied();
    if (PlayerController* crowd = playerController.Get())
      if (PointToFollow* point = crowd->MainPointToFollow())
        crowd->RespawnAllPlayers(point->Position());
    if (BossUnit* boss = currentBoss.Get()) boss->Activate();
    return;
  }
  if (BossUnit* boss = currentBoss.Get()) boss->ResetHealth();
  StartRespawnSequence();
}

void LevelManager::VisitFields(rs::FieldVisitor& v) {
  // Only set-up data is listed here. Progress such as currentLevelSavedInfo goes through
  // SaveManager instead.
  Component::VisitFields(v);
  v.Field("cameraController", cameraController);
  v.Field("playerControllers", playerControllers);
  v.Field("levelTimingController", levelTimingController);
  v.Field("playersRoot", playersRoot);
  v.Field("respawnDelay", respawnDelay);
  v.Field("rateUsWindowLevel", rateUsWindowLevel);
  v.Field("showMapLevelIndex", showMapLevelIndex);
  v.Field("defaultLevelZoomInfo", defaultLevelZoomInfo);
  v.Field("levelTemplatePaths", levelTemplatePaths);
}

}  // namespace roadsquad
