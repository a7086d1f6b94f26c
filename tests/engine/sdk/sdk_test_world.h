#pragma once
// SdkTestWorld: a test world with a private user data folder and a private content folder,
// so each test decides which settings, remote values, ads.json and text tables exist, and a
// capture of every log line. Shared by the SDK tests and the game's facade tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/resources.h"
#include "engine/prefs/prefs.h"
#include "engine/sdk/sdk.h"
#include "tests/support/test_world.h"

namespace rs::testing {

class SdkTestWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    PublisherSdk::Reset();
    userDir = MakeTempFolder("roadsquad-sdk-user-");
    contentDir = MakeTempFolder("roadsquad-sdk-content-");
    UserData::SetDirectoryOverride(userDir.string());
    previousRoot = Resources::root();
    Resources::SetRoot(contentDir);
    PreferenceStore::ResetInstanceForTests();
    previousSink = Log::SetSink(
        [this](LogLevel level, std::string_view text) { logLines.emplace_back(level, text); });
    previousLevel = Log::MinimumLevel();
    Log::SetMinimumLevel(LogLevel::Debug);
  }

  void TearDown() override {
    TestWorld::TearDown();
    PublisherSdk::Reset();
    PreferenceStore::ResetInstanceForTests();
    Log::SetSink(std::move(previousSink));
    Log::SetMinimumLevel(previousLevel);
    UserData::SetDirectoryOverride("");
    Resources::SetRoot(previousRoot);
    std::error_code error;
    std::filesystem::remove_all(userDir, error);
    std::filesystem::remove_all(contentDir, error);
  }

  static std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temp folder";
    return pattern;
  }

  static void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  void WriteUserFile(const std::string& name, std::string_view text) {
    WriteFile(userDir / name, text);
  }
  void WriteContentFile(const std::string& name, std::string_view text) {
    WriteFile(contentDir / name, text);
  }

  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path AnalyticsFile() const { return userDir / AnalyticsLog::kFileName; }

  // Every line of analytics.jsonl, parsed (a line that does not parse is a null value).
  std::vector<nlohmann::json> AnalyticsLines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream text(ReadFile(AnalyticsFile()));
    for (std::string line; std::getline(text, line);) {
      lines.push_back(nlohmann::json::parse(line, nullptr, false));
      if (lines.back().is_discarded()) lines.back() = nullptr;
    }
    return lines;
  }
  // The analytics lines of one event, in order.
  std::vector<nlohmann::json> EventsNamed(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const auto& line : AnalyticsLines())
      if (line.is_object() && line.value("event", "") == name) found.push_back(line);
    return found;
  }

  // Starts the SDK with the given start-up delay and steps until it has started up.
  void StartSdk(float delaySeconds = 0.0f, SdkConfig config = {}) {
    WriteContentFile("sdk_settings.json",
                     nlohmann::json{{"startupDelaySeconds", delaySeconds}}.dump());
    PublisherSdk::Start(std::move(config));
    for (int i = 0; i < 1000 && !PublisherSdk::IsInitialized(); ++i) StepFrame();
    ASSERT_TRUE(PublisherSdk::IsInitialized());
  }

  bool LogMentions(std::string_view text) const {
    for (const auto& line : logLines)
      if (line.second.find(text) != std::string::npos) return true;
    return false;
  }
  int CountLog(LogLevel level) const {
    int count = 0;
    for (const auto& line : logLines) count += line.first == level;
    return count;
  }

  std::filesystem::path userDir;
  std::filesystem::path contentDir;
  std::vector<std::pair<LogLevel, std::string>> logLines;

 private:
  LogSink previousSink;
  LogLevel previousLevel = LogLevel::Info;
  std::filesystem::path previousRoot;
};

}  // namespace rs::testing
