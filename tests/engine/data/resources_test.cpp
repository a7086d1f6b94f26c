// Resource paths: what is refused before any file is read, editor-path cleanup, caching and
// asset kinds added by other modules.
#include <filesystem>
#include <fstream>
#include <random>

#include "tests/engine/data/data_test_support.h"

namespace rs::testing {
namespace {
namespace fs = std::filesystem;

// Checks how Resources turns a path into an asset: which paths are refused, how editor paths are
// cleaned, what is cached and how a new asset kind is added, and then what ProjectSettings reads
// from the content folder. Tests that need odd files build a ResourceSandbox and point Resources
// at it with SetRoot before loading. Refusals are checked twice over, by the null result and by
// the reason caught in LogLines.
class ResourcesTest : public DataTest {};

// A copy of the good fixtures in a temp folder of its own, plus a secret outside it.
class ResourceSandbox {
 public:
  // Lays out the content folder beside the files that must stay out of reach, then links them
  // together. Leak.json and Linked lead out of the content folder, while Alias.json leads to
  // another file within it, so a check on the path's text alone cannot tell them apart.
  ResourceSandbox() {
    std::random_device seed;
    base_ = fs::temp_directory_path() /
            ("rs_data_" + std::to_string(seed()) + "_" + std::to_string(::getpid()));
    fs::create_directories(base_);
    fs::copy(FixtureDir("good"), base_ / "content", fs::copy_options::recursive);
    std::ofstream(base_ / "secret.json") << R"({"root": {"name": "Secret"}})";
    fs::create_directories(base_ / "outside");
    std::ofstream(base_ / "outside" / "Level.json") << R"({"root": {"name": "Outside"}})";
    fs::create_symlink(base_ / "secret.json", base_ / "content" / "resources" / "Leak.json");
    fs::create_directory_symlink(base_ / "outside", base_ / "content" / "resources" / "Linked");
    fs::create_symlink(base_ / "content" / "resources" / "Weapons" / "Bullet.json",
                       base_ / "content" / "resources" / "Alias.json");
  }
  ~ResourceSandbox() {
    // Errors are collected here and dropped, so a failed cleanup does not throw from the
    // destructor. remove_all deletes the links themselves, not what they point to.
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  fs::path content() const { return base_ / "content"; }

 private:
  fs::path base_;
};

TEST_F(ResourcesTest, RefusedPathsLogAndGiveNull) {
  ResourceSandbox sandbox;
  Resources::SetRoot(sandbox.content());
  // Without one load that succeeds, a wrong root would also give null for every path below.
  ASSERT_TRUE(Resources::Load<Template>("Weapons/Bullet"));  // the sandbox works
  struct Case {
    std::string path;
    const char* reason;
  };
  // Each path is paired with a word its log line must contain, so a path refused for another
  // reason fails the test. The path with a null byte needs its length of 15 spelled out, or the
  // string would end at "Weapons/Bul" and test nothing of the kind.
  const std::vector<Case> cases = {
      {"", "empty"},
      {"../secret", "'..'"},
      {"Weapons/../../secret", "'..'"},
      {"/etc/passwd", "absolute"},
      {"Weapons\\..\\..\\secret", "backslash"},
      {"C:/Windows/win", "drive letter"},
      {"Weapons//Bullet", "empty segment"},
      {"./Weapons/Bullet", "'.' segment"},
      {"Weapons/Bullet/", "empty segment"},
      {std::string("Weapons/Bul\0let", 15), "control character"},
      {"Weapons/Bul\nlet", "control character"},
      {"~/secret", "'~'"},
      {"Leak", "outside"},          // a file symlink pointing out of the folder
      {"Linked/Level", "outside"},  // a folder symlink pointing out of the folder
  };
  for (const auto& c : cases) {
    // A fresh log for each case, so a reason logged for an earlier path cannot pass for this one.
    LogLines log;
    EXPECT_EQ(Resources::Load<Template>(c.path), nullptr) << c.path;
    EXPECT_TRUE(log.Contains(c.reason)) << "'" << c.path << "' logged: " << log.All();
  }
  // A symlink that stays inside the folder is fine.
  auto alias = Resources::Load<Template>("Alias");
  ASSERT_TRUE(alias);
  EXPECT_EQ(alias->name(), "Bullet");
}

TEST_F(ResourcesTest, PathRulesWithoutTouchingTheDisk) {
  EXPECT_TRUE(Resources::IsValidPath("Levels/Level1"));
  EXPECT_TRUE(Resources::IsValidPath("Levels/Level 1 (copy)"));
  EXPECT_TRUE(Resources::IsValidPath("a..b/c"));  // dots inside a name are a name
  for (const char* bad : {"..", "a/..", "a/./b", "/a", "a\\b", "a:b", "a//b", ""})
    EXPECT_FALSE(Resources::IsValidPath(bad)) << bad;
}

TEST_F(ResourcesTest, CleanEditorPath) {
  // The folder prefix goes even when it is doubled, and so do stacked extensions:
  // "Levels/Level1.prefab.json" loses both and becomes "Levels/Level1". Paths that are already
  // clean come back unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Assets/Resources/Levels/Level1.prefab", "Levels/Level1"},
      {"Levels/Level1.prefab", "Levels/Level1"},
      {"Assets/Resources/Windows/GameScreen.json", "Windows/GameScreen"},
      {"Assets/Resources/Data/Common.asset", "Data/Common"},
      {"Levels/Level1", "Levels/Level1"},
      {"Assets/Resources/Assets/Resources/Chunks/A.prefab", "Chunks/A"},
      {"Levels/Level1.prefab.json", "Levels/Level1"},
      {"", ""},
  };
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(Resources::CleanEditorPath(input), expected) << input;
  // What remote configuration hands us goes through the same refusal afterwards.
  EXPECT_FALSE(
      Resources::IsValidPath(Resources::CleanEditorPath("Assets/Resources/../../secret.prefab")));
}

TEST_F(ResourcesTest, MissingResourceIsNullWithALogLine) {
  // Must exist before the load, to catch the line that the load writes.
  LogLines log;
  EXPECT_EQ(Resources::Load<Template>("Levels/Level99"), nullptr);
  EXPECT_TRUE(log.Contains("Levels/Level99")) << log.All();
}

struct Note {
  std::string text;
};

TEST_F(ResourcesTest, OtherModulesRegisterAssetKinds) {
  int loads = 0;
  Resources::RegisterLoader<Note>("Note", {".note.json", ".json"},
                                  [&](const LoadedFile& file) -> std::shared_ptr<Note> {
                                    ++loads;
                                    // Returning null is how a loader turns a file down.
                                    // Bullet.json contains "Marker" and is accepted; AwakeChain
                                    // does not and is refused further down.
                                    if (file.contents.find("Marker") == std::string::npos)
                                      return nullptr;
                                    return std::make_shared<Note>(Note{file.displayName});
                                  });
  EXPECT_STREQ(Resources::KindOf<Note>(), "Note");
  EXPECT_STREQ(Resources::KindOf<Template>(), "Template");
  auto note = Resources::Load<Note>("Weapons/Bullet");
  ASSERT_TRUE(note);
  // The display name starts at the resources folder and keeps the extension, unlike the path that
  // was asked for.
  EXPECT_EQ(note->text, "resources/Weapons/Bullet.json");
  EXPECT_EQ(Resources::Load<Note>("Weapons/Bullet"), note);  // cached
  // Still 1 after two loads of the same path: the second was answered from the cache without
  // running the loader.
  EXPECT_EQ(loads, 1);
  LogLines log;
  EXPECT_EQ(Resources::Load<Note>("Tests/AwakeChain"), nullptr);  // the loader said no
  EXPECT_TRUE(log.Contains("could not be loaded"));
  // Existence depends on the kind as well as the path: the same Rifle file is found for "Note" and
  // not for a kind nobody registered.
  EXPECT_TRUE(Resources::Exists("Note", "Weapons/Rifle"));
  EXPECT_FALSE(Resources::Exists("Note", "Weapons/Nothing"));
  EXPECT_FALSE(Resources::Exists("NoSuchKind", "Weapons/Rifle"));
}

TEST_F(ResourcesTest, TemplateThatNestsItselfIsRefused) {
  ResourceSandbox sandbox;
  std::ofstream(sandbox.content() / "resources" / "Loop.json")
      << R"({"root": {"name": "Loop", "children": [{"template": "Loop"}]}})";
  Resources::SetRoot(sandbox.content());
  LogLines log;
  auto loop = Resources::Load<Template>("Loop");
  ASSERT_TRUE(loop);  // the root itself is fine; the nested copy of itself is skipped
  EXPECT_EQ(loop->objects().size(), 1u);
  // The error is kept on the template, so the load succeeds and callers have to look at errors()
  // to learn that a child was dropped.
  ASSERT_EQ(loop->errors().size(), 1u);
  EXPECT_NE(loop->errors()[0].message.find("the template nests itself: 'Loop' > 'Loop'"), std::string::npos);
}

TEST_F(ResourcesTest, ProjectSettingsLayersTagsAndSections) {
  EXPECT_EQ(ProjectSettings::LayerFromName("Default"), 0);
  EXPECT_EQ(ProjectSettings::LayerFromName("Player"), 6);
  EXPECT_EQ(ProjectSettings::LayerFromName("Enemy"), 7);
  EXPECT_EQ(ProjectSettings::LayerFromName("Nope"), -1);
  EXPECT_EQ(ProjectSettings::LayerToName(4), "Water");
  // A layer number without a name and one past the 32 bits of a mask both give an empty name
  // rather than an error.
  EXPECT_EQ(ProjectSettings::LayerToName(3), "");
  EXPECT_EQ(ProjectSettings::LayerToName(40), "");
  // The mask has one bit for each layer number: Player is 6 and Enemy is 7, so 64 + 128 = 192.
  EXPECT_EQ(ProjectSettings::LayerMask({"Player", "Enemy"}), (1 << 6) | (1 << 7));
  EXPECT_TRUE(ProjectSettings::HasTag("MainCamera"));
  EXPECT_FALSE(ProjectSettings::HasTag("Boss"));
  EXPECT_EQ(ProjectSettings::Section("physics")["gravity"][1].get<float>(), -9.81f);
  EXPECT_TRUE(ProjectSettings::Section("render").empty());
}

TEST_F(ResourcesTest, ShippedProjectSettingsNameTheGameLayers) {
  // Leaves the fixtures for the game's real content folder, so renaming or removing a layer there
  // fails this test.
  Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
  EXPECT_TRUE(ProjectSettings::Problems().empty());
  EXPECT_EQ(ProjectSettings::LayerFromName("Default"), 0);
  // Above 0 rather than just found: an unknown name gives -1, and 0 belongs to "Default".
  for (const char* layer : {"TransparentFX", "IgnoreRaycast", "Water", "UI", "Player", "Enemy",
                            "Bullet", "Ground", "Trigger", "Obstacle", "CameraBounds", "Ragdoll"})
    EXPECT_GT(ProjectSettings::LayerFromName(layer), 0) << layer;
}

}  // namespace
}  // namespace rs::testing
