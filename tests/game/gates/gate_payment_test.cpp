// Paying a gate: stacks taken from the balance while the leader point stands in front of it,
// growing along each entry's curve, capped by the balance and by what is left of the price,
// taking turns between currencies, and opening the gate when the last one is paid.

#include <gtest/gtest.h>

#include <vector>

#include "game/level_objects/gates/gate.h"
#include "tests/game/gates/gate_test_world.h"

namespace roadsquad::testing {
namespace {

using GatePaymentTest = GateTestWorld;

constexpr ResourceType MONEY = ResourceType::Money;
constexpr ResourceType OIL = ResourceType::Oil;

struct StackCase {
  const char* name;
  int price;
  int balance;
  double seconds;  // how long the leader point stays
  std::vector<int> stacks;
};

class GateStackSizeTest : public GateTestWorld, public ::testing::WithParamInterface<StackCase> {};

// stackAmount 10 on the default curve (1 -> 3 over one second), a stack every 0.25 s.
TEST_P(GateStackSizeTest, StacksGrowAlongTheCurveCappedByBalanceAndRemainingPrice) {
  const StackCase& c = GetParam();
  MakeCrowd(3);
  Gate* gate = MakeGate("LevelObjects/Gates/Gate1", {{MONEY, c.price, 10}});
  SetBalance(MONEY, c.balance);

  LeaderToTransferZone();
  StepSeconds(c.seconds);

  EXPECT_EQ(StackSizes(), c.stacks);
  int paid = 0;
  for (int size : c.stacks) paid += size;
  EXPECT_EQ(gate->PaidAmount(MONEY), paid);
  EXPECT_EQ(Balance(MONEY), c.balance - paid);
  EXPECT_EQ(gate->IsClosed(), paid < c.price);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GateStackSizeTest,
    ::testing::Values(
        // Held at 3 times the base once the progress passes the curve's end.
        StackCase{"Growing", 10000, 10000, 2.1, {10, 15, 20, 25, 30, 30, 30, 30, 30}},
        StackCase{"CappedByBalance", 10000, 50, 3.0, {10, 15, 20, 5}},
        StackCase{"CappedByPrice", 40, 10000, 3.0, {10, 15, 15}},
        StackCase{"BalanceBelowOneStack", 300, 7, 3.0, {7}}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return info.param.name; });

TEST_F(GatePaymentTest, StacksFollowEachOtherEverySpawnDelay) {
  MakeCrowd(3);
  MakeGate("LevelObjects/Gates/Gate1", {{MONEY, 10000, 10}});
  SetBalance(MONEY, 10000);
  LeaderToTransferZone();
  StepSeconds(1.05);
  ASSERT_EQ(stacks.size(), 5u);
  for (size_t i = 1; i < stacks.size(); ++i)
    EXPECT_NEAR(stacks[i].time - stacks[i - 1].time, 0.25, 0.021) << i;
}

TEST_F(GatePaymentTest, LeavingAndComingBackRestartsTheStackSize) {
  MakeCrowd(3);
  MakeGate("LevelObjects/Gates/Gate1", {{MONEY, 10000, 10}});
  SetBalance(MONEY, 10000);

  LeaderToTransferZone();
  StepSeconds(0.6);
  EXPECT_EQ(StackSizes(), (std::vector<int>{10, 15, 20}));

  LeaderAway();
  StepSeconds(1.0);
  EXPECT_EQ(stacks.size(), 3u) << "nothing is paid from outside the zone";

  LeaderToTransferZone();
  StepSeconds(0.3);
  EXPECT_EQ(StackSizes(), (std::vector<int>{10, 15, 20, 10, 15}));
}

// The stack scheduled before the leader point walked out must not start a second chain beside
// the one its return starts.
TEST_F(GatePaymentTest, ComingBackBeforeTheNextStackDoesNotPayTwiceAsFast) {
  MakeCrowd(3);
  MakeGate("LevelObjects/Gates/Gate1", {{MONEY, 10000, 10}});
  SetBalance(MONEY, 10000);

  LeaderToTransferZone();  // stack at once, the next one due 0.25 s later
  StepSeconds(0.06);
  LeaderAway();
  StepSeconds(0.06);
  LeaderToTransferZone();  // back before the due stack
  const size_t before = stacks.size();
  StepSeconds(1.1);

  // After the return's own stack: one every 0.25 s, growing from the curve's start again.
  ASSERT_EQ(stacks.size() - before, 4u);
  for (size_t i = before; i < stacks.size(); ++i)
    EXPECT_GE(stacks[i].time - stacks[i - 1].time, 0.24) << i;
  EXPECT_EQ(StackSizes(), (std::vector<int>{10, 10, 15, 20, 25, 30}));
}

struct TurnCase {
  const char* name;
  int moneyPrice;
  int moneyBalance;
  std::vector<ResourceType> types;
  std::vector<int> sizes;
};

class GateTurnsTest : public GateTestWorld, public ::testing::WithParamInterface<TurnCase> {};

// Two currencies take turns stack by stack, each with its own growth; once one is paid or spent
// the other is paid on every turn.
TEST_P(GateTurnsTest, CurrenciesTakeTurns) {
  const TurnCase& c = GetParam();
  MakeCrowd(3);
  Gate* gate = MakeGate("LevelObjects/Gates/Gate2", {{MONEY, c.moneyPrice, 10}, {OIL, 10000, 10}});
  SetBalance(MONEY, c.moneyBalance);
  SetBalance(OIL, 10000);

  LeaderToTransferZone();
  StepSeconds(0.25 * (c.sizes.size() - 1) + 0.1);

  EXPECT_EQ(StackTypes(), c.types);
  EXPECT_EQ(StackSizes(), c.sizes);
  EXPECT_TRUE(gate->IsClosed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GateTurnsTest,
    ::testing::Values(
        TurnCase{"BothPlenty",
                 10000,
                 10000,
                 {MONEY, OIL, MONEY, OIL, MONEY, OIL},
                 {10, 10, 15, 15, 20, 20}},
        TurnCase{"MoneyBelowOneStack", 10000, 7, {MONEY, OIL, OIL, OIL, OIL}, {7, 10, 15, 20, 25}},
        TurnCase{"MoneyPaidFirst",
                 25,
                 10000,
                 {MONEY, OIL, MONEY, OIL, OIL, OIL},
                 {10, 10, 15, 15, 20, 25}}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

TEST_F(GatePaymentTest, NothingIsTakenWhileTheWholeCrowdIsDead) {
  PlayerController* crowd = MakeCrowd(2);
  Gate* gate = MakeGate("LevelObjects/Gates/Gate1", {{MONEY, 300, 10}});
  SetBalance(MONEY, 100);
  for (FollowerPlayer* unit : crowd->AliveFriendlyCharacters()) unit->KillInstant();
  ASSERT_TRUE(crowd->AliveFriendlyCharacters().empty());

  LeaderToTransferZone();
  StepSeconds(1.0);

  EXPECT_TRUE(stacks.empty());
  EXPECT_EQ(Balance(MONEY), 100);
  EXPECT_EQ(gate->PaidAmount(MONEY), 0);
}

TEST_F(GatePaymentTest, EveryStackReportsTheGateNumberAndItsTotals) {
  MakeCrowd(2);
  Gate* gate = MakeGate("LevelObjects/Gates/Gate2", {{MONEY, 300, 10}, {OIL, 300, 10}});
  gate->Initialize(4, ResourceAmounts{{OIL, 30}});
  std::vector<int> indexes;
  std::vector<ResourceAmounts> reports;
  gate->OnResourcesCollected.AddListener([&](int index, const ResourceAmounts& totals) {
    indexes.push_back(index);
    reports.push_back(totals);
  });
  SetBalance(MONEY, 100);
  SetBalance(OIL, 100);

  LeaderToTransferZone();
  StepSeconds(0.3);

  EXPECT_EQ(indexes, (std::vector<int>{4, 4}));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], (ResourceAmounts{{OIL, 30}, {MONEY, 10}}));
  EXPECT_EQ(reports[1], (ResourceAmounts{{OIL, 40}, {MONEY, 10}}));
}

}  // namespace
}  // namespace roadsquad::testing
