// The boss tank on its own: the weighted draw of its patterns, the shapes of the patterns, the
// melee rule, the landing markers ahead of every shell, and a fight left in the middle.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "game/enemies/boss_tank.h"
#include "game/units/player_controller.h"
#include "tests/support/test_world.h"

namespace roadsquad::test {
namespace {

constexpr float STEP = 0.02f;

class BossTankTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    crowd = rs::GameObject::Create("Crowd")->AddComponent<PlayerController>();
    PutCrowdAt({0, 0, 30});
  }

  void PutCrowdAt(rs::Vector3 at) { crowd->transform()->SetPosition(at); }

  // A tank at the origin facing +z, with no templates: the markers and shells are heard
  // through its events, with the fight's clock.
  BossTank* MakeTank(std::vector<float> weights = {1, 1, 1}, bool forward = false,
                     bool bomb = false) {
    BossTank* tank = rs::GameObject::Create("BossTank")->AddComponent<BossTank>();
    const BossAtackType types[] = {BossAtackType::VerticalAtack, BossAtackType::HorizontalAtack,
                                   BossAtackType::RectangleAtack, BossAtackType::SpecialAtack};
    for (size_t i = 0; i < weights.size(); ++i) tank->attackWeights.push_back({types[i], weights[i]});
    tank->canUseForwardAtack = forward;
    tank->canUseBombAttack = bomb;
    tank->firstAtackDelay = 0.1f;
    tank->atacksDelay = 1.0f;
    tank->fireDelay = 0.2f;
    tank->bulletSpawnDelay = 0.6f;
    tank->bulletSpawnHeight = 10;
    tank->verticalAtacksCount = 4;
    tank->horizontalAtacksCount = 3;
    tank->rectangleAtacksCount = 2;
    tank->atacksOffset = 2;
    tank->randomAtackBorders = {{-5, 0, -5}, {5, 0, 5}};
    tank->meleeAtackPoints = {{0, 0.1f, 4}, {4, 0.1f, 0}, {-4, 0.1f, 0}};
    tank->meleeAtackRange = 8;
    tank->OnTargetMarked.AddListener([this](rs::Vector3 at) { marks.push_back({clock, at}); });
    tank->OnShellDropped.AddListener([this](rs::Vector3 at) { drops.push_back({clock, at}); });
    tank->Initialize(0, true);
    return tank;
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      StepFrame(STEP);
      clock += STEP;
    }
  }
  void Seconds(float seconds) { Steps(static_cast<int>(std::lround(seconds / STEP))); }

  struct Shot {
    float time;
    rs::Vector3 at;
  };
  PlayerController* crowd = nullptr;
  std::vector<Shot> marks;
  std::vector<Shot> drops;
  float clock = 0;
};

struct WeightCase {
  const char* name;
  std::vector<float> weights;
  bool bomb;
  float expectedSum;
  std::array<float, 4> expectedShare;  // Vertical, Horizontal, Rectangle, Special
};

class BossTankWeightTest : public BossTankTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(BossTankWeightTest, ThePatternDrawFollowsTheWeightsOverManySeededDraws) {
  const WeightCase c = GetParam();
  BossTank* tank = MakeTank(c.weights, false, c.bomb);
  EXPECT_FLOAT_EQ(tank->SummaryWeight(), c.expectedSum);
  constexpr int DRAWS = 8000;
  std::array<int, 4> counts{};
  for (uint32_t seed : {7u, 99u}) {
    rs::Random::InitState(seed);
    for (int i = 0; i < DRAWS / 2; ++i) ++counts[static_cast<int>(tank->GetAttackType())];
  }
  for (int type = 0; type < 4; ++type) {
    const float share = static_cast<float>(counts[type]) / DRAWS;
    if (c.expectedShare[type] == 0)
      EXPECT_EQ(counts[type], 0) << "pattern " << type << " has no weight";
    else
      EXPECT_NEAR(share, c.expectedShare[type], 0.025f) << "pattern " << type;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Weights, BossTankWeightTest,
    ::testing::Values(
        WeightCase{"Even", {1, 1, 1}, false, 3, {1 / 3.f, 1 / 3.f, 1 / 3.f, 0}},
        WeightCase{"ZeroVertical", {0, 2, 2}, false, 4, {0, 0.5f, 0.5f, 0}},
        WeightCase{"ZeroRectangle", {3, 1, 0}, false, 4, {0.75f, 0.25f, 0, 0}},
        // The special's weight is not counted while both specials are off: it is reached only
        // by a draw of exactly 3, never in practice.
        WeightCase{"SpecialOff", {1, 1, 1, 5}, false, 3, {1 / 3.f, 1 / 3.f, 1 / 3.f, 0}},
        WeightCase{"SpecialOn", {1, 1, 1, 5}, true, 8, {0.125f, 0.125f, 0.125f, 0.625f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossTankTest, ADrawAtTheVeryTopOfTheSumFallsBackToTheLineAcrossTheCrowd) {
  BossTank* tank = MakeTank({1, 1, 1, 5});
  EXPECT_EQ(tank->AttackTypeFor(0.0f), BossAtackType::VerticalAtack);
  EXPECT_EQ(tank->AttackTypeFor(2.5f), BossAtackType::RectangleAtack);
  // Counted entries only add up to 3, but the draw runs over the whole list.
  EXPECT_EQ(tank->AttackTypeFor(3.0f), BossAtackType::SpecialAtack);
  EXPECT_EQ(tank->AttackTypeFor(8.0f), BossAtackType::HorizontalAtack);
}

TEST_F(BossTankTest, TheSpecialDrawnWithBothSpecialsOffFiresNothingAndSchedulesNothing) {
  BossTank* tank = MakeTank({0, 0, 0, 5});  // every draw lands past the counted entries
  tank->Activate();
  Seconds(3);
  // r in [0, 0] never exceeds a running sum of 0 before the special's 5: the special is drawn.
  EXPECT_TRUE(marks.empty());
  EXPECT_FALSE(tank->AttackTimer().IsTimerActive());
}

TEST_F(BossTankTest, TheLineAcrossTheCrowdHasAnOddNumberOfShells) {
  const std::map<int, int> shellsForCount = {{0, 1}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 5}};
  for (const auto& [count, shells] : shellsForCount) {
    BossTank* tank = MakeTank();
    tank->horizontalAtacksCount = count;
    tank->HorizontalAttack();
    ASSERT_EQ(static_cast<int>(tank->Positions().size()), shells) << "count " << count;
    // Centred on the crowd along the world x axis, one offset apart.
    const int e = shells / 2;
    for (int i = 0; i < shells; ++i)
      EXPECT_FLOAT_EQ(tank->Positions()[i].x, 2.0f * static_cast<float>(i - e));
    rs::Destroy(tank->gameObject());
    Steps(1);
  }
}

TEST_F(BossTankTest, TheLineTowardTheCrowdWalksOutFromTheTankOneOffsetApart) {
  BossTank* tank = MakeTank({1, 0, 0});
  tank->Activate();
  Seconds(0.1f + 0.2f * 4 + 0.05f);
  ASSERT_EQ(marks.size(), 4u);
  for (size_t k = 0; k < marks.size(); ++k) {
    EXPECT_NEAR(marks[k].at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(marks[k].at.y, 0.1f, 1e-4f);
    EXPECT_NEAR(marks[k].at.z, 2.0f * static_cast<float>(k + 1), 1e-4f);
  }
  EXPECT_NEAR(tank->NextShootRotation().z, 1.0f, 1e-4f);
}

TEST_F(BossTankTest, EveryShellFallsOntoItsMarkerOneSpawnDelayAfterTheMarkerAppeared) {
  BossTank* tank = MakeTank({1, 1, 1});
  rs::Random::InitState(5);
  tank->Activate();
  Seconds(12);
  ASSERT_GE(marks.size(), 10u);
  // The last patterns' shells may still be in the air.
  ASSERT_GE(drops.size(), marks.size() - 5);
  for (size_t i = 0; i < drops.size(); ++i) {
    EXPECT_NEAR(drops[i].time - marks[i].time, 0.6f, STEP / 2) << "shell " << i;
    EXPECT_NEAR(rs::math::Distance(drops[i].at, marks[i].at), 0.0f, 1e-5f) << "shell " << i;
  }
}

TEST_F(BossTankTest, ACrowdInsideTheMeleeRangeIsOnlyEverPoundedAroundTheTank) {
  PutCrowdAt({2, 0, 5});
  BossTank* tank = MakeTank({5, 5, 5});
  tank->Activate();
  Seconds(10);
  ASSERT_GE(marks.size(), 9u);
  for (const Shot& mark : marks) {
    const bool isMeleePoint =
        std::any_of(tank->meleeAtackPoints.begin(), tank->meleeAtackPoints.end(),
                    [&](rs::Vector3 offset) { return rs::math::Distance(mark.at, offset) < 1e-4f; });
    EXPECT_TRUE(isMeleePoint) << mark.at.x << " " << mark.at.z;
  }
  // One step out of range and the weighted patterns come back.
  PutCrowdAt({0, 0, 8.5f});
  marks.clear();
  Seconds(6);
  ASSERT_FALSE(marks.empty());
  EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](const Shot& mark) {
    return std::none_of(tank->meleeAtackPoints.begin(), tank->meleeAtackPoints.end(),
                        [&](rs::Vector3 offset) { return rs::math::Distance(mark.at, offset) < 1e-4f; });
  }));
}

TEST_F(BossTankTest, LeavingTheFightInTheMiddleOfAPatternCancelsItsRemainingShells) {
  BossTank* tank = MakeTank({1, 0, 0});
  tank->Activate();
  Seconds(0.1f + 0.2f * 2 + 0.01f);  // two of four shots out
  ASSERT_EQ(marks.size(), 2u);
  tank->Deactivate();
  Seconds(5);
  EXPECT_EQ(marks.size(), 2u);
  EXPECT_TRUE(drops.empty());  // their shells were still waiting to fall
  EXPECT_FALSE(tank->AttackTimer().IsTimerActive());
}

TEST_F(BossTankTest, DeathSwingsTheTurretBackAndReportsOnce) {
  BossTank* tank = MakeTank({1, 0, 0});
  std::vector<int> kills;
  tank->OnKilled.AddListener([&](int index) { kills.push_back(index); });
  tank->Activate();
  Seconds(0.5f);
  tank->Kill();
  tank->Kill();
  EXPECT_EQ(kills, std::vector<int>{0});
  EXPECT_FALSE(tank->IsActive());
  EXPECT_NEAR(tank->NextShootRotation().z, 1.0f, 1e-5f);
  const size_t before = marks.size();
  Seconds(3);
  EXPECT_EQ(marks.size(), before);
}

}  // namespace
}  // namespace roadsquad::test
