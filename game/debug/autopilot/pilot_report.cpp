/*
 * Gathers one tally per level from currency and analytics events and writes it as a JSON line.
 * BeginLevel opens a tally, EndLevel fixes its result, and the next BeginLevel or Finish writes
 * it. Between EndLevel and the write, currency, upgrades and ads still count, while wipes do not.
 * The report owns its file and its two listeners, and gives up both in its destructor.
 */
#include "game/debug/autopilot/pilot_report.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "game/ads/analytic_keys.h"
#include "game/ads/quillo_controller.h"
#include "game/persistence/currency_manager.h"

namespace roadsquad {
namespace {

// Lives to the end of the process: it listens to static events, which may be gone by the time
// static objects are destroyed. Each line is flushed as it is written, so nothing waits on it.
PilotReport*& RunReport() {
  // Returned by reference, so OpenForRun can replace the pointer itself.
  static PilotReport* report = nullptr;
  return report;
}

// The slot numbers must match the order ByCurrency reads them in; -1 marks a type that is not
// counted.
int CurrencySlot(ResourceType type) {
  switch (type) {
    case ResourceType::Money:
      return 0;
    case ResourceType::Oil:
      return 1;
    case ResourceType::Steel:
      return 2;
    case ResourceType::None:
      break;
  }
  return -1;
}

nlohmann::ordered_json ByCurrency(const std::array<int64_t, 3>& amounts) {
  return nlohmann::ordered_json{{"money", amounts[0]}, {"oil", amounts[1]}, {"steel", amounts[2]}};
}

// Tenths are enough for metres and seconds, and keep the lines short.
double Tenths(double value) {
  // For example, 415.24 becomes 4152.4, rounds to 4152 and gives 415.2.
  return std::round(value * 10.0) / 10.0;
}

}  // namespace

nlohmann::ordered_json PilotLevelTally::ToJson() const {
  return nlohmann::ordered_json{{"pilot", pilot},
                                {"level", level},
                                {"completed", completed},
                                {"road_m", Tenths(roadMetres)},
                                {"simulated_s", Tenths(simulatedSeconds)},
                                {"units_lost", unitsLost},
                                {"wipes", wipes},
                                {"earned", ByCurrency(earned)},
                                {"spent", ByCurrency(spent)},
                                {"upgrades", upgrades},
                                {"rewarded_ads", rewardedAds},
                                {"interstitials", interstitials}};
}

std::string PilotReport::OpenForRun(const std::string& path) {
  if (path.empty()) return "--pilot-report needs a file name";
  // Opened before the old report is deleted, so a path that cannot be opened leaves an earlier
  // report in place.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return "--pilot-report cannot write '" + path + "': " + std::strerror(errno);
  delete RunReport();
  RunReport() = new PilotReport(file);
  return {};
}

PilotReport* PilotReport::ForRun() {
  return RunReport();
}

PilotReport::PilotReport(std::FILE* file) : file(file) {
  currencyListener = CurrencyManager::OnStoredCurrencyChanged.AddListener(
      [this](ResourceType type, int change) { CurrencyManager_OnStoredCurrencyChanged(type, change); });
  analyticsListener = QuilloController::OnTracked().AddListener(
      [this](const std::string& event, const nlohmann::ordered_json& arguments) {
        QuilloController_OnTracked(event, arguments);
      });
}

PilotReport::~PilotReport() {
  CurrencyManager::OnStoredCurrencyChanged.RemoveListener(currencyListener);
  QuilloController::OnTracked().RemoveListener(analyticsListener);
  if (file) std::fclose(file);
}

void PilotReport::BeginLevel(const std::string& pilot, const std::string& level) {
  if (isOpen) WriteLine();
  // The whole tally is reset here, so SetRoadMetres has to come after BeginLevel or its value is
  // lost.
  tally = PilotLevelTally();
  tally.pilot = pilot;
  tally.level = level;
  isOpen = true;
  isEnded = false;
}

void PilotReport::EndLevel(bool completed, double simulatedSeconds, int unitsLost) {
  // The first call for a level wins. If a level ended as completed at 171.3 seconds, the
  // EndLevel(false, ...) inside Finish changes nothing.
  if (!isOpen || isEnded) return;
  tally.completed = completed;
  tally.simulatedSeconds = simulatedSeconds;
  tally.unitsLost = unitsLost;
  isEnded = true;
}

void PilotReport::Finish(double simulatedSecondsIfOpen, int unitsLostIfOpen) {
  if (!isOpen) return;
  EndLevel(false, simulatedSecondsIfOpen, unitsLostIfOpen);
  WriteLine();
}

void PilotReport::WriteLine() {
  // Cleared before writing, so a level counts as closed even when the write fails, and its line is
  // not tried again.
  isOpen = false;
  if (!file) return;
  const std::string line = tally.ToJson().dump() + "\n";
  if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fflush(file) != 0)
    rs::Log::Error("pilot report: cannot write its line for ", tally.level, " (",
                   std::strerror(errno), ")");
}

void PilotReport::CurrencyManager_OnStoredCurrencyChanged(ResourceType type, int change) {
  const int slot = CurrencySlot(type);
  if (!isOpen || slot < 0) return;
  // Spending arrives as a negative change: -30 is subtracted from spent, which raises it by 30.
  if (change > 0) tally.earned[static_cast<size_t>(slot)] += change;
  else tally.spent[static_cast<size_t>(slot)] -= change;
}

void PilotReport::QuilloController_OnTracked(const std::string& event,
                                             const nlohmann::ordered_json& arguments) {
  if (!isOpen) return;
  if (event == "rewarded") ++tally.rewardedAds;
  if (event == "interstitial") ++tally.interstitials;
  // The object check comes before value(), which throws on JSON that is not an object; an event
  // without a name gives an empty string and matches neither key.
  if (event != "custom" || !arguments.is_object()) return;
  const std::string name = arguments.value("name", std::string());
  if (name == AnalyticKeys::UPGRADE_CHARACTER) ++tally.upgrades;
  if (name == AnalyticKeys::PLAYER_DIE && !isEnded) ++tally.wipes;
}

}  // namespace roadsquad
