#pragma once
// PilotReport (`--pilot-report FILE`): one JSON line per level the autopilot played, for the
// difficulty table of the campaign:
//
//   {"pilot":"weak","level":"level_2","completed":true,"road_m":415.2,"simulated_s":171.3,
//    "units_lost":14,"wipes":1,"earned":{"money":120,"oil":30,"steel":0},
//    "spent":{"money":100,"oil":30,"steel":0},"upgrades":0,"rewarded_ads":0,"interstitials":2}
//
// Everything comes from the game's own reports: currencies from the stored balance's changes
// (drops add, payments take away), upgrades, wipes ("player_die") and ads from the analytics
// events; the pilot adds the road's length, the simulated time and the units lost. A level's
// line is written when the next level begins or the run ends, so a reward paid on the way out
// of a level still counts for it and the lines add up to the store's change over the run. A
// level the run ended in before its finish is written with "completed":false: a wall.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/event.h"
#include "game/common/resource_type.h"

namespace roadsquad {

struct PilotLevelTally {
  std::string pilot;
  std::string level;
  bool completed = false;
  double roadMetres = 0;
  double simulatedSeconds = 0;
  int unitsLost = 0;
  int wipes = 0;
  // By currency: Money, Oil, Steel.
  std::array<int64_t, 3> earned{};
  std::array<int64_t, 3> spent{};
  int upgrades = 0;
  int rewardedAds = 0;
  int interstitials = 0;

  nlohmann::ordered_json ToJson() const;
};

class PilotReport {
 public:
  // Opens (and empties) FILE for this run's lines; empty when it worked, else why not.
  static std::string OpenForRun(const std::string& path);
  // The run's report, or null without --pilot-report.
  static PilotReport* ForRun();

  ~PilotReport();

  // A level begins: the one before it is written out.
  void BeginLevel(const std::string& pilot, const std::string& level);
  void SetRoadMetres(double metres) { tally.roadMetres = metres; }
  // The level's finish (or the moment the run gave up on it).
  void EndLevel(bool completed, double simulatedSeconds, int unitsLost);
  // Writes the open level's line, if any (the run is over).
  void Finish(double simulatedSecondsIfOpen, int unitsLostIfOpen);

 private:
  explicit PilotReport(std::FILE* file);
  void WriteLine();
  void CurrencyManager_OnStoredCurrencyChanged(ResourceType type, int change);
  void QuilloController_OnTracked(const std::string& event, const nlohmann::ordered_json& arguments);

  std::FILE* file = nullptr;
  PilotLevelTally tally;
  bool isOpen = false;    // a level's line is yet to be written
  bool isEnded = false;   // ...and its finish is already counted
  rs::ListenerId currencyListener = 0;
  rs::ListenerId analyticsListener = 0;
};

}  // namespace roadsquad
