// Loading assets by editor-style paths, including paths from outside.

#include "game/common/template_loader.h"

#include <gtest/gtest.h>

#include "engine/data/data.h"

namespace roadsquad {
namespace {

// Checks that editor-style paths lose their "Assets/Resources/" prefix and extension, that
// resource paths pass unchanged, and that unusable paths load as null.
TEST(TemplateLoaderTest, EditorPathsBecomeResourcePaths) {
  EXPECT_EQ(TemplateLoader::ToResourcePath("Assets/Resources/Levels/Level_1.json"),
            "Levels/Level_1");
  EXPECT_EQ(TemplateLoader::ToResourcePath("Levels/Level_1"), "Levels/Level_1");
}

TEST(TemplateLoaderTest, NothingThereOrOutsideGivesNone) {
  EXPECT_EQ(TemplateLoader::LoadObject<rs::Template>("Assets/Resources/Levels/NoSuchLevel.json"),
            nullptr);
  // Climbing out with ".." and, below, an absolute path must both give null, just like a missing
  // file.
  EXPECT_EQ(TemplateLoader::LoadObject<rs::Template>("Assets/Resources/../../etc/passwd"), nullptr);
  EXPECT_EQ(TemplateLoader::LoadObject<rs::Template>("/etc/passwd"), nullptr);
}

}  // namespace
}  // namespace roadsquad
