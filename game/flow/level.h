#pragma once
// Level: the root of a level template. It lists the level's checkpoints, gates, resource
// droppers, boss chests, bosses and ambushes; an object's number is its place in its list, and
// those numbers are the keys of the level's saved state, so the lists' order is part of each
// level's save contract. At start the level hands every object its saved state, forwards their
// reports to the level manager with their numbers, drives the checkpoint flags and sends the
// checkpoint ("chunk") analytics. The main boss's death brings the finish helicopter down.
//
//   level->Initialize(saved.gateResources, saved.buildingsDropTime, saved.bossLives,
//                     saved.banditAmbushes, saved.checkPointIndex == 0, onHelicopterLand);

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/common/level_type.h"
#include "game/common/resource_type.h"
#include "game/persistence/date_time.h"
#include "game/persistence/ordered_dictionary.h"

namespace roadsquad {

class BanditAmbush;
class BaseChest;
class BossChest;
class BossUnit;
class CheckPoint;
class Gate;
class Helicopter;
class InGameFlag;
class LevelFinishHelicopter;

class Level : public rs::Component {
  RS_COMPONENT(Level)

 public:
  static constexpr const char* CLONE_NAME = "(Clone)";

  using ResourceAmounts = OrderedDictionary<ResourceType, int>;
  using GateResources = OrderedDictionary<int, ResourceAmounts>;
  using DropTimes = OrderedDictionary<int, DateTime>;
  using Flags = OrderedDictionary<int, bool>;

  rs::Event<CheckPoint*, int> OnCollideWithCheckPoint;
  rs::Event<int, const ResourceAmounts&> OnGateResourcesCollected;
  rs::Event<int, DateTime> OnResourcesDropped;
  rs::Event<int> OnBossKilled;
  rs::Event<int> OnStoryComplete;
  rs::Event<> OnLevelEnded;

  std::vector<rs::Ref<CheckPoint>> checkPoints;  // road order; 0 is the level start
  std::vector<rs::Ref<Gate>> gates;
  std::vector<rs::Ref<BossUnit>> bossUnits;
  std::vector<rs::Ref<BaseChest>> resourcesBuildings;  // every dropper, boss chests included
  std::vector<rs::Ref<BossChest>> bossChests;
  std::vector<rs::Ref<BanditAmbush>> banditAmbushes;
  rs::Ref<BossUnit> mainBossForWin;
  rs::Ref<InGameFlag> killedBossFlag;
  rs::Ref<Helicopter> levelStartHelicopter;
  rs::Ref<LevelFinishHelicopter> levelFinishLevelFinishHelicopter;
  LevelType levelType = LevelType::Default;
  rs::Ref<rs::Transform> enemiesRoot;

  LevelType GetLevelType() const { return levelType; }
  // The snake-case name of the level ("Level12(Clone)" gives "level_12").
  const std::string& LevelKey();
  int CurrentCheckPointInGameIndex() const { return currentCheckPointInGameIndex; }
  int CheckPointsCount() const { return static_cast<int>(checkPoints.size()); }
  CheckPoint* GetCheckPoint(int index) const;

  // Gates keep their paid amounts in `gateResources` itself (the saved level state, which
  // outlives the level), so each gate's payments are the very entry a save writes.
  void Initialize(GateResources& gateResources, const DropTimes& buildingsDropTime,
                  const Flags& bossHealth, const Flags& completedAmbushes,
                  bool shouldLandFromHelicopter, std::function<void(rs::Vector3)> onHelicopterLand);
  rs::Vector3 GetCheckPointPosition(int index) const;
  void ActivateCheckPoint(int index, bool isFirstActivateInLevel);
  void ForceTrackChunkStarted(int checkPointIndex);
  // The whole crowd died: the chunk failed and starts again under the same number.
  void PlayersDied();
  void MoveHelicopterAway();
  // Content tool: fills the lists from the level's children in hierarchy order (every chest
  // goes to resourcesBuildings, boss chests also to bossChests).
  void SetBuildings();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string ChunkName(int checkPointIndex) const;

  void CheckPoint_OnPlayerCollided(CheckPoint* checkPoint);
  void Gate_OnResourcesCollected(int index, const ResourceAmounts& resources);
  void ResourcesBuilding_OnResourcesDropped(int index, DateTime dropTime);
  void BossUnit_OnKilled(int index);
  void BanditAmbush_OnStoryComplete(int index);
  void MainBossForWin_OnKilled(int index);
  void LevelFinishLevelFinishHelicopterOnHelicopterEnter();
  void LevelFinishLevelFinishHelicopterOnHelicopterFlyAway();

  int currentCheckPointInGameIndex = -1;
  std::string levelKey;
  bool subscribed = false;
};

}  // namespace roadsquad
