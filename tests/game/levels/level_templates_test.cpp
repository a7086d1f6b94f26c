// The shipped levels, in the order the game plays them. Each loads and instantiates without a
// content problem; its Level lists are exactly what SetBuildings makes from its children (the
// lists' order is the key order of the saved level state) and run in road order; it has what a
// level needs to be played and won; its autopilot route stops at every gate, building and fight
// and ends at the finish helicopter; and every gate can be paid from the buildings before it.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/debug/autopilot/autopilot_route.h"
#include "game/enemies/boss_unit.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/enemy.h"
#include "game/flow/check_point.h"
#include "game/flow/in_game_flag.h"
#include "game/flow/level.h"
#include "game/level_objects/bandit_ambush.h"
#include "game/level_objects/gates/gate.h"
#include "game/level_objects/helicopters/level_finish_helicopter.h"
#include "game/level_objects/resources/base_chest.h"
#include "game/level_objects/resources/boss_chest.h"
#include "game/level_objects/resources/resource.h"
#include "game/level_objects/resources/resources_building.h"
#include "game/upgrades/level_upgrades_controller.h"
#include "game/upgrades/upgrade_building.h"
#include "tests/game/content_units/content_units_support.h"

namespace roadsquad::testing {
namespace {

// The helpers read the level order out of the scene file and turn world positions into distances
// along a level's autopilot route. The first test compares that order with the remote
// configuration; the other three build the listed levels one at a time through MakeLevel, check
// them, then destroy each and step a frame before making the next. Distance along the route is the
// shared yardstick: it decides whether lists run in road order and in which sequence income and
// gate prices meet. Ground distance to route stops decides whether the autopilot waits near an
// object.
nlohmann::json ReadJson(const std::string& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in.good()) << file;
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// The first value under `key` anywhere in `node`.
const nlohmann::json* FindKey(const nlohmann::json& node, const std::string& key) {
  if (node.is_object()) {
    // An object's own key wins over the same key deeper down. Children are then searched depth
    // first, in the sorted key order of nlohmann::json objects, which need not be the order in the
    // file.
    if (auto it = node.find(key); it != node.end()) return &*it;
    for (const auto& [name, child] : node.items())
      if (const nlohmann::json* found = FindKey(child, key)) return found;
  } else if (node.is_array()) {
    for (const auto& child : node)
      if (const nlohmann::json* found = FindKey(child, key)) return found;
  }
  return nullptr;
}

// Without a "levels" key the result is empty. An entry without a "path" still adds an empty
// string, so the list keeps its length and a comparison with a complete list fails.
std::vector<std::string> PathsOf(const nlohmann::json& list) {
  std::vector<std::string> paths;
  if (list.contains("levels"))
    for (const auto& level : list["levels"]) paths.push_back(level.value("path", ""));
  return paths;
}

// The game scene's built-in level order.
std::vector<std::string> BuiltInLevelPaths() {
  const nlohmann::json scene =
      ReadJson(std::string(ROADSQUAD_CONTENT_DIR) + "/scenes/SampleScene.json");
  const nlohmann::json* list = FindKey(scene, "levelTemplatePaths");
  // FindKey returns a pointer into `scene`, so the paths are copied out while `scene` still lives.
  // A missing key gives an empty list, which the tests' opening assertions on `paths` reject;
  // otherwise their loops would pass without checking a level.
  return list ? PathsOf(*list) : std::vector<std::string>{};
}

// Height is ignored, so an object on a slope or a raised platform measures the same as one on the
// flat.
float GroundDistance(rs::Vector3 a, rs::Vector3 b) {
  return glm::length(rs::Vector2(a.x - b.x, a.z - b.z));
}

// Distance along the route's polyline to the point of it nearest to `at`.
float AlongRoute(const AutopilotRoute& route, rs::Vector3 at) {
  // Each segment offers its nearest point, and the closest of these gives the result. For a route
  // (0,0), (10,0), (10,10) and a point (12,4), the first segment is about 4.5 away and the second
  // 2 away at t = 0.4, so the result is 10 + 0.4 * 10 = 14. A route with fewer than two waypoints
  // gives 0.
  float best = std::numeric_limits<float>::max(), bestAlong = 0, walked = 0;
  for (int i = 0; i + 1 < static_cast<int>(route.waypoints.size()); ++i) {
    const rs::Vector3 a = route.WorldPosition(i), b = route.WorldPosition(i + 1);
    const rs::Vector2 ab(b.x - a.x, b.z - a.z), ap(at.x - a.x, at.z - a.z);
    const float length = glm::length(ab);
    // Clamping keeps the nearest point on the segment itself. Two waypoints at the same spot would
    // divide by zero, so such a segment counts as its start point.
    const float t =
        length > 1e-4f ? std::clamp(glm::dot(ap, ab) / (length * length), 0.0f, 1.0f) : 0;
    const float distance = glm::length(ap - ab * t);
    // The strict comparison lets the earlier segment win a tie, so where a road meets itself the
    // smaller distance is returned.
    if (distance < best) {
      best = distance;
      bestAlong = walked + t * length;
    }
    walked += length;
  }
  return bestAlong;
}

// Takes a snapshot of a list as plain pointers, in the same order and with null entries kept, so
// that it can be compared after the list itself has been rebuilt.
template <class T>
std::vector<T*> Raw(const std::vector<rs::Ref<T>>& list) {
  std::vector<T*> out;
  for (const rs::Ref<T>& entry : list) out.push_back(entry.Get());
  return out;
}

template <class T>
std::vector<T*> AllBelow(rs::GameObject* root) {
  std::vector<T*> found;
  root->GetComponentsInChildren(found, true);
  return found;
}

// The waypoints of `route` that wait for `wait`, in world space.
std::vector<std::pair<rs::Vector3, float>> Stops(const AutopilotRoute& route, AutopilotWait wait) {
  std::vector<std::pair<rs::Vector3, float>> stops;
  for (int i = 0; i < static_cast<int>(route.waypoints.size()); ++i)
    if (route.waypoints[static_cast<size_t>(i)].waitFor == wait)
      stops.emplace_back(route.WorldPosition(i), route.waypoints[static_cast<size_t>(i)].reach);
  return stops;
}

// A distance equal to the reach still counts as covered. With no stops nothing is covered, so a
// level that lacks a kind of stop fails once for each object that needs it.
bool IsCoveredBy(rs::Vector3 at, const std::vector<std::pair<rs::Vector3, float>>& stops) {
  return std::any_of(stops.begin(), stops.end(), [&](const auto& stop) {
    return GroundDistance(stop.first, at) <= stop.second;
  });
}

class LevelTemplatesTest : public ContentUnitsTest {
 protected:
  // The level and the route are parts of the object under `root`, so neither pointer may be used
  // after `root` is destroyed. Any of the three can be null, and callers test the level and route
  // before going on.
  struct Made {
    rs::GameObject* root = nullptr;
    Level* level = nullptr;
    AutopilotRoute* route = nullptr;
  };

  // The level of `path`, instantiated at the origin as the level manager does; content
  // problems while loading and instantiating fail the test.
  Made MakeLevel(const std::string& path) {
    Made made;
    // The log has to exist before Make runs, so that it is there to collect the problems reported
    // during loading.
    ProblemLog problems;
    made.root = Make(path);
    EXPECT_TRUE(problems.lines.empty()) << path << ":\n" << problems.Joined();
    if (!made.root) return made;
    made.level = made.root->GetComponent<Level>();
    made.route = made.root->GetComponentInChildren<AutopilotRoute>(true);
    // These expectations record the failure but still return, so a caller can skip this level and
    // go on to the next path.
    EXPECT_NE(made.level, nullptr) << path << " has no Level on its root";
    EXPECT_NE(made.route, nullptr) << path << " has no AutopilotRoute";
    return made;
  }

  std::vector<std::string> paths = BuiltInLevelPaths();
};

TEST_F(LevelTemplatesTest, TheRemoteDefaultListIsTheBuiltInOne) {
  ASSERT_GE(paths.size(), 5u);
  const nlohmann::json remote =
      ReadJson(std::string(ROADSQUAD_CONTENT_DIR) + "/remote_config.json");
  // The value is a string that itself holds JSON, so it takes a second parse. A missing key ends
  // at the assertion below as well.
  const std::string text = remote.value("pregenerated_levels", "");
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(list.is_discarded()) << "pregenerated_levels is not JSON: " << text;
  // Comparing vectors also compares order, so the same levels in another sequence fail.
  EXPECT_EQ(PathsOf(list), paths);
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size())
      << "a level is listed twice";
}

TEST_F(LevelTemplatesTest, ListsAreTheHierarchyInRoadOrder) {
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    Made made = MakeLevel(path);
    if (!made.level || !made.route) continue;
    Level& level = *made.level;
    // The snapshots must be taken before SetBuildings, which fills these same lists again. Taken
    // afterwards, they would compare its result with itself.
    const auto checkPoints = Raw(level.checkPoints);
    const auto gates = Raw(level.gates);
    const auto bosses = Raw(level.bossUnits);
    const auto chests = Raw(level.resourcesBuildings);
    const auto bossChests = Raw(level.bossChests);
    const auto ambushes = Raw(level.banditAmbushes);
    auto expectNoNull = [](const auto& list, const char* what) {
      EXPECT_EQ(std::count(list.begin(), list.end(), nullptr), 0) << "a null entry in " << what;
    };
    expectNoNull(checkPoints, "checkPoints");
    expectNoNull(gates, "gates");
    expectNoNull(bosses, "bossUnits");
    expectNoNull(chests, "resourcesBuildings");
    expectNoNull(bossChests, "bossChests");
    expectNoNull(ambushes, "banditAmbushes");

    // From here the level's lists hold what SetBuildings made from the children. The comparisons
    // are by object and position, so two swapped entries fail even though the same objects are
    // present.
    level.SetBuildings();
    EXPECT_EQ(checkPoints, Raw(level.checkPoints));
    EXPECT_EQ(gates, Raw(level.gates));
    EXPECT_EQ(bosses, Raw(level.bossUnits));
    EXPECT_EQ(chests, Raw(level.resourcesBuildings));
    EXPECT_EQ(bossChests, Raw(level.bossChests));
    EXPECT_EQ(ambushes, Raw(level.banditAmbushes));

    // Checkpoints, gates and droppers come one after another along the road.
    auto expectRoadOrder = [&](const auto& list, const char* what) {
      // Distances along the route are never negative, so -1 lets the first entry pass. Equal
      // distances are accepted: 0, 40, 40 passes, while 40, 35 fails at the second entry.
      float last = -1;
      for (size_t i = 0; i < list.size(); ++i) {
        // A null entry has already failed expectNoNull and has no transform to measure.
        if (!list[i]) continue;
        const float along = AlongRoute(*made.route, list[i]->transform()->position());
        EXPECT_GE(along, last) << what << " " << i << " (" << list[i]->gameObject()->name()
                               << ") stands before the one listed ahead of it";
        last = along;
      }
    };
    // Only these three lists are held to road order; bosses, boss chests and ambushes need only
    // match the hierarchy.
    expectRoadOrder(checkPoints, "checkpoint");
    expectRoadOrder(gates, "gate");
    expectRoadOrder(chests, "chest");
    rs::Destroy(made.root);
    StepFrame(STEP);
  }
}

TEST_F(LevelTemplatesTest, EveryLevelHasWhatPlayNeeds) {
  ASSERT_FALSE(paths.empty());
  // Gathered over the whole set, because one level of each type somewhere in the list is enough.
  std::set<LevelType> types;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    Made made = MakeLevel(path);
    if (!made.level || !made.route) continue;
    Level& level = *made.level;
    types.insert(level.GetLevelType());
    EXPECT_GE(level.checkPoints.size(), 3u);
    EXPECT_FALSE(level.gates.empty());
    ASSERT_TRUE(level.mainBossForWin) << "no main boss: the level cannot be won";
    EXPECT_NE(std::find(level.bossUnits.begin(), level.bossUnits.end(), level.mainBossForWin),
              level.bossUnits.end())
        << "the main boss is not in the boss list, so its death is never saved";
    EXPECT_TRUE(level.killedBossFlag);
    EXPECT_TRUE(level.levelStartHelicopter);
    // This is an assertion because the helicopter is dereferenced below. A failed assertion leaves
    // the whole test, so the levels after this one are not checked in that run.
    ASSERT_TRUE(level.levelFinishLevelFinishHelicopter);
    EXPECT_TRUE(level.enemiesRoot);
    EXPECT_NE(made.root->GetComponentInChildren<LevelUpgradesController>(true), nullptr);
    EXPECT_FALSE(AllBelow<UpgradeBuilding>(made.root).empty());
    EXPECT_FALSE(AllBelow<Enemy>(made.root).empty());
    EXPECT_FALSE(level.bossChests.empty());

    // The main boss has a zone that starts its fight.
    const auto zones = AllBelow<BossZone>(made.root);
    EXPECT_TRUE(std::any_of(zones.begin(), zones.end(), [&](BossZone* zone) {
      return zone->boss.Get() == level.mainBossForWin.Get();
    })) << "no BossZone links the main boss";

    // Every boss chest is also a dropper of the level, so its drop is saved.
    for (const rs::Ref<BossChest>& chest : level.bossChests)
      EXPECT_NE(std::find(level.resourcesBuildings.begin(), level.resourcesBuildings.end(),
                          rs::Ref<BaseChest>(chest.Get())),
                level.resourcesBuildings.end());

    // The route stops where play needs it to and ends where the finish helicopter lands.
    const AutopilotRoute& route = *made.route;
    ASSERT_GE(route.waypoints.size(), 2u);
    LevelFinishHelicopter& finish = *level.levelFinishLevelFinishHelicopter;
    ASSERT_TRUE(finish.landPath);
    ASSERT_FALSE(finish.landPath->waypoints.empty());
    // The last point of the landing path is where the helicopter comes down. A relative path holds
    // offsets from the helicopter: at local z 100 with a last point at z 5, the landing spot is z
    // 105.
    rs::Vector3 landing = finish.landPath->waypoints.back();
    if (finish.landPath->isRelative) landing += finish.transform()->localPosition();
    // The last waypoint must lie less than 7 units from the landing spot on the ground; exactly 7
    // fails.
    EXPECT_LT(
        GroundDistance(route.WorldPosition(static_cast<int>(route.waypoints.size()) - 1), landing),
        7.0f)
        << "the route does not end at the finish helicopter's landing spot";
    // Coverage is checked for each kind of wait separately, so a chest that lies only within a
    // gate's stop still fails.
    const auto gateStops = Stops(route, AutopilotWait::GateOpen);
    for (const rs::Ref<Gate>& gate : level.gates)
      EXPECT_TRUE(IsCoveredBy(gate->transform()->position(), gateStops))
          << gate->gameObject()->name() << " has no GateOpen stop";
    const auto chestStops = Stops(route, AutopilotWait::ChestDropped);
    for (const rs::Ref<BaseChest>& chest : level.resourcesBuildings)
      EXPECT_TRUE(IsCoveredBy(chest->transform()->position(), chestStops))
          << chest->gameObject()->name() << " has no ChestDropped stop";
    const auto fightStops = Stops(route, AutopilotWait::EnemiesCleared);
    // Enemies are taken from the hierarchy rather than from a list of the level, so one placed
    // under any child object needs a stop too.
    for (Enemy* enemy : AllBelow<Enemy>(made.root))
      EXPECT_TRUE(IsCoveredBy(enemy->transform()->position(), fightStops))
          << enemy->gameObject()->name() << " is in no EnemiesCleared stop";
    // One BossDead stop anywhere on the route is enough; its distance to the boss is not checked.
    EXPECT_FALSE(Stops(route, AutopilotWait::BossDead).empty());
    rs::Destroy(made.root);
    StepFrame(STEP);
  }
  EXPECT_TRUE(types.count(LevelType::Default)) << "no infantry level";
  EXPECT_TRUE(types.count(LevelType::Technique)) << "no tank level";
}

// A level a new player cannot pay through is a dead end: the buildings of a level alone, before
// each gate, cover its price, even for a player who spends everything at every upgrade building
// (enemy drops and earlier levels' savings only add to this).
TEST_F(LevelTemplatesTest, EveryGateIsPaidByTheBuildingsBeforeIt) {
  ASSERT_FALSE(paths.empty());
  std::set<ResourceType> asked;
  // One such checkpoint anywhere in the set satisfies the test, so the flag is judged only after
  // all levels.
  bool hasUnsavedOrOneOff = false;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    Made made = MakeLevel(path);
    if (!made.level || !made.route) continue;
    for (const rs::Ref<CheckPoint>& checkPoint : made.level->checkPoints)
      if (!checkPoint->IsSavedCheckPoint() || checkPoint->isOneOffCheckPoint)
        hasUnsavedOrOneOff = true;

    // What each kind of stop does to the balance, in road order.
    struct Stop {
      float along;
      int order;  // upgrade buildings empty the purse before a gate at the same spot is asked
      std::map<ResourceType, int> change;
      bool isUpgrade = false;
      std::string name;
    };
    std::vector<Stop> stops;
    for (ResourcesBuilding* building : AllBelow<ResourcesBuilding>(made.root)) {
      Stop stop{AlongRoute(*made.route, building->transform()->position()),
                0,
                {},
                false,
                building->gameObject()->name()};
      for (const ResourceToDrop& drop : building->resourcesToDrop) {
        const rs::Template* item = drop.resourceToDrop.Get();
        ASSERT_NE(item, nullptr);
        // The currency is known only to the Resource component on the dropped item, so a copy is
        // made, read and destroyed again. A resourceAmount of 10 with resourcesToDrop of 5 adds
        // 50, and two drops of one currency add up.
        rs::GameObject* copy = rs::Instantiate(*item);
        ASSERT_NE(copy->GetComponent<Resource>(), nullptr);
        stop.change[copy->GetComponent<Resource>()->GetResourceType()] +=
            drop.resourceAmount * drop.resourcesToDrop;
        rs::Destroy(copy);
      }
      stops.push_back(stop);
    }
    for (UpgradeBuilding* upgrade : AllBelow<UpgradeBuilding>(made.root))
      stops.push_back({AlongRoute(*made.route, upgrade->transform()->position()),
                       1,
                       {},
                       true,
                       upgrade->gameObject()->name()});
    for (const rs::Ref<Gate>& gate : made.level->gates) {
      Stop stop{AlongRoute(*made.route, gate->transform()->position()),
                2,
                {},
                false,
                gate->gameObject()->name()};
      for (const ResourceToTransfer& price : gate->resourcesToTransfer) {
        // A negative price would raise the balance in this sum and hide a shortfall further on.
        EXPECT_GT(price.resourceAmount, 0);
        stop.change[price.resourceType] -= price.resourceAmount;
        asked.insert(price.resourceType);
      }
      stops.push_back(stop);
    }
    // With a building, an upgrade building and a gate all at 30, the income arrives first, is then
    // wiped out, and the gate finds nothing to be paid with.
    std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
      return a.along != b.along ? a.along < b.along : a.order < b.order;
    });
    // The purse starts empty for each level. Income of 50 at 10 and a price of 30 at 20 leave 20;
    // an upgrade building at 25 clears that, so a price of 10 at 40 gives -10 and fails.
    std::map<ResourceType, int> purse;
    for (const Stop& stop : stops) {
      if (stop.isUpgrade) purse.clear();
      for (const auto& [type, amount] : stop.change) {
        purse[type] += amount;
        // The purse is not reset after a shortfall, so the debt also counts against later gates in
        // that currency until income covers it or an upgrade building clears the purse.
        EXPECT_GE(purse[type], 0) << stop.name << " asks more " << static_cast<int>(type)
                                  << " than the buildings before it give";
      }
    }
    rs::Destroy(made.root);
    StepFrame(STEP);
  }
  // The sets must be equal, so a gate asking for a fourth type fails just as a missing currency
  // does.
  EXPECT_EQ(asked,
            (std::set<ResourceType>{ResourceType::Money, ResourceType::Oil, ResourceType::Steel}))
      << "the gates of the set do not ask for every currency";
  EXPECT_TRUE(hasUnsavedOrOneOff) << "no checkpoint of the set is unsaved or one-off";
}

}  // namespace
}  // namespace roadsquad::testing
