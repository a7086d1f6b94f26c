#pragma once
// Helpers shared by the preference tests: a private temp folder per test and a log
// capture, so tests run in parallel and can check what the player's log would say.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace rs::test {

// A fresh folder under the system temp dir, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "roadsquad-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempFolder() {
    std::error_code error;
    if (!path.empty()) std::filesystem::remove_all(path, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path path;
};

// Routes the log into a list for the test's lifetime.
class LogCapture {
 public:
  LogCapture() {
    previous = Log::SetSink(
        [this](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
  }
  ~LogCapture() { Log::SetSink(std::move(previous)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(LogLevel level) const {
    int count = 0;
    for (const auto& line : lines) count += line.first == level;
    return count;
  }
  // The first line of `level` that mentions every one of `parts`, or empty.
  std::string Find(LogLevel level, const std::vector<std::string>& parts) const {
    for (const auto& [lineLevel, text] : lines) {
      if (lineLevel != level) continue;
      bool all = true;
      for (const auto& part : parts) all = all && text.find(part) != std::string::npos;
      if (all) return text;
    }
    return {};
  }

  std::vector<std::pair<LogLevel, std::string>> lines;

 private:
  LogSink previous;
};

}  // namespace rs::test
