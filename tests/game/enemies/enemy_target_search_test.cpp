// The enemies' search for the nearest living crowd member, served from the crowd controller's
// index of its units' positions: it must answer what a walk over the living units does (the
// smallest distance, the first in spawn order on ties) at every moment of a fight, also right
// after code placed a unit and before any physics step, and after deaths and respawns.

#include <random>

#include "tests/game/enemies/enemies_test_support.h"

namespace roadsquad::testing {
namespace {

class EnemyTargetSearchTest : public EnemiesTest {
 protected:
  static FollowerPlayer* NearestByWalk(PlayerController* crowd, rs::Vector3 from) {
    FollowerPlayer* nearest = nullptr;
    float nearestDistance = 0;
    for (FollowerPlayer* unit : crowd->AliveFriendlyCharacters()) {
      const float distance = rs::math::Distance(from, unit->Position());
      if (!nearest || distance < nearestDistance) {
        nearest = unit;
        nearestDistance = distance;
      }
    }
    return nearest;
  }

  // Points around the crowd, on whole metres so that equal distances come up.
  void ExpectSameAnswers(PlayerController* crowd, std::mt19937& random, const char* when) {
    std::uniform_int_distribution<int> spot(-14, 14);
    for (int q = 0; q < 60; ++q) {
      const rs::Vector3 from{static_cast<float>(spot(random)), 0,
                             static_cast<float>(spot(random))};
      ASSERT_EQ(crowd->NearestAliveCharacter(from), NearestByWalk(crowd, from))
          << when << ", from " << from.x << ", " << from.z;
    }
  }
};

TEST_F(EnemyTargetSearchTest, TheIndexAnswersAsTheWalkThroughMovesDeathsAndRespawns) {
  // A 6 x 6 square one metre apart: many members at equal distances from whole-metre points.
  std::vector<rs::Vector3> slots;
  for (int k = 0; k < 36; ++k) slots.push_back({static_cast<float>(k % 6) - 2.5f, 0,
                                                static_cast<float>(k / 6) - 2.5f});
  PlayerController* crowd = MakeCrowd(slots);
  const std::vector<FollowerPlayer*> units = crowd->AllCharacters();
  ASSERT_EQ(units.size(), slots.size());
  Step(2);
  std::mt19937 random(99);
  std::uniform_int_distribution<size_t> pick(0, units.size() - 1);
  std::uniform_int_distribution<int> spot(-8, 8);
  ExpectSameAnswers(crowd, random, "standing");

  for (int round = 0; round < 12; ++round) {
    // Placed by code and asked at once, before a step could move anything.
    FollowerPlayer* moved = units[pick(random)];
    moved->SetPosition({static_cast<float>(spot(random)), 0, static_cast<float>(spot(random))});
    ExpectSameAnswers(crowd, random, "after a placement");
    units[pick(random)]->KillInstant();
    ExpectSameAnswers(crowd, random, "after a death");
    Step();  // the crowd walks back to its slots
    ExpectSameAnswers(crowd, random, "after a step");
    if (round % 3 == 2)
      for (FollowerPlayer* unit : units)
        if (!unit->IsAlive()) unit->ForceRespawn();
    ExpectSameAnswers(crowd, random, "after respawns");
  }

  for (FollowerPlayer* unit : units) unit->KillInstant();
  EXPECT_EQ(crowd->NearestAliveCharacter({0, 0, 0}), nullptr) << "nobody is left";
}

TEST_F(EnemyTargetSearchTest, AnEnemyChasesTheFirstOfTwoEquallyNearMembers) {
  PlayerController* crowd = MakeCrowd({{-3, 0, 10}, {3, 0, 10}});
  Enemy* enemy = MakeAwakeEnemy<Enemy>("Enemy", {0, 0, 0}, 30);
  Step();
  ASSERT_EQ(rs::math::Distance(enemy->Position(), Member(crowd, 0)->Position()),
            rs::math::Distance(enemy->Position(), Member(crowd, 1)->Position()));
  EXPECT_EQ(enemy->Player(), Member(crowd, 0)) << "the first in spawn order";
}

}  // namespace
}  // namespace roadsquad::testing
