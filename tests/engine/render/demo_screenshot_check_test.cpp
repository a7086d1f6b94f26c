// Checks a screenshot of the demo scene: tests/app/screenshot_test.sh renders one and names it
// in ROADSQUAD_DEMO_SCREENSHOT; without it there is nothing to check and the test skips. The
// sample spots come from the demo's own layout (app/demo_scene.h), projected with its camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/demo_scene.h"
#include "engine/render/image.h"

namespace rs {
namespace {

float Luma(const Color& c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The mean of a small square, so one odd pixel (an edge, a particle) cannot decide.
Color Mean(const Image& image, glm::vec2 centre, int radius = 3) {
  Color sum(0, 0, 0, 0);
  int n = 0;
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x) {
      sum = sum + image.GetPixel(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y);
      ++n;
    }
  return sum * (1.0f / static_cast<float>(n));
}

TEST(DemoScreenshot, LitFacesAreLighterThanShadedOnesAndTheHudShows) {
  const char* path = std::getenv("ROADSQUAD_DEMO_SCREENSHOT");
  if (!path || !*path) GTEST_SKIP() << "no screenshot named in ROADSQUAD_DEMO_SCREENSHOT";
  std::string error;
  std::optional<Image> shot = Image::LoadPng(path, &error);
  ASSERT_TRUE(shot) << error;
  std::printf("checking %s (%dx%d)\n", path, shot->width, shot->height);
  const roadsquad::demo::Probes probes =
      roadsquad::demo::ComputeDemoProbes({shot->width, shot->height});

  const float top = Luma(Mean(*shot, probes.litTop));
  const float side = Luma(Mean(*shot, probes.shadedSide));
  const float sun = Luma(Mean(*shot, probes.openSand));
  const float shade = Luma(Mean(*shot, probes.shadowedSand));
  std::printf("landmark top %.3f, shaded side %.3f; sand in the sun %.3f, in its shadow %.3f\n",
              top, side, sun, shade);
  EXPECT_GT(top, side * 1.3f) << "the face towards the sun is lit";
  EXPECT_GT(sun, shade * 1.15f) << "the block's shadow darkens the sand";
  const Color sand = Mean(*shot, probes.openSand);
  EXPECT_GT(sand.r, sand.b + 0.1f) << "sunlit sand is warm";

  const Color sky = Mean(*shot, {8.0f, 8.0f}, 2);
  EXPECT_GT(sky.b, sky.r) << "light-blue sky at the top";
  EXPECT_GT(Luma(sky), 0.6f);

  // The title: bold white letters with a dark outline over the sky.
  int white = 0, dark = 0, total = 0;
  for (int y = static_cast<int>(probes.titleMin.y); y < static_cast<int>(probes.titleMax.y); ++y)
    for (int x = static_cast<int>(probes.titleMin.x); x < static_cast<int>(probes.titleMax.x);
         ++x) {
      const Color c = shot->GetPixel(x, y);
      const float l = Luma(c);
      if (l > 0.95f) ++white;
      if (l < 0.3f) ++dark;
      ++total;
    }
  ASSERT_GT(total, 0);
  std::printf("title: %d white and %d dark pixels of %d\n", white, dark, total);
  EXPECT_GT(white, total / 20) << "the title's letters";
  EXPECT_GT(dark, total / 50) << "their outline";
}

}  // namespace
}  // namespace rs
