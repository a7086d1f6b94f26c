/*
 * Gives the game typed access to the settings held by QuilloDefaultConfig. Nothing is cached here:
 * getters go back to Config() on each call, and the one setter writes to the config it returns.
 */
#include "game/persistence/remote/ab_test_controller.h"

#include "game/persistence/remote/quillo_default_config.h"

namespace roadsquad {

std::string AbTestController::PregeneratedLevelPaths() {
  return QuilloDefaultConfig::Config().pregenerated_levels;
}

bool AbTestController::IsAlternativeCharacters() {
  // Only 1 means on; 0 or another number such as 2 reads as false. The other switches follow the
  // same rule.
  return QuilloDefaultConfig::Config().is_alternative_characters == 1;
}

void AbTestController::SetIsAlternativeCharacters(bool value) {
  // Writes the same 1 that IsAlternativeCharacters tests for.
  QuilloDefaultConfig::Config().is_alternative_characters = value ? 1 : 0;
}

bool AbTestController::IsStoriesAvailable() {
  return QuilloDefaultConfig::Config().is_stories_available == 1;
}

bool AbTestController::IsRewardTruckAvailable() {
  return QuilloDefaultConfig::Config().is_reward_truck_available == 1;
}

std::string AbTestController::DisabledChunks() {
  return QuilloDefaultConfig::Config().disabled_chunks;
}

int AbTestController::LevelsBetweenBonusLevel() {
  return QuilloDefaultConfig::Config().levels_between_bonus_level;
}

std::string AbTestController::PregeneratedBonusLevels() {
  return QuilloDefaultConfig::Config().pregenerated_bonus_levels;
}

}  // namespace roadsquad
