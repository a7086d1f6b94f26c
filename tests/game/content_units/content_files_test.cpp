// Every file of the unit content (units, weapons, effects, materials, animators, breakables and
// the leader point) loads with the real loaders and reports no content problem.

#include <algorithm>
#include <filesystem>

#include "tests/game/content_units/content_units_support.h"

namespace roadsquad::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* FOLDERS[] = {"Units",     "Weapons",          "Effects",
                                   "Materials", "Props/Breakables", "Animators"};

struct ContentFile {
  std::string resourcePath;
  std::string kind;  // Template, Mesh, Material, AnimatorController, png
};

std::vector<ContentFile> OwnedFiles() {
  const fs::path resources = fs::path(ROADSQUAD_CONTENT_DIR) / "resources";
  std::vector<ContentFile> files{{"Players/LeaderPoint", "Template"}};
  const std::pair<const char*, const char*> suffixes[] = {
      {".controller.json", "AnimatorController"},
      {".material.json", "Material"},
      {".mesh.json", "Mesh"},
      {".json", "Template"},
      {".png", "png"}};
  for (const char* folder : FOLDERS) {
    for (const auto& entry : fs::recursive_directory_iterator(resources / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string relative = fs::relative(entry.path(), resources).generic_string();
      for (const auto& [suffix, kind] : suffixes) {
        if (relative.ends_with(suffix)) {
          files.push_back({relative.substr(0, relative.size() - std::string(suffix).size()), kind});
          break;
        }
      }
    }
  }
  std::sort(files.begin(), files.end(), [](const ContentFile& a, const ContentFile& b) {
    return a.resourcePath < b.resourcePath;
  });
  return files;
}

class ContentFilesTest : public ContentUnitsTest {};

TEST_F(ContentFilesTest, EveryFileLoadsWithoutProblems) {
  const std::vector<ContentFile> files = OwnedFiles();
  ASSERT_GT(files.size(), 40u) << "the unit content folders are missing";
  for (const ContentFile& file : files) {
    SCOPED_TRACE(file.resourcePath + " (" + file.kind + ")");
    ProblemLog log;
    if (file.kind == "Template") {
      auto original = rs::Resources::Load<rs::Template>(file.resourcePath);
      ASSERT_NE(original, nullptr);
      EXPECT_TRUE(original->valid());
      for (const rs::ContentError& error : original->errors()) ADD_FAILURE() << error.ToString();
      // Making a copy resolves the nested templates and every asset the copy uses.
      rs::Ref<rs::GameObject> copy = rs::Instantiate(*original);
      ASSERT_TRUE(copy);
      StepFrame(STEP);
      // A loose bullet hands itself back at once (it has no shooter); others stay till now.
      if (rs::GameObject* alive = copy.Get()) rs::Destroy(alive);
      StepFrame(STEP);
    } else if (file.kind == "Mesh") {
      auto mesh = rs::Resources::Load<rs::Mesh>(file.resourcePath);
      ASSERT_NE(mesh, nullptr);
      EXPECT_GT(mesh->Data().VertexCount(), 0u);
      EXPECT_EQ(mesh->Data().colors.size(), mesh->Data().VertexCount()) << "parts are coloured";
    } else if (file.kind == "Material") {
      EXPECT_NE(rs::Resources::Load<rs::Material>(file.resourcePath), nullptr);
    } else if (file.kind == "AnimatorController") {
      auto controller = rs::Resources::Load<rs::AnimatorController>(file.resourcePath);
      ASSERT_NE(controller, nullptr);
      EXPECT_TRUE(controller->finalized());
    } else {
      EXPECT_NE(rs::MaterialAssets::LoadTexture(file.resourcePath), nullptr);
    }
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
  }
}

}  // namespace
}  // namespace roadsquad::testing
