// Live reload inside the engine: a changed material reaches the renderers that already hold it,
// and a broken one is reported and changes nothing.
#include "engine/watch/content_reloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stdlib.h>

#include "engine/data/resources.h"
#include "engine/render/material.h"
#include "engine/render/material_assets.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

// Runs the ContentReloader over a small content folder made in the temp directory. A test loads
// the material, rewrites its file, waits until the reloader takes it in, and then looks at the
// object it already holds, the error list and the changes the listener collected. The resource
// root and the reloader are shared by the whole process, so TearDown puts them back for the tests
// that follow.
class ContentReloaderTest : public testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    std::string pattern = (fs::temp_directory_path() / "content-reloader-XXXXXX").string();
    // mkdtemp writes the real name over the X's in the string's own buffer, so folder may be set
    // only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    fs::create_directories(folder / "resources/Materials");
    std::ofstream(folder / "project_settings.json") << "{}";
    // Written before the reloader starts, so it is the state to begin from and not a change.
    WriteMaterial("\"#FF0000\"");
    // Saved before SetRoot replaces it.
    previousRoot = Resources::root();
    MaterialAssets::RegisterLoader();
    Resources::SetRoot(folder);
    std::string error;
    ASSERT_TRUE(ContentReloader::Start(folder, &error)) << error;
    listener = ContentReloader::OnReloaded.AddListener(
        [this](const ContentChange& c) { changes.push_back(c); });
  }
  void TearDown() override {
    // The listener refers to this fixture and must go before the fixture does. The folder is
    // deleted only once the reloader has stopped.
    ContentReloader::OnReloaded.RemoveListener(listener);
    ContentReloader::Stop();
    Resources::SetRoot(previousRoot);
    fs::remove_all(folder);
    TestWorld::TearDown();
  }
  // The colour is pasted in as raw JSON, so a string needs its own quotes; a bare 12 gives valid
  // JSON with a colour of the wrong type.
  void WriteMaterial(const std::string& color) {
    std::ofstream(folder / "resources/Materials/Crate.material.json")
        << "{ \"kind\": \"Material\", \"shader\": \"Lit\", \"color\": " << color << " }";
  }
  // Past the quiet time that lets a tool finish writing.
  void WaitOut() { StepSeconds(ContentReloader::QUIET_SECONDS + 0.2); }

  fs::path folder, previousRoot;
  ListenerId listener = 0;
  std::vector<ContentChange> changes;
};

TEST_F(ContentReloaderTest, AChangedMaterialIsAppliedWhereItIsHeld) {
  MaterialPtr held = Resources::Load<Material>("Materials/Crate");
  ASSERT_TRUE(held);
  EXPECT_EQ(held->GetMainColor(), Color(1, 0, 0, 1));
  WriteMaterial("\"#0000FF\"");
  WaitOut();
  EXPECT_TRUE(ContentReloader::Errors().empty());
  // Read through the pointer loaded before the edit: the material is updated in place, not swapped
  // for a new one.
  EXPECT_EQ(held->GetMainColor(), Color(0, 0, 1, 1));
  ASSERT_EQ(changes.size(), 1u);
  // Changes name a material by the path it is loaded with, whereas errors give the file's path
  // below the content folder.
  EXPECT_EQ(changes[0].materials, std::vector<std::string>{"Materials/Crate"});
  EXPECT_TRUE(changes[0].templates.empty());
}

TEST_F(ContentReloaderTest, ABrokenMaterialIsReportedAndChangesNothing) {
  MaterialPtr held = Resources::Load<Material>("Materials/Crate");
  ASSERT_TRUE(held);
  WriteMaterial("12");
  WaitOut();
  ASSERT_FALSE(ContentReloader::Errors().empty());
  EXPECT_EQ(ContentReloader::Errors().front().file, "resources/Materials/Crate.material.json");
  EXPECT_EQ(held->GetMainColor(), Color(1, 0, 0, 1));
  // A failed reload does not reach the listeners.
  EXPECT_TRUE(changes.empty());
  // Fixed: taken in, and the errors are gone.
  WriteMaterial("\"#00FF00\"");
  WaitOut();
  EXPECT_TRUE(ContentReloader::Errors().empty());
  EXPECT_EQ(held->GetMainColor(), Color(0, 1, 0, 1));
}

}  // namespace
}  // namespace rs
