#pragma once
// ProgressManager: two older progress counters kept straight in the preference store — the
// last completed level the win window shows, and the coins the social-network button gives.
// A change of the coin count is announced so the coin value bar can show it.

#include "engine/core/event.h"

namespace roadsquad {

class ProgressManager {
 public:
  static constexpr const char* LAST_COMPLETED_LEVEL_KEY = "last_completed_level";
  static constexpr const char* COINS_COUNT_KEY = "coins_count";
  // The value bar that shows the coin count.
  static constexpr int COINS_VALUE_BAR_INDEX = 0;

  // Raised with (value bar index, new count) whenever CoinsCount is set.
  static inline rs::Event<int, int> OnValueBarCountChanged;

  static int GetLastCompletedLevel();
  static int GetCoinsCount();
  static void SetCoinsCount(int value);
};

}  // namespace roadsquad
