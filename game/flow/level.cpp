/*
 * Gives a level's gates, chests, bosses and ambushes their saved state and passes their reports up
 * as numbered events. Awake hooks the listed objects, Initialize then tells each its list
 * position, and the handlers re-raise reports for the level manager to store. ActivateCheckPoint
 * differs: it writes chunk progress into the manager's saved info itself. The main boss's death
 * starts the ending, where the finish helicopter's enter report raises OnLevelEnded and its
 * fly-away report asks the manager for the next level.
 */
#include "game/flow/level.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ads/quillo_controller.h"
#include "game/common/extensions.h"
#include "game/enemies/boss_unit.h"
#include "game/flow/check_point.h"
#include "game/flow/in_game_flag.h"
#include "game/flow/level_manager.h"
#include "game/level_objects/bandit_ambush.h"
#include "game/level_objects/resources/base_chest.h"
#include "game/level_objects/resources/boss_chest.h"
#include "game/level_objects/gates/gate.h"
#include "game/level_objects/helicopters/helicopter.h"
#include "game/level_objects/helicopters/level_finish_helicopter.h"
#include "game/persistence/remote/quillo_app.h"
#include "game/persistence/save_manager.h"

namespace roadsquad {
namespace {

// Searches again from the front after every erase, so repeated suffixes all go:
// "Level12(Clone)(Clone)" becomes "Level12". A suffix in the middle of the name is removed too.
std::string WithoutCloneSuffix(std::string name) {
  const std::string suffix = Level::CLONE_NAME;
  for (size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix))
    name.erase(at, suffix.size());
  return name;
}

}  // namespace

// Built on first use and kept, so renaming the object afterwards does not change the key.
const std::string& Level::LevelKey() {
  if (levelKey.empty())
    levelKey = Extensions::ToSnakeCase(WithoutCloneSuffix(gameObject()->name()));
  return levelKey;
}

// Null means either an index outside the list or an empty slot inside it, so callers must check
// even for a valid index.
CheckPoint* Level::GetCheckPoint(int index) const {
  if (index < 0 || index >= CheckPointsCount()) return nullptr;
  return checkPoints[index].Get();
}

// Gives an empty string when there is no such checkpoint, which includes the index -1 held before
// the first activation.
std::string Level::ChunkName(int checkPointIndex) const {
  CheckPoint* checkPoint = GetCheckPoint(checkPointIndex);
  return checkPoint ? Extensions::ToSnakeCase(checkPoint->gameObject()->name()) : std::string();
}

// Handlers are hooked here, before Initialize hands out numbers and saved state, so a report
// raised during Initialize already reaches this level.
void Level::Awake() {
  for (auto& checkPoint : checkPoints)
    if (CheckPoint* c = checkPoint.Get())
      c->OnPlayerCollided.Add(this, &Level::CheckPoint_OnPlayerCollided);
  for (auto& gate : gates)
    if (Gate* g = gate.Get()) g->OnResourcesCollected.Add(this, &Level::Gate_OnResourcesCollected);
  // A boss chest listed in both lists reports twice; both store the same time.
  for (auto& building : resourcesBuildings)
    if (BaseChest* b = building.Get())
      b->OnResourcesDropped.Add(this, &Level::ResourcesBuilding_OnResourcesDropped);
  for (auto& chest : bossChests)
    if (BossChest* b = chest.Get())
      b->OnResourcesDropped.Add(this, &Level::ResourcesBuilding_OnResourcesDropped);
  for (auto& boss : bossUnits)
    if (BossUnit* b = boss.Get()) b->OnKilled.Add(this, &Level::BossUnit_OnKilled);
  for (auto& ambush : banditAmbushes)
    if (BanditAmbush* a = ambush.Get())
      a->OnStoryComplete.Add(this, &Level::BanditAmbush_OnStoryComplete);
  // A main boss that is also in bossUnits carries two handlers: BossUnit_OnKilled reports its
  // number for the save, and this one runs the end of the level.
  if (BossUnit* boss = mainBossForWin.Get())
    boss->OnKilled.Add(this, &Level::MainBossForWin_OnKilled);
  else
    rs::Log::Error("Level '", gameObject()->name(), "': no main boss; the level cannot be won");
  if (LevelFinishHelicopter* finish = levelFinishLevelFinishHelicopter.Get()) {
    finish->OnHelicopterEnter.Add(this, &Level::LevelFinishLevelFinishHelicopterOnHelicopterEnter);
    finish->OnHelicopterFlyAway.Add(this,
                                    &Level::LevelFinishLevelFinishHelicopterOnHelicopterFlyAway);
  }
  subscribed = true;
}

void Level::OnDestroy() {
  // Without a finished Awake there is nothing to unhook.
  if (!subscribed) return;
  // Everything listed lives below the level and goes with it; only the links still alive
  // are worth unhooking.
  for (auto& checkPoint : checkPoints)
    if (CheckPoint* c = checkPoint.Get()) c->OnPlayerCollided.RemoveAll(this);
  for (auto& gate : gates)
    if (Gate* g = gate.Get()) g->OnResourcesCollected.RemoveAll(this);
  for (auto& building : resourcesBuildings)
    if (BaseChest* b = building.Get()) b->OnResourcesDropped.RemoveAll(this);
  for (auto& chest : bossChests)
    if (BossChest* b = chest.Get()) b->OnResourcesDropped.RemoveAll(this);
  for (auto& boss : bossUnits)
    if (BossUnit* b = boss.Get()) b->OnKilled.RemoveAll(this);
  for (auto& ambush : banditAmbushes)
    if (BanditAmbush* a = ambush.Get()) a->OnStoryComplete.RemoveAll(this);
  // Removes the win handler by name, which also covers a main boss that is not listed in
  // bossUnits.
  if (BossUnit* boss = mainBossForWin.Get())
    boss->OnKilled.Remove(this, &Level::MainBossForWin_OnKilled);
  if (LevelFinishHelicopter* finish = levelFinishLevelFinishHelicopter.Get()) {
    finish->OnHelicopterEnter.RemoveAll(this);
    finish->OnHelicopterFlyAway.RemoveAll(this);
  }
  subscribed = false;
}

// Objects without a saved entry get the state of an untouched level: DateTime::MinValue as drop
// time, boss alive, ambush not completed. onHelicopterLand may run before this returns, so
// whatever it uses must be ready before the call.
void Level::Initialize(GateResources& gateResources, const DropTimes& buildingsDropTime,
                       const Flags& bossHealth, const Flags& completedAmbushes,
                       bool shouldLandFromHelicopter,
                       std::function<void(rs::Vector3)> onHelicopterLand) {
  for (int k = 0; k < static_cast<int>(gates.size()); ++k) {
    Gate* gate = gates[k].Get();
    // An empty slot is skipped but keeps its number, so with slot 1 empty the third gate is still
    // number 2 and its saved entry still fits.
    if (!gate) continue;
    gate->Initialize(k, gateResources);
  }
  // Boss chests get their number and drop time through this list too; bossChests is not walked
  // here.
  for (int k = 0; k < static_cast<int>(resourcesBuildings.size()); ++k) {
    BaseChest* chest = resourcesBuildings[k].Get();
    if (!chest) continue;
    const DateTime* dropTime = buildingsDropTime.Find(k);
    chest->Initialize(k, dropTime ? *dropTime : DateTime::MinValue());
  }
  for (int k = 0; k < static_cast<int>(bossUnits.size()); ++k) {
    BossUnit* boss = bossUnits[k].Get();
    if (!boss) continue;
    // The saved flag means alive, so false marks a dead boss. The ambush flag below works the
    // other way: true means done.
    const bool* alive = bossHealth.Find(k);
    boss->Initialize(k, alive ? *alive : true);
  }
  for (int k = 0; k < static_cast<int>(banditAmbushes.size()); ++k) {
    BanditAmbush* ambush = banditAmbushes[k].Get();
    if (!ambush) continue;
    const bool* done = completedAmbushes.Find(k);
    ambush->Initialize(k, done ? *done : false, enemiesRoot.Get());
  }
  Helicopter* start = levelStartHelicopter.Get();
  // With a landing due, the helicopter takes the callback over and the method ends here. Otherwise
  // the callback runs at once, with the helicopter's position or, without a helicopter, the
  // level's own.
  if (shouldLandFromHelicopter && start) {
    start->LandHelicopter(std::move(onHelicopterLand));
    return;
  }
  if (onHelicopterLand)
    onHelicopterLand(start ? start->transform()->position() : transform()->position());
}

rs::Vector3 Level::GetCheckPointPosition(int index) const {
  if (CheckPoint* checkPoint = GetCheckPoint(index)) return checkPoint->StartPosition();
  rs::Log::Warning("Level '", gameObject()->name(), "': no checkpoint ", index,
                   "; the crowd starts at the level's origin");
  return transform()->position();
}

// Raises the one checkpoint at index and lowers all others. With isFirstActivateInLevel set, as
// when a level is being restored, no progress is counted, saved or sent.
void Level::ActivateCheckPoint(int index, bool isFirstActivateInLevel) {
  for (int i = 0; i < CheckPointsCount(); ++i)
    if (CheckPoint* checkPoint = checkPoints[i].Get()) checkPoint->SetCheckPointActive(i == index);
  LevelManager* manager = LevelManager::Current();
  if (!isFirstActivateInLevel && manager) {
    LevelSavedInfo& saved = manager->CurrentLevelSavedInfo();
    auto& activated = saved.activatedCheckPointIndexes;
    // A checkpoint counts once per saved level. With activated = {0} and checkPointAnalyticsIndex
    // = 0, reaching checkpoint 1 makes them {0, 1} and 1, closes the running chunk and starts the
    // next as number 2. Touching checkpoint 1 again changes nothing.
    if (std::find(activated.begin(), activated.end(), index) == activated.end()) {
      saved.checkPointAnalyticsIndex += 1;
      activated.push_back(index);
      SaveManager::SetLevelSavedInfo(saved);
      QuilloController::TrackChunkCompleted();
      QuilloController::TrackChunkStarted(ChunkName(index), saved.checkPointAnalyticsIndex + 1);
    }
  }
  currentCheckPointInGameIndex = index;
}

// Opens the first chunk after a level is created, with no chunk completed before it. Marking the
// checkpoint as activated keeps ActivateCheckPoint from counting it again. The mark is not written
// to disk here; it goes out with the next save.
void Level::ForceTrackChunkStarted(int checkPointIndex) {
  LevelManager* manager = LevelManager::Current();
  if (!manager) return;
  LevelSavedInfo& saved = manager->CurrentLevelSavedInfo();
  auto& activated = saved.activatedCheckPointIndexes;
  if (std::find(activated.begin(), activated.end(), checkPointIndex) == activated.end())
    activated.push_back(checkPointIndex);
  QuilloController::TrackChunkStarted(ChunkName(checkPointIndex),
                                      saved.checkPointAnalyticsIndex + 1);
}

void Level::PlayersDied() {
  QuilloController::TrackChunkFailed();
  LevelManager* manager = LevelManager::Current();
  // The analytics index is only read, so an index of 2 restarts chunk 3. Without a manager the
  // number is 1.
  const int sequence = manager ? manager->CurrentLevelSavedInfo().checkPointAnalyticsIndex + 1 : 1;
  QuilloController::TrackChunkStarted(ChunkName(currentCheckPointInGameIndex), sequence);
}

void Level::MoveHelicopterAway() {
  if (Helicopter* start = levelStartHelicopter.Get()) start->MoveHelicopterAway();
}

namespace {

template <class T>
std::vector<rs::Ref<T>> ChildrenOfType(const rs::GameObject& root) {
  std::vector<T*> found;
  root.GetComponentsInChildren(found, true);
  return std::vector<rs::Ref<T>>(found.begin(), found.end());
}

}  // namespace

// Replaces whatever order the lists had, so running it on a level that players have saved can give
// objects new numbers and attach old entries to the wrong ones. The main boss, its flag, both
// helicopters and enemiesRoot are left as they were.
void Level::SetBuildings() {
  checkPoints = ChildrenOfType<CheckPoint>(*gameObject());
  gates = ChildrenOfType<Gate>(*gameObject());
  resourcesBuildings = ChildrenOfType<BaseChest>(*gameObject());
  bossChests = ChildrenOfType<BossChest>(*gameObject());
  bossUnits = ChildrenOfType<BossUnit>(*gameObject());
  banditAmbushes = ChildrenOfType<BanditAmbush>(*gameObject());
}

// The event carries only the pointer, so the number is found by searching the list. A checkpoint
// that is not listed is dropped silently.
void Level::CheckPoint_OnPlayerCollided(CheckPoint* checkPoint) {
  for (int i = 0; i < CheckPointsCount(); ++i)
    if (checkPoints[i].Get() == checkPoint) {
      OnCollideWithCheckPoint(checkPoint, i);
      return;
    }
}

void Level::Gate_OnResourcesCollected(int index, const ResourceAmounts& resources) {
  OnGateResourcesCollected(index, resources);
}

void Level::ResourcesBuilding_OnResourcesDropped(int index, DateTime dropTime) {
  OnResourcesDropped(index, dropTime);
}

void Level::BossUnit_OnKilled(int index) {
  OnBossKilled(index);
}

void Level::BanditAmbush_OnStoryComplete(int index) {
  OnStoryComplete(index);
}

// The level is not finished yet at this point: OnLevelEnded waits until the finish helicopter
// reports its enter event. Boss chests become active here, so they can be used in between.
void Level::MainBossForWin_OnKilled(int /*index*/) {
  if (InGameFlag* flag = killedBossFlag.Get()) flag->SetIsActive(true);
  if (LevelFinishHelicopter* finish = levelFinishLevelFinishHelicopter.Get())
    finish->LandHelicopter(nullptr);
  QuilloController::ShowInterstitial(QuilloApp::AD_INTERSTITIAL_BOSS_WIN);
  for (auto& chest : bossChests)
    if (BossChest* c = chest.Get()) c->Activate();
}

void Level::LevelFinishLevelFinishHelicopterOnHelicopterEnter() {
  OnLevelEnded();
}

void Level::LevelFinishLevelFinishHelicopterOnHelicopterFlyAway() {
  // Passes false because the manager already raised the saved level index when OnLevelEnded was
  // reported; true would skip a level.
  if (LevelManager* manager = LevelManager::Current()) manager->ChangeLevel(false);
}

// The strings are the keys under which the fields are read, so a renamed member should keep its
// old key or existing level data no longer fills it.
void Level::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("checkPoints", checkPoints);
  v.Field("gates", gates);
  v.Field("bossUnits", bossUnits);
  v.Field("resourcesBuildings", resourcesBuildings);
  v.Field("bossChests", bossChests);
  v.Field("banditAmbushes", banditAmbushes);
  v.Field("mainBossForWin", mainBossForWin);
  v.Field("killedBossFlag", killedBossFlag);
  v.Field("levelStartHelicopter", levelStartHelicopter);
  v.Field("levelFinishLevelFinishHelicopter", levelFinishLevelFinishHelicopter);
  v.Field("levelType", levelType);
  v.Field("enemiesRoot", enemiesRoot);
}

}  // namespace roadsquad
