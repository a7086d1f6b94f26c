#pragma once
// AnalyticKeys: the event names and values that callers pass to QuilloController::TrackEvent
// (unit upgrades, deaths, bandit ambush answers).

namespace roadsquad {

struct AnalyticKeys {
  static constexpr const char* UPGRADE_CHARACTER = "upgrade_character";
  static constexpr const char* PLAYER_DIE = "player_die";
  static constexpr const char* BANDIT_AMBUSH = "bandit_ambush";
  static constexpr const char* MONEY = "money";
  static constexpr const char* ADS = "ads";
};

}  // namespace roadsquad
