/*
 * Checks how SDK settings are loaded, that the key and secret stay out of the log and analytics,
 * and how a language and its texts are chosen. The fixture tests write settings and tables into
 * private folders, while ScopedEnv steers the locale variables. Each test puts its files and
 * variables in place before the first call that depends on them. The last test reads the shipped
 * tables instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/engine/sdk/sdk_test_world.h"

namespace rs {
namespace {

using SdkSettingsTest = testing::SdkTestWorld;
using LocalizationTest = testing::SdkTestWorld;

// The leak test searches the log and analytics for these two texts, so they must not occur in
// ordinary messages. Both also have the well-formed shape.
constexpr const char* kKey = "qzxkvwj";
constexpr const char* kSecret = "Zq8Xv2Lm9Rt4Wy7Bn3Kd6Hf1Jp5Gs0Ce";

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied at once, because setenv may invalidate the pointer that getenv
    // returned. A null value means the variable is unset for the test.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty old_ means the variable did not exist, which differs from being set to an empty
    // text, so it is removed again.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(SdkSettingsTest, UserFileOverridesTheShippedSettingsKeyByKey) {
  WriteContentFile(
      "sdk_settings.json",
      R"({"appKey": "shipped", "storeUrl": "https://store.example/a", "startupDelaySeconds": 2})");
  WriteUserFile("sdk_settings.json",
                std::string(R"({"appKey": ")") + kKey + R"(", "startupDelaySeconds": -3})");
  // Clamping applies to the merged value: -3 replaces the shipped 2 and then becomes 0, rather
  // than falling back to 2.
  const SdkSettings settings = SdkSettings::Load();
  EXPECT_EQ(settings.appKey, kKey);
  EXPECT_EQ(settings.storeUrl, "https://store.example/a");
  EXPECT_EQ(settings.startupDelaySeconds, 0.0f);  // negative clamped
}

// Each refused text breaks one rule: a key of six letters, a capital, a digit; a secret of 33
// characters, or one of 32 with a hyphen.
TEST(SdkSettingsShape, KeyAndSecretShapes) {
  EXPECT_TRUE(SdkSettings::IsWellFormedAppKey("abcdefg"));
  EXPECT_FALSE(SdkSettings::IsWellFormedAppKey("abcdef"));
  EXPECT_FALSE(SdkSettings::IsWellFormedAppKey("abcdefG"));
  EXPECT_FALSE(SdkSettings::IsWellFormedAppKey("abcdef1"));
  EXPECT_TRUE(SdkSettings::IsWellFormedAppSecret(kSecret));
  EXPECT_FALSE(SdkSettings::IsWellFormedAppSecret(std::string(kSecret) + "a"));
  EXPECT_FALSE(SdkSettings::IsWellFormedAppSecret("Zq8Xv2Lm9Rt4Wy7Bn3Kd6Hf1Jp5Gs0C-"));
}

// The whole life of the SDK with a real key and secret: neither ever reaches the log or the
// analytics file, whatever happens, including the settings being broken or mistyped.
TEST_F(SdkSettingsTest, KeyAndSecretAreNeverLoggedOrRecorded) {
  const std::string settings = std::string(R"({"appKey": ")") + kKey + R"(", "appSecret": ")" +
                               kSecret + R"(", "startupDelaySeconds": 0})";
  WriteUserFile("sdk_settings.json", settings);
  SdkConfig config;
  config.appKey = PublisherSdk::Settings().appKey;
  ASSERT_EQ(config.appKey, kKey);
  ASSERT_EQ(PublisherSdk::Settings().appSecret, kSecret);
  PublisherSdk::Start(config);
  StepFrames(3);
  PublisherSdk::TrackLevelStarted(1, "");
  PublisherSdk::ShowRewarded("p", [](bool) {});
  StepSeconds(3.5);
  PublisherSdk::ShowRatePopup();

  // A different key at start, then broken and mistyped settings files.
  Engine::Reset();
  // This key disagrees with the one in the settings file, a case where a message could be tempted
  // to quote either.
  config.appKey = "abcdefg";
  PublisherSdk::Start(config);
  Engine::Reset();
  // The parse error sits right after the secret, where a parser quotes what it last read.
  WriteUserFile("sdk_settings.json", std::string(R"({"appKey": ")") + kKey +
                                         R"(", "appSecret": ")" + kSecret + R"(" x)");
  PublisherSdk::Start(config);
  Engine::Reset();
  // This file parses, but the key sits in an array and the secret is a member name, so a message
  // that printed the mistyped value would reveal it.
  WriteUserFile("sdk_settings.json", std::string(R"({"appKey": [")") + kKey +
                                         R"("], "appSecret": {")" + kSecret + R"(": 1}})");
  PublisherSdk::Start(config);

  // These checks prove that the log was captured and both bad files were read; otherwise the
  // search below could pass on nothing.
  ASSERT_FALSE(logLines.empty());
  EXPECT_TRUE(LogMentions("sdk_settings.json does not parse"));
  EXPECT_TRUE(LogMentions("\"appSecret\" is not a text"));
  for (const auto& [level, text] : logLines) {
    EXPECT_EQ(text.find(kSecret), std::string::npos) << text;
    EXPECT_EQ(text.find(kKey), std::string::npos) << text;
  }
  const std::string analytics = ReadFile(AnalyticsFile());
  EXPECT_FALSE(analytics.empty());
  EXPECT_EQ(analytics.find(kSecret), std::string::npos);
  EXPECT_EQ(analytics.find(kKey), std::string::npos);
}

TEST(LocalizationLanguage, LocaleNamesGiveTheirLanguage) {
  // Territory, encoding and modifier are cut off and the rest is lower-cased. C and POSIX name no
  // language, and neither does a path, which matters because a language selects a file such as
  // localization/de.json.
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"}, {"pt_BR", "pt"},   {"EN", "en"},
      {"es-ES", "es"},       {"fr@euro", "fr"}, {"C", ""},
      {"POSIX", ""},         {"C.UTF-8", ""},   {"", ""},
      {"../../etc", ""},
  };
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(Localization::LanguageOfLocale(locale), language) << locale;
}

TEST(LocalizationLanguage, LcAllWinsOverLang) {
  ScopedEnv all("LC_ALL", "es_ES.UTF-8");
  // LC_MESSAGES ranks between the other two, so a value from the surrounding shell could hide LANG
  // in the second check.
  ScopedEnv messages("LC_MESSAGES", nullptr);
  ScopedEnv lang("LANG", "de_DE.UTF-8");
  EXPECT_EQ(Localization::SystemLanguage(), "es");
  // An empty LC_ALL counts as unset. Destructors run in reverse order, so this one puts back the
  // Spanish value before the first restores the original.
  ScopedEnv noAll("LC_ALL", "");
  EXPECT_EQ(Localization::SystemLanguage(), "de");
}

class LocalizationTables : public testing::SdkTestWorld {
 protected:
  void SetUp() override {
    SdkTestWorld::SetUp();
    // The base SetUp creates contentDir, so the tables can only be written after it.
    WriteContentFile(
        "localization/en.json",
        R"({"hello": "Hello", "only_en": "English only", "count": "{0} of {1}", "number": 3})");
    WriteContentFile("localization/de.json", R"({"hello": "Hallo", "count": "{0} von {1}"})");
  }
};

TEST_F(LocalizationTables, SystemLanguageFirstThenEnglishThenTheKey) {
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", nullptr);
  ScopedEnv lang("LANG", "de_DE.UTF-8");
  EXPECT_EQ(PublisherSdk::Language(), "de");
  EXPECT_EQ(PublisherSdk::Localize("hello"), "Hallo");
  // The fallback works per key: the German table lacks this one, so only this text comes from
  // English.
  EXPECT_EQ(PublisherSdk::Localize("only_en"), "English only");
  EXPECT_EQ(PublisherSdk::Localize("no_such_key"), "no_such_key");
  EXPECT_EQ(PublisherSdk::Localize("number"), "number");  // not a text: skipped
}

TEST_F(LocalizationTables, ALanguageWithoutATableFallsBackToEnglish) {
  ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
  // Language() names the table in use, not the locale asked for.
  EXPECT_EQ(PublisherSdk::Language(), "en");
  EXPECT_EQ(PublisherSdk::Localize("hello"), "Hello");
}

TEST_F(LocalizationTables, TheSettingForcesALanguage) {
  ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
  // The setting beats LC_ALL and its case does not matter; without it French would fall back to
  // "Hello".
  WriteUserFile("sdk_settings.json", R"({"language": "DE"})");
  EXPECT_EQ(PublisherSdk::Localize("hello"), "Hallo");
}

TEST_F(LocalizationTables, PlaceholdersTakeTheValuesOnce) {
  ScopedEnv all("LC_ALL", "de");
  // The first value looks like a placeholder itself. Replacing in repeated passes would give "5
  // von 5"; a single pass leaves it alone. Without values the placeholders stay.
  const std::string values[] = {"{1}", "5"};
  EXPECT_EQ(PublisherSdk::Localize("count", values), "{1} von 5");
  EXPECT_EQ(PublisherSdk::Localize("count"), "{0} von {1}");
}

// The shipped tables: English has every text the others have, so nothing shows as a bare key.
TEST(ShippedLocalization, EveryLanguageKeyExistsInEnglish) {
  const std::filesystem::path folder =
      std::filesystem::path(ROADSQUAD_CONTENT_DIR) / "localization";
  const auto english = ReadSettingsFile(folder / "en.json");
  ASSERT_TRUE(english.has_value());
  int tables = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const auto table = ReadSettingsFile(entry.path());
    ASSERT_TRUE(table.has_value()) << entry.path();
    ++tables;
    for (const auto& [key, text] : table->items()) {
      EXPECT_TRUE(text.is_string()) << entry.path() << " " << key;
      // The check runs one way only, since a key missing from another table falls back to English.
      EXPECT_TRUE(english->contains(key)) << entry.path() << " " << key;
    }
  }
  // English is counted too, so at least one other table must exist for the comparison to mean
  // anything.
  EXPECT_GE(tables, 2);
}

}  // namespace
}  // namespace rs
