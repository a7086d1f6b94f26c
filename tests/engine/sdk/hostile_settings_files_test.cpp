// The player's settings files and the remote configuration as an attacker or a broken disk
// would leave them: every one gives one warning and the documented defaults, never a crash,
// and the player's file stays where it was.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/sdk/ad_settings.h"
#include "engine/sdk/localization.h"
#include "engine/sdk/remote_config.h"
#include "engine/sdk/sdk_settings.h"
#include "tests/engine/sdk/sdk_test_world.h"

namespace rs {
namespace {

struct HostileText {
  const char* name;
  std::string text;
};

void PrintTo(const HostileText& text, std::ostream* out) {
  *out << text.name;
}

std::string Nested(int depth, char open, char close) {
  return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"a\":";
  text += "1";
  text += std::string(static_cast<size_t>(depth), '}');
  return text;
}

// Texts none of the files may be, each refused whole with one warning.
std::vector<HostileText> UnreadableTexts() {
  return {
      {"number past a double", R"({"durationSeconds":1e999})"},
      {"negative number past a double", R"({"startupDelaySeconds":-1e999,"a":1})"},
      {"arrays 100000 deep", Nested(100000, '[', ']')},
      {"objects 100000 deep", NestedObjects(100000)},
      {"cut off", R"({"available":tr)"},
      {"text after the value", R"({"available":true} {"x":1})"},
      {"bad UTF-8", "{\"a\":\"\xff\xfe\"}"},
      {"lone surrogate", R"({"a":"\ud800"})"},
      {"not an object", R"([{"available":false}])"},
      {"a bare text", R"("durationSeconds")"},
      {"empty", ""},
  };
}

class HostileSettingsFiles : public testing::SdkTestWorld,
                             public ::testing::WithParamInterface<HostileText> {
 protected:
  int Warnings() const { return CountLog(LogLevel::Warning) + CountLog(LogLevel::Error); }
};

TEST_P(HostileSettingsFiles, AdsJsonGivesTheDefaultsAndOneWarning) {
  WriteUserFile(AdSettings::kFileName, GetParam().text);
  const AdSettings defaults;
  const AdSettings loaded = AdSettings::LoadGameFile();
  EXPECT_EQ(loaded.interstitialAvailable, defaults.interstitialAvailable);
  EXPECT_EQ(loaded.rewardedAvailable, defaults.rewardedAvailable);
  EXPECT_EQ(loaded.interstitialDurationSeconds, defaults.interstitialDurationSeconds);
  EXPECT_EQ(loaded.rewardedDurationSeconds, defaults.rewardedDurationSeconds);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(ReadFile(userDir / AdSettings::kFileName), GetParam().text);  // left for the player
}

TEST_P(HostileSettingsFiles, RemoteConfigOverrideLeavesTheShippedValues) {
  WriteContentFile(RemoteConfig::kFileName, R"({"is_stories_available":1,"levels":"L"})");
  WriteUserFile(RemoteConfig::kFileName, GetParam().text);
  const RemoteConfig config = RemoteConfig::LoadGameFiles();
  EXPECT_EQ(config.GetInt("is_stories_available", 0), 1);
  EXPECT_EQ(config.GetString("levels", ""), "L");
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(ReadFile(userDir / RemoteConfig::kFileName), GetParam().text);
}

TEST_P(HostileSettingsFiles, SdkSettingsAndLocalisationKeepTheirDefaults) {
  WriteUserFile("sdk_settings.json", GetParam().text);
  const SdkSettings defaults;
  EXPECT_EQ(SdkSettings::Load().startupDelaySeconds, defaults.startupDelaySeconds);
  WriteContentFile("localization/en.json", GetParam().text);
  Localization texts;
  texts.Load(contentDir / "localization", "", "en");
  EXPECT_EQ(texts.Get("play"), "play");  // the key stands in for a missing text
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileSettingsFiles, ::testing::ValuesIn(UnreadableTexts()),
                         [](const auto& info) {
                           std::string name;
                           for (char c : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

using RemoteConfigValues = testing::SdkTestWorld;

// Values that parse but are no good as what the game asks for: the caller's default, and a
// text asked for as text comes back as written (bounded, so a walk over it is safe).
TEST_F(RemoteConfigValues, WrongKindsAndLimitsGiveTheCallersDefault) {
  WriteContentFile(RemoteConfig::kFileName, R"({
    "big": 18446744073709551616, "huge": 1e308, "negative": -2147483649, "fraction": 1.5,
    "text": "12x", "list": [1, 2], "object": {"a": [1]}, "flag": 2, "null": null})");
  const RemoteConfig config = RemoteConfig::LoadGameFiles();
  for (const char* key : {"big", "huge", "negative", "fraction", "text", "list", "object", "null"})
    EXPECT_EQ(config.GetInt(key, 7), 7) << key;
  EXPECT_EQ(config.GetFloat("huge", 2.0f), 2.0f);
  EXPECT_TRUE(config.GetBool("flag", true));
  EXPECT_FALSE(config.GetBool("flag", false));
  EXPECT_EQ(config.GetString("object", ""), R"({"a":[1]})");
}

}  // namespace
}  // namespace rs
