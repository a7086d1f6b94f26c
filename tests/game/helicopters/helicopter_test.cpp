// Helicopter: the landing callback and where it says the helicopter landed, the three
// animator triggers in order, a departure that waits for the landing and then for the fly
// delay, requests that come twice, missing routes, and what its destruction ends.

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/helicopters/helicopter_test_support.h"

namespace roadsquad::test {
namespace {

using HelicopterTest = HelicopterWorld;

const Route LAND{{{0, 0, 5}}, 1.0f};
const Route AWAY{{{0, 20, 20}}, 1.0f};

// Asked to leave before it has landed (waiting, or on its way down), it goes on as if never
// asked: it lands, stays, and leaves only when asked again.
TEST_F(HelicopterTest, MoveHelicopterAwayBeforeTheLandingDoesNothing) {
  for (bool whileLanding : {false, true}) {
    SCOPED_TRACE(whileLanding ? "on its way down" : "waiting");
    auto* helicopter = MakeHelicopter<Helicopter>({0, 10, 0}, LAND, AWAY);
    if (!whileLanding) {
      helicopter->MoveHelicopterAway();
      StepFor(2.0f);
      EXPECT_EQ(helicopter->transform()->position(), rs::Vector3(0, 10, 0));
      EXPECT_EQ(StateOf(*helicopter), "Hover");
    }
    helicopter->LandHelicopter(nullptr);
    StepFor(0.5f);
    if (whileLanding) helicopter->MoveHelicopterAway();
    StepFor(2.5f);  // long past the landing, the fly delay and a whole route out
    EXPECT_TRUE(helicopter->gameObject()->activeSelf());
    EXPECT_TRUE(helicopter->CanMove());
    EXPECT_EQ(helicopter->State(), Helicopter::FlightState::Landed);
    EXPECT_LT(rs::math::Distance(helicopter->transform()->position(), {0, 0, 5}), 1e-4f);
    EXPECT_EQ(StateOf(*helicopter), "Landed");

    helicopter->MoveHelicopterAway();
    StepFor(1.7f);
    EXPECT_FALSE(helicopter->gameObject()->activeSelf());
    rs::DestroyImmediate(helicopter->gameObject());
  }
}

// The level hands the landing spot to the crowd, so it must be the world position, also when
// the helicopter flies in its level's space.
TEST_F(HelicopterTest, TheLandingCallbackGetsTheLandedWorldPositionOnce) {
  rs::GameObject* level = rs::GameObject::Create("Level");
  level->transform()->SetPosition({100, 0, 50});
  level->transform()->SetRotation(rs::math::Euler(0, 180, 0));
  auto* helicopter =
      MakeHelicopter<Helicopter>({100, 10, 50}, LAND, AWAY, 0.5f, level->transform());
  helicopter->landPath->isLocal = true;  // (0, 0, 5) in the level is (100, 0, 45) in the world

  std::vector<rs::Vector3> landings;
  std::vector<bool> canMoveWhenTold;
  helicopter->LandHelicopter([&](rs::Vector3 at) {
    landings.push_back(at);
    canMoveWhenTold.push_back(helicopter->CanMove());
  });
  EXPECT_EQ(StateOf(*helicopter), "Hover");  // the trigger acts on the next animator update
  StepFor(0.1f);
  EXPECT_EQ(StateOf(*helicopter), "Flying");
  StepFor(0.8f);
  EXPECT_TRUE(landings.empty());
  EXPECT_FALSE(helicopter->CanMove());
  StepFor(0.2f);
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_LT(rs::math::Distance(landings[0], {100, 0, 45}), 1e-3f);
  EXPECT_EQ(canMoveWhenTold, std::vector<bool>{true});
  StepFor(0.1f);
  EXPECT_EQ(StateOf(*helicopter), "Landed");

  // Asked to land again, it stays where it is and says nothing more.
  helicopter->LandHelicopter([&](rs::Vector3 at) { landings.push_back(at); });
  StepFor(1.5f);
  EXPECT_EQ(landings.size(), 1u);
  EXPECT_LT(rs::math::Distance(helicopter->transform()->position(), {100, 0, 45}), 1e-3f);
}

// The take-off waits helicopterFlyDelay, then "Finish" and the route out; at its end the
// helicopter is switched off. A second request on the way neither restarts nor delays it.
TEST_F(HelicopterTest, ItLeavesAfterTheFlyDelayOnceAndIsSwitchedOffAtTheEnd) {
  auto* helicopter = MakeHelicopter<Helicopter>({0, 10, 0}, LAND, AWAY, 0.5f);
  helicopter->LandHelicopter(nullptr);
  StepFor(1.1f);
  ASSERT_TRUE(helicopter->CanMove());

  helicopter->MoveHelicopterAway();
  StepFor(0.4f);
  EXPECT_LT(rs::math::Distance(helicopter->transform()->position(), {0, 0, 5}), 1e-4f);
  EXPECT_EQ(StateOf(*helicopter), "Landed");
  helicopter->MoveHelicopterAway();  // asked again while waiting: ignored
  StepFor(0.2f);
  EXPECT_GT(helicopter->transform()->position().y, 0.0f);
  EXPECT_EQ(StateOf(*helicopter), "Leaving");
  EXPECT_TRUE(helicopter->CanMove());  // until the route out has ended
  helicopter->MoveHelicopterAway();    // and while flying off
  StepFor(0.8f);
  EXPECT_TRUE(helicopter->gameObject()->activeSelf());
  StepFor(0.2f);
  EXPECT_FALSE(helicopter->gameObject()->activeSelf());
  EXPECT_FALSE(helicopter->CanMove());
  EXPECT_EQ(helicopter->State(), Helicopter::FlightState::Gone);
  EXPECT_LT(rs::math::Distance(helicopter->transform()->position(), {0, 20, 20}), 1e-4f);
}

// A helicopter whose routes are missing still lands and leaves (at once), so the level that
// waits for it never hangs.
TEST_F(HelicopterTest, WithoutRoutesItLandsWhereItIsAndLeavesAfterTheDelay) {
  auto* helicopter = MakeHelicopter<Helicopter>({3, 0, 3}, LAND, AWAY, 0.5f);
  helicopter->landPath = nullptr;
  helicopter->flyAwayPath = nullptr;
  std::vector<rs::Vector3> landings;
  helicopter->LandHelicopter([&](rs::Vector3 at) { landings.push_back(at); });
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_EQ(landings[0], rs::Vector3(3, 0, 3));
  helicopter->MoveHelicopterAway();
  StepFor(0.4f);
  EXPECT_TRUE(helicopter->gameObject()->activeSelf());
  StepFor(0.2f);
  EXPECT_FALSE(helicopter->gameObject()->activeSelf());
}

// Destroyed mid-flight or while waiting to take off: its own route and its delayed take-off
// end with it, silently; another helicopter's flight (same route id) carries on.
TEST_F(HelicopterTest, DestroyingItEndsItsOwnTweensOnly) {
  for (bool duringTheDelay : {false, true}) {
    SCOPED_TRACE(duringTheDelay ? "waiting to take off" : "landing");
    auto* doomed = MakeHelicopter<Helicopter>({0, 10, 0}, LAND, AWAY);
    auto* other = MakeHelicopter<Helicopter>({10, 10, 0}, {{{10, 0, 5}}, 2.0f}, AWAY);
    int doomedLandings = 0;
    int otherLandings = 0;
    doomed->LandHelicopter([&](rs::Vector3) { ++doomedLandings; });
    other->LandHelicopter([&](rs::Vector3) { ++otherLandings; });
    if (duringTheDelay) {
      StepFor(1.1f);
      doomed->MoveHelicopterAway();
      StepFor(0.1f);
    } else {
      StepFor(0.5f);
    }
    const rs::TweenId doomedId(doomed);
    ASSERT_EQ(rs::Tweens::IsTweening(doomedId), duringTheDelay);
    rs::Destroy(doomed->gameObject());
    StepFrame();
    EXPECT_FALSE(rs::Tweens::IsTweening(doomedId));
    EXPECT_TRUE(rs::Tweens::IsTweening(Helicopter::PATH_TWEEN_ID));
    StepFor(2.5f);
    EXPECT_EQ(doomedLandings, duringTheDelay ? 1 : 0);
    EXPECT_EQ(otherLandings, 1);
    EXPECT_LT(rs::math::Distance(other->transform()->position(), {10, 0, 5}), 1e-4f);
    EXPECT_EQ(rs::Tweens::ActiveCount(), 0);
    rs::DestroyImmediate(other->gameObject());
  }
}

}  // namespace
}  // namespace roadsquad::test
