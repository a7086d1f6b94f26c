/*
 * Checks which folder UserData::Directory() picks for the player's data, that the folder exists
 * afterwards, and what is logged when it cannot be created. The fixture saves the process's
 * environment before each test and restores it afterwards, because setenv and the override outlive
 * a test. Each table row sets all four inputs anew, so none leaks from the row before.
 */
#include "engine/core/user_data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "prefs_test_support.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

constexpr const char* VARIABLES[] = {"ROADSQUAD_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Puts the three variables and the override back as they were, whatever a test did.
class UserDataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp.path.empty());
    for (const char* name : VARIABLES) {
      const char* value = std::getenv(name);
      // Copied, since getenv's pointer may go stale after setenv; nullopt keeps an unset variable
      // apart from an empty one.
      saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // Loops over saved, whose order matches VARIABLES; if SetUp's assertion fails first, saved is
    // empty and no variable is touched.
    for (size_t i = 0; i < saved.size(); ++i) Set(VARIABLES[i], saved[i]);
    UserData::SetDirectoryOverride("");
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // "@" stands for this test's temp folder.
  std::optional<std::string> Expand(const char* value) const {
    if (!value) return std::nullopt;
    std::string text = value;
    // Replaces the first "@" only; "relative/xdg" has none and passes through unchanged.
    if (auto at = text.find('@'); at != std::string::npos) text.replace(at, 1, temp.path.string());
    return text;
  }

  test::TempFolder temp;
  test::LogCapture log;
  std::vector<std::optional<std::string>> saved;
};

struct Resolution {
  const char* name;
  const char* override;  // nullptr: none given
  const char* dataDir;   // nullptr: unset
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST_F(UserDataDirTest, ResolvesOverrideThenVariableThenXdgThenHome) {
  const Resolution table[] = {
      {"override wins", "@/cli", "@/env", "@/xdg", "@/home", "@/cli"},
      {"variable without override", nullptr, "@/env", "@/xdg", "@/home", "@/env"},
      {"empty variable is unset", nullptr, "", "@/xdg", "@/home", "@/xdg/roadsquad"},
      {"xdg without variable", nullptr, nullptr, "@/xdg", "@/home", "@/xdg/roadsquad"},
      {"relative xdg is ignored", nullptr, nullptr, "relative/xdg", "@/home",
       "@/home/.local/share/roadsquad"},
      {"empty xdg is unset", nullptr, nullptr, "", "@/home", "@/home/.local/share/roadsquad"},
      {"home last", nullptr, nullptr, nullptr, "@/home", "@/home/.local/share/roadsquad"},
      {"empty override is none", "", "@/env", nullptr, "@/home", "@/env"},
  };
  for (const Resolution& row : table) {
    SCOPED_TRACE(row.name);
    UserData::SetDirectoryOverride(Expand(row.override).value_or(""));
    Set("ROADSQUAD_DATA_DIR", Expand(row.dataDir));
    Set("XDG_DATA_HOME", Expand(row.xdg));
    Set("HOME", Expand(row.home));
    const std::string expected = *Expand(row.expected);
    EXPECT_EQ(fs::path(UserData::Directory()), fs::path(expected));
    EXPECT_TRUE(fs::is_directory(expected)) << "the folder and its parents are created";
  }
  // Covers every row above: ignoring the relative XDG path must not warn either.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(UserDataDirTest, FolderThatCannotBeCreatedIsReportedOnce) {
  // A plain file where a parent folder is needed makes creation fail whatever the user's
  // permissions.
  std::ofstream(temp.path / "blocker") << "file";
  const std::string wanted = (temp.path / "blocker" / "data").string();
  UserData::SetDirectoryOverride(wanted);
  EXPECT_EQ(UserData::Directory(), wanted);
  // The second call shows that the path is still returned after the failure and, with the count
  // below, that the warning is not repeated.
  EXPECT_EQ(UserData::Directory(), wanted);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_NE(log.Find(LogLevel::Warning, {wanted}), "");
}

}  // namespace
}  // namespace rs
