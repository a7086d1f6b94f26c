// The validator reports every shipped text character the UI font cannot draw, with the file and
// field it is in, and reads the faces the content ships before the system's.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/data/data.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_registration.h"
#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {
namespace fs = std::filesystem;

// Builds a throwaway content tree on disk for each test, runs the content validator or the face
// lookup on it, and checks the results. Tests write files below the root first, since validation
// reads what is on disk at the time of the call. Only errors about the UI font are compared.
class FontCoverageTest : public testing::UiTestWorld {
 protected:
  void SetUp() override {
    UiTestWorld::SetUp();
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart, and the counter keeps tests within one
    // process apart.
    root = fs::temp_directory_path() / ("roadsquad_font_coverage_" + std::to_string(getpid()) +
                                        "_" + std::to_string(counter++));
    fs::create_directories(root / "resources" / "UI");
    fs::create_directories(root / "localization");
    RegisterDataModule();
    RegisterUiComponents();
  }
  void TearDown() override {
    // Done before the delete, so the resource root cannot be left pointing into a removed
    // directory.
    Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
    fs::remove_all(root);
    UiTestWorld::TearDown();
  }
  void Write(const fs::path& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // validation.
    std::ofstream(root / path, std::ios::binary) << text;
  }
  std::vector<ContentError> FontErrors() {
    std::vector<ContentError> found;
    // Matches on message wording: if the validator stops saying "UI font", this returns an empty
    // list.
    for (const ContentError& error : ValidateContent(root).errors)
      if (error.message.find("UI font") != std::string::npos) found.push_back(error);
    return found;
  }
  fs::path root;
};

TEST_F(FontCoverageTest, TextsTheFontCannotDrawAreReportedWhereTheyAre) {
  // DejaVu has Latin, Greek and these symbols, but no Chinese.
  Write("localization/en.json", R"({"menu.play": "Play ▶", "menu.sky": "天 and ü"})");
  // The character in "note" must stay unreported, while the same one in the nested "text" counts,
  // giving two errors with menu.sky.
  Write("resources/UI/Window.json", R"({"root": {"name": "Window", "components": [
      {"type": "Transform"}]}, "note": "字 is not a text", "labels": [{"text": "Ω ok, 字 not"}]})");
  std::vector<ContentError> errors = FontErrors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].file, "localization/en.json");
  EXPECT_EQ(errors[0].field, "menu.sky");
  EXPECT_NE(errors[0].message.find("U+5929"), std::string::npos) << errors[0].message;
  EXPECT_EQ(errors[1].file, "resources/UI/Window.json");
  EXPECT_EQ(errors[1].field, "text");
  EXPECT_NE(errors[1].message.find("U+5B57"), std::string::npos) << errors[1].message;
}

TEST_F(FontCoverageTest, TheContentsOwnFacesComeFirst) {
  EXPECT_EQ(Font::DefaultFaceFile(root, false), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  fs::create_directories(root / "fonts");
  fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                root / "fonts" / "DejaVuSans.ttf");
  EXPECT_EQ(Font::DefaultFaceFile(root, false), (root / "fonts" / "DejaVuSans.ttf").string());
  // Only the regular face was copied, so bold still resolves to the system's file.
  EXPECT_EQ(Font::DefaultFaceFile(root, true),
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

TEST_F(FontCoverageTest, AFaceThatCannotBeReadIsOneError) {
  Write("fonts/DejaVuSans.ttf", "not a font");
  Write("localization/en.json", R"({"menu.play": "Play"})");
  // One error for the whole face, not one for each letter of "Play".
  std::vector<ContentError> errors = FontErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "fonts");
}

}  // namespace
}  // namespace rs
