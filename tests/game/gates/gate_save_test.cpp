// A gate's payments through the real game: the level hands each gate the saved level state's
// entry, every stack is stored at once, and a restarted process continues where it stopped.
// The flow fixture level A is used with its gate replaced by the game's Gate1 (300 Money).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/level_objects/gates/gate.h"
#include "game/level_objects/gates/gate_currency_popup.h"
#include "game/persistence/currency_manager.h"
#include "game/persistence/prefs_keys.h"
#include "game/persistence/record_json.h"
#include "game/ui/hud/currency_counter.h"
#include "tests/game/flow/flow_test_world.h"

namespace roadsquad::test {
namespace {

constexpr ResourceType MONEY = ResourceType::Money;
const rs::Vector3 GATE_POSITION{0, 0, 10};

class GateSaveTest : public FlowTestWorld {
 protected:
  void SetUp() override {
    FlowTestWorld::SetUp();
    const auto file = contentDir / "resources" / "Levels" / "Fixtures" / "FlowLevelA.json";
    nlohmann::json level = nlohmann::json::parse(ReadFile(file));
    bool replaced = false;
    for (auto& child : level["root"]["children"])
      if (child.value("name", "") == "Gate0") {
        child = {
            {"template", "LevelObjects/Gates/Gate1"},
            {"name", "Gate0"},
            {"overrides",
             {{".",
               {{"fields",
                 {{"Transform",
                   {{"localPosition", {GATE_POSITION.x, GATE_POSITION.y, GATE_POSITION.z}}}}}}}}}}};
        replaced = true;
      }
    ASSERT_TRUE(replaced);
    WriteFile(file, level.dump(1));
  }

  Gate* TheGate() const { return CurrentLevel()->gates[0].Get(); }
  void Give(int money) {
    CurrencyManager* currencies = CurrencyManager::Instance();
    currencies->GetCurrency(MONEY);  // loaded before the store grows, or it would count twice
    currencies->AddCurrencyToPrefs(MONEY, money);
    currencies->AddCurrency(MONEY, money);
  }
  void PayFor(double seconds) {
    DriveLeaderTo(GATE_POSITION + rs::Vector3(0, 0, -2));
    StepSeconds(seconds);
  }
  static int StoredPaid() {
    const LevelSavedInfo stored = StoredRecord();
    const auto* paid = stored.gateResources.Find(0);
    const int* money = paid ? paid->Find(MONEY) : nullptr;
    return money ? *money : -1;
  }
  static int StoredMoney() {
    return rs::PreferenceStore::Instance().GetInt(Keys::PrefsKeys::MONEY_COUNT_KEY, -1);
  }
};

TEST_F(GateSaveTest, AHalfPaidGateStaysHalfPaidAcrossARestartAndContinues) {
  Launch();
  WaitForLanding();
  ASSERT_NE(TheGate(), nullptr);
  EXPECT_EQ(StoredRecord().gateResources.size(), 0u);

  // 120 Money pay 10, 15, 20, 25, 30 and the last 20; each stack is stored as it goes.
  Give(120);
  PayFor(2.0);
  EXPECT_EQ(TheGate()->PaidAmount(MONEY), 120);
  EXPECT_EQ(StoredPaid(), 120);
  EXPECT_EQ(StoredMoney(), 0);
  EXPECT_TRUE(TheGate()->IsClosed());
  // The gate pays into the saved level state itself.
  EXPECT_EQ(&TheGate()->CurrentResourceAmount(),
            Manager()->CurrentLevelSavedInfo().gateResources.Find(0));

  Restart();
  Gate* gate = TheGate();
  EXPECT_TRUE(gate->IsClosed());
  EXPECT_EQ(gate->PaidAmount(MONEY), 120);
  EXPECT_EQ(&gate->CurrentResourceAmount(),
            Manager()->CurrentLevelSavedInfo().gateResources.Find(0));
  WaitForLanding();

  // Near the gate the popup shows the saved payment. With money again the payment goes on
  // from 120, with the curve's first stack.
  DriveLeaderTo(GATE_POSITION + rs::Vector3(0, 0, -9));
  CurrencyCounter* counter = gate->gateCurrencyPopup->FindCounter(MONEY);
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->currencyText->text(), "120/300");
  Give(1000);
  PayFor(0.1);
  EXPECT_EQ(counter->currencyText->text(), "130/300");
  EXPECT_EQ(StoredPaid(), 130);

  PayFor(3.0);
  EXPECT_FALSE(gate->IsClosed());
  EXPECT_EQ(gate->PaidAmount(MONEY), 300);
  EXPECT_EQ(StoredPaid(), 300);
  EXPECT_EQ(StoredMoney(), 1000 - 180);

  // Paid in full: open from the start, leaves already aside, nothing more is taken.
  Restart();
  gate = TheGate();
  EXPECT_FALSE(gate->IsClosed());
  const GateSash& left = gate->gateSashes[0];
  EXPECT_LT(left.gateSashTransform->position().x, -5.9f);
  WaitForLanding();
  PayFor(1.0);
  EXPECT_EQ(StoredMoney(), 1000 - 180);
  // The currency icons are not drawn yet; nothing else may go wrong.
  std::vector<std::string> errors;
  for (const std::string& line : ErrorLines())
    if (line.find("Sprites/Icons/") == std::string::npos) errors.push_back(line);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace roadsquad::test
