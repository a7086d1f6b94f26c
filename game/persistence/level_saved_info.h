#pragma once
// LevelSavedInfo: the saved state of the level being played — the checkpoint to resume at
// and what the player changed in the world (gate payments, building drop times, dead bosses,
// finished ambushes, upgrades opened). Level objects are numbered by their place in the
// level's lists and those numbers are the dictionary keys. Only one level's record is kept;
// it is stored whole under "SavedLevelInfo" at every change, for example
//
//   {"levelName":"level_3","checkPointIndex":2,"checkPointAnalyticsIndex":2,
//    "gateResources":{0:{1:25,3:10}},"buildingsDropTime":{1:{"__type":"DateTime",
//    "iso":"2024-05-01T12:34:56Z"}},"bossLives":{0:false},"banditAmbushes":{},
//    "openedUpgrades":[1],"activatedCheckPointIndexes":[0,1,2]}
//
// (one line in the store).

#include <string>
#include <utility>
#include <vector>

#include "engine/core/field_visitor.h"
#include "game/common/character_type.h"
#include "game/common/resource_type.h"
#include "game/persistence/date_time.h"
#include "game/persistence/ordered_dictionary.h"

namespace roadsquad {

struct LevelSavedInfo {
  // Snake-case name of the level template the record belongs to; empty for none.
  std::string levelName;
  // The saved checkpoint: where the crowd respawns and where a restart resumes.
  int checkPointIndex = 0;
  // Checkpoints counted for analytics so far; the chunk sequence number is this plus one.
  int checkPointAnalyticsIndex = 0;
  // Per gate, the amount of each currency already paid into it.
  OrderedDictionary<int, OrderedDictionary<ResourceType, int>> gateResources;
  // Per resource building, when it last dropped its resources.
  OrderedDictionary<int, DateTime> buildingsDropTime;
  // Per boss, false once it is dead (alive when missing).
  OrderedDictionary<int, bool> bossLives;
  // Per ambush, true once it is finished.
  OrderedDictionary<int, bool> banditAmbushes;
  // Unit kinds upgraded in this level, in order.
  std::vector<CharacterType> openedUpgrades;
  // Checkpoint indexes already counted for analytics.
  std::vector<int> activatedCheckPointIndexes;

  LevelSavedInfo() = default;
  explicit LevelSavedInfo(std::string name) : levelName(std::move(name)) {}

  void VisitFields(rs::FieldVisitor& v);
  bool operator==(const LevelSavedInfo&) const = default;
};

}  // namespace roadsquad
