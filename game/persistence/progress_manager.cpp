/*
 * Reads and writes two integer counters in the preference store, giving 0 for a key not yet saved.
 */
#include "game/persistence/progress_manager.h"

#include "engine/prefs/prefs.h"

namespace roadsquad {

int ProgressManager::GetLastCompletedLevel() {
  return rs::PreferenceStore::Instance().GetInt(LAST_COMPLETED_LEVEL_KEY, 0);
}

int ProgressManager::GetCoinsCount() {
  return rs::PreferenceStore::Instance().GetInt(COINS_COUNT_KEY, 0);
}

void ProgressManager::SetCoinsCount(int value) {
  // Stored before the event is raised, so a listener calling GetCoinsCount gets the new value.
  rs::PreferenceStore::Instance().SetInt(COINS_COUNT_KEY, value);
  OnValueBarCountChanged(COINS_VALUE_BAR_INDEX, value);
}

}  // namespace roadsquad
