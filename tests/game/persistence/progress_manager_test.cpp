// The two older progress counters.

#include "game/persistence/progress_manager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/prefs/prefs.h"
#include "persistence_test_support.h"

namespace roadsquad {
namespace {

// Checks that the last completed level and the coin count are plain integers under fixed
// preference keys, and that setting the coins also notifies listeners with bar 0 and the new
// value.
TEST(ProgressManagerTest, CountersLiveUnderTheirOwnKeys) {
  test::SaveFolder saves;
  rs::PreferenceStore::Instance().SetInt("last_completed_level", 6);
  EXPECT_EQ(ProgressManager::GetLastCompletedLevel(), 6);

  std::vector<std::pair<int, int>> shown;
  auto id = ProgressManager::OnValueBarCountChanged.AddListener(
      [&](int bar, int value) { shown.emplace_back(bar, value); });
  ProgressManager::SetCoinsCount(15);
  // The event is static and outlives the test, while the listener refers to the local list, so it
  // must be removed.
  ProgressManager::OnValueBarCountChanged.RemoveListener(id);

  EXPECT_EQ(rs::PreferenceStore::Instance().GetInt("coins_count"), 15);
  EXPECT_EQ(ProgressManager::GetCoinsCount(), 15);
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 15}}));
}

}  // namespace
}  // namespace roadsquad
