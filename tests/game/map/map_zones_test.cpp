// The zones of the world map take their states from the saved level index alone: the zone just
// conquered is the one of the level before the saved index, clamped so the last two zones are
// never it; it shows the defeated boss dying away, the next one the enemy, the rest as won or
// still closed. Every level that ships has its zone.
#include <nlohmann/json.hpp>

#include "engine/render/mesh_renderer.h"
#include "game/map/map_detail_object.h"
#include "game/map/zone_state.h"
#include "tests/game/map/map_test_world.h"

namespace roadsquad::test {
namespace {

using S = ZoneState;

struct StateCase {
  int savedLevelIndex;
  int zoneCount;
  std::vector<ZoneState> states;
};

TEST(MapZoneStates, FollowFromTheSavedIndexAlone) {
  const StateCase cases[] = {
      {0, 5, {S::RecentlyOpen, S::Enemy, S::Closed, S::Closed, S::Closed}},
      {1, 5, {S::RecentlyOpen, S::Enemy, S::Closed, S::Closed, S::Closed}},
      {2, 5, {S::FullyOpen, S::RecentlyOpen, S::Enemy, S::Closed, S::Closed}},
      {3, 5, {S::FullyOpen, S::FullyOpen, S::RecentlyOpen, S::Enemy, S::Closed}},
      // The last level and past it: the last two zones never become the zone just won.
      {4, 5, {S::FullyOpen, S::FullyOpen, S::RecentlyOpen, S::Enemy, S::Closed}},
      {5, 5, {S::FullyOpen, S::FullyOpen, S::RecentlyOpen, S::Enemy, S::Closed}},
      {5, 6, {S::FullyOpen, S::FullyOpen, S::FullyOpen, S::RecentlyOpen, S::Enemy, S::Closed}},
      // A damaged store's negative index, and maps too small for the rule.
      {-7, 4, {S::RecentlyOpen, S::Enemy, S::Closed, S::Closed}},
      {3, 2, {S::RecentlyOpen, S::Enemy}},
      {3, 1, {S::RecentlyOpen}},
      {3, 0, {}},
  };
  for (const StateCase& c : cases)
    EXPECT_EQ(MapZoneStates(c.savedLevelIndex, c.zoneCount), c.states)
        << "saved index " << c.savedLevelIndex << ", " << c.zoneCount << " zones";
}

class MapZonesTest : public MapTestWorld {
 protected:
  static std::string TileMaterialName(MapZone* zone) {
    rs::MeshRenderer* tile = zone->mapVisualChanger->GetComponent<rs::MeshRenderer>();
    return tile && tile->sharedMaterial() ? tile->sharedMaterial()->Name() : std::string();
  }
  static MapDetailObject* BossIn(MapZone* zone) {
    for (const auto& object : zone->MapDetailObjects())
      if (object)
        if (auto* detail = object->GetComponent<MapDetailObject>();
            detail && detail->DetailType() == MapDetailType::Boss)
          return detail;
    return nullptr;
  }
};

TEST_F(MapZonesTest, EveryShippedLevelHasItsZone) {
  const auto scene = nlohmann::json::parse(ReadFile(contentDir / "scenes" / "SampleScene.json"));
  size_t levels = 0;
  for (const auto& object : scene["objects"])
    for (const auto& component : object.value("components", nlohmann::json::array()))
      if (component.value("type", "") == "LevelManager")
        levels = component["levelTemplatePaths"]["levels"].size();
  EnterMap(0);
  EXPECT_EQ(Map()->mapZones.size(), levels) << "run tools/map/make_map.py after changing levels";
}

TEST_F(MapZonesTest, TheMapPaintsTheStatesOfTheSavedIndex) {
  const int lastIndex = 9;  // the tenth level
  for (int saved : {0, 1, 3, 7, lastIndex}) {
    SCOPED_TRACE("saved index " + std::to_string(saved));
    EnterMap(saved);
    const std::vector<ZoneState> expected = MapZoneStates(saved, 10);
    EXPECT_EQ(ZoneStates(), expected);
    const char* materialOf[] = {"ZoneClosed", "ZoneRecentlyOpen", "ZoneFullyOpen", "ZoneEnemy"};
    for (size_t k = 0; k < expected.size(); ++k) {
      MapZone* zone = Map()->mapZones[k].Get();
      EXPECT_NE(TileMaterialName(zone).find(materialOf[static_cast<int>(expected[k])]),
                std::string::npos)
          << "zone " << k << " is painted " << TileMaterialName(zone);
      // Only the zone just won has the defeated boss.
      EXPECT_EQ(BossIn(zone) != nullptr, expected[k] == ZoneState::RecentlyOpen) << "zone " << k;
    }
  }
}

TEST_F(MapZonesTest, TheDefeatedBossDiesSinksAndShrinksAway) {
  EnterMap(3);
  MapZone* won = Map()->CurrentMapZone();
  ASSERT_EQ(won, Map()->mapZones[2].Get());
  MapDetailObject* boss = BossIn(won);
  ASSERT_NE(boss, nullptr);
  const rs::Vector3 startedAt = boss->transform()->position();
  EXPECT_FALSE(boss->IsDeathStarted());
  StepSeconds(1.0);
  EXPECT_TRUE(boss->IsDeathStarted());
  StepSeconds(2.5);
  EXPECT_LT(glm::length(boss->transform()->localScale()), 1e-3f) << "shrunk away";
  EXPECT_GT(glm::length(boss->transform()->position() - startedAt), 0.1f) << "it sank";
}

}  // namespace
}  // namespace roadsquad::test
