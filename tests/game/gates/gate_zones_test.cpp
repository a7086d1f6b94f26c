// The gate's two zones and its popup: only the leader point counts; the show zone tells the
// game screen which currencies the gate asks for and opens the popup with one counter per
// currency; three currencies put the most expensive one alone on the first line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/common/animation/base_animation.h"
#include "game/level_objects/gates/gate.h"
#include "game/level_objects/gates/gate_currency_popup.h"
#include "game/ui/hud/currency_counter.h"
#include "tests/game/gates/gate_test_world.h"

namespace roadsquad::testing {
namespace {

using GateZonesTest = GateTestWorld;

constexpr ResourceType MONEY = ResourceType::Money;
constexpr ResourceType OIL = ResourceType::Oil;
constexpr ResourceType STEEL = ResourceType::Steel;

using Lines = std::vector<std::vector<ResourceType>>;

// The popup's lines, top to bottom: a counter straight under the root is a line of its own, a
// row is a line of the counters in it.
Lines PopupLines(const GateCurrencyPopup& popup) {
  Lines lines;
  rs::Transform* root = popup.currencyRoot.Get();
  for (int i = 0; i < root->childCount(); ++i) {
    rs::Transform* child = root->GetChild(i);
    if (auto* counter = child->GetComponent<CurrencyCounter>()) {
      lines.push_back({counter->GetResourceType()});
      continue;
    }
    std::vector<ResourceType> row;
    for (int k = 0; k < child->childCount(); ++k)
      if (auto* counter = child->GetChild(k)->GetComponent<CurrencyCounter>())
        row.push_back(counter->GetResourceType());
    // Added even when no counter was found in it, so a stray empty row shows up as an empty line
    // and fails the comparison.
    lines.push_back(row);
  }
  return lines;
}

// A missing counter or text gives a readable placeholder, so the test fails with a message instead
// of a null dereference.
std::string CounterText(const GateCurrencyPopup& popup, ResourceType type) {
  CurrencyCounter* counter = popup.FindCounter(type);
  return counter && counter->currencyText ? counter->currencyText->text() : "<no counter>";
}

struct LayoutCase {
  const char* name;
  std::vector<Price> prices;
  Lines lines;
};

class GatePopupLayoutTest : public GateTestWorld,
                            public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(GatePopupLayoutTest, CountersAreLaidOutByHowManyCurrenciesTheGateAsksFor) {
  const LayoutCase& c = GetParam();
  MakeCrowd(1);
  Gate* gate = MakeGate("LevelObjects/Gates/Gate3", c.prices);
  GateCurrencyPopup* popup = gate->gateCurrencyPopup.Get();
  ASSERT_NE(popup, nullptr);

  // Far enough in to build the popup but not to pay, so the counters below must still start at 0.
  LeaderToShowZone();

  EXPECT_EQ(PopupLines(*popup), c.lines);
  // The popup's own list is checked as well as the object tree walked by PopupLines, so a counter
  // listed twice or left out of the layout is noticed.
  EXPECT_EQ(popup->CurrencyCounters().size(), c.prices.size());
  for (const Price& price : c.prices)
    EXPECT_EQ(CounterText(*popup, price.type), "0/" + std::to_string(price.amount));
}

// With three entries the dearest gets the first line and the others keep their price-list order:
// Oil 100, Money 500, Steel 300 gives Money, then Oil and Steel. On a tie the earliest entry wins.
// Two entries keep list order, even where the second costs more.
INSTANTIATE_TEST_SUITE_P(
    Cases, GatePopupLayoutTest,
    ::testing::Values(LayoutCase{"ThreeMostExpensiveFirst",
                                 {{MONEY, 400}, {OIL, 200}, {STEEL, 200}},
                                 {{MONEY}, {OIL, STEEL}}},
                      LayoutCase{"ThreeMostExpensiveInTheMiddle",
                                 {{OIL, 100}, {MONEY, 500}, {STEEL, 300}},
                                 {{MONEY}, {OIL, STEEL}}},
                      LayoutCase{"ThreeTiedTakesTheFirst",
                                 {{STEEL, 50}, {OIL, 50}, {MONEY, 50}},
                                 {{STEEL}, {OIL, MONEY}}},
                      LayoutCase{"TwoOnePerLine", {{OIL, 150}, {MONEY, 300}}, {{OIL}, {MONEY}}},
                      LayoutCase{"One", {{STEEL, 80}}, {{STEEL}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST_F(GateZonesTest, ThePopupShowsWhatIsPaidAndFollowsEveryStack) {
  MakeCrowd(2);
  Gate* gate = MakeGate("LevelObjects/Gates/Gate2", {{MONEY, 300}, {OIL, 150}},
                        ResourceAmounts{{MONEY, 120}});
  GateCurrencyPopup* popup = gate->gateCurrencyPopup.Get();
  BaseAnimation* show = popup->showAnimation.Get();
  ASSERT_NE(show, nullptr);
  // The popup is built on the first visit, not when the gate starts.
  EXPECT_FALSE(popup->IsInitialized());

  LeaderToShowZone();
  EXPECT_TRUE(show->IsShow());
  EXPECT_EQ(CounterText(*popup, MONEY), "120/300");
  EXPECT_EQ(CounterText(*popup, OIL), "0/150");
  EXPECT_EQ(zoneEvents, (std::vector<ZoneEvent>{{2, true}}));

  // The balance arrives after the show-zone step. Moving on takes a single frame, enough for one
  // stack: 120 already paid plus 10 makes 130.
  SetBalance(MONEY, 1000);
  LeaderToTransferZone();
  EXPECT_EQ(CounterText(*popup, MONEY), "130/300");

  // Out and back in: the same counters show again, nothing is built twice.
  LeaderAway();
  EXPECT_FALSE(show->IsShow());
  // Going from the show zone to the transfer zone added no event, since the transfer spot lies in
  // both; leaving adds the single exit.
  EXPECT_EQ(zoneEvents, (std::vector<ZoneEvent>{{2, true}, {2, false}}));
  LeaderToShowZone();
  EXPECT_TRUE(show->IsShow());
  EXPECT_EQ(popup->CurrencyCounters().size(), 2u);
  EXPECT_EQ(CounterText(*popup, MONEY), "130/300");
}

TEST_F(GateZonesTest, TheCounterWidthFollowsItsTextInTheSameFrame) {
  MakeCrowd(1);
  Gate* gate = MakeGate("LevelObjects/Gates/Gate1", {{MONEY, 30000}});
  LeaderToShowZone();
  CurrencyCounter* counter = gate->gateCurrencyPopup->FindCounter(MONEY);
  ASSERT_NE(counter, nullptr);
  rs::RectTransform* rect = counter->rectTransform.Get();
  ASSERT_NE(rect, nullptr);
  const float narrow = rect->rect().width;
  // Called directly, with no frame stepped afterwards, so the width has to be up to date as soon
  // as it is read. The text grows from 7 characters, 0/30000, to 11.
  counter->UpdateCounter(12345);
  EXPECT_EQ(counter->currencyText->text(), "12345/30000");
  EXPECT_GT(rect->rect().width, narrow + 100.0f);
}

// Crowd members walking through the zones pay nothing and show nothing; the leader point does.
TEST_F(GateZonesTest, OnlyTheLeaderPointCountsInTheZones) {
  PlayerController* crowd = MakeCrowd(2);
  Gate* gate = MakeGate("LevelObjects/Gates/Gate1", {{MONEY, 300}});
  SetBalance(MONEY, 100);
  FollowerPlayer* unit = crowd->AliveFriendlyCharacters().front();

  // The same spots the leader helpers use. Staying 0.3 s is longer than the 0.25 s stack delay, so
  // a payment would even have had time to repeat.
  for (rs::Vector3 spot : {rs::Vector3(0, 0, -9), rs::Vector3(0, 0, -2)}) {
    unit->transform()->SetPosition(spot);
    StepFrame(GATE_STEP);
    StepSeconds(0.3);
  }
  EXPECT_TRUE(stacks.empty());
  EXPECT_TRUE(zoneEvents.empty());
  EXPECT_FALSE(gate->gateCurrencyPopup->IsInitialized());
  EXPECT_FALSE(gate->CanTransfer());
  EXPECT_EQ(Balance(MONEY), 100);

  // The counterpart to the checks above: the same gate reacts once the leader point arrives, so
  // the silence came from who was in the zones. One jump enters both zones, giving one event and
  // the first stack.
  LeaderToTransferZone();
  EXPECT_EQ(zoneEvents, (std::vector<ZoneEvent>{{1, true}}));
  EXPECT_EQ(StackSizes(), (std::vector<int>{10}));
}

}  // namespace
}  // namespace roadsquad::testing
