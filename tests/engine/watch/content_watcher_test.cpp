// The content watcher hears what tools and editors do to files, in new folders too, and
// leaves their temporary files out.
#include "engine/watch/content_watcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace rs {
namespace {

namespace fs = std::filesystem;

// Points a ContentWatcher at a fresh folder, changes files there as tools would, and compares the
// names Poll returns, given relative to the watched root. Poll hands over what has gathered since
// the last call, so a second poll with nothing new in between comes back empty.
class ContentWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder.
    root = fs::temp_directory_path() / ("content_watcher_test_" + std::to_string(::getpid()));
    // Clears what an earlier run under the same id may have left.
    fs::remove_all(root);
    fs::create_directories(root / "resources/Levels");
    // Made before Start, so it is not reported as a change.
    Write("resources/Levels/Level1.json", "{}");
    std::string error;
    ASSERT_TRUE(watcher.Start(root, &error)) << error;
  }
  void TearDown() override {
    watcher.Stop();
    fs::remove_all(root);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root / name) << text;
  }
  // Sorted so the tests can compare whole lists without relying on the order of reports.
  std::vector<std::string> Changed() {
    std::vector<std::string> files = watcher.Poll();
    std::sort(files.begin(), files.end());
    return files;
  }

  fs::path root;
  ContentWatcher watcher;
};

TEST_F(ContentWatcherTest, NothingChangedNothingReported) {
  EXPECT_TRUE(Changed().empty());
}

TEST_F(ContentWatcherTest, WrittenMovedInAndRemovedFilesAreReportedOnceEach) {
  Write("resources/Levels/Level1.json", "{\"root\": {}}");
  Write("resources/Levels/Level1.json", "{\"root\": {\"name\": \"L\"}}");
  Write("staging.json", "{}");
  // A move is reported under both names, the one left and the one taken.
  fs::rename(root / "staging.json", root / "resources/Levels/Level2.json");
  Write("project_settings.json", "{}");
  fs::remove(root / "project_settings.json");
  // Level1.json appears once despite two writes, and project_settings.json appears although it is
  // already gone.
  EXPECT_EQ(Changed(),
            (std::vector<std::string>{"project_settings.json", "resources/Levels/Level1.json",
                                      "resources/Levels/Level2.json", "staging.json"}));
  EXPECT_TRUE(Changed().empty());
}

TEST_F(ContentWatcherTest, AFolderMadeLaterIsWatchedToo) {
  fs::create_directories(root / "resources/Props");
  (void)watcher.Poll();  // the folder's own news is taken, and the folder watched
  Write("resources/Props/Crate.json", "{}");
  EXPECT_EQ(Changed(), (std::vector<std::string>{"resources/Props/Crate.json"}));
}

TEST_F(ContentWatcherTest, EditorsTemporaryFilesAreLeftOut) {
  // Covers a trailing tilde and the swp, part and tmp endings, one of them on a hidden file.
  for (const char* name : {"resources/Levels/Level1.json~", "resources/Levels/.Level1.json.swp",
                           "resources/Levels/Level1.json.part", "resources/Levels/x.tmp"})
    Write(name, "x");
  EXPECT_TRUE(Changed().empty());
}

TEST_F(ContentWatcherTest, AMissingFolderCannotBeWatched) {
  ContentWatcher other;
  std::string error;
  EXPECT_FALSE(other.Start(root / "nowhere", &error));
  // The message must name the folder, so the reader knows which path was wrong.
  EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
}

}  // namespace
}  // namespace rs
