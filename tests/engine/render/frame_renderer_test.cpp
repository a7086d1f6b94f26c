// The whole frame on the null device: what gets drawn, in which pass, in what order and at
// what cost. Headless runs report these same numbers.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/math.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/null_device.h"
#include "engine/render/primitives.h"

namespace rs {
namespace {

class FrameRendererTest : public testing::Test {
 protected:
  // Recording has to be on before a frame is rendered, as the tests read the device's records. The
  // camera sits at (0, 20, -20) and looks at the origin, where most items are placed.
  FrameRendererTest() {
    device.SetRecording(true);
    camera.position = {0, 20, -20};
    camera.rotation = math::LookRotation(-camera.position);
  }

  // The item keeps plain pointers to the mesh and material, so both must outlive the render call.
  DrawItem At(const Mesh& mesh, const Material& material, glm::vec3 position, int layer = 0) {
    DrawItem item;
    item.mesh = &mesh;
    item.material = &material;
    item.world = glm::translate(glm::mat4(1.0f), position);
    item.layer = layer;
    return item;
  }

  // BeginFrame clears the running totals first, so the returned numbers and renderer.Stats() both
  // describe this one render.
  FrameStats RenderFrame(const std::vector<DrawItem>& items, const DirectionalLight* light) {
    renderer.BeginFrame();
    return renderer.Render(camera, light, environment, items);
  }

  // Records drawn with the given shader, in draw order.
  std::vector<const NullDevice::Record*> Drawn(const ShaderPtr& shader) const {
    std::vector<const NullDevice::Record*> out;
    for (const auto& r : device.Records()) {
      if (r.shader == shader.get()) out.push_back(&r);
    }
    return out;
  }

  // Declared before the renderer, which is constructed with it; members are built in this order
  // and destroyed in reverse.
  NullDevice device{{540, 960}};
  FrameRenderer renderer{device};
  RenderCamera camera;
  DirectionalLight sun;
  RenderEnvironment environment;
  Mesh box{Primitives::Box()};
  Mesh ground{Primitives::Plane(40, 40)};
  MaterialPtr olive = Material::Lit(Color::FromHex(0x6B7A3AFF));
  MaterialPtr sand = Material::Lit(Color::FromHex(0xE2C48EFF));
};

TEST_F(FrameRendererTest, ACrowdIsOneDrawPerPassWithItsColoursPerInstance) {
  // Sized up front because the items point into it; growing the vector later could move the blocks
  // and leave those pointers dangling.
  std::vector<MaterialPropertyBlock> tints(100);
  std::vector<DrawItem> items;
  for (int i = 0; i < 100; ++i) {
    tints[static_cast<size_t>(i)].SetColor("_Color", {i / 100.0f, 0.5f, 0.2f, 1.0f});
    // Lays the boxes out in a 10 by 10 grid around the origin, all in view. Box 37 stands at x =
    // 2, z = -2 and carries red 0.37, so its colour tells which box it is.
    items.push_back(At(
        box, *olive, {static_cast<float>(i % 10) - 5.0f, 0.5f, static_cast<float>(i / 10) - 5.0f}));
    items.back().properties = &tints[static_cast<size_t>(i)];
  }
  items.push_back(At(ground, *sand, {0, 0, 0}));

  const FrameStats stats = RenderFrame(items, &sun);
  // Sky, ground and the crowd; shadows: the crowd and the ground (one mesh each).
  EXPECT_EQ(stats.drawCalls, 5);
  // Shadow draws are part of drawCalls: sky, ground and crowd make three, and the two casting
  // meshes bring it to five.
  EXPECT_EQ(stats.shadowDrawCalls, 2);
  EXPECT_EQ(stats.visibleItems, 101);
  EXPECT_EQ(stats.culledItems, 0);

  const auto crowd = Drawn(BuiltinShaders::Lit());
  ASSERT_EQ(crowd.size(), 2u);
  // The ground uses the Lit shader too, and the order of the two draws is not part of the check,
  // so the crowd is found by its mesh.
  const NullDevice::Record* soldiers = crowd[0]->mesh == &box ? crowd[0] : crowd[1];
  ASSERT_EQ(soldiers->instances.size(), 100u);
  for (size_t i = 0; i < 100; ++i) {
    // Instances must come out in the order the items were submitted, each with its own tint.
    EXPECT_FLOAT_EQ(soldiers->instances[i].color.x, static_cast<float>(i) / 100.0f);
  }
  EXPECT_EQ(renderer.Stats().drawCalls, 5);
}

TEST_F(FrameRendererTest, HitGlowsTravelPerInstanceInsideTheCrowdsDraw) {
  auto glowing = Material::Lit(Color::White());
  glowing->SetColor("_RimColor", {0, 0, 1, 1});  // the material's own rim: a blue edge
  glowing->SetFloat("_RimPower", 5.0f);
  MaterialPropertyBlock hit, fading;
  hit.SetColor("_RimColor", {1, 0.5f, 0, 0.5f});
  hit.SetFloat("_RimPower", 0.25f);
  fading.SetFloat("_RimPower", 2.0f);  // only the power: the colour stays the material's
  std::vector<DrawItem> items = {At(box, *glowing, {0, 0, 0}), At(box, *glowing, {2, 0, 0}),
                                 At(box, *glowing, {4, 0, 0}), At(box, *olive, {6, 0, 0})};
  items[1].properties = &hit;
  items[2].properties = &fading;
  RenderFrame(items, nullptr);

  const auto lit = Drawn(BuiltinShaders::Lit());
  ASSERT_EQ(lit.size(), 2u);  // the three glowing boxes share one draw; olive has its own
  const NullDevice::Record* crowd = lit[0]->instances.size() == 3 ? lit[0] : lit[1];
  const NullDevice::Record* plain = crowd == lit[0] ? lit[1] : lit[0];
  ASSERT_EQ(crowd->instances.size(), 3u);
  // rgb is the colour scaled by its alpha, w the power: block, then material, then default.
  EXPECT_EQ(crowd->instances[0].rim, glm::vec4(0, 0, 1, 5));
  EXPECT_EQ(crowd->instances[1].rim, glm::vec4(0.5f, 0.25f, 0, 0.25f));
  EXPECT_EQ(crowd->instances[2].rim, glm::vec4(0, 0, 1, 2));
  EXPECT_EQ(plain->instances[0].rim, glm::vec4(0, 0, 0, 3));  // no rim on an ordinary material
}

TEST_F(FrameRendererTest, SmallTransparentNeighboursDrawAsOneMergedMesh) {
  auto smoke = Material::Particle(false);
  Mesh puffA{Primitives::Quad()}, puffB{Primitives::Quad()};
  std::vector<DrawItem> items = {At(puffA, *smoke, {0, 1, 2}), At(puffB, *smoke, {0, 1, 8}),
                                 At(puffA, *smoke, {0, 1, -3})};
  MaterialPropertyBlock red;
  red.SetColor("_Color", {1, 0, 0, 0.5f});
  items[1].properties = &red;
  const FrameStats stats = RenderFrame(items, nullptr);
  EXPECT_EQ(stats.drawCalls, 2);  // the sky and the three puffs

  const auto drawn = Drawn(BuiltinShaders::Particle());
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0]->instances.size(), 1u);
  EXPECT_EQ(drawn[0]->instances[0].model, glm::mat4(1.0f));
  const MeshData& merged = drawn[0]->mesh->Data();
  ASSERT_EQ(merged.VertexCount(), 12u);
  // Farthest first inside the mesh, each where its matrix put it, the red tint on its vertices.
  EXPECT_NEAR(merged.positions[0].z, 8.0f, 1e-5f);
  EXPECT_EQ(merged.colors[0], glm::vec4(1, 0, 0, 0.5f));
  EXPECT_NEAR(merged.positions[4].z, 2.0f, 1e-5f);
  EXPECT_NEAR(merged.positions[8].z, -3.0f, 1e-5f);
  EXPECT_EQ(merged.colors[8], glm::vec4(1.0f));

  // The next frame reuses the mesh with that frame's contents.
  items[1].world = glm::translate(glm::mat4(1.0f), {0, 1, 30});
  RenderFrame(items, nullptr);
  ASSERT_EQ(Drawn(BuiltinShaders::Particle()).size(), 1u);
  EXPECT_NEAR(Drawn(BuiltinShaders::Particle())[0]->mesh->Data().positions[0].z, 30.0f, 1e-5f);
}

TEST_F(FrameRendererTest, SmokeBetweenFlashesDrawsAsOnePremultipliedMesh) {
  auto dot = Texture::SoftDot(8);
  auto smoke = Material::Particle(false, dot);
  auto flash = Material::Particle(true, dot);
  Mesh puffA{Primitives::Quad()}, puffB{Primitives::Quad()};
  std::vector<DrawItem> items = {At(puffA, *flash, {0, 1, 2}), At(puffB, *smoke, {0, 1, 8})};
  MaterialPropertyBlock grey;
  grey.SetColor("_Color", {0.5f, 0.5f, 0.5f, 0.5f});
  items[1].properties = &grey;
  const FrameStats stats = RenderFrame(items, nullptr);
  EXPECT_EQ(stats.drawCalls, 2);  // the sky and both puffs
  EXPECT_EQ(stats.Draws(DrawKind::Merged), 1);
  EXPECT_TRUE(Drawn(BuiltinShaders::Particle()).empty());

  const auto drawn = Drawn(BuiltinShaders::PremultipliedParticle());
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->state.blend, BlendMode::Premultiplied);
  EXPECT_FALSE(drawn[0]->state.depthWrite);
  const MeshData& merged = drawn[0]->mesh->Data();
  ASSERT_EQ(merged.VertexCount(), 8u);
  // The farther smoke first, its tint premultiplied; the flash after it with alpha 0 (it adds).
  EXPECT_NEAR(merged.positions[0].z, 8.0f, 1e-5f);
  EXPECT_EQ(merged.colors[0], glm::vec4(0.25f, 0.25f, 0.25f, 0.5f));
  EXPECT_NEAR(merged.positions[4].z, 2.0f, 1e-5f);
  EXPECT_EQ(merged.colors[4], glm::vec4(1, 1, 1, 0));
}

TEST_F(FrameRendererTest, DrawsAreCountedByPassAndKind) {
  Mesh puff{Primitives::Quad()};
  auto smoke = Material::Particle(false);
  std::vector<DrawItem> items = {At(box, *olive, {0, 0.5f, 0}), At(box, *olive, {2, 0.5f, 0}),
                                 At(ground, *sand, {0, 0, 0}), At(puff, *smoke, {0, 1, 0})};
  items[2].kind = DrawKind::Props;
  items[2].castShadows = false;
  items[3].kind = DrawKind::Effects;
  const FrameStats stats = RenderFrame(items, &sun);
  const auto at = [&](DrawPass p, DrawKind k) {
    return stats.draws[static_cast<size_t>(p)][static_cast<size_t>(k)];
  };
  EXPECT_EQ(at(DrawPass::Shadow, DrawKind::Instanced), 1);  // the two boxes
  EXPECT_EQ(at(DrawPass::Opaque, DrawKind::Instanced), 1);
  EXPECT_EQ(at(DrawPass::Opaque, DrawKind::Props), 1);
  EXPECT_EQ(at(DrawPass::Transparent, DrawKind::Effects), 1);
  EXPECT_EQ(at(DrawPass::Background, DrawKind::Sky), 1);
  EXPECT_EQ(stats.Draws(DrawPass::Shadow), stats.shadowDrawCalls);
  int sum = 0;
  for (size_t p = 0; p < FrameStats::PASS_COUNT; ++p) sum += stats.Draws(static_cast<DrawPass>(p));
  EXPECT_EQ(sum, stats.drawCalls);
}

// Three soldiers of two kinds: the parts of each kind draw as one whole model per pass, each
// instance's parts sending their matrices, colours and glows; a kind is baked once.
TEST_F(FrameRendererTest, WholeModelsOfOneKindDrawOncePerPass) {
  Mesh legs{Primitives::Box()}, head{Primitives::Sphere()}, rifle{Primitives::Cylinder()};
  Mesh sniperRifle{Primitives::Capsule()};
  MaterialPropertyBlock tinted, flashing;
  tinted.SetColor("_Color", {0.5f, 0.6f, 0.7f, 1.0f});
  flashing.SetColor("_RimColor", {1, 1, 1, 1});
  flashing.SetFloat("_RimPower", 1.5f);
  std::vector<DrawItem> items;
  auto soldier = [&](uint64_t model, glm::vec3 at, const Mesh& gun) {
    const Mesh* parts[] = {&legs, &head, &gun};
    for (int k = 0; k < 3; ++k) {
      DrawItem item = At(*parts[k], *olive, at + glm::vec3(0, k, 0));
      item.model = model;
      item.modelPart = static_cast<uint32_t>(k) * 256u;
      items.push_back(item);
    }
  };
  soldier(1, {0, 0, 0}, rifle);
  soldier(2, {3, 0, 0}, rifle);
  soldier(3, {-3, 0, 0}, sniperRifle);
  std::swap(items[0], items[4]);    // parts need not come in order
  items[4].properties = &tinted;    // model 1's legs, tinted
  items[7].properties = &flashing;  // model 3's head, flashing
  const FrameStats stats = RenderFrame(items, &sun);
  EXPECT_EQ(stats.Draws(DrawPass::Shadow), 2);
  EXPECT_EQ(stats.Draws(DrawPass::Opaque), 2);
  EXPECT_EQ(stats.Draws(DrawKind::Models), 4);
  EXPECT_EQ(renderer.WholeModels().CachedMeshes(), 2u);

  const auto drawn = Drawn(BuiltinShaders::LitWholeModel());
  ASSERT_EQ(drawn.size(), 2u);
  const NullDevice::Record* riflemen = drawn[0]->instances.size() == 2 ? drawn[0] : drawn[1];
  ASSERT_EQ(riflemen->instances.size(), 2u);
  const MeshData& baked = riflemen->mesh->Data();
  const size_t legsEnd = legs.Data().VertexCount(), headEnd = legsEnd + head.Data().VertexCount();
  ASSERT_EQ(baked.VertexCount(), headEnd + rifle.Data().VertexCount());
  EXPECT_EQ(baked.parts.front(), 0.0f);
  EXPECT_EQ(baked.parts[legsEnd], 1.0f);
  EXPECT_EQ(baked.parts.back(), 2.0f);
  // Each instance starts at its own parts.
  EXPECT_EQ(riflemen->instances[0].model[0][0], 0.0f);
  EXPECT_EQ(riflemen->instances[1].model[0][0], 3.0f);

  // The sniper alone: its head's texels carry its place, colour and glow.
  RenderFrame(std::vector<DrawItem>(items.begin() + 6, items.end()), nullptr);
  const auto texels = renderer.WholeModels().LastTexels();
  ASSERT_EQ(texels.size(), 3u * ModelBatcher::TEXELS_PER_PART);
  const int headAt = 1 * ModelBatcher::TEXELS_PER_PART;
  EXPECT_EQ(texels[headAt + 0], glm::vec4(1, 0, 0, -3));  // first row: at x = -3
  EXPECT_EQ(texels[headAt + 1], glm::vec4(0, 1, 0, 1));   // second row: one metre up
  EXPECT_EQ(texels[headAt + 4], glm::vec4(1, 1, 1, 1.5f));
  EXPECT_EQ(texels[headAt + 3], olive->GetMainColor().ToVec4());

  // The next frames reuse the baked kinds; a rifleman given the sniper's gun joins the sniper.
  RenderFrame(items, &sun);
  EXPECT_EQ(renderer.WholeModels().BakeCount(), 2u);
  items[2].mesh = &sniperRifle;  // model 1's gun
  RenderFrame(items, &sun);
  EXPECT_EQ(renderer.WholeModels().BakeCount(), 2u) << "the sniper's kind is baked already";
  const auto regrouped = Drawn(BuiltinShaders::LitWholeModel());
  ASSERT_EQ(regrouped.size(), 2u);
  EXPECT_EQ(regrouped[0]->instances.size() + regrouped[1]->instances.size(), 3u);
}

// A model is culled whole: a part in view brings the rest along; a model wholly out of view
// draws nothing. Instancing off draws every part on its own.
TEST_F(FrameRendererTest, WholeModelsCullAsOneAndFallBackPartByPart) {
  Mesh legs{Primitives::Box()}, head{Primitives::Sphere()};
  std::vector<DrawItem> items;
  for (int k = 0; k < 2; ++k) {
    // The head far off to the side, out of view; the legs in view.
    DrawItem item = At(k ? head : legs, *olive, k ? glm::vec3(500, 0, 0) : glm::vec3(0, 0, 0));
    item.model = 7;
    item.modelPart = static_cast<uint32_t>(k) * 256u;
    items.push_back(item);
  }
  DrawItem gone = At(legs, *olive, {0, 0, -500});
  gone.model = 8;
  items.push_back(gone);
  RenderFrame(items, nullptr);
  const auto drawn = Drawn(BuiltinShaders::LitWholeModel());
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0]->instances.size(), 1u);
  EXPECT_EQ(drawn[0]->mesh->Data().VertexCount(),
            legs.Data().VertexCount() + head.Data().VertexCount());

  renderer.SetMaxInstances(1);
  const FrameStats stats = RenderFrame(items, nullptr);
  EXPECT_TRUE(Drawn(BuiltinShaders::LitWholeModel()).empty());
  EXPECT_EQ(stats.Draws(DrawPass::Opaque), 1) << "the legs alone, the rest out of view";
}

TEST_F(FrameRendererTest, CullsByLayerMaskAndFrustum) {
  // Every layer but 5 is visible. Layer 40 lies beyond the 32 bits of the mask, so it has to be
  // rejected without shifting by 40, which C++ leaves undefined.
  camera.cullingMask = ~(1u << 5);
  std::vector<DrawItem> items = {
      At(box, *olive, {0, 0, 0}),      // seen
      At(box, *olive, {0, 0, 0}, 5),   // hidden layer
      At(box, *olive, {0, 0, -40}),    // behind the camera
      At(box, *olive, {300, 0, 0}),    // far to the side
      At(box, *olive, {0, 0, 0}, 40),  // no such layer
  };
  const FrameStats stats = RenderFrame(items, nullptr);
  EXPECT_EQ(stats.visibleItems, 1);
  // Items hidden by the mask and items outside the frustum go into the same count.
  EXPECT_EQ(stats.culledItems, 4);
  ASSERT_EQ(Drawn(BuiltinShaders::Lit()).size(), 1u);
  EXPECT_EQ(Drawn(BuiltinShaders::Lit())[0]->instances.size(), 1u);
}

TEST_F(FrameRendererTest, PassesRunShadowsThenSkyThenOpaqueThenTransparentBackToFront) {
  auto smoke = Material::Particle(false);
  std::vector<DrawItem> items = {At(box, *smoke, {0, 1, 2}), At(box, *olive, {0, 0, 0}),
                                 At(box, *smoke, {0, 1, 8}), At(box, *smoke, {0, 1, -3})};
  // The items point to this material, so the change reaches them although they were built earlier.
  smoke->SetInstancingEnabled(false);  // one record per puff, to read the order
  int overlayCalls = 0;
  glm::ivec2 overlaySize{0};
  renderer.SetOverlay([&](RenderDevice& d, glm::ivec2 size) {
    ++overlayCalls;
    overlaySize = size;
    EXPECT_EQ(&d, &device);
  });
  RenderFrame(items, &sun);

  const auto& r = device.Records();
  // One shadow draw, the sky, the opaque box and three separate puffs.
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0].shader, BuiltinShaders::ShadowCaster().get());  // only the opaque box casts
  EXPECT_EQ(r[0].target, renderer.ShadowMap().get());
  // The shadow pass writes depth only.
  EXPECT_FALSE(r[0].state.colorWrite);
  EXPECT_EQ(r[1].shader, BuiltinShaders::Sky().get());
  // A null target is the screen.
  EXPECT_EQ(r[1].target, nullptr);
  EXPECT_EQ(r[2].shader, BuiltinShaders::Lit().get());
  // Farthest first along the camera's view.
  auto z = [&](size_t i) { return r[i].instances[0].model[3].z; };
  EXPECT_EQ(r[3].shader, BuiltinShaders::Particle().get());
  // Seen from (0, 20, -20), the puffs at z 8, 2 and -3 lie about 33.2, 29.0 and 25.5 deep, which
  // gives this order although they were submitted as 2, 8, -3.
  EXPECT_FLOAT_EQ(z(3), 8.0f);
  EXPECT_FLOAT_EQ(z(4), 2.0f);
  EXPECT_FLOAT_EQ(z(5), -3.0f);
  // Puffs leave the depth buffer alone, so one does not hide another that is drawn after it.
  EXPECT_FALSE(r[3].state.depthWrite);
  EXPECT_EQ(overlayCalls, 1);
  EXPECT_EQ(overlaySize, glm::ivec2(540, 960));
}

TEST_F(FrameRendererTest, ClearModesAndRenderTextureTargets) {
  RenderTexture preview(128, 64);
  camera.targetTexture = &preview;
  // A solid clear replaces the sky draw, and the null light below removes the shadow pass, which
  // leaves the box as the only record.
  camera.clear = CameraClear::SolidColor;
  camera.drawOverlay = false;
  int overlayCalls = 0;
  renderer.SetOverlay([&](RenderDevice&, glm::ivec2) { ++overlayCalls; });
  std::vector<DrawItem> items = {At(box, *olive, {0, 0, 0})};
  const FrameStats stats = RenderFrame(items, nullptr);
  EXPECT_EQ(stats.drawCalls, 1);  // no sky, no shadows without a light
  ASSERT_EQ(device.Records().size(), 1u);
  EXPECT_EQ(device.Records()[0].target, &preview);
  // The callback is installed, but drawOverlay is off for this camera, so it must not run.
  EXPECT_EQ(overlayCalls, 0);
}

TEST_F(FrameRendererTest, StatsAddUpOverCamerasUntilTheNextFrame) {
  std::vector<DrawItem> items = {At(box, *olive, {0, 0, 0})};
  renderer.BeginFrame();
  const FrameStats a = renderer.Render(camera, &sun, environment, items);
  // Called without a BeginFrame in between, as for a second camera in one frame: each call returns
  // its own numbers while Stats() keeps the sum.
  const FrameStats b = renderer.Render(camera, &sun, environment, items);
  EXPECT_EQ(a.drawCalls, b.drawCalls);
  EXPECT_EQ(renderer.Stats().drawCalls, a.drawCalls + b.drawCalls);
  renderer.BeginFrame();
  EXPECT_EQ(renderer.Stats().drawCalls, 0);
}

TEST_F(FrameRendererTest, ShadowMapCoversTheViewNearTheCamera) {
  std::vector<DrawItem> items = {At(box, *olive, {0, 0, 0})};
  RenderFrame(items, &sun);
  const ShadowProjection& s = renderer.LastShadow();
  // The crowd the camera looks at must be inside the light's volume.
  const glm::vec4 clip = s.viewProjection * glm::vec4(0, 0, 0, 1);
  // Clip coordinates are compared without dividing by w, which suits the parallel projection of a
  // directional light; inside the volume each lies between -1 and 1.
  EXPECT_LT(std::abs(clip.x), 1.0f);
  EXPECT_LT(std::abs(clip.y), 1.0f);
  EXPECT_LT(std::abs(clip.z), 1.0f);
  // The map spans twice the radius, so a radius of 32 on a 2048 map would give texels of 0.03125
  // units.
  EXPECT_NEAR(s.texelSize, 2.0f * s.radius / static_cast<float>(sun.shadowResolution), 1e-6f);
  // Moving the camera a little moves the map by whole texels, so shadow edges do not shimmer.
  const glm::mat4 before = s.viewProjection;
  camera.position.z += 0.013f;
  // The earlier matrix was copied by value, so rendering again cannot change it.
  RenderFrame(items, &sun);
  const glm::mat4 after = renderer.LastShadow().viewProjection;
  // Clip space is 2 wide, so half the change in x translation is a fraction of the map, and the
  // resolution turns that into texels: on a 1024 map a change of 2/1024 is one texel.
  const float shiftTexels =
      (after[3].x - before[3].x) / 2.0f * static_cast<float>(sun.shadowResolution);
  // Zero is a whole number too, so a map that stays put for such a small move also passes.
  EXPECT_NEAR(shiftTexels, std::round(shiftTexels), 1e-2f);
}

}  // namespace
}  // namespace rs
