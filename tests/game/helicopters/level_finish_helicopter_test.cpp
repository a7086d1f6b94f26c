// LevelFinishHelicopter: its trigger and arrow before and after the landing, the level-ended
// report when the leader point arrives (once, before anybody boards), units setting off
// soldierMoveDelay apart and vanishing at the end of the boarding path, the take-off
// helicopterFlyDelay after the last one, the fly-away report only at the end of the route,
// and what its destruction ends.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/helicopters/helicopter_test_support.h"

namespace roadsquad::test {
namespace {

constexpr float FRAME = roadsquad::testing::STEP;
const rs::Vector3 LAND_AT{0, 0, 6};

class LevelFinishHelicopterTest : public HelicopterWorld {
 protected:
  // Five soldiers in formation behind the leader at the origin, and a finish helicopter that
  // has landed (its arrow shown) at LAND_AT.
  void SetUpLandedHelicopter(float flyDelay = 0.5f, float moveDelay = 0.2f) {
    crowd = StartCrowd(5, std::vector<CharacterType>(5, CharacterType::Soldier));
    helicopter = MakeFinishHelicopter(LAND_AT, flyDelay, moveDelay);
    helicopter->OnHelicopterEnter.AddListener([this] {
      ++enters;
      setOffAtEnter = CountSetOff(crowd->AllCharacters());
    });
    helicopter->OnHelicopterFlyAway.AddListener([this] {
      ++flyAways;
      activeAtFlyAway = helicopter->gameObject()->activeSelf();
      positionAtFlyAway = helicopter->transform()->position();
    });
    helicopter->LandHelicopter(nullptr);
    StepFor(1.5f);
    ASSERT_TRUE(helicopter->CanMove());
  }

  // Puts the leader point at the helicopter and steps until the helicopter has heard of it.
  void DriveLeaderIn() {
    crowd->MainPointToFollow()->PlaceAt(LAND_AT);
    for (int i = 0; i < 5 && enters == 0; ++i) Step();
    ASSERT_EQ(enters, 1);
  }

  PlayerController* crowd = nullptr;
  LevelFinishHelicopter* helicopter = nullptr;
  int enters = 0;
  int flyAways = 0;
  int setOffAtEnter = -1;
  bool activeAtFlyAway = true;
  rs::Vector3 positionAtFlyAway{0.0f};
};

TEST_F(LevelFinishHelicopterTest, TheTriggerAndTheArrowWaitForTheLanding) {
  auto* finish = MakeFinishHelicopter(LAND_AT);
  EXPECT_FLOAT_EQ(finish->StartArrowFade(), 0.8f);
  EXPECT_FLOAT_EQ(finish->ArrowAlpha(), 0.0f);
  EXPECT_FALSE(finish->collider->enabled());

  finish->LandHelicopter(nullptr);
  StepFor(0.9f);
  EXPECT_FALSE(finish->collider->enabled());
  EXPECT_FLOAT_EQ(finish->ArrowAlpha(), 0.0f);
  StepFor(0.28f);  // landed; the arrow is half way to its designed alpha
  EXPECT_TRUE(finish->collider->enabled());
  EXPECT_NEAR(finish->ArrowAlpha(), 0.4f, 0.1f);
  StepFor(0.3f);
  EXPECT_FLOAT_EQ(finish->ArrowAlpha(), 0.8f);
}

TEST_F(LevelFinishHelicopterTest, TheLeaderPointArrivingEndsTheLevelOnceBeforeAnybodyBoards) {
  SetUpLandedHelicopter();
  DriveLeaderIn();
  EXPECT_EQ(setOffAtEnter, 0);
  EXPECT_FALSE(crowd->MainPointToFollow()->CanMove());
  for (FollowerPlayer* unit : crowd->AllCharacters()) EXPECT_FALSE(unit->CanRespawn());
  StepFor(0.35f);
  EXPECT_FLOAT_EQ(helicopter->ArrowAlpha(), 0.0f);

  // Out and in again: nothing new starts.
  crowd->MainPointToFollow()->PlaceAt({0, 0, -20});
  StepFor(0.1f);
  crowd->MainPointToFollow()->PlaceAt(LAND_AT);
  StepFor(0.1f);
  EXPECT_EQ(enters, 1);
  StepFor(5.0f);
  EXPECT_EQ(flyAways, 1);
  EXPECT_EQ(enters, 1);
}

// 5 units, 0.2 s apart: they set off 0.2, 0.4, 0.6, 0.8 and 1.0 s after the leader point
// arrived, in crowd order; the helicopter starts its route out helicopterFlyDelay (0.5 s)
// after the last; OnHelicopterFlyAway comes when that 1 s route has ended, not before.
TEST_F(LevelFinishHelicopterTest, UnitsSetOffOneByOneAndTheHelicopterLeavesAfterTheLast) {
  SetUpLandedHelicopter(0.5f, 0.2f);
  const std::vector<FollowerPlayer*> units = crowd->AliveFriendlyCharacters();
  ASSERT_EQ(units.size(), 5u);
  DriveLeaderIn();

  std::vector<float> setOffAt(units.size(), -1.0f);
  float takeOffAt = -1.0f;
  float flyAwayAt = -1.0f;
  for (int frame = 1; frame <= 200 && flyAwayAt < 0; ++frame) {
    Step();
    const float t = frame * FRAME;
    for (size_t k = 0; k < units.size(); ++k)
      if (setOffAt[k] < 0 && HasSetOff(units[k])) setOffAt[k] = t;
    if (takeOffAt < 0 && helicopter->transform()->position().y > LAND_AT.y + 1e-4f) takeOffAt = t;
    if (flyAwayAt < 0 && flyAways > 0) flyAwayAt = t;
  }
  for (size_t k = 0; k < units.size(); ++k)
    EXPECT_NEAR(setOffAt[k], 0.2f * static_cast<float>(k + 1), 1.5f * FRAME) << "unit " << k;
  // The take-off and the route out each start on the update after the step that asks for
  // them, hence a frame or two past 1.5 s.
  EXPECT_GE(takeOffAt, 1.5f - 0.5f * FRAME);
  EXPECT_LE(takeOffAt, 1.5f + 3.5f * FRAME);
  EXPECT_EQ(StateOf(*helicopter), "Leaving");
  EXPECT_GE(flyAwayAt, takeOffAt + 1.0f - 1.5f * FRAME);
  EXPECT_LE(flyAwayAt, takeOffAt + 1.0f + 2.5f * FRAME);
  EXPECT_EQ(flyAways, 1);
  EXPECT_FALSE(activeAtFlyAway);
  EXPECT_LT(rs::math::Distance(positionAtFlyAway, LAND_AT + rs::Vector3(0, 20, 20)), 1e-3f);
}

// Boarding in single file (0.6 s apart), each unit walks the whole path and vanishes at its
// end, well before the helicopter lifts off.
TEST_F(LevelFinishHelicopterTest, UnitsWalkTheBoardingPathAndVanishAtItsEnd) {
  SetUpLandedHelicopter(/*flyDelay=*/2.0f, /*moveDelay=*/0.6f);
  const std::vector<FollowerPlayer*> units = crowd->AliveFriendlyCharacters();
  DriveLeaderIn();
  const rs::Vector3 door = helicopter->transformToMove.back()->position();
  StepFor(3.1f);  // the last one has just set off
  EXPECT_FALSE(IsAboard(units.back()));
  StepFor(1.7f);  // the take-off is 5 s after the leader point arrived
  ASSERT_LT(rs::math::Distance(helicopter->transform()->position(), LAND_AT), 1e-4f);  // not up yet
  for (size_t k = 0; k < units.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(IsAboard(units[k]));
    EXPECT_TRUE(units[k]->CanControlFollower());  // the path is done, not cut short
    EXPECT_TRUE(units[k]->IsAlive());
    rs::Vector3 at = units[k]->transform()->position();
    at.y = 0;
    EXPECT_LT(rs::math::Distance(at, door), units[k]->distanceToMove + 0.3f);
  }
}

// A unit held up on the way is still outside when the fly delay is over: it is taken aboard
// as the helicopter lifts off, not left behind.
TEST_F(LevelFinishHelicopterTest, AUnitStillOutsideAtTheTakeOffIsTakenAboard) {
  SetUpLandedHelicopter(/*flyDelay=*/0.5f, /*moveDelay=*/0.2f);
  const std::vector<FollowerPlayer*> units = crowd->AliveFriendlyCharacters();
  DriveLeaderIn();
  StepFor(0.25f);
  units[0]->speed = 0;  // set off, then stuck
  StepFor(1.2f);
  ASSERT_TRUE(HasSetOff(units[0]));
  EXPECT_FALSE(IsAboard(units[0]));
  StepFor(0.2f);  // lifted off at about 1.54 s
  EXPECT_EQ(helicopter->State(), Helicopter::FlightState::Leaving);
  EXPECT_TRUE(IsAboard(units[0]));
}

// A unit gone before its turn is skipped; the others keep their times and the helicopter
// still leaves after the five slots.
TEST_F(LevelFinishHelicopterTest, AUnitGoneBeforeItsTurnIsSkipped) {
  SetUpLandedHelicopter();
  const std::vector<FollowerPlayer*> units = crowd->AliveFriendlyCharacters();
  DriveLeaderIn();
  rs::DestroyImmediate(units[2]->gameObject());
  StepFor(0.9f);
  EXPECT_TRUE(HasSetOff(units[3]));
  EXPECT_FALSE(HasSetOff(units[4]));
  StepFor(0.2f);
  EXPECT_TRUE(HasSetOff(units[4]));
  StepFor(3.0f);
  EXPECT_EQ(flyAways, 1);
}

// Destroyed while the crowd boards: nobody else sets off, nothing flies away, no step of it
// is left running.
TEST_F(LevelFinishHelicopterTest, DestroyingItWhileBoardingEndsItsSteps) {
  SetUpLandedHelicopter();
  const std::vector<FollowerPlayer*> units = crowd->AliveFriendlyCharacters();
  DriveLeaderIn();
  StepFor(0.3f);
  ASSERT_EQ(CountSetOff(units), 1);
  const rs::TweenId id(helicopter);
  ASSERT_TRUE(rs::Tweens::IsTweening(id));
  rs::Destroy(helicopter->gameObject());
  StepFrame();
  EXPECT_FALSE(rs::Tweens::IsTweening(id));
  StepFor(3.0f);
  EXPECT_EQ(CountSetOff(units), 1);
  EXPECT_EQ(flyAways, 0);
}

// The boarding trigger may sit on a child that reports through a CollisionChecker.
TEST_F(LevelFinishHelicopterTest, ATriggerOnAChildWithACollisionCheckerStartsTheBoarding) {
  crowd = StartCrowd(5, {CharacterType::Soldier});
  LevelFinishHelicopter* finish = MakeFinishHelicopter(LAND_AT, 0.5f, 0.2f, /*zoneOnChild=*/true);
  ASSERT_NE(finish->collider->gameObject(), finish->gameObject());
  int entered = 0;
  finish->OnHelicopterEnter.AddListener([&] { ++entered; });
  EXPECT_FALSE(finish->collider->enabled());
  finish->LandHelicopter(nullptr);
  StepFor(1.2f);
  crowd->MainPointToFollow()->PlaceAt(LAND_AT);
  StepFor(0.1f);
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(finish->IsBoarding());
}

}  // namespace
}  // namespace roadsquad::test
