// Draws a lit box on a ground plane under the sun into an offscreen framebuffer and checks the
// picture: the sunlit top is lighter than the side turned away from the sun, and the box's
// shadow on the ground is darker than open ground. Skips when the machine has no GL at all.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/math.h"
#include "engine/render/render.h"

// SDL's session-bus connection (opened with the hidden-window fallback under xvfb-run) is never
// freed by the library itself; it is not ours to fix.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace rs {
namespace {

// At the origin looking along +z, 2 x 2 units in view, on black.
RenderCamera FlatCamera() {
  RenderCamera camera;
  camera.orthographic = true;
  camera.orthographicSize = 1.0f;
  camera.clear = CameraClear::SolidColor;
  camera.backgroundColor = Color::Black();
  return camera;
}

float Luma(const Color& c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

TEST(OffscreenRender, LitBoxCastsShadowOnPlane) {
  constexpr int kWidth = 270, kHeight = 480;
  std::string error;
  auto context = OffscreenContext::Create(kWidth, kHeight, &error);
  if (!context) GTEST_SKIP() << error;
  std::printf("offscreen backend: %s, %s\n", context->Backend().c_str(),
              GlContext::DescribeCurrent().c_str());

  GlDevice device(*context);
  FrameRenderer renderer(device);

  Mesh plane(Primitives::Plane(10, 10), "ground");
  Mesh box(Primitives::Box(), "box");
  auto sand = Material::Lit(Color::FromHex(0xE2C48EFF), "sand");
  auto olive = Material::Lit(Color::FromHex(0x6B7A3AFF), "olive");

  std::vector<DrawItem> items(2);
  items[0].mesh = &plane;
  items[0].material = sand.get();
  items[1].mesh = &box;
  items[1].material = olive.get();
  items[1].world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, 0));

  RenderCamera camera;
  camera.position = {0.0f, 3.5f, -4.5f};
  camera.rotation = math::LookRotation(glm::vec3(0, 0.3f, 0) - camera.position);
  camera.fieldOfView = 60.0f;
  DirectionalLight sun;
  sun.direction = {0.4f, -1.0f, -0.6f};  // from behind the box towards the camera
  sun.shadowStrength = 0.8f;
  RenderEnvironment environment;

  renderer.BeginFrame();
  const FrameStats stats = renderer.Render(camera, &sun, environment, items);
  EXPECT_GE(stats.drawCalls, 3);  // sky, ground, box (plus the shadow pass)
  EXPECT_GE(stats.shadowDrawCalls, 1);

  Image image;
  ASSERT_TRUE(device.ReadPixels(nullptr, image));
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  EXPECT_EQ(device.ErrorCount(), 0);

  const std::string path = (std::filesystem::path(testing::TempDir()) /
                            ("roadsquad_lit_box_" + std::to_string(getpid()) + ".png"))
                               .string();
  ASSERT_TRUE(image.SavePng(path, &error)) << error;
  std::printf("screenshot: %s\n", path.c_str());

  // Screen points come from the camera (bottom-left origin); the image's rows start at the top.
  auto sample = [&](glm::vec3 world) {
    const glm::vec3 p = camera.WorldToScreenPoint(world, {kWidth, kHeight});
    const int x = static_cast<int>(p.x), y = kHeight - 1 - static_cast<int>(p.y);
    EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "off screen: " << x << "," << y;
    return image.GetPixel(x, y);
  };
  const Color top = sample({0.0f, 1.0f, 0.0f});
  const Color side = sample({0.0f, 0.5f, -0.5f});
  const Color shadow = sample({0.3f, 0.0f, -0.85f});
  const Color ground = sample({-1.0f, 0.0f, -1.6f});
  const Color sky = image.GetPixel(kWidth / 2, 2);

  EXPECT_GT(Luma(top), Luma(side) + 0.1f) << "top " << Luma(top) << " side " << Luma(side);
  EXPECT_LT(Luma(shadow), Luma(ground) - 0.1f)
      << "shadow " << Luma(shadow) << " ground " << Luma(ground);
  // The ground reads as sand (warm), the sky as blue, the box as green.
  EXPECT_GT(ground.r, ground.b);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(top.g, top.b);
}

// Colours per instance reach the GPU in one draw, textures are upright (UV (0,0) is the image's
// bottom-left), and a render texture reads back and samples upright too.
TEST(OffscreenRender, InstancedColoursAndUprightTextures) {
  constexpr int kSize = 64;
  std::string error;
  auto context = OffscreenContext::Create(kSize, kSize, &error);
  if (!context) GTEST_SKIP() << error;
  GlDevice device(*context);
  FrameRenderer renderer(device);

  RenderCamera camera = FlatCamera();
  RenderEnvironment flat;
  flat.fog = false;

  Mesh quad(Primitives::Quad(0.5f, 0.5f));
  auto unlit = Material::Unlit(Color::White());
  MaterialPropertyBlock tints[3];
  const Color colors[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  std::vector<DrawItem> items(3);
  for (int i = 0; i < 3; ++i) {
    tints[i].SetColor("_Color", colors[i]);
    items[i].mesh = &quad;
    items[i].material = unlit.get();
    items[i].properties = &tints[i];
    items[i].world = glm::translate(glm::mat4(1.0f), glm::vec3(-0.6f + 0.6f * i, 0, 1));
  }
  renderer.BeginFrame();
  EXPECT_EQ(renderer.Render(camera, nullptr, flat, items).drawCalls, 1);
  Image image;
  ASSERT_TRUE(device.ReadPixels(nullptr, image));
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 p = camera.WorldToScreenPoint({-0.6f + 0.6f * i, 0, 1}, {kSize, kSize});
    const Color c = image.GetPixel(static_cast<int>(p.x), kSize - 1 - static_cast<int>(p.y));
    EXPECT_EQ(c.ToRgba8(), colors[i].ToRgba8()) << "instance " << i;
  }

  // A 1 x 2 texture, red row on top of a blue row, drawn into a render texture...
  const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  auto stripes = Texture::FromRgba(1, 2, pixels);
  stripes->SetFilter(TextureFilter::Nearest);
  auto textured = Material::Unlit(Color::White());
  textured->SetTexture("_MainTex", stripes);
  Mesh big(Primitives::Quad(2.0f, 2.0f));
  DrawItem full;
  full.mesh = &big;
  full.material = textured.get();
  full.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 1));
  RenderTexture target(kSize, kSize);
  camera.targetTexture = &target;
  renderer.Render(camera, nullptr, flat, std::span(&full, 1));
  ASSERT_TRUE(device.ReadPixels(&target, image));
  EXPECT_EQ(image.GetPixel(kSize / 2, 4).ToRgba8(), 0xFF0000FFu) << "top of the quad";
  EXPECT_EQ(image.GetPixel(kSize / 2, kSize - 5).ToRgba8(), 0x0000FFFFu) << "bottom";

  // ...which, sampled on a quad on screen, is upright as well.
  auto screen = Material::Unlit(Color::White());
  screen->SetTexture("_MainTex", std::shared_ptr<const Texture>(&target, [](const Texture*) {}));
  full.material = screen.get();
  camera.targetTexture = nullptr;
  renderer.Render(camera, nullptr, flat, std::span(&full, 1));
  ASSERT_TRUE(device.ReadPixels(nullptr, image));
  EXPECT_EQ(image.GetPixel(kSize / 2, 4).ToRgba8(), 0xFF0000FFu);
  EXPECT_EQ(image.GetPixel(kSize / 2, kSize - 5).ToRgba8(), 0x0000FFFFu);
  EXPECT_EQ(device.ErrorCount(), 0);
}

// Smoke puffs and flashes overlapping in a fight: drawn one by one with their own blending, or
// merged into one premultiplied draw, the picture is the same (within rounding).
TEST(OffscreenRender, MergedSmokeAndFlashesLookAsDrawnOneByOne) {
  constexpr int kSize = 64;
  std::string error;
  auto context = OffscreenContext::Create(kSize, kSize, &error);
  if (!context) GTEST_SKIP() << error;
  GlDevice device(*context);
  FrameRenderer renderer(device);

  RenderCamera camera = FlatCamera();
  camera.backgroundColor = Color::FromHex(0x4060A0FF);
  RenderEnvironment flat;
  flat.fog = false;
  auto dot = Texture::SoftDot(32);
  auto smoke = Material::Particle(false, dot);
  auto flash = Material::Particle(true, dot);
  Mesh puffA(Primitives::Quad(1.2f, 1.2f)), puffB(Primitives::Quad(1.0f, 1.0f));
  const Color tints[] = {{0.6f, 0.6f, 0.6f, 0.7f},
                         {1.0f, 0.8f, 0.3f, 0.9f},
                         {0.3f, 0.3f, 0.3f, 0.5f},
                         {1.0f, 1.0f, 0.9f, 0.6f}};
  MaterialPropertyBlock blocks[4];
  std::vector<DrawItem> items(4);
  for (int i = 0; i < 4; ++i) {
    blocks[i].SetColor("_Color", tints[i]);
    items[i].mesh = i % 2 ? &puffB : &puffA;
    items[i].material = i % 2 ? flash.get() : smoke.get();
    items[i].properties = &blocks[i];
    // Overlapping, each nearer the camera than the one before.
    items[i].world =
        glm::translate(glm::mat4(1.0f), glm::vec3(-0.3f + 0.2f * i, 0.1f * i, 4.0f - i));
  }

  Image apart, merged;
  renderer.SetMaxInstances(1);  // one draw per puff, each with its material's blending
  renderer.BeginFrame();
  EXPECT_EQ(renderer.Render(camera, nullptr, flat, items).drawCalls, 4);
  ASSERT_TRUE(device.ReadPixels(nullptr, apart));
  renderer.SetMaxInstances(256);
  renderer.BeginFrame();
  EXPECT_EQ(renderer.Render(camera, nullptr, flat, items).drawCalls, 1);
  ASSERT_TRUE(device.ReadPixels(nullptr, merged));

  int worst = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const uint32_t a = apart.GetPixel(x, y).ToRgba8(), b = merged.GetPixel(x, y).ToRgba8();
      for (int shift = 8; shift < 32; shift += 8)  // red, green, blue
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
    }
  }
  EXPECT_LE(worst, 4);  // at most one step of rounding for each of the four layers
  // And the flashes really did add light over the smoke: the middle is brighter than the sky.
  EXPECT_GT(Luma(merged.GetPixel(kSize / 2, kSize / 2)), Luma(camera.backgroundColor) + 0.2f);
  EXPECT_EQ(device.ErrorCount(), 0);
}

// Three little soldiers of boxes, spheres and a cylinder on the ground under the sun, one tinted
// and one flashing from a hit: drawn part by part, or as whole models (the parts' matrices,
// colours and glows fetched from a data texture, shadows too), the picture is the same.
TEST(OffscreenRender, WholeModelsLookAsDrawnPartByPart) {
  constexpr int kWidth = 96, kHeight = 128;
  std::string error;
  auto context = OffscreenContext::Create(kWidth, kHeight, &error);
  if (!context) GTEST_SKIP() << error;
  GlDevice device(*context);
  FrameRenderer renderer(device);

  Mesh plane(Primitives::Plane(10, 10)), box(Primitives::Box()), ball(Primitives::Sphere());
  Mesh gun(Primitives::Cylinder());
  auto sand = Material::Lit(Color::FromHex(0xE2C48EFF));
  auto parts = Material::Lit(Color::White());
  MaterialPropertyBlock tinted, flashing;
  tinted.SetColor("_Color", Color::FromHex(0x56682FFF));
  flashing.SetColor("_RimColor", {1, 0.2f, 0.2f, 1});
  flashing.SetFloat("_RimPower", 1.2f);
  std::vector<DrawItem> items(1);
  items[0].mesh = &plane;
  items[0].material = sand.get();
  for (int unit = 0; unit < 3; ++unit) {
    const glm::mat4 root =
        glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(-1.6f + 1.6f * unit, 0, 0)),
                    0.4f * unit, glm::vec3(0, 1, 0));
    const Mesh* meshes[] = {&box, &ball, &gun};
    const glm::mat4 local[] = {
        glm::scale(glm::translate(glm::mat4(1.0f), {0, 0.5f, 0}), glm::vec3(0.6f, 1.0f, 0.4f)),
        glm::scale(glm::translate(glm::mat4(1.0f), {0, 1.25f, 0}), glm::vec3(0.5f)),
        glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {0.35f, 0.8f, 0.3f}), 1.5f,
                               glm::vec3(1, 0, 0)),
                   glm::vec3(0.12f, 0.5f, 0.12f))};
    for (int k = 0; k < 3; ++k) {
      DrawItem part;
      part.mesh = meshes[k];
      part.material = parts.get();
      part.world = root * local[k];
      part.model = static_cast<uint64_t>(unit + 1);
      part.modelPart = static_cast<uint32_t>(k) * 256u;
      if (unit == 1 && k == 0) part.properties = &tinted;
      if (unit == 2) part.properties = &flashing;
      items.push_back(part);
    }
  }
  RenderCamera camera;
  camera.position = {0.0f, 4.0f, -5.5f};
  camera.rotation = math::LookRotation(glm::vec3(0, 0.6f, 0) - camera.position);
  camera.fieldOfView = 55.0f;
  DirectionalLight sun;
  sun.direction = {0.4f, -1.0f, 0.6f};
  sun.shadowStrength = 0.8f;
  RenderEnvironment environment;

  Image apart, whole;
  renderer.SetMaxInstances(1);
  renderer.BeginFrame();
  renderer.Render(camera, &sun, environment, items);
  ASSERT_TRUE(device.ReadPixels(nullptr, apart));
  renderer.SetMaxInstances(256);
  renderer.BeginFrame();
  const FrameStats stats = renderer.Render(camera, &sun, environment, items);
  ASSERT_TRUE(device.ReadPixels(nullptr, whole));
  EXPECT_EQ(stats.Draws(DrawKind::Models), 2) << "one whole-model draw per pass";

  int worst = 0, changed = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t a = apart.GetPixel(x, y).ToRgba8(), b = whole.GetPixel(x, y).ToRgba8();
      int d = 0;
      for (int shift = 8; shift < 32; shift += 8)
        d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                 static_cast<int>((b >> shift) & 0xFF)));
      worst = std::max(worst, d);
      if (d > 0) ++changed;
    }
  }
  EXPECT_LE(worst, 2) << changed << " pixels differ";
  EXPECT_EQ(device.ErrorCount(), 0);
}

// A hit glow travels per instance: three boxes in one draw, each with its own rim, on the GPU.
TEST(OffscreenRender, HitGlowsPerInstanceInOneDraw) {
  constexpr int kSize = 64;
  std::string error;
  auto context = OffscreenContext::Create(kSize, kSize, &error);
  if (!context) GTEST_SKIP() << error;
  GlDevice device(*context);
  FrameRenderer renderer(device);

  RenderCamera camera = FlatCamera();
  RenderEnvironment dark;
  dark.fog = false;
  dark.ambientColor = Color::Black();

  Mesh quad(Primitives::Quad(0.5f, 0.5f));
  auto black = Material::Lit(Color::Black());
  MaterialPropertyBlock blocks[3];
  blocks[1].SetColor("_RimColor", {1, 0, 0, 1});
  blocks[1].SetFloat("_RimPower", 0.01f);  // so thin a power lights nearly the whole face
  blocks[2].SetColor("_RimColor", {0, 1, 0, 0.5f});
  blocks[2].SetFloat("_RimPower", 0.01f);
  std::vector<DrawItem> items(3);
  for (int i = 0; i < 3; ++i) {
    items[i].mesh = &quad;
    items[i].material = black.get();
    items[i].properties = &blocks[i];
    items[i].world = glm::translate(glm::mat4(1.0f), glm::vec3(-0.6f + 0.6f * i, 0, 1));
  }
  renderer.BeginFrame();
  EXPECT_EQ(renderer.Render(camera, nullptr, dark, items).drawCalls, 1);
  Image image;
  ASSERT_TRUE(device.ReadPixels(nullptr, image));
  EXPECT_EQ(device.ErrorCount(), 0);
  Color seen[3];
  for (int i = 0; i < 3; ++i) {
    // Off the middle, where the face turns a little from the camera and the rim shows.
    const glm::vec3 p = camera.WorldToScreenPoint({-0.6f + 0.6f * i, 0.2f, 1}, {kSize, kSize});
    seen[i] = image.GetPixel(static_cast<int>(p.x), kSize - 1 - static_cast<int>(p.y));
  }
  EXPECT_LT(seen[0].r + seen[0].g + seen[0].b, 0.05f) << "no glow";
  EXPECT_GT(seen[1].r, 0.8f);
  EXPECT_LT(seen[1].g, 0.05f);
  EXPECT_NEAR(seen[2].g, 0.5f, 0.1f) << "half the green: the colour's alpha scales it";
  EXPECT_LT(seen[2].r, 0.05f);
}

}  // namespace
}  // namespace rs
