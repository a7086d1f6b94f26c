// Currencies: the visible and the stored balance, and what each operation does to them.

#include "game/persistence/currency_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "engine/data/component_registry.h"
#include "game/persistence/persistence_components.h"
#include "game/persistence/save_manager.h"
#include "persistence_test_support.h"
#include "tests/support/test_world.h"

namespace roadsquad {
namespace {

using enum ResourceType;

// Drives one manager through loading, adding, removing and setting, and checks three things after
// each step: the visible balance held in memory, the stored balance in SaveManager and the change
// events. A drop goes to the store first through AddCurrencyToPrefs and reaches the visible
// balance later through AddCurrency, so the two may differ in between. The fixture gives each test
// an empty store and records events from before its first step until TearDown.
class CurrencyManagerTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    listener = CurrencyManager::OnCurrencyChanged.AddListener(
        [this](ResourceType type, int value) { events.emplace_back(type, value); });
  }
  void TearDown() override {
    // The event is static and the listener captures this fixture, so leaving it registered would
    // let a later test call into a destroyed object.
    CurrencyManager::OnCurrencyChanged.RemoveListener(listener);
    TestWorld::TearDown();
  }
  // Asked for anew on each call rather than kept, because ANewManagerLoadsAgain destroys the
  // manager and needs the next call to reach its successor.
  CurrencyManager& Manager() { return *CurrencyManager::Instance(); }

  test::SaveFolder saves;
  // Events in the order they were raised. Comparing the whole list makes a surplus event fail as
  // surely as a missing one.
  std::vector<std::pair<ResourceType, int>> events;
  rs::ListenerId listener = 0;
};

TEST_F(CurrencyManagerTest, FreshInstallLoadsZero) {
  EXPECT_EQ(Manager().GetCurrency(Money), 0);
  EXPECT_EQ(Manager().Money(), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(CurrencyManagerTest, BalancesLoadLazilyFromTheStore) {
  SaveManager::SetMoney(5);
  SaveManager::SetOil(7);
  SaveManager::SetSteel(9);
  EXPECT_EQ(Manager().GetCurrency(Money), 5);
  EXPECT_EQ(Manager().Oil(), 7);
  EXPECT_EQ(Manager().GetCurrency(Steel), 9);
  // Once loaded, the visible balance no longer follows the store.
  SaveManager::SetMoney(100);
  EXPECT_EQ(Manager().GetCurrency(Money), 5);
}

TEST_F(CurrencyManagerTest, DroppedResourceIsStoredAtOnceAndShownWhenCollected) {
  SaveManager::SetMoney(5);
  // This read loads the visible 5 before the drop; the next test covers a drop with no read before
  // it.
  EXPECT_EQ(Manager().GetCurrency(Money), 5);
  Manager().AddCurrencyToPrefs(Money, 10);
  EXPECT_EQ(SaveManager::GetMoney(), 15);
  EXPECT_EQ(Manager().GetCurrency(Money), 5);
  EXPECT_TRUE(events.empty());

  // The pick-up raises the visible 5 to 15 and leaves the store at 15, as the drop has already
  // paid the 10 in there.
  Manager().AddCurrency(Money, 10);
  EXPECT_EQ(Manager().GetCurrency(Money), 15);
  EXPECT_EQ(events, (std::vector<std::pair<ResourceType, int>>{{Money, 15}}));
  EXPECT_EQ(SaveManager::GetMoney(), 15);
}

TEST_F(CurrencyManagerTest, ADropBeforeTheFirstReadIsCountedOnceAtPickUp) {
  // Nothing has read the visible balance yet when the first item of the session drops.
  SaveManager::SetMoney(5);
  Manager().AddCurrencyToPrefs(Money, 4);
  EXPECT_EQ(SaveManager::GetMoney(), 9);
  // The visible balance has to be loaded before the store is raised. Loaded afterwards it would
  // start at 9, and the pick-up would make it 13.
  EXPECT_EQ(Manager().GetCurrency(Money), 5);
  Manager().AddCurrency(Money, 4);
  EXPECT_EQ(Manager().GetCurrency(Money), 9);
}

TEST_F(CurrencyManagerTest, AddingBelowZeroIsDiscardedAndResynchronised) {
  SaveManager::SetMoney(15);
  // 15 - 20 would be -5, so the sum is dropped and the visible balance is taken from the store
  // again. Listeners are still told, with the 15 they should show.
  Manager().AddCurrency(Money, -20);
  EXPECT_EQ(Manager().GetCurrency(Money), 15);
  EXPECT_EQ(events, (std::vector<std::pair<ResourceType, int>>{{Money, 15}}));
  EXPECT_EQ(SaveManager::GetMoney(), 15);
}

TEST_F(CurrencyManagerTest, RemovingLowersBothBalances) {
  SaveManager::SetOil(12);
  // Setting 10 in memory against 12 in the store keeps the balances apart, so the results show
  // that each loses 3 on its own: 7 visible, 9 stored. The event carries the visible one.
  Manager().SetOil(10);
  EXPECT_TRUE(Manager().RemoveCurrency(Oil, 3));
  EXPECT_EQ(Manager().GetCurrency(Oil), 7);
  EXPECT_EQ(SaveManager::GetOil(), 9);
  EXPECT_EQ(events, (std::vector<std::pair<ResourceType, int>>{{Oil, 7}}));
}

TEST_F(CurrencyManagerTest, AnOverspendChangesNeitherBalance) {
  SaveManager::SetSteel(12);
  Manager().SetSteel(10);
  // The store's 12 would cover 11, but the visible 10 does not, and it is the visible balance that
  // decides.
  EXPECT_FALSE(Manager().RemoveCurrency(Steel, 11));
  EXPECT_EQ(Manager().GetCurrency(Steel), 12);  // resynchronised with the store
  EXPECT_EQ(SaveManager::GetSteel(), 12);       // and the store is not charged
  EXPECT_EQ(events, (std::vector<std::pair<ResourceType, int>>{{Steel, 12}}));
}

TEST_F(CurrencyManagerTest, SetCurrencyIsAbsoluteAndNeitherLoadsNorStores) {
  SaveManager::SetMoney(50);
  Manager().SetCurrency(Money, 3);
  EXPECT_EQ(Manager().GetCurrency(Money), 3);
  EXPECT_EQ(SaveManager::GetMoney(), 50);
  EXPECT_EQ(events, (std::vector<std::pair<ResourceType, int>>{{Money, 3}}));
}

TEST_F(CurrencyManagerTest, PropertySettersChangeMemoryOnlyWithoutEvents) {
  Manager().SetMoney(4);
  EXPECT_EQ(Manager().Money(), 4);
  EXPECT_EQ(SaveManager::GetMoney(), 0);
  EXPECT_TRUE(events.empty());
  // A negative value means "not loaded": the next read goes to the store.
  SaveManager::SetMoney(8);
  Manager().SetMoney(-1);
  EXPECT_EQ(Manager().Money(), 8);
}

TEST_F(CurrencyManagerTest, OtherTypesHaveNoBalance) {
  EXPECT_EQ(Manager().GetCurrency(None), 0);
  Manager().AddCurrency(None, 5);
  Manager().SetCurrency(None, 6);
  Manager().AddCurrencyToPrefs(None, 7);
  EXPECT_FALSE(Manager().RemoveCurrency(None, 1));
  EXPECT_EQ(Manager().GetCurrency(None), 0);
  // Adding reports the balance of 0, setting echoes the 6 it was given though nothing is kept, and
  // the refused removal reports 0 again. AddCurrencyToPrefs raises no event.
  EXPECT_EQ(events, (std::vector<std::pair<ResourceType, int>>{{None, 0}, {None, 6}, {None, 0}}));
  EXPECT_FALSE(rs::PreferenceStore::Instance().HasKey("None"));
}

TEST_F(CurrencyManagerTest, StoredBalanceNeverWrapsAndADebtReadsAsZero) {
  SaveManager::SetOil(INT_MAX - 1);
  Manager().AddCurrencyToPrefs(Oil, 10);
  EXPECT_EQ(SaveManager::GetOil(), INT_MAX);
  // A stored debt (an overspend, or a damaged store) is set back to 0 when read.
  Manager().AddCurrencyToPrefs(Money, -30);
  EXPECT_EQ(SaveManager::GetMoney(), 0);
  // The default of -1 tells a stored 0 from a missing key, so this proves that the read wrote the
  // 0 back.
  EXPECT_EQ(rs::PreferenceStore::Instance().GetInt("Money", -1), 0);
  SaveManager::SetSteel(INT_MIN);
  // INT_MIN - 10 does not fit in an int; wrapping would turn the debt into a huge balance instead
  // of 0.
  Manager().AddCurrencyToPrefs(Steel, -10);
  EXPECT_EQ(SaveManager::GetSteel(), 0);
  EXPECT_EQ(Manager().GetCurrency(Steel), 0);
}

TEST_F(CurrencyManagerTest, VisibleBalanceStopsAtTheTopInsteadOfWrapping) {
  Manager().SetCurrency(Money, INT_MAX - 5);
  // SetCurrency has raised an event of its own, which must not be counted with the one from
  // AddCurrency.
  events.clear();
  Manager().AddCurrency(Money, 10);
  EXPECT_EQ(Manager().GetCurrency(Money), INT_MAX);
  EXPECT_EQ(events, (std::vector<std::pair<ResourceType, int>>{{Money, INT_MAX}}));
}

TEST_F(CurrencyManagerTest, ANewManagerLoadsAgain) {
  SaveManager::SetMoney(5);
  EXPECT_EQ(Manager().GetCurrency(Money), 5);
  Manager().AddCurrencyToPrefs(Money, 20);
  // The visible 5 goes with the object. Its successor loads the store's 5 + 20 = 25.
  rs::DestroyImmediate(Manager().gameObject());
  EXPECT_EQ(Manager().GetCurrency(Money), 25);
}

TEST_F(CurrencyManagerTest, SceneFilesCanNameIt) {
  RegisterPersistenceComponents();
  auto created = rs::ComponentRegistry::Create("CurrencyManager");
  ASSERT_TRUE(created);
  EXPECT_NE(dynamic_cast<CurrencyManager*>(created.get()), nullptr);
}

}  // namespace
}  // namespace roadsquad
