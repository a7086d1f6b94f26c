// A replay names every way its session differs from this run: build, changed, gone and new
// content files.
#include "engine/replay/session_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stdlib.h>

namespace rs {
namespace {

// Takes the identity of a small content folder, changes the folder or the identity, and checks
// what Compare says about the two. Recorded identities pass through ToJson and FromJson first, as
// they would when kept in a replay header, so a field lost on the way shows up as a difference.
class SessionIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test its own folder: ctest runs them side by side.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "session-identity-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::filesystem::create_directories(folder / "resources/Levels");
    Write("resources/Levels/Level1.json", "{\"root\": {}}");
    Write("project_settings.json", "{}");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name) << text;
  }
  std::filesystem::path folder;
};

TEST_F(SessionIdentityTest, TheSameContentAndBuildMatch) {
  const SessionIdentity recorded = SessionIdentity::OfThisRun(folder);
  // Both files count, the one at the top and the one two folders down.
  EXPECT_EQ(recorded.contentFiles.size(), 2u);
  EXPECT_TRUE(SessionIdentity::FromJson(recorded.ToJson())
                  .Compare(SessionIdentity::OfThisRun(folder))
                  .empty());
}

TEST_F(SessionIdentityTest, EveryDifferenceIsNamed) {
  // Taken before the edits below, so it stands for the recording and the folder for the present
  // run.
  SessionIdentity recorded = SessionIdentity::OfThisRun(folder);
  recorded.buildChecksum = "00000000";
  Write("resources/Levels/Level1.json", "{\"root\": {\"name\": \"L\"}}");
  std::filesystem::remove(folder / "project_settings.json");
  Write("resources/Levels/Level2.json", "{}");
  const std::vector<std::string> differences =
      SessionIdentity::FromJson(recorded.ToJson()).Compare(SessionIdentity::OfThisRun(folder));
  // One each for the build, the changed level, the removed settings and the added level. It must
  // stop here on a mismatch because the next line indexes the list.
  ASSERT_EQ(differences.size(), 4u);
  EXPECT_NE(differences[0].find("another build"), std::string::npos) << differences[0];
  // Looks for the whole sentence anywhere in the list, so the order of the content differences is
  // free; the build difference must come first.
  auto said = [&](const std::string& text) {
    for (const std::string& d : differences)
      if (d == text) return true;
    return false;
  };
  EXPECT_TRUE(said("content file resources/Levels/Level1.json changed since the recording"));
  EXPECT_TRUE(said("content file project_settings.json is gone since the recording"));
  EXPECT_TRUE(said("content file resources/Levels/Level2.json is new since the recording"));
}

}  // namespace
}  // namespace rs
