// The shipped chunks of generated levels and the generator's pools. Every pooled chunk loads
// without a content problem, is of its pool's type, starts on the level's centre line and
// measures its ground the way the generator lays it; its stretch of the autopilot route stops
// at every gate, building and fight in it; the start chunk brings the start helicopter and the
// first checkpoint, the end chunk the boss, its flag and the finish helicopter; a bonus chunk
// has loot worth the detour.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/debug/autopilot/autopilot_route.h"
#include "game/enemies/boss_unit.h"
#include "game/enemies/enemy.h"
#include "game/flow/check_point.h"
#include "game/flow/chunks/base_chunk.h"
#include "game/flow/chunks/level_by_chunk_generator.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "game/flow/in_game_flag.h"
#include "game/level_objects/gates/gate.h"
#include "game/level_objects/helicopters/helicopter.h"
#include "game/level_objects/helicopters/level_finish_helicopter.h"
#include "game/level_objects/resources/resources_building.h"
#include "tests/game/content_units/content_units_support.h"

namespace roadsquad::testing {
namespace {

// Tests the generator's chunk templates one at a time and then as a row. PooledChunks turns the
// generator's JSON into pairs of path and pool, and each pair becomes one parameterised test that
// builds the template, compares its borders with a fresh measurement and matches the stops of its
// route with the objects found below its root. The second fixture has the generator lay four fixed
// templates and follows them through placement, ground merging, the reset of one chunk and the
// reset of the whole row.
template <class T>
std::vector<T*> AllBelow(rs::GameObject* root) {
  std::vector<T*> found;
  root->GetComponentsInChildren(found, true);
  return found;
}

// Height is left out, so an object whose pivot lies above or below the road still matches its
// waypoint: (0, 0, 10) and (3, 5, 14) are 5 apart, from 3 and 4 on the ground.
float GroundDistance(rs::Vector3 a, rs::Vector3 b) {
  return glm::length(rs::Vector2(a.x - b.x, a.z - b.z));
}

// One and the same waypoint must have the right kind of wait and be near enough; a gate stop out
// of reach next to an enemy stop within reach does not count for a gate. Several objects may share
// a waypoint, so a group of enemies needs only one stop that reaches them all.
bool IsStoppedAt(const AutopilotRoute& route, AutopilotWait wait, rs::Vector3 at) {
  for (int i = 0; i < static_cast<int>(route.waypoints.size()); ++i) {
    const AutopilotWaypoint& waypoint = route.waypoints[static_cast<size_t>(i)];
    if (waypoint.waitFor == wait && GroundDistance(route.WorldPosition(i), at) <= waypoint.reach)
      return true;
  }
  return false;
}

struct PooledChunk {
  std::string path;
  // Chooses which of the expectations below apply to the chunk.
  std::string pool;  // start, end, game, bonus
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PooledChunk; without it a failing parameter would be printed as raw bytes.
void PrintTo(const PooledChunk& chunk, std::ostream* out) {
  *out << chunk.path;
}

// The generator's pools as the shipped data asset lists them (read before any module is up,
// when the tests are listed).
std::vector<PooledChunk> PooledChunks() {
  std::ifstream in(std::string(ROADSQUAD_CONTENT_DIR) + "/resources/Generator.json");
  // With exceptions off, a missing or malformed file gives a discarded value instead of a throw.
  // That is no object, so the list comes back empty and EveryPoolHasChunks fails.
  const nlohmann::json data = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  std::vector<PooledChunk> chunks;
  if (!data.is_object()) return chunks;
  for (const auto& [key, pool] : {std::pair{"startChunks", "start"}, {"endChunks", "end"},
                                  {"randomChunkPaths", "game"}, {"randomBonusChunkPaths", "bonus"}})
    for (const auto& path : data.value(key, nlohmann::json::array()))
      chunks.push_back({path.get<std::string>(), pool});
  return chunks;
}

class ChunkTemplatesTest : public ContentUnitsTest,
                           public ::testing::WithParamInterface<PooledChunk> {};

TEST_P(ChunkTemplatesTest, LoadsJoinsAndIsPlayable) {
  const PooledChunk& pooled = GetParam();
  // Has to exist before Make, because Joined is read afterwards for what came up while the
  // template loaded.
  ProblemLog problems;
  rs::GameObject* root = Make(pooled.path);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(problems.Joined(), "");
  auto* chunk = root->GetComponent<BaseChunk>();
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->GetChunkType(), pooled.pool == "bonus" ? ChunkType::Bonus : ChunkType::Game);

  // Its lower edge at its origin, centred on the road: chunks join end to end.
  const rs::Vector3 down = chunk->LeftDownPosition(), up = chunk->RightUpPosition();
  // The row test adds up RightUpPosition().z as each chunk's length, so a lower edge away from
  // zero would leave a gap or an overlap. Opposite x values cancel out when the ground is centred:
  // -6 and 6 give 0, while -5 and 7 give 2.
  EXPECT_NEAR(down.z, 0, 1e-3f);
  EXPECT_GT(up.z, 20.0f);
  EXPECT_NEAR(down.x + up.x, 0, 1e-3f);
  // The stored corners are copied first, because the recalculation works on these same fields;
  // comparing afterwards shows whether the authored values still fit the ground.
  const rs::Vector3 authoredDown = chunk->leftDownPosition, authoredUp = chunk->rightUpPosition;
  ASSERT_TRUE(chunk->RecalculateBorders());
  EXPECT_NEAR(glm::length(chunk->leftDownPosition - authoredDown), 0, 1e-3f);
  EXPECT_NEAR(glm::length(chunk->rightUpPosition - authoredUp), 0, 1e-3f);

  auto routes = AllBelow<AutopilotRoute>(root);
  ASSERT_EQ(routes.size(), 1u);
  const AutopilotRoute& route = *routes.front();
  ASSERT_FALSE(route.waypoints.empty());
  for (int i = 0; i < static_cast<int>(route.waypoints.size()); ++i) {
    // A world position is compared with the chunk's own length, which holds only while the root
    // stands at the world origin. Half a unit of slack is allowed at both ends.
    const rs::Vector3 at = route.WorldPosition(i);
    EXPECT_GE(at.z, -0.5f) << "waypoint " << i << " lies before the chunk";
    EXPECT_LE(at.z, up.z + 0.5f) << "waypoint " << i << " lies beyond the chunk";
  }
  for (Gate* gate : AllBelow<Gate>(root))
    EXPECT_TRUE(IsStoppedAt(route, AutopilotWait::GateOpen, gate->transform()->position()))
        << gate->gameObject()->name();
  for (ResourcesBuilding* building : AllBelow<ResourcesBuilding>(root))
    EXPECT_TRUE(IsStoppedAt(route, AutopilotWait::ChestDropped, building->transform()->position()))
        << building->gameObject()->name();
  for (Enemy* enemy : AllBelow<Enemy>(root))
    EXPECT_TRUE(IsStoppedAt(route, AutopilotWait::EnemiesCleared, enemy->transform()->position()))
        << enemy->gameObject()->name();

  std::vector<Helicopter*> helicopters = AllBelow<Helicopter>(root);
  std::vector<LevelFinishHelicopter*> finishes = AllBelow<LevelFinishHelicopter>(root);
  auto bosses = AllBelow<BossUnit>(root);
  EXPECT_FALSE(AllBelow<CheckPoint>(root).empty()) << "every chunk can be resumed in";
  if (pooled.pool == "start") {
    EXPECT_EQ(helicopters.size(), 1u);
    EXPECT_TRUE(finishes.empty());
  } else if (pooled.pool == "end") {
    ASSERT_EQ(finishes.size(), 1u);
    // The finish helicopter is itself found as a Helicopter, so both counts are one; an additional
    // start helicopter would make this two.
    EXPECT_EQ(helicopters.size(), 1u) << "only the finish helicopter";
    ASSERT_EQ(bosses.size(), 1u);
    bool hasFlag = false;
    // The flag is recognised by the name of its object, so renaming that object in the template
    // fails the test even with the component in place. Other flags may be present.
    for (InGameFlag* flag : AllBelow<InGameFlag>(root))
      hasFlag = hasFlag || flag->gameObject()->name() == "KilledBossFlag";
    EXPECT_TRUE(hasFlag);
    EXPECT_TRUE(std::any_of(route.waypoints.begin(), route.waypoints.end(),
                            [](const auto& w) { return w.waitFor == AutopilotWait::BossDead; }))
        << "the pilot waits for the boss";
  } else {
    // Game and bonus chunks both come here.
    EXPECT_TRUE(helicopters.empty());
    EXPECT_TRUE(bosses.empty()) << "a boss ends a level; only the end chunk has one";
  }
  if (pooled.pool == "bonus") {
    EXPECT_GE(AllBelow<ResourcesBuilding>(root).size(), 4u) << "a bonus chunk is a loot run";
    EXPECT_FALSE(AllBelow<Gate>(root).empty());
    EXPECT_FALSE(AllBelow<Enemy>(root).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Pools, ChunkTemplatesTest, ::testing::ValuesIn(PooledChunks()),
                         [](const auto& info) {
                           std::string name = info.param.path;
                           // Keeps what follows the last slash: in "Chunks/GameOutpost" the slash
                           // is at 6, so the name starts at 7 and is "GameOutpost". Without a
                           // slash, npos + 1 wraps to 0 and the whole path is kept. GoogleTest
                           // demands unique names, so two pooled paths must not end in the same
                           // segment.
                           return name.substr(name.rfind('/') + 1);
                         });

class ChunkRowTest : public ContentUnitsTest {
 protected:
  // ASSERT cannot be used in a function that returns a value, so a template that fails to load is
  // reported and left out. The caller must check the size before it relies on positions in the
  // row.
  std::vector<std::shared_ptr<rs::Template>> Row() {
    std::vector<std::shared_ptr<rs::Template>> row;
    for (const char* path : {"Chunks/StartChunk", "Chunks/GameCrossing", "Chunks/GameOutpost",
                             "Chunks/EndChunk"}) {
      auto chunk = rs::Resources::Load<rs::Template>(path);
      EXPECT_NE(chunk, nullptr) << path;
      if (chunk) row.push_back(std::const_pointer_cast<rs::Template>(chunk));
    }
    return row;
  }
};

// Laid end to end from the row's start point; the start and end chunks are kept apart after
// the game chunks, which can be reset one by one; the grounds merge into one mesh.
TEST_F(ChunkRowTest, ChunksAreLaidEndToEndAndGameChunksReset) {
  rs::GameObject* holder = rs::GameObject::Create("Generated");
  rs::GameObject* start = rs::GameObject::Create("Chunks", holder->transform());
  // A start away from the origin on two axes reveals any placement that ignores the start point.
  start->transform()->SetPosition({5, 0, 100});
  auto* row = holder->AddComponent<LevelByChunkGenerator>();
  row->chunksTransform = start->transform();
  row->isNeedCombineMesh = true;
  row->isNeedAddMeshCollider = true;
  const auto templates = Row();
  ASSERT_EQ(templates.size(), 4u);
  const std::vector<BaseChunk*> laid =
      row->GenerateChunks<BaseChunk>(templates, LevelByChunkGenerator::PlaceAfterPrevious, true, true);
  ASSERT_EQ(laid.size(), 4u);
  // Runs along the expected origins: with lengths of 40 and 60 the first three chunks would stand
  // at 100, 140 and 200. After the loop it holds the far end of the row, which the ground checks
  // below use.
  float z = 100;
  for (BaseChunk* chunk : laid) {
    EXPECT_NEAR(chunk->transform()->position().x, 5, 1e-4f);
    EXPECT_NEAR(chunk->transform()->position().z, z, 1e-3f);
    z += chunk->RightUpPosition().z;
  }
  EXPECT_NEAR(row->GroundLeftDownPosition().z, 100, 1e-3f);
  EXPECT_NEAR(row->GroundRightUpPosition().z, z, 1e-3f);

  // Game chunks first, then the start and the end chunk.
  const auto& active = row->ActiveChunks();
  ASSERT_EQ(active.size(), 4u);
  EXPECT_EQ(active[0].Get(), laid[1]);
  EXPECT_EQ(active[1].Get(), laid[2]);
  EXPECT_EQ(active[2].Get(), laid[0]);
  EXPECT_EQ(active[3].Get(), laid[3]);

  rs::GameObject* ground = row->ResultGround();
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->name(), "ResultGround");
  EXPECT_EQ(ground->layer(), laid[0]->GroundMeshFilter()->gameObject()->layer());
  ASSERT_NE(ground->GetComponent<rs::MeshFilter>()->sharedMesh(), nullptr);
  const rs::Bounds merged = ground->GetComponent<rs::MeshFilter>()->sharedMesh()->GetBounds();
  EXPECT_NEAR(merged.max.z - merged.min.z, z - 100, 1e-2f) << "one ground over the whole row";
  EXPECT_NE(ground->GetComponent<rs::MeshCollider>(), nullptr);

  // Read before the reset, since laid[2] is the chunk being replaced and must not be dereferenced
  // afterwards.
  const rs::Vector3 where = laid[2]->transform()->position();
  // The index counts in the order of ActiveChunks, not along the road: 1 is the second game chunk,
  // which was laid third. Index 2 is a valid entry too, but it holds the start chunk and is
  // therefore refused.
  BaseChunk* fresh = row->ResetChunk(1);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, laid[2]);
  EXPECT_NEAR(glm::length(fresh->transform()->position() - where), 0, 1e-4f);
  EXPECT_EQ(row->ActiveChunks()[1].Get(), fresh);
  EXPECT_EQ(row->ResetChunk(2), nullptr) << "the start and end chunks are not reset";
  EXPECT_EQ(row->ResetChunk(-1), nullptr);

  row->ResetGenerator();
  // One frame passes before the checks, so that chunks whose removal waits for the end of the
  // frame are gone from the holder as well.
  StepFrame();
  EXPECT_TRUE(row->ActiveChunks().empty());
  EXPECT_EQ(row->ResultGround(), nullptr);
  EXPECT_TRUE(AllBelow<BaseChunk>(holder).empty());
}

// An empty pool would merely produce no parameterised tests, and nothing else here would fail for
// it.
TEST(ChunkPoolsTest, EveryPoolHasChunks) {
  std::vector<std::string> pools;
  for (const PooledChunk& chunk : PooledChunks()) pools.push_back(chunk.pool);
  for (const char* pool : {"start", "end", "game", "bonus"})
    EXPECT_NE(std::find(pools.begin(), pools.end(), pool), pools.end()) << pool;
}

}  // namespace
}  // namespace roadsquad::testing
