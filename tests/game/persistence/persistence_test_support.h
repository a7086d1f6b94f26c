#pragma once
// Helpers for tests that touch the player's saves: a private data folder per test (so tests
// run in parallel), a fixed local time zone, and a log capture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/user_data_dir.h"
#include "engine/prefs/prefs.h"
#include "game/persistence/saved_player_parameters_manager.h"

namespace roadsquad::test {

// A fresh user data folder with a fresh preference store, removed afterwards.
class SaveFolder {
 public:
  SaveFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "roadsquad-saves-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
    rs::UserData::SetDirectoryOverride(path.string());
    rs::PreferenceStore::ResetInstanceForTests();
    SavedPlayerParametersManager::ResetForTests();
  }
  ~SaveFolder() {
    rs::PreferenceStore::ResetInstanceForTests();
    SavedPlayerParametersManager::ResetForTests();
    rs::UserData::SetDirectoryOverride("");
    std::error_code error;
    if (!path.empty()) std::filesystem::remove_all(path, error);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  // Closes the store as a quit would and opens it again from the file, as the next run does.
  void Restart() {
    rs::PreferenceStore::ResetInstanceForTests();
    SavedPlayerParametersManager::ResetForTests();
  }
  std::filesystem::path File() const { return path / "prefs.sqlite3"; }

  std::filesystem::path path;
};

// Sets the process's local time zone (POSIX form, "XST-3" is three hours ahead of universal
// time) for the object's lifetime.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (previous)
      setenv("TZ", previous->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> previous;
};

// Routes the log into a list for the object's lifetime.
class LogCapture {
 public:
  LogCapture() {
    previous = rs::Log::SetSink(
        [this](rs::LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
  }
  ~LogCapture() { rs::Log::SetSink(std::move(previous)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view part) const {
    for (const auto& line : lines)
      if (line.second.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::pair<rs::LogLevel, std::string>> lines;

 private:
  rs::LogSink previous;
};

}  // namespace roadsquad::test
