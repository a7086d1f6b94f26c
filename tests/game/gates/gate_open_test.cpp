// Opening a gate: at once when its saved payments already cover the price, or sliding and
// fading when the last stack is taken.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/graphic.h"
#include "game/level_objects/gates/gate.h"
#include "game/level_objects/gates/gate_currency_popup.h"
#include "game/units/presentation/effect_handler.h"
#include "tests/game/gates/gate_test_world.h"

namespace roadsquad::testing {
namespace {

using GateOpenTest = GateTestWorld;

constexpr ResourceType MONEY = ResourceType::Money;
constexpr ResourceType OIL = ResourceType::Oil;

// Where each leaf of a gate stands now.
std::vector<rs::Vector3> LeafPositions(const Gate& gate) {
  std::vector<rs::Vector3> positions;
  for (const GateSash& sash : gate.gateSashes)
    positions.push_back(sash.gateSashTransform->position());
  return positions;
}

// Where each leaf stands once open: openOffset along its own forward axis.
std::vector<rs::Vector3> OpenPositions(const Gate& gate) {
  // Works from the current positions, so it must run while the gate is still closed. After the
  // slide it would add openOffset a second time.
  std::vector<rs::Vector3> positions;
  for (const GateSash& sash : gate.gateSashes)
    positions.push_back(sash.gateSashTransform->position() +
                        sash.gateSashTransform->forward() * sash.openOffset);
  return positions;
}

::testing::AssertionResult Near(const std::vector<rs::Vector3>& actual,
                                const std::vector<rs::Vector3>& expected) {
  // Checked first, because the loop below indexes both lists by the length of the first.
  if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "leaf count";
  for (size_t i = 0; i < actual.size(); ++i)
    if (rs::math::Distance(actual[i], expected[i]) > 1e-3f)
      return ::testing::AssertionFailure()
             << "leaf " << i << " at " << actual[i].x << "," << actual[i].y << "," << actual[i].z
             << ", expected " << expected[i].x << "," << expected[i].y << "," << expected[i].z;
  return ::testing::AssertionSuccess();
}

// Copies the colours by value in lockSprites order, so a snapshot taken before opening can be
// compared later.
std::vector<rs::Color> LockColors(const Gate& gate) {
  std::vector<rs::Color> colors;
  for (const auto& lock : gate.lockSprites) colors.push_back(lock->color());
  return colors;
}

bool LocksAre(const Gate& gate, rs::Color color) {
  for (const auto& lock : gate.lockSprites)
    if (!(lock->color() == color)) return false;
  // With no locks the loop has nothing to reject, so an empty list has to count as a mismatch
  // here.
  return !gate.lockSprites.empty();
}

TEST_F(GateOpenTest, TheTemplateSlidesItsLeavesAsideOutOfTheRoad) {
  Gate* gate = MakeGate("LevelObjects/Gates/Gate1");
  ASSERT_EQ(gate->gateSashes.size(), 2u);
  const std::vector<rs::Vector3> open = OpenPositions(*gate);
  // The left leaf goes left and the right one right, each clear of the 8 m road's half.
  EXPECT_LT(open[0].x, -5.9f);
  EXPECT_GT(open[1].x, 5.9f);
  // An unchanged z shows that the left leaf's forward axis runs across the road: it slides
  // sideways, not along it.
  EXPECT_NEAR(open[0].z, LeafPositions(*gate)[0].z, 1e-4f);
}

// One row of the table: the price list, what the save says was paid, and whether Initialize must
// leave the gate open.
struct SavedCase {
  const char* name;
  std::vector<Price> prices;
  ResourceAmounts paid;
  bool open;
};

class GateSavedPaymentTest : public GateTestWorld,
                             public ::testing::WithParamInterface<SavedCase> {};

TEST_P(GateSavedPaymentTest, SavedPaymentsCoveringThePriceOpenTheGateAtOnce) {
  const SavedCase& c = GetParam();
  MakeCrowd(2);
  Gate* gate = MakeGate("LevelObjects/Gates/Gate2", c.prices);
  // The leaf and lock snapshots come before Initialize, which may move and recolour them at once.
  const std::vector<rs::Vector3> closed = LeafPositions(*gate);
  const std::vector<rs::Vector3> open = OpenPositions(*gate);
  const std::vector<rs::Color> lockColors = LockColors(*gate);
  EffectHandler* effect = gate->generatorEffect.Get();
  ASSERT_NE(effect, nullptr);

  // No time is stepped between this call and the checks below, so an animated opening would fail
  // them.
  gate->Initialize(0, c.paid);

  EXPECT_EQ(gate->IsClosed(), !c.open);
  // Nothing slides: the leaves and the locks are already where they end.
  EXPECT_TRUE(Near(LeafPositions(*gate), c.open ? open : closed));
  if (c.open)
    EXPECT_TRUE(LocksAre(*gate, gate->alphaColor));
  else
    EXPECT_EQ(LockColors(*gate), lockColors);
  EXPECT_EQ(effect->IsPlaying() && !effect->ParticleSystems().empty(), c.open);

  // An open gate takes nothing and shows nothing.
  SetBalance(MONEY, 500);
  // 500 of each currency exceeds either price, so an open gate that takes no stacks is not just
  // short of funds.
  SetBalance(OIL, 500);
  LeaderToShowZone();
  LeaderToTransferZone();
  StepSeconds(0.6);
  // The closed rows act as the control: the same walk must produce stacks and zone events there.
  EXPECT_EQ(stacks.empty(), c.open);
  EXPECT_EQ(zoneEvents.empty(), c.open);
  EXPECT_EQ(gate->gateCurrencyPopup->IsInitialized(), !c.open);
}

// Each currency has to be covered on its own. OverPaid has 301 of 300 Money and 200 of 150 Oil,
// listed in reverse order, and opens; OneEntryShort lacks a single Oil, 149 of 150, and stays
// closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, GateSavedPaymentTest,
    ::testing::Values(
        SavedCase{"Paid", {{MONEY, 300}, {OIL, 150}}, {{MONEY, 300}, {OIL, 150}}, true},
        SavedCase{"OverPaid", {{MONEY, 300}, {OIL, 150}}, {{OIL, 200}, {MONEY, 301}}, true},
        SavedCase{"OneEntryShort", {{MONEY, 300}, {OIL, 150}}, {{MONEY, 300}, {OIL, 149}}, false},
        SavedCase{"OneEntryMissing", {{MONEY, 300}, {OIL, 150}}, {{MONEY, 300}}, false},
        SavedCase{"NothingPaid", {{MONEY, 300}, {OIL, 150}}, {}, false}),
    [](const ::testing::TestParamInfo<SavedCase>& info) { return info.param.name; });

// With an empty price list nothing is left to pay, so empty payments are enough to open it.
TEST_F(GateOpenTest, AGateWithoutAPriceIsOpen) {
  Gate* gate = MakeGate("LevelObjects/Gates/Gate1");
  gate->resourcesToTransfer.clear();
  gate->Initialize(0, ResourceAmounts());
  EXPECT_FALSE(gate->IsClosed());
}

// The currency goes when the stack leaves the crowd: the gate opens while the last item is
// still in the air, then its leaves slide and its locks fade.
TEST_F(GateOpenTest, TakingTheLastStackOpensTheGateThenSlidesAndFades) {
  MakeCrowd(2);
  Gate* gate = MakeGate("LevelObjects/Gates/Gate1", {{MONEY, 25, 10}});
  const std::vector<rs::Vector3> closed = LeafPositions(*gate);
  const std::vector<rs::Vector3> open = OpenPositions(*gate);
  SetBalance(MONEY, 100);

  LeaderToTransferZone();
  // Long enough for both stacks to leave, 10 + 15 = 25, which takes the balance from 100 to 75,
  // yet short enough that no leaf has moved beyond the tolerance of Near.
  StepSeconds(0.25);
  ASSERT_EQ(StackSizes(), (std::vector<int>{10, 15}));
  EXPECT_FALSE(gate->IsClosed());
  EXPECT_EQ(Balance(MONEY), 75);
  EXPECT_TRUE(gate->generatorEffect->IsPlaying());
  EXPECT_TRUE(Near(LeafPositions(*gate), closed)) << "the leaves slide, they don't jump";
  EXPECT_FALSE(LocksAre(*gate, gate->alphaColor));

  // Waits for the first leaf's duration plus a small margin; the other leaf and the lock fade must
  // be finished by then too.
  StepSeconds(gate->gateSashes[0].duration + 0.05);
  EXPECT_TRUE(Near(LeafPositions(*gate), open));
  EXPECT_TRUE(LocksAre(*gate, gate->alphaColor));

  // The leader still stands in the transfer zone with 75 Money, so another second shows that an
  // open gate takes no third stack.
  StepSeconds(1.0);
  EXPECT_EQ(stacks.size(), 2u);
  EXPECT_EQ(Balance(MONEY), 75);
}

TEST_F(GateOpenTest, FlyingItemsLeaveFromTheCrowdAndAreGoneAfterTheFlight) {
  PlayerController* crowd = MakeCrowd(3);
  Gate* gate = MakeGate("LevelObjects/Gates/Gate1", {{MONEY, 300, 10}});
  // Pays for exactly one stack of 10, so a single item flies and the child counts below stay
  // exact.
  SetBalance(MONEY, 10);
  // Flying items become children of the gate. The count before the transfer is therefore also the
  // index of the first new child.
  const int childrenBefore = static_cast<int>(gate->transform()->childCount());

  LeaderToTransferZone();
  // No time has been stepped yet: the first stack leaves as soon as the leader enters the zone, so
  // the item is caught at its starting point.
  ASSERT_EQ(stacks.size(), 1u);
  ASSERT_EQ(static_cast<int>(gate->transform()->childCount()), childrenBefore + 1);
  rs::Transform* item = gate->transform()->GetChild(childrenBefore);
  // Starts above any real distance; the minimum over the living units lets the item start at
  // whichever member gave it.
  float nearest = 1e9f;
  for (FollowerPlayer* unit : crowd->AliveFriendlyCharacters())
    nearest = std::min(nearest, rs::math::Distance(unit->Position(), item->position()));
  EXPECT_LT(nearest, 0.5f) << "the item starts at a crowd member";

  // The balance is now empty, so no second item can replace the first, and the child count must
  // fall back to its old value.
  StepSeconds(gate->resourceFlyDuration + 0.1);
  EXPECT_EQ(static_cast<int>(gate->transform()->childCount()), childrenBefore);
}

}  // namespace
}  // namespace roadsquad::testing
