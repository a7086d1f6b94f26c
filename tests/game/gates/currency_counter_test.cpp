// CurrencyCounter: "current/maximum" beside the currency's icon.

#include <gtest/gtest.h>

#include "engine/data/data.h"
#include "engine/ui/ui.h"
#include "game/ui/hud/currency_counter.h"
#include "tests/game/gates/gate_test_world.h"

namespace roadsquad::testing {
namespace {

using CurrencyCounterTest = GateTestWorld;

// Builds the counter from its UI template, so the tests check the text and icon objects wired
// there. It returns null when no object was made or the object has no CurrencyCounter, which is
// why both tests assert the result first.
CurrencyCounter* MakeCounter() {
  rs::GameObject* made = rs::Instantiate(rs::AssetRef<rs::Template>("UI/CurrencyCounter"));
  return made ? made->GetComponent<CurrencyCounter>() : nullptr;
}

TEST_F(CurrencyCounterTest, ShowsTheValueOutOfTheMaximum) {
  CurrencyCounter* counter = MakeCounter();
  ASSERT_NE(counter, nullptr);
  rs::SpritePtr icon = rs::Sprite::Circle(64);

  counter->Initialize(ResourceType::Oil, icon, 120, 300);
  EXPECT_EQ(counter->currencyText->text(), "120/300");
  EXPECT_EQ(counter->GetResourceType(), ResourceType::Oil);
  EXPECT_EQ(counter->currencyItem->sprite(), icon);

  // UpdateCounter replaces only the number before the slash; the maximum of 300 stays from
  // Initialize.
  counter->UpdateCounter(0);
  EXPECT_EQ(counter->currencyText->text(), "0/300");
  // A value above the maximum is not clamped: 301 shows as "301/300".
  counter->UpdateCounter(301);
  EXPECT_EQ(counter->currencyText->text(), "301/300");
}

TEST_F(CurrencyCounterTest, AMissingIconKeepsTheTemplatesPicture) {
  CurrencyCounter* counter = MakeCounter();
  ASSERT_NE(counter, nullptr);
  // Must be non-null, or the later comparison would hold without showing that a picture was kept.
  const rs::SpritePtr before = counter->currencyItem->sprite();
  ASSERT_NE(before, nullptr);
  counter->Initialize(ResourceType::Steel, nullptr, 5, 10);
  EXPECT_EQ(counter->currencyItem->sprite(), before);
  EXPECT_EQ(counter->currencyText->text(), "5/10");
}

}  // namespace
}  // namespace roadsquad::testing
