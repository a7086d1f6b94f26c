// Baking scenery: a field of props of several kinds must cost a draw per material and ground
// square, look the same (every part where it was, with its own material), and leave alone
// what cannot be baked without changing the picture.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

class StaticBatchRootTest : public testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    rendering = &Engine::RequireSystem<RenderSystem>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 60, -60});
    cam->transform()->SetRotation(math::LookRotation(-cam->transform()->position()));
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    root = GameObject::Create("Props");
    root->transform()->SetPosition({10, 0, -50});  // props are placed in world space
  }

  MeshRenderer* AddProp(const char* mesh, Vector3 position, const MaterialPtr& material,
                        Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(mesh, parent ? parent : root->transform());
    o->transform()->SetPosition(position);
    o->AddComponent<MeshFilter>()->SetMeshPath(std::string("Primitives/") + mesh);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(material);
    return r;
  }

  int OpaqueDraws() const {
    const FrameStats& s = rendering->LastFrameStats();
    return s.drawCalls - s.shadowDrawCalls;
  }

  // The world positions of every vertex the frame draws with this material.
  std::vector<glm::vec3> DrawnVertices(const Material* material) const {
    std::vector<glm::vec3> out;
    for (const DrawItem& item : rendering->FrameItems()) {
      if (item.material != material) continue;
      for (const glm::vec3& p : item.mesh->Data().positions)
        out.push_back(glm::vec3(item.world * glm::vec4(p, 1.0f)));
    }
    return out;
  }

  RenderSystem* rendering = nullptr;
  GameObject* root = nullptr;
  MaterialPtr parts = Material::Lit(Color::White(), "parts");
  MaterialPtr olive = Material::Lit(Color::FromHex(0x6B7A3AFF), "olive");
};

TEST_F(StaticBatchRootTest, PropsOfManyKindsBakeIntoADrawPerMaterialAndSquare) {
  const char* kinds[] = {"Box", "Sphere", "Cylinder", "Cone"};
  for (int i = 0; i < 12; ++i)
    AddProp(kinds[i % 4], {static_cast<float>(i % 4) * 3.0f, 0, i / 4 * 3.0f}, parts);
  AddProp("Box", {0, 0, -3}, olive);
  AddProp("Sphere", {3, 0, -3}, olive);
  AddProp("Box", {400, 0, 0}, parts);  // another square, out of view
  StepFrame();
  const std::vector<glm::vec3> before = DrawnVertices(parts.get());

  auto* baker = root->AddComponent<StaticBatchRoot>();
  StepFrame();  // Start bakes
  EXPECT_EQ(baker->combinedRenderers(), 15);
  EXPECT_EQ(OpaqueDraws(), 2) << "one per material in view; the far square is culled";

  // Every vertex is still drawn where it was (the far square's included).
  std::vector<glm::vec3> after = DrawnVertices(parts.get());
  ASSERT_EQ(after.size(), before.size());
  std::vector<bool> matched(after.size(), false);
  for (const glm::vec3& p : before) {
    bool found = false;
    for (size_t i = 0; i < after.size() && !found; ++i) {
      if (!matched[i] && glm::length(after[i] - p) < 1e-3f) matched[i] = found = true;
    }
    ASSERT_TRUE(found) << "nothing drawn at " << p.x << ", " << p.y << ", " << p.z;
  }

  // Baking happens once: a later call changes nothing.
  EXPECT_EQ(baker->Combine(), 0);
}

TEST_F(StaticBatchRootTest, WhatWouldLookDifferentStaysAsItIs) {
  AddProp("Box", {0, 0, 0}, parts);
  AddProp("Box", {2, 0, 0}, parts);
  MeshRenderer* tinted = AddProp("Box", {4, 0, 0}, parts);
  MaterialPropertyBlock red;
  red.SetColor("_EmissionColor", Color::Red());
  tinted->SetPropertyBlock(red);
  auto glass = Material::Unlit(Color(1, 1, 1, 0.5f));
  glass->SetBlendMode(BlendMode::Alpha);
  MeshRenderer* see = AddProp("Box", {6, 0, 0}, glass);
  MeshRenderer* off = AddProp("Box", {8, 0, 0}, parts);
  off->SetEnabled(false);
  MeshRenderer* noShadow = AddProp("Box", {10, 0, 0}, parts);
  noShadow->castShadows = false;
  MeshRenderer* lone = AddProp("Box", {12, 0, 0}, parts);
  lone->gameObject()->SetLayer(3);

  auto* baker = root->AddComponent<StaticBatchRoot>();
  StepFrame();
  EXPECT_EQ(baker->combinedRenderers(), 4) << "the two plain boxes, the shadowless one, layer 3";
  EXPECT_TRUE(tinted->enabled());
  EXPECT_TRUE(see->enabled());
  EXPECT_FALSE(noShadow->enabled());

  // The baked groups keep what they were grouped by.
  int batches = 0;
  for (int i = 0; i < root->transform()->childCount(); ++i) {
    GameObject* child = root->transform()->GetChild(i)->gameObject();
    if (child->name() != "Static batch") continue;
    ++batches;
    auto* r = child->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sharedMaterial(), parts.get());
    if (child->layer() == 3) EXPECT_TRUE(r->castShadows);
    if (!r->castShadows) EXPECT_EQ(child->layer(), 0);
  }
  EXPECT_EQ(batches, 3);

  // Disabled objects and roots without two bakeable renderers are left alone.
  GameObject* other = GameObject::Create("Other");
  AddProp("Box", {0, 0, 0}, parts, other->transform());
  auto* idle = other->AddComponent<StaticBatchRoot>();
  StepFrame();
  EXPECT_EQ(idle->combinedRenderers(), 0);
}

}  // namespace
}  // namespace rs
