// Plain records from outside JSON, with a fallback.

#include "game/persistence/json_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/json_value.h"
#include "persistence_test_support.h"

namespace roadsquad {
namespace {

// Feeds JSON text to JsonHelper and JsonValue and checks when the caller's fallback replaces the
// result. Readable text gives a record even if members are missing, while empty or broken text
// gives the fallback. JsonValue adds the timing: it converts on construction or at the first
// Value() call, then keeps the result.
struct LevelPathEntry {
  std::string path;
  void VisitFields(rs::FieldVisitor& v) { VisitField(v, "path", path); }
  bool operator==(const LevelPathEntry&) const = default;
};

struct LevelPathsRecord {
  std::vector<LevelPathEntry> levels;
  void VisitFields(rs::FieldVisitor& v) { VisitField(v, "levels", levels); }
  bool operator==(const LevelPathsRecord&) const = default;
};

// Differs from an empty record, so the tests can tell a fallback from a record that was read but
// left at its defaults.
const LevelPathsRecord BUILT_IN{{{"Levels/Level_1"}}};

TEST(JsonHelperTest, ReadsStandardJsonAsTheRemoteServiceSendsIt) {
  // "weight" has no field in LevelPathEntry and is skipped without failing the read.
  const std::string text = R"({
    "levels": [ { "path": "Assets/Resources/Levels/Level_2.json" }, { "path": "Levels/Level_3", "weight": 2 } ]
  })";
  const LevelPathsRecord read = JsonHelper::GetFromJson(text, BUILT_IN);
  ASSERT_EQ(read.levels.size(), 2u);
  EXPECT_EQ(read.levels[0].path, "Assets/Resources/Levels/Level_2.json");
  EXPECT_EQ(read.levels[1].path, "Levels/Level_3");
  EXPECT_EQ(JsonHelper::GetFromJson("{}", BUILT_IN),
            LevelPathsRecord{});  // missing members keep defaults
}

TEST(JsonHelperTest, EmptyOrBrokenTextGivesTheDefaultAndNamesTheRecord) {
  EXPECT_EQ(JsonHelper::GetFromJson("", BUILT_IN), BUILT_IN);
  test::LogCapture log;
  for (const char* text :
       {"{", "{\"levels\":{}}", "{\"levels\":[{\"path\":[]}]}", "nonsense", "[]"}) {
    // Each broken text has to produce its own message, not pass on the previous one's.
    log.lines.clear();
    EXPECT_EQ(JsonHelper::GetFromJson(text, BUILT_IN), BUILT_IN) << text;
    if (!CustomDebug::IsReleaseBuild()) {
      // The message holds the fully qualified type name, so moving or renaming the record changes
      // this text.
      EXPECT_TRUE(
          log.Contains("roadsquad::(anonymous namespace)::LevelPathsRecord have error json info"))
          << text;
    }
  }
}

TEST(JsonValueTest, ConvertsOnFirstUseOnlyUnlessAskedToConvertAtOnce) {
  JsonValue<LevelPathsRecord> lazy(R"({"levels":[{"path":"a"}]})", BUILT_IN, false);
  EXPECT_FALSE(lazy.isJsonConverted);
  EXPECT_EQ(lazy.Value().levels.at(0).path, "a");
  EXPECT_TRUE(lazy.isJsonConverted);
  lazy.json = R"({"levels":[]})";
  EXPECT_EQ(lazy.Value().levels.size(), 1u);  // cached

  // A failed conversion also counts as done, with the fallback as the value.
  JsonValue<LevelPathsRecord> eager("broken", BUILT_IN, true);
  EXPECT_TRUE(eager.isJsonConverted);
  EXPECT_EQ(eager.currentValue, BUILT_IN);
  EXPECT_EQ(eager.Value(), BUILT_IN);
}

}  // namespace
}  // namespace roadsquad
