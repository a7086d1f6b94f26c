// Screenshots and textures go through Image: row order must survive a PNG round trip and bad
// input must come back as an error, never a crash or half a file.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace rs {
namespace {

// Image files are tested through the ImageTest fixture, which makes a scratch directory before
// each case and deletes it with its contents afterwards, so a case can save and load freely under
// dir. The Texture cases work purely in memory and are plain tests. Failure is reported by value
// throughout: an empty result or false from Image, a null pointer from the Texture factories,
// false from SetRegion and SetPixels.
class ImageTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps apart cases that run at the same time in separate processes,
    // since TearDown deletes the whole directory.
    dir = std::filesystem::path(testing::TempDir()) /
          ("roadsquad_image_" + std::to_string(getpid()) + "_" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(ImageTest, PngRoundTripKeepsTheTopRowOnTop) {
  Image image(4, 3, Color(0, 1, 0, 1));
  image.SetPixel(0, 0, Color(1, 0, 0, 1));     // top-left red
  image.SetPixel(3, 2, Color(0, 0, 1, 0.5f));  // bottom-right translucent blue
  const std::string path = (dir / "shot.png").string();
  std::string error;
  ASSERT_TRUE(image.SavePng(path, &error)) << error;
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  auto loaded = Image::LoadPng(path, &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->width, 4);
  EXPECT_EQ(loaded->height, 3);
  EXPECT_EQ(loaded->rgba, image.rgba);
  // The red pixel is the only one in its row that differs from the green fill, so a load that
  // flipped the rows would find green here.
  EXPECT_EQ(loaded->GetPixel(0, 0).ToRgba8(), 0xFF0000FFu);
}

TEST_F(ImageTest, FlipRowsSwapsTopAndBottom) {
  // With three rows the middle one stays put while row 0 trades places with row 2. The pixel is
  // set at x = 1, so a flip that also mirrored columns would miss it.
  Image image(2, 3);
  image.SetPixel(1, 0, Color::White());
  image.FlipRows();
  EXPECT_EQ(image.GetPixel(1, 2), Color::White());
  EXPECT_EQ(image.GetPixel(1, 0), Color::Clear());
}

TEST_F(ImageTest, BadInputIsAnError) {
  std::string error;
  EXPECT_FALSE(Image::LoadPng((dir / "missing.png").string(), &error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);
  const uint8_t junk[] = {1, 2, 3, 4, 5};
  // Five bytes are fewer than the eight of a PNG signature, and the empty span after it has
  // nothing to read at all.
  EXPECT_FALSE(Image::DecodePng(junk, &error));
  EXPECT_FALSE(Image::DecodePng({}, &error));
  // Saving does not create missing parent directories; it fails instead.
  EXPECT_FALSE(Image(2, 2).SavePng((dir / "no" / "such" / "dir.png").string(), &error));
  EXPECT_FALSE(Image().SavePng((dir / "empty.png").string(), &error));
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
  EXPECT_EQ(Texture::LoadPng((dir / "missing.png").string(), &error), nullptr);
  EXPECT_EQ(Image().GetPixel(0, 0), Color::Clear());
}

TEST(Texture, CreationChecksSizes) {
  const std::vector<uint8_t> rgba(2 * 2 * 4, 255);
  EXPECT_NE(Texture::FromRgba(2, 2, rgba), nullptr);
  // A 3 x 2 texture needs 24 bytes and rgba holds 16.
  EXPECT_EQ(Texture::FromRgba(3, 2, rgba), nullptr);
  EXPECT_EQ(Texture::FromRgba(0, 0, {}), nullptr);

  const std::vector<uint8_t> coverage = {0, 128, 255, 64};
  auto glyphs = Texture::FromAlpha(2, 2, coverage);
  ASSERT_NE(glyphs, nullptr);
  EXPECT_EQ(glyphs->Pixels()[4 * 1 + 0], 255);  // white...
  EXPECT_EQ(glyphs->Pixels()[4 * 1 + 3], 128);  // ...with the coverage as alpha
}

TEST(Texture, RegionsMustFitAndBumpTheVersion) {
  Texture atlas(8, 8, Color::Clear());
  const std::vector<uint8_t> glyph(2 * 3 * 4, 200);
  const uint32_t v = atlas.Version();
  // 6 + 2 and 5 + 3 both equal 8, so the region ends exactly on the right and last edges and must
  // still be accepted.
  EXPECT_TRUE(atlas.SetRegion(6, 5, 2, 3, glyph));
  EXPECT_GT(atlas.Version(), v);
  EXPECT_EQ(atlas.Pixels()[(7 * 8 + 7) * 4], 200);
  EXPECT_FALSE(atlas.SetRegion(7, 5, 2, 3, glyph));
  EXPECT_FALSE(atlas.SetRegion(-1, 0, 2, 3, glyph));
  // The byte count must match exactly: a 2 x 2 region takes 16 bytes and glyph has 24. For the
  // same reason SetPixels refuses it, as the whole atlas takes 256.
  EXPECT_FALSE(atlas.SetRegion(0, 0, 2, 2, glyph));
  EXPECT_FALSE(atlas.SetPixels(glyph));
}

}  // namespace
}  // namespace rs
