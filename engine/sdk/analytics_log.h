#pragma once
// AnalyticsLog: the stand-in's analytics transport, a file of one JSON object per line:
//   {"seq":12,"event":"level_started","level":3,"tag":""}
// kept as analytics.jsonl in the user data folder. "seq" counts 1, 2, 3 ... across runs: on
// opening, the last complete line's seq is read back. Every line is flushed to the system as
// it is written, so a killed process keeps all earlier lines; a torn last line left by a crash
// is skipped when reading seq and closed with a line break before the next line, never
// overwritten.
//
// The file is opened on the first event, in the user data folder as it is then; when that
// folder changes (tests, --data-dir) the next event opens the file of the new folder. If the
// file cannot be written the events still reach the debug log and the warning says so once.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rs {

class AnalyticsLog {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  AnalyticsLog() = default;
  ~AnalyticsLog();
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  // Writes {"seq":n,"event":event,...arguments} and returns n. `arguments` must be an object;
  // its members follow "event" in their order.
  int64_t Append(std::string_view event, const nlohmann::ordered_json& arguments);

  // The seq of the last line written or read back (0 before any).
  int64_t lastSeq() const { return seq; }
  // The file in use, or empty before the first event.
  const std::filesystem::path& path() const { return filePath; }

  void Close();

  // Called with every line written (the browser build prints them to the console too).
  static void SetLineListener(std::function<void(const std::string&)> listener);

  // The "seq" of the last complete, readable line of `file`; 0 when there is none.
  static int64_t ReadLastSeq(const std::filesystem::path& file);

 private:
  void OpenFor(const std::filesystem::path& file);

  std::FILE* stream = nullptr;
  std::filesystem::path filePath;
  int64_t seq = 0;
  bool writeFailing = false;
};

}  // namespace rs
