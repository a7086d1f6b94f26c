// Scene components to draw items and draws: what the RenderSystem collects from renderers,
// how it keeps their items up to date, and what a frame costs on the null device.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

// Builds a small scene for each test, steps whole frames, and checks what came out. A test edits
// components, calls StepFrame, and then reads four views of that frame: the draw items, the
// counters, the null device's recorded draws and the pipeline's frame properties. These readings
// belong to the last frame drawn, so an edit shows up only after another step. The materials olive
// and sand double as labels, because items are looked up by material address.
class RenderSystemTest : public testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    rendering = &Engine::RequireSystem<RenderSystem>();
    // Tests that look for per-instance colours or render targets read Records(), so recording is
    // switched on here, before any test steps a frame.
    rendering->BuiltinNullDevice().SetRecording(true);
  }

  // The defaults look from (0, 12, -12) along (0, -12, 12), which is 45 degrees down towards +z.
  // lookAt must differ from position, or there is no direction to turn to. Each camera made here
  // is tagged MainCamera, so a test with several has to retag the ones that should not count as
  // main.
  Camera* AddCamera(Vector3 position = {0, 12, -12}, Vector3 lookAt = {0, 0, 0}) {
    GameObject* o = GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform()->SetPosition(position);
    o->transform()->SetRotation(math::LookRotation(lookAt - position));
    auto* cam = o->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;  // no sky draw, so counts are the items'
    return cam;
  }

  // The position is set after parenting and is in world space, so a parent does not shift the box
  // when it is created.
  MeshRenderer* AddBox(const std::string& name, Vector3 position, const MaterialPtr& material,
                       Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetPosition(position);
    o->AddComponent<MeshFilter>()->SetMeshPath("Primitives/Box");
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(material);
    return r;
  }

  // Items the last frame drew from that belong to this renderer's mesh and material.
  std::vector<const DrawItem*> ItemsOf(const Material* material) const {
    // The filter compares only the material pointer, so tests that must tell two boxes apart give
    // them different materials. The result points at the render system's own items; fetch it again
    // after each StepFrame instead of keeping it.
    std::vector<const DrawItem*> out;
    for (const DrawItem& item : rendering->FrameItems())
      if (item.material == material) out.push_back(&item);
    return out;
  }

  // Draws outside the shadow pass: with 2 draws of which 1 is a shadow draw, this gives 1.
  // AddCamera clears to a solid colour, which keeps a sky draw out of the difference.
  int OpaqueDraws() const {
    const FrameStats& s = rendering->LastFrameStats();
    return s.drawCalls - s.shadowDrawCalls;
  }

  RenderSystem* rendering = nullptr;
  MaterialPtr olive = Material::Lit(Color::FromHex(0x6B7A3AFF), "olive");
  MaterialPtr sand = Material::Lit(Color::FromHex(0xE2C48EFF), "sand");
};

// Whatever switches a renderer off (its own flag, its object, an ancestor, destruction), it
// stops drawing, and it draws again once switched back on.
TEST_F(RenderSystemTest, OnlyEnabledRenderersOfActiveObjectsDraw) {
  AddCamera();
  GameObject* squad = GameObject::Create("Squad");
  // Each case pairs a switch with its undo. The squad object is shared by all the cases, so one
  // that left it inactive would hide the next case's box.
  struct Case {
    const char* name;
    std::function<void(MeshRenderer*)> off, on;
  };
  const std::vector<Case> cases = {
      {"renderer disabled", [](MeshRenderer* r) { r->SetEnabled(false); },
       [](MeshRenderer* r) { r->SetEnabled(true); }},
      {"object inactive", [](MeshRenderer* r) { r->gameObject()->SetActive(false); },
       [](MeshRenderer* r) { r->gameObject()->SetActive(true); }},
      {"parent inactive",
       [](MeshRenderer* r) { r->transform()->parent()->gameObject()->SetActive(false); },
       [](MeshRenderer* r) { r->transform()->parent()->gameObject()->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer* r = AddBox("Box", {0, 0.5f, 0}, olive, squad->transform());
    StepFrame();
    ASSERT_EQ(ItemsOf(olive.get()).size(), 1u);
    EXPECT_EQ(OpaqueDraws(), 1);
    c.off(r);
    StepFrame();
    EXPECT_TRUE(ItemsOf(olive.get()).empty());
    EXPECT_EQ(OpaqueDraws(), 0);
    c.on(r);
    StepFrame();
    EXPECT_EQ(ItemsOf(olive.get()).size(), 1u);
    Destroy(r->gameObject());
    StepFrame();  // freed at the end of this frame
    // The object is freed only at the end of the step above, after that frame could still have
    // drawn it, so it takes a second frame to show the item gone.
    StepFrame();
    EXPECT_TRUE(ItemsOf(olive.get()).empty());
  }
}

TEST_F(RenderSystemTest, APropertyBlockReachesOnlyItsRenderer) {
  AddCamera();
  std::vector<MeshRenderer*> crowd;
  // The boxes stand at x = -3, -1.5, 0, 1.5 and 3, so crowd[2], which gets the blocks below, is
  // the one in the middle.
  for (int i = 0; i < 5; ++i) crowd.push_back(AddBox("Soldier", {i * 1.5f - 3.0f, 0.5f, 0}, olive));
  StepFrame();
  EXPECT_EQ(OpaqueDraws(), 1) << "five identical boxes instance into one draw";

  // A tint travels per instance: still one draw, with the hit soldier's colour in it.
  MaterialPropertyBlock tint;
  tint.SetColor("_Color", Color::Red());
  crowd[2]->SetPropertyBlock(tint);
  StepFrame();
  EXPECT_EQ(OpaqueDraws(), 1);
  // Counting instances across the records, not draws, shows that the tint travels inside the
  // shared draw. Exact comparison works because the components are 0 and 1, which floats hold
  // exactly.
  int reds = 0;
  for (const auto& record : rendering->BuiltinNullDevice().Records())
    for (const InstanceData& instance : record.instances)
      if (instance.color == glm::vec4(1, 0, 0, 1)) ++reds;
  EXPECT_EQ(reds, 1);

  // A hit glow travels per instance too: still one draw, the glow on that soldier only.
  MaterialPropertyBlock glow;
  // SetPropertyBlock replaces the whole block, so the glow starts from a copy of the current one;
  // a fresh block holding only _RimPower would drop the red tint.
  crowd[2]->GetPropertyBlock(glow);
  EXPECT_EQ(glow.GetColor("_Color"), Color::Red()) << "GetPropertyBlock reads back what was set";
  glow.SetFloat("_RimPower", 0.5f);
  crowd[2]->SetPropertyBlock(glow);
  StepFrame();
  EXPECT_EQ(OpaqueDraws(), 1);
  // _RimPower reaches the instance data in rim.w. The other four soldiers carry olive's own value
  // of 3, so 0.5 can match only crowd[2].
  int glowing = 0;
  for (const auto& record : rendering->BuiltinNullDevice().Records())
    for (const InstanceData& instance : record.instances)
      if (instance.rim.w == 0.5f) ++glowing;
  EXPECT_EQ(glowing, 1);
  const auto items = ItemsOf(olive.get());
  // Items whose renderer has no block have null properties, hence the test before reading them.
  int withBlock = 0;
  for (const DrawItem* item : items)
    if (item->properties) {
      ++withBlock;
      EXPECT_FLOAT_EQ(item->properties->GetFloat("_RimPower"), 0.5f);
    }
  EXPECT_EQ(withBlock, 1);
  EXPECT_EQ(olive->GetFloat("_RimPower"), 3.0f) << "the shared material is untouched";

  // Any other override changes the shader's inputs, so that soldier draws on its own.
  glow.SetColor("_EmissionColor", Color::Red());
  crowd[2]->SetPropertyBlock(glow);
  StepFrame();
  // One draw holds the four plain soldiers and the other holds crowd[2].
  EXPECT_EQ(OpaqueDraws(), 2);

  crowd[2]->SetPropertyBlock(MaterialPropertyBlock{});
  StepFrame();
  EXPECT_EQ(OpaqueDraws(), 1) << "an empty block clears it";
}

TEST_F(RenderSystemTest, APerSubMeshBlockOverridesTheRendererBlockForThatSubMeshOnly) {
  AddCamera();
  MeshData parts[2] = {Primitives::Box(), Primitives::Sphere()};
  // The order here sets the sub-mesh index: the box becomes sub-mesh 0 and the sphere, raised by
  // 1, sub-mesh 1. SetSharedMaterials below follows the same order, so olive goes on the box and
  // sand on the sphere.
  CombineInstance both[2] = {{&parts[0]},
                             {&parts[1], math::TRS({0, 1, 0}, math::kIdentity, math::kOne)}};
  auto unit = std::make_shared<Mesh>(MeshCombiner::Combine(both), "unit");
  GameObject* o = GameObject::Create("Unit");
  o->AddComponent<MeshFilter>()->SetSharedMesh(unit);
  auto* r = o->AddComponent<MeshRenderer>();
  r->SetSharedMaterials({olive, sand});
  MaterialPropertyBlock all, body;
  all.SetFloat("_RimPower", 1.0f);
  all.SetColor("_RimColor", Color::White());
  body.SetFloat("_RimPower", 0.25f);
  r->SetPropertyBlock(all);
  // The index picks the sub-mesh, and the two blocks merge property by property. Sub-mesh 0 sees
  // _RimPower 1, while sub-mesh 1 sees 0.25 together with the white _RimColor of the first block.
  r->SetPropertyBlock(body, 1);
  StepFrame();
  const auto bodyItems = ItemsOf(sand.get());
  const auto baseItems = ItemsOf(olive.get());
  ASSERT_EQ(bodyItems.size(), 1u);
  ASSERT_EQ(baseItems.size(), 1u);
  EXPECT_EQ(baseItems[0]->subMesh, 0);
  EXPECT_EQ(bodyItems[0]->subMesh, 1);
  EXPECT_FLOAT_EQ(baseItems[0]->properties->GetFloat("_RimPower"), 1.0f);
  EXPECT_FLOAT_EQ(bodyItems[0]->properties->GetFloat("_RimPower"), 0.25f);
  EXPECT_EQ(bodyItems[0]->properties->GetColor("_RimColor"), Color::White())
      << "what the sub-mesh block leaves out comes from the renderer's block";
}

TEST_F(RenderSystemTest, TheCullingMaskDropsLayersTheCameraLeavesOut) {
  Camera* cam = AddCamera();
  MeshRenderer* friendly = AddBox("Friendly", {-1, 0.5f, 0}, olive);
  MeshRenderer* enemy = AddBox("Enemy", {1, 0.5f, 0}, sand);
  friendly->gameObject()->SetLayer(7);
  enemy->gameObject()->SetLayer(8);
  struct Case {
    int mask;
    int visible;
  };
  // Bit n of the mask stands for layer n. -1 sets every bit and shows both boxes; 1 << 7 shows
  // only the friendly one; 1 << 0 shows none, since both boxes have left layer 0.
  for (const Case& c : {Case{-1, 2}, Case{1 << 7, 1}, Case{1 << 8, 1}, Case{(1 << 7) | (1 << 8), 2},
                        Case{1 << 0, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.mask);
    cam->cullingMask = c.mask;
    StepFrame();
    EXPECT_EQ(rendering->LastFrameStats().visibleItems, c.visible);
    // Items dropped by the mask count as culled, so visible and culled always add up to the two
    // boxes here.
    EXPECT_EQ(rendering->LastFrameStats().culledItems, 2 - c.visible);
    // The boxes have different materials and cannot share a draw, so the number of draws equals
    // the number of visible boxes.
    EXPECT_EQ(OpaqueDraws(), c.visible);
  }
  // The item follows a layer change without anything else happening.
  cam->cullingMask = 1 << 7;
  enemy->gameObject()->SetLayer(7);
  StepFrame();
  EXPECT_EQ(rendering->LastFrameStats().visibleItems, 2);
}

TEST_F(RenderSystemTest, AMovedTransformUpdatesItsItemWithoutARebuild) {
  AddCamera();
  GameObject* squad = GameObject::Create("Squad");
  MeshRenderer* r = AddBox("Soldier", {0, 0.5f, 0}, olive, squad->transform());
  StepFrame();
  // Taken after the first frame, which has already built the item, so the checks below compare
  // against this baseline and not against zero.
  const uint32_t rebuilds = r->rebuildCount();

  StepFrame();
  EXPECT_EQ(r->rebuildCount(), rebuilds) << "nothing changed, nothing rebuilt";

  squad->transform()->SetPosition({3, 0, 4});  // the parent moves, the soldier with it
  StepFrame();
  ASSERT_EQ(ItemsOf(olive.get()).size(), 1u);
  // Column 3 of the matrix is the translation: the soldier's (0, 0.5, 0) plus the squad's move of
  // (3, 0, 4).
  EXPECT_EQ(Vector3(ItemsOf(olive.get())[0]->world[3]), Vector3(3, 0.5f, 4));
  EXPECT_EQ(r->rebuildCount(), rebuilds) << "a move only rewrites the matrix";

  r->SetSharedMaterial(sand);
  StepFrame();
  EXPECT_EQ(r->rebuildCount(), rebuilds + 1);
  ASSERT_EQ(ItemsOf(sand.get()).size(), 1u);
  EXPECT_EQ(Vector3(ItemsOf(sand.get())[0]->world[3]), Vector3(3, 0.5f, 4));

  // Editing the materials list directly is noticed too.
  r->sharedMaterials[0].Set(olive);
  StepFrame();
  EXPECT_EQ(ItemsOf(olive.get()).size(), 1u);
}

TEST_F(RenderSystemTest, ACrowdCostsOneDrawPerPassHowEverManySoldiers) {
  AddCamera({0, 30, -30});
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(math::Euler(50, -30, 0));
  sun->AddComponent<Light>();
  for (int i = 0; i < 200; ++i) {
    GameObject* o = GameObject::Create("Soldier");
    // Integer division makes 10 rows of 20: x runs from -10 to 9 and z from -5 to 4. Soldier 199
    // stands at (9, 1, 4).
    o->transform()->SetPosition({(i % 20) - 10.0f, 1, (i / 20) - 5.0f});
    o->AddComponent<MeshFilter>()->SetMeshPath("Primitives/Capsule");
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(olive);
  }
  StepFrame();
  const FrameStats& s = rendering->LastFrameStats();
  EXPECT_EQ(s.visibleItems, 200);
  EXPECT_EQ(s.shadowDrawCalls, 1);
  EXPECT_EQ(s.drawCalls, 2) << "one shadow draw and one opaque draw";
  // Each soldier counts once per pass: 200 in the shadow draw and 200 in the opaque draw. Without
  // one caster the total below becomes 199 + 200 = 399.
  EXPECT_EQ(s.instances, 400);

  // A renderer without shadows still draws but casts nothing (a plain field edit is noticed).
  FindObjectsOfType<MeshRenderer>()[0]->castShadows = false;
  StepFrame();
  EXPECT_EQ(rendering->LastFrameStats().instances, 399);
}

TEST_F(RenderSystemTest, NoCameraDrawsNothingButStillClearsAndRunsTheOverlay) {
  AddBox("Box", {0, 0, 0}, olive);
  // Starts at zero so that an overlay that never ran fails the size check.
  glm::ivec2 overlaySize{0};
  rendering->SetOverlay([&](RenderDevice&, glm::ivec2 size) { overlaySize = size; });
  StepFrame();
  EXPECT_EQ(rendering->LastFrameStats().drawCalls, 0);
  EXPECT_EQ(rendering->BuiltinNullDevice().Clears(), 1);
  EXPECT_EQ(overlaySize, glm::ivec2(540, 960));
}

TEST_F(RenderSystemTest, CamerasRenderTextureCamerasFirstThenByDepthAndTheOverlayLast) {
  Camera* front = AddCamera();
  front->depth = 5;
  Camera* back = AddCamera();
  back->depth = -1;
  back->gameObject()->SetTag("Untagged");
  Camera* mirror = AddCamera();
  // The highest depth of the three would put this camera last, so its first place can come only
  // from its target texture.
  mirror->depth = 10;
  mirror->gameObject()->SetTag("Untagged");
  auto texture = std::make_shared<RenderTexture>(64, 64);
  mirror->SetTargetTexture(texture);
  AddBox("Box", {0, 0.5f, 0}, olive);
  std::vector<const RenderTexture*> targets;
  // -1 means the overlay never ran. One box seen by three cameras gives three draws, so reading 3
  // inside the overlay proves that every camera had finished.
  int drawsBeforeOverlay = -1;
  rendering->SetOverlay(
      [&](RenderDevice& device, glm::ivec2) { drawsBeforeOverlay = device.Stats().drawCalls; });
  StepFrame();
  for (const auto& r : rendering->BuiltinNullDevice().Records()) targets.push_back(r.target);
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0], texture.get());
  EXPECT_EQ(drawsBeforeOverlay, 3);
  const std::vector<Camera*> order = Camera::allCameras();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], mirror);
  EXPECT_EQ(order[1], back);
  EXPECT_EQ(order[2], front);
  EXPECT_EQ(Camera::main(), front) << "the camera tagged MainCamera";
  front->gameObject()->SetTag("Untagged");
  // With no tagged camera left, back wins over front because its depth of -1 sorts before 5. The
  // mirror is first in the overall order but is passed over, as it draws into a texture.
  EXPECT_EQ(Camera::main(), back) << "else the first screen camera";
}

TEST_F(RenderSystemTest, ACameraRendersIntoItsTextureOnRequestEvenWhenDisabled) {
  Camera* main = AddCamera();
  AddBox("Box", {0, 0.5f, 0}, olive);
  auto cover = std::make_shared<RenderTexture>(270, 480);
  StepFrame();
  main->SetEnabled(false);
  main->SetTargetTexture(cover);
  main->Render();
  // The camera stays disabled, so the frames below add no draws of their own and their counts come
  // only from the Render() call.
  main->SetTargetTexture(nullptr);
  const auto& records = rendering->BuiltinNullDevice().Records();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().target, cover.get());
  StepFrame();
  EXPECT_EQ(rendering->LastFrameStats().drawCalls, 1) << "the requested render counts in the frame";
  StepFrame();
  EXPECT_EQ(rendering->LastFrameStats().drawCalls, 0) << "and only in that frame";
}

TEST_F(RenderSystemTest,
       ARendererWithoutMaterialsDrawsWithTheDefaultAndOneWithoutAMeshDrawsNothing) {
  AddCamera();
  GameObject* bare = GameObject::Create("Bare");
  bare->AddComponent<MeshFilter>()->SetMeshPath("Primitives/Sphere");
  bare->AddComponent<MeshRenderer>();
  GameObject* hollow = GameObject::Create("Hollow");
  hollow->AddComponent<MeshRenderer>()->SetSharedMaterial(olive);
  GameObject* missing = GameObject::Create("Missing");
  // No mesh comes from this path, so the renderer yields no item even though it has a material. Of
  // the three objects only bare, with a mesh and no material, is drawn.
  missing->AddComponent<MeshFilter>()->SetMeshPath("Primitives/Teapot");
  missing->AddComponent<MeshRenderer>()->SetSharedMaterial(olive);
  StepFrame();
  ASSERT_EQ(rendering->FrameItems().size(), 1u);
  EXPECT_EQ(rendering->FrameItems()[0].material, Renderer::DefaultMaterial().get());
}

TEST_F(RenderSystemTest, OwnMaterialCopiesLeaveTheSharedMaterialAlone) {
  AddCamera();
  MeshRenderer* a = AddBox("A", {-1, 0.5f, 0}, olive);
  MeshRenderer* b = AddBox("B", {1, 0.5f, 0}, olive);
  // The first call to material() gives this renderer its own copy and later calls return the same
  // one. Box b keeps olive, so the two boxes no longer share a draw.
  Material* own = a->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, olive.get());
  EXPECT_EQ(a->material(), own) << "made once";
  own->SetColor("_EmissionColor", Color::White());
  EXPECT_EQ(olive->GetColor("_EmissionColor"), Color::Clear());
  EXPECT_EQ(b->sharedMaterial(), olive.get());
  StepFrame();
  EXPECT_EQ(OpaqueDraws(), 2);
}

TEST_F(RenderSystemTest, TheFrameIsLitByTheChosenSunAndLooksLikeTheActiveSceneSettings) {
  AddCamera();
  AddBox("Box", {0, 0.5f, 0}, olive);
  // White light makes u_LightColor equal to the intensity in each channel, so a red value of 0.9
  // identifies the bright light.
  auto addLight = [](const char* name, float intensity, Vector3 direction) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetRotation(math::LookRotation(direction));
    auto* light = o->AddComponent<Light>();
    light->intensity = intensity;
    light->color = Color::White();
    return light;
  };
  auto lightDir = [&] {
    return Vector3(rendering->Pipeline().FrameProperties().GetVector("u_LightDir"));
  };
  auto lightColor = [&] {
    return rendering->Pipeline().FrameProperties().GetColor("u_LightColor");
  };

  StepFrame();
  EXPECT_EQ(lightColor(), Color::Black()) << "no light: ambient only";
  EXPECT_EQ(rendering->LastFrameStats().shadowDrawCalls, 0);

  Light* dim = addLight("Dim", 0.3f, {0, -1, 0});
  Light* bright = addLight("Bright", 0.9f, {1, -1, 0});
  StepFrame();
  // For unit vectors the dot product is 1 only when they point the same way; the dim light's
  // direction would give about 0.707 here.
  EXPECT_NEAR(glm::dot(lightDir(), glm::normalize(Vector3(1, -1, 0))), 1.0f, 1e-4f)
      << "the brightest";
  EXPECT_FLOAT_EQ(lightColor().r, 0.9f);
  // Both lights keep their default shadow setting, yet there is one shadow draw, because only the
  // chosen sun casts.
  EXPECT_EQ(rendering->LastFrameStats().shadowDrawCalls, 1);

  bright->shadows = LightShadows::None;
  StepFrame();
  // The dim light could still cast, but shadows are not handed on to it while the bright one
  // remains the sun.
  EXPECT_EQ(rendering->LastFrameStats().shadowDrawCalls, 0);

  GameObject* look = GameObject::Create("Look");
  auto* settings = look->AddComponent<RenderSettings>();
  settings->sun = dim;
  settings->fogColor = Color::Red();
  settings->fogEndDistance = 70;
  StepFrame();
  EXPECT_NEAR(glm::dot(lightDir(), Vector3(0, -1, 0)), 1.0f, 1e-4f) << "the settings name the sun";
  EXPECT_EQ(rendering->Pipeline().FrameProperties().GetColor("u_FogColor"), Color::Red());
  EXPECT_FLOAT_EQ(rendering->Pipeline().FrameProperties().GetVector("u_FogParams").y, 70);

  // The settings still name this light as the sun; only its enabled flag changes, and that is
  // enough to bring back the choice by brightness.
  dim->SetEnabled(false);
  StepFrame();
  EXPECT_FLOAT_EQ(lightColor().r, 0.9f) << "a disabled sun falls back to the brightest light";

  // Another scene loaded on top keeps the active scene's settings.
  Scene* other = SceneManager::CreateScene("Other");
  GameObject* otherLook = GameObject::CreateInScene(*other, "OtherLook");
  otherLook->AddComponent<RenderSettings>()->fogColor = Color::Blue();
  StepFrame();
  EXPECT_EQ(RenderSettings::Active(), settings);
  // With the active scene's settings object switched off, the settings in the other scene take
  // over and the fog turns blue.
  look->SetActive(false);
  StepFrame();
  EXPECT_EQ(rendering->Pipeline().FrameProperties().GetColor("u_FogColor"), Color::Blue());
}

}  // namespace
}  // namespace rs
