/*
 * Checks how remote configuration is loaded, merged and converted. The fixture tests write a
 * shipped file and sometimes a user file, start the SDK, and read the merged result through
 * PublisherSdk::Remote(). Files have to be in place before StartSdk or ReloadRemoteConfig, since
 * that is when their values are picked up. The getter test needs neither files nor a running SDK:
 * it fills a RemoteConfig by hand.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/sdk/sdk_test_world.h"

namespace rs {
namespace {

using RemoteConfigTest = testing::SdkTestWorld;

// The content file exists from the start, yet nothing is visible before the SDK starts; version 0
// means that no load has happened.
TEST_F(RemoteConfigTest, EmptyUntilStartThenTheContentValues) {
  WriteContentFile("remote_config.json",
                   R"({"is_stories_available": 1, "disabled_chunks": "a,b"})");
  EXPECT_FALSE(PublisherSdk::Remote().Has("is_stories_available"));
  EXPECT_EQ(PublisherSdk::RemoteConfigVersion(), 0u);
  StartSdk();
  EXPECT_EQ(PublisherSdk::Remote().GetInt("is_stories_available"), 1);
  EXPECT_EQ(PublisherSdk::Remote().GetString("disabled_chunks"), "a,b");
  EXPECT_GT(PublisherSdk::RemoteConfigVersion(), 0u);
}

TEST_F(RemoteConfigTest, TheUserFileOverridesKeyByKey) {
  WriteContentFile("remote_config.json", R"({"a": 1, "b": "shipped", "c": true})");
  WriteUserFile("remote_config.json", R"({"a": 2, "d": "added"})");
  StartSdk();
  const RemoteConfig& remote = PublisherSdk::Remote();
  // Only "a" is in both files, so the user's 2 replaces 1; "b" and "c" survive from the shipped
  // file and "d" is added.
  EXPECT_EQ(remote.GetInt("a"), 2);
  EXPECT_EQ(remote.GetString("b"), "shipped");
  EXPECT_TRUE(remote.GetBool("c"));
  EXPECT_EQ(remote.GetString("d"), "added");
}

// A typo in the override must not leave half a configuration: the whole file is ignored.
TEST_F(RemoteConfigTest, ABrokenFileIsReportedAndIgnored) {
  WriteContentFile("remote_config.json", R"({"a": 1, "b": "shipped"})");
  // The text breaks only after both values, so keeping what was read so far would show up as 2 and
  // "local".
  WriteUserFile("remote_config.json", R"({"a": 2, "b": "local",)");
  StartSdk();
  EXPECT_EQ(PublisherSdk::Remote().GetInt("a"), 1);
  EXPECT_EQ(PublisherSdk::Remote().GetString("b"), "shipped");
  EXPECT_TRUE(LogMentions("remote_config.json does not parse"));

  // Not an object at all counts as broken too.
  WriteUserFile("remote_config.json", R"([1, 2])");
  PublisherSdk::ReloadRemoteConfig();
  EXPECT_EQ(PublisherSdk::Remote().GetInt("a"), 1);
  EXPECT_TRUE(LogMentions("is not a JSON object"));

  // A broken shipped file leaves only the override.
  WriteContentFile("remote_config.json", "{");
  WriteUserFile("remote_config.json", R"({"b": "local"})");
  PublisherSdk::ReloadRemoteConfig();
  // "a" was 1 until this reload, so its absence shows that a load starts from nothing and not from
  // the previous values.
  EXPECT_FALSE(PublisherSdk::Remote().Has("a"));
  EXPECT_EQ(PublisherSdk::Remote().GetString("b"), "local");
}

TEST_F(RemoteConfigTest, VersionGrowsWithEveryLoadAndAcrossResets) {
  StartSdk();
  const uint64_t first = PublisherSdk::RemoteConfigVersion();
  PublisherSdk::ReloadRemoteConfig();
  const uint64_t second = PublisherSdk::RemoteConfigVersion();
  EXPECT_GT(second, first);
  // The count must not restart with the engine, or code comparing a remembered version could miss
  // the new load.
  Engine::Reset();
  StartSdk();
  EXPECT_GT(PublisherSdk::RemoteConfigVersion(), second);
}

TEST(RemoteConfigGetters, ConvertPlainMeaningsAndOtherwiseGiveTheDefault) {
  RemoteConfig remote;
  remote.Set("int", 3);
  remote.Set("negative", -4);
  remote.Set("whole_float", 3.0);
  remote.Set("fraction", 2.5);
  remote.Set("true", true);
  remote.Set("text_int", "12");
  remote.Set("text_float", "0.25");
  remote.Set("text_word", "twelve");
  remote.Set("text_padded", " 12");
  remote.Set("text_true", "true");
  remote.Set("huge", 1e12);
  // 2^40 does not fit a 32-bit int and would be cut to 0; the getter has to give the default
  // instead.
  remote.Set("huge_int", int64_t{1} << 40);
  remote.Set("null", nullptr);
  remote.Set("object",
             nlohmann::json{{"levels", nlohmann::json::array({{{"path", "Levels/L1"}}})}});
  remote.Set("two", 2);

  struct IntCase {
    const char* key;
    int expected;
  };
  // The default -1 marks a refused conversion. 3.0 has no fraction and gives 3, while 2.5 is
  // refused rather than rounded; a text must be a number from its first character, so " 12" fails.
  const IntCase intCases[] = {
      {"int", 3},       {"negative", -4},  {"whole_float", 3},  {"fraction", -1}, {"true", 1},
      {"text_int", 12}, {"text_word", -1}, {"text_padded", -1}, {"huge", -1},     {"huge_int", -1},
      {"null", -1},     {"object", -1},    {"missing", -1},
  };
  for (const IntCase& c : intCases) EXPECT_EQ(remote.GetInt(c.key, -1), c.expected) << c.key;

  EXPECT_FLOAT_EQ(remote.GetFloat("fraction", -1), 2.5f);
  EXPECT_FLOAT_EQ(remote.GetFloat("text_float", -1), 0.25f);
  EXPECT_FLOAT_EQ(remote.GetFloat("int", -1), 3.0f);
  EXPECT_FLOAT_EQ(remote.GetFloat("text_word", -1), -1.0f);
  // A boolean converts to an int but not to a float.
  EXPECT_FLOAT_EQ(remote.GetFloat("true", -1), -1.0f);

  EXPECT_TRUE(remote.GetBool("true", false));
  EXPECT_TRUE(remote.GetBool("text_true", false));
  // The defaults are picked to expose wrong rules: reading nonzero as true would fail on 3.0, and
  // reading everything but 1 as false would fail on 2.
  EXPECT_FALSE(remote.GetBool("whole_float", false));  // 3.0 is no switch value
  EXPECT_TRUE(remote.GetBool("two", true));            // nor is 2
  EXPECT_TRUE(remote.GetBool("missing", true));
  remote.Set("one", 1);
  EXPECT_TRUE(remote.GetBool("one", false));

  // Values that are not texts come back as compact JSON, but null counts as absent and gives the
  // default.
  EXPECT_EQ(remote.GetString("object"), R"({"levels":[{"path":"Levels/L1"}]})");
  EXPECT_EQ(remote.GetString("int"), "3");
  EXPECT_EQ(remote.GetString("null", "none"), "none");
  EXPECT_EQ(remote.GetString("text_int"), "12");
}

}  // namespace
}  // namespace rs
