// The typed preference store: encodings, defaults and immediate saving.

#include "game/persistence/custom_preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "game/common/custom_debug.h"
#include "game/persistence/save_manager.h"
#include "persistence_test_support.h"

namespace roadsquad {
namespace {

namespace fs = std::filesystem;

// Writes values through the typed setters, then reads them back both through the matching getter
// and as raw text or int, so that the stored encoding is pinned as well as the round trip.
// Unreadable or absent entries must give the caller's default. Note is the sample record for the
// object setters. Further tests look into the database file to see when a value reaches it, reopen
// the store as a new run would, and check that SaveManager keeps a copy of a record it cannot
// read.
struct Note {
  std::string text;
  int stars = 0;
  // The visiting order is the order of the keys in the stored JSON, which RecordsAndAbsentRecords
  // compares as exact text.
  void VisitFields(rs::FieldVisitor& v) {
    VisitField(v, "text", text);
    VisitField(v, "stars", stars);
  }
  bool operator==(const Note&) const = default;
};

class CustomPreferencesTest : public ::testing::Test {
 protected:
  // Whether the main database file alone, without its write-ahead journal, holds the key:
  // true only once the store has been saved to disk.
  bool OnDisk(const std::string& key) {
    // A new number for each call keeps a later check from colliding with an earlier copy. SQLite
    // looks for a journal under the database's own name, so the copy cannot pick up the
    // original's.
    const fs::path copy = saves.path / ("copy-" + std::to_string(copies++) + ".sqlite3");
    fs::copy_file(saves.File(), copy);
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open(copy.c_str(), &db) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      // If the main file does not hold the table yet, preparing fails and the key counts as not on
      // disk.
      if (sqlite3_prepare_v2(db, "SELECT 1 FROM prefs WHERE key = ?", -1, &statement, nullptr) ==
          SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        found = sqlite3_step(statement) == SQLITE_ROW;
      }
      // Finalizing a null statement does nothing, so this also serves a failed prepare. The close
      // below stands outside the check because sqlite3_open can hand back a handle even when it
      // fails.
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return found;
  }

  test::SaveFolder saves;
  int copies = 0;
};

TEST_F(CustomPreferencesTest, BoolsAreOneAndZeroAndOnlyOneReadsTrue) {
  CustomPreferences::SetBool("on", true);
  CustomPreferences::SetBool("off", false);
  EXPECT_EQ(CustomPreferences::GetInt("on"), 1);
  EXPECT_EQ(CustomPreferences::GetInt("off"), 0);
  EXPECT_TRUE(CustomPreferences::GetBool("on"));
  EXPECT_FALSE(CustomPreferences::GetBool("off", true));
  CustomPreferences::SetInt("two", 2);
  EXPECT_FALSE(CustomPreferences::GetBool("two"));
  // The default stands in for an absent key only: a stored 2 is present, is not 1, and so reads
  // false even with a default of true.
  EXPECT_FALSE(CustomPreferences::GetBool("two", true));
  EXPECT_FALSE(CustomPreferences::GetBool("absent"));
  EXPECT_TRUE(CustomPreferences::GetBool("absent", true));
}

TEST_F(CustomPreferencesTest, DoublesAreStoredWithSeventeenDigitsAndReadBackExactly) {
  struct Case {
    double value;
    const char* text;
  };
  // Plain digits are used as long as 17 suffice: 1e16 has exactly 17, while 1e17 would need 18 and
  // turns to an exponent. On the small side 0.0001 stays plain and 1e-5 switches. Exponents carry
  // a sign and at least two digits.
  const Case cases[] = {
      {0.1, "0.10000000000000001"},
      {1.0, "1"},
      {-2.5, "-2.5"},
      {3.141592653589793, "3.1415926535897931"},
      {1e16, "10000000000000000"},
      {1e17, "1E+17"},
      {0.0001, "0.0001"},
      {1e-5, "1.0000000000000001E-05"},
      {0.0, "0"},
      {123.456, "123.456"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
  };
  for (const auto& c : cases) {
    CustomPreferences::SetDouble("d", c.value);
    EXPECT_EQ(CustomPreferences::GetString("d"), c.text);
    // Exact equality is intended, as 17 significant digits are enough to identify any double.
    EXPECT_EQ(CustomPreferences::GetDouble("d"), c.value) << c.text;
  }
}

TEST_F(CustomPreferencesTest, UnreadableDoublesGiveTheDefault) {
  EXPECT_EQ(CustomPreferences::GetDouble("absent"), 0.0);
  EXPECT_EQ(CustomPreferences::GetDouble("absent", 4.5), 4.5);
  // The empty text is present yet unreadable. A decimal comma, trailing characters and a doubled
  // sign are refused whole, so "1.5x" does not read as 1.5.
  for (const char* text : {"", "abc", "1,5", "1.5x", "--1"}) {
    CustomPreferences::SetString("d", text);
    EXPECT_EQ(CustomPreferences::GetDouble("d", 7.0), 7.0) << text;
  }
  // Surrounding spaces and a leading plus are accepted, unlike the trailing space in a date
  // further down.
  CustomPreferences::SetString("d", " 2.5 ");
  EXPECT_EQ(CustomPreferences::GetDouble("d"), 2.5);
  CustomPreferences::SetString("d", "+1E+02");
  EXPECT_EQ(CustomPreferences::GetDouble("d"), 100.0);
}

TEST_F(CustomPreferencesTest, DatesAreTheDecimalTextOfTheir64BitForm) {
  // A fixed offset keeps local time apart from universal time on any machine; in a zone without an
  // offset, storing the wrong one of the two would go unnoticed.
  test::TimeZone zone("XST-3");
  const DateTime utc = *DateTime::FromParts(2024, 5, 1, 12, 34, 56, DateTimeKind::Utc);
  CustomPreferences::SetDateTime("utc", utc);
  // The top two bits hold the kind and the rest the ticks: 2^62 for universal time plus
  // 638501636960000000 ticks gives this number.
  EXPECT_EQ(CustomPreferences::GetString("utc"), "5250187655387387904");
  EXPECT_EQ(CustomPreferences::GetDateTime("utc"), utc);
  EXPECT_EQ(CustomPreferences::GetDateTime("utc").Kind(), DateTimeKind::Utc);

  // A local time is kept as its universal ticks with the local kind, and comes back local.
  const DateTime local = utc.ToLocalTime();
  CustomPreferences::SetDateTime("local", local);
  // The same 638501636960000000 ticks with the sign bit set for the local kind, hence -2^63 plus
  // the ticks. The three hours of offset are not in the text.
  EXPECT_EQ(CustomPreferences::GetString("local"), "-8584870399894775808");
  const DateTime back = CustomPreferences::GetDateTime("local");
  EXPECT_EQ(back, local);
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);

  const DateTime unspecified(12345, DateTimeKind::Unspecified);
  CustomPreferences::SetDateTime("plain", unspecified);
  // An unspecified kind sets neither of the top bits, so the text is the bare tick count.
  EXPECT_EQ(CustomPreferences::GetString("plain"), "12345");
}

TEST_F(CustomPreferencesTest, UnreadableDatesGiveTheDefault) {
  const DateTime fallback(42, DateTimeKind::Utc);
  EXPECT_EQ(CustomPreferences::GetDateTime("absent"), CustomPreferences::DEFAULT_DATE_TIME);
  EXPECT_EQ(CustomPreferences::GetDateTime("absent", fallback), fallback);
  // Twenty nines overflow 64 bits. The last text, 2^62 - 1, does fit and has no kind bits, but as
  // ticks it lies beyond the last date that can be represented.
  for (const char* text : {"", "soon", "12 ", "99999999999999999999", "4611686018427387903"}) {
    CustomPreferences::SetString("date", text);
    EXPECT_EQ(CustomPreferences::GetDateTime("date", fallback), fallback) << text;
  }
}

TEST_F(CustomPreferencesTest, RecordsAndAbsentRecords) {
  const Note note{"hi", 5};
  CustomPreferences::SetObjectValue("note", note);
  EXPECT_EQ(CustomPreferences::GetString("note"), R"({"text":"hi","stars":5})");
  EXPECT_EQ(CustomPreferences::GetObjectValue("note", Note{}), note);

  // Storing no record leaves the key in place with an empty text. HasKey therefore stays true
  // while a read gives the default, which is not the same as deleting the key.
  CustomPreferences::SetObjectValue("note", std::nullopt);
  EXPECT_TRUE(CustomPreferences::HasKey("note"));
  EXPECT_EQ(CustomPreferences::GetString("note"), "");
  EXPECT_EQ(CustomPreferences::GetObjectValue("note", Note{"default", 1}), (Note{"default", 1}));

  CustomPreferences::SetObjectValue("note", std::optional<Note>(note));
  EXPECT_EQ(CustomPreferences::GetObjectValue("note", Note{}), note);
  CustomPreferences::SetObjectValue("note", std::optional<Note>());
  EXPECT_EQ(CustomPreferences::GetString("note"), "");
}

TEST_F(CustomPreferencesTest, UnreadableRecordGivesTheDefaultAndSaysSo) {
  test::LogCapture log;
  CustomPreferences::SetString("note", R"({"text":"hi","stars":"five"})");
  // One bad field spoils the whole record: the readable "hi" is not mixed with the default's star
  // count.
  EXPECT_EQ(CustomPreferences::GetObjectValue("note", Note{"default", 1}), (Note{"default", 1}));
  // The message is expected outside release builds only; the returned default is checked in both.
  if (!CustomDebug::IsReleaseBuild()) {
    EXPECT_TRUE(log.Contains("note"));
  }
  // The text is left in place, not overwritten by the read.
  EXPECT_EQ(CustomPreferences::GetString("note"), R"({"text":"hi","stars":"five"})");
}

TEST_F(CustomPreferencesTest, OtherTypesAndDefaults) {
  EXPECT_EQ(CustomPreferences::GetInt("absent"), CustomPreferences::DEFAULT_INT_VALUE);
  EXPECT_EQ(CustomPreferences::GetInt("absent", 8), 8);
  EXPECT_EQ(CustomPreferences::GetFloat("absent"), CustomPreferences::DEFAULT_FLOAT_VALUE);
  EXPECT_EQ(CustomPreferences::GetString("absent"), CustomPreferences::DEFAULT_STRING);
  EXPECT_EQ(CustomPreferences::GetString("absent", "x"), "x");
  CustomPreferences::SetFloat("f", 0.25f);
  EXPECT_EQ(CustomPreferences::GetFloat("f"), 0.25f);
  CustomPreferences::SetString("s", "text");
  EXPECT_EQ(CustomPreferences::GetString("s"), "text");
  EXPECT_TRUE(CustomPreferences::HasKey("s"));
  CustomPreferences::DeleteKey("s");
  EXPECT_FALSE(CustomPreferences::HasKey("s"));
  CustomPreferences::DeleteAll();
  EXPECT_FALSE(CustomPreferences::HasKey("f"));
}

TEST_F(CustomPreferencesTest, SaveImmediatelyPutsTheValueOnDisk) {
  CustomPreferences::SetInt("later", 1);
  // Must come before the first immediate save, which would carry this key to disk along with its
  // own.
  EXPECT_FALSE(OnDisk("later"));  // committed to the journal only
  CustomPreferences::SetInt("now", 1, true);
  EXPECT_TRUE(OnDisk("now"));
  EXPECT_TRUE(OnDisk("later"));  // a save flushes everything before it too

  CustomPreferences::SetString("text", "x", true);
  CustomPreferences::SetObjectValue("note", Note{"a", 1}, true);
  CustomPreferences::SetDouble("double", 2.0, true);
  EXPECT_TRUE(OnDisk("text"));
  EXPECT_TRUE(OnDisk("note"));
  EXPECT_TRUE(OnDisk("double"));
}

TEST_F(CustomPreferencesTest, ValuesSurviveARestart) {
  CustomPreferences::SetBool("b", true);
  // One third has no finite decimal form, so equality after the reopening depends on the stored
  // digits being sufficient.
  CustomPreferences::SetDouble("d", 1.0 / 3.0);
  CustomPreferences::SetObjectValue("note", Note{"x", 2});
  // Drops the open store, so the reads below are answered from the file and not from memory.
  saves.Restart();
  EXPECT_TRUE(CustomPreferences::GetBool("b"));
  EXPECT_EQ(CustomPreferences::GetDouble("d"), 1.0 / 3.0);
  EXPECT_EQ(CustomPreferences::GetObjectValue("note", Note{}), (Note{"x", 2}));
}

}  // namespace
}  // namespace roadsquad

namespace roadsquad {
namespace {

// Covers what SaveManager does with a level record it cannot parse: the text moves to a side key,
// since the next save would otherwise destroy it. A separate fixture suffices because only the
// store is needed.
class UnreadableRecordTest : public ::testing::Test {
 protected:
  test::SaveFolder saves;
};

TEST_F(UnreadableRecordTest, IsKeptAsideOnceBeforeTheDefaultReplacesIt) {
  // The closing brace is missing and the name is a number, so no record can be read from it and
  // the level name comes back empty.
  CustomPreferences::SetString("SavedLevelInfo", R"({"levelName":7)");
  EXPECT_EQ(SaveManager::GetLevelSavedInfo().levelName, "");
  EXPECT_EQ(SaveManager::GetLevelSavedInfo().levelName, "");  // read again: not copied again
  EXPECT_EQ(CustomPreferences::GetString("SavedLevelInfo.broken"), R"({"levelName":7)");
  // Without a check for a text already kept, each read would use up another side key.
  EXPECT_FALSE(CustomPreferences::HasKey("SavedLevelInfo.broken-2"));

  // The default is stored over it; a later, different unreadable text gets the next place.
  SaveManager::SetLevelSavedInfo(LevelSavedInfo("level_1"));
  // Valid JSON this time, but an array where a record is expected, so it counts as unreadable too.
  CustomPreferences::SetString("SavedLevelInfo", "[]");
  SaveManager::GetLevelSavedInfo();
  // The first copy must survive the second failure; reusing its key would lose the older text.
  EXPECT_EQ(CustomPreferences::GetString("SavedLevelInfo.broken"), R"({"levelName":7)");
  EXPECT_EQ(CustomPreferences::GetString("SavedLevelInfo.broken-2"), "[]");
  // The side copy has to outlive the run in which the failure was met, or it could not be
  // recovered later.
  saves.Restart();
  EXPECT_EQ(CustomPreferences::GetString("SavedLevelInfo.broken-2"), "[]");
}

}  // namespace
}  // namespace roadsquad
