// Whole models in the scene: a crowd of units built from parts must cost one draw per kind and
// pass however many parts they have, keep doing so as parts animate, and a renderer that joins
// later must still be drawn (on its own until the model gathers it).

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

class ModelBatchRootTest : public testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    rendering = &Engine::RequireSystem<RenderSystem>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 20, -20});
    cam->transform()->SetRotation(math::LookRotation(-cam->transform()->position()));
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    GameObject::Create("Sun")->AddComponent<Light>();
  }

  MeshRenderer* AddPart(Transform* parent, const char* mesh, Vector3 at) {
    GameObject* o = GameObject::Create(mesh, parent);
    o->transform()->SetLocalPosition(at);
    o->AddComponent<MeshFilter>()->SetMeshPath(std::string("Primitives/") + mesh);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(parts);
    return r;
  }

  // A unit: legs, a torso with a head on it, and a gun in hand.
  GameObject* AddUnit(Vector3 at) {
    GameObject* unit = GameObject::Create("Unit");
    unit->transform()->SetPosition(at);
    GameObject* model = GameObject::Create("Model", unit->transform());
    model->AddComponent<ModelBatchRoot>();
    AddPart(model->transform(), "Box", {0, 0.4f, 0});
    MeshRenderer* torso = AddPart(model->transform(), "Capsule", {0, 1.1f, 0});
    AddPart(torso->transform(), "Sphere", {0, 0.6f, 0});
    AddPart(torso->transform(), "Cylinder", {0.3f, 0, 0.2f});
    return unit;
  }

  int Draws(DrawPass pass) const { return rendering->LastFrameStats().Draws(pass); }

  RenderSystem* rendering = nullptr;
  MaterialPtr parts = Material::Lit(Color::White(), "Parts");
};

TEST_F(ModelBatchRootTest, ACrowdOfUnitsIsOneDrawPerPass) {
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 12; ++i) crowd.push_back(AddUnit({(i % 4) * 1.5f - 2.0f, 0, (i / 4) * 1.5f}));
  StepFrame();  // Start gathers the parts
  StepFrame();
  EXPECT_EQ(Draws(DrawPass::Opaque), 1);
  EXPECT_EQ(Draws(DrawPass::Shadow), 1);
  EXPECT_EQ(rendering->LastFrameStats().Draws(DrawKind::Models), 2);

  // Parts moving on their own (a swinging arm, a unit falling apart) stay in the draw.
  crowd[3]->transform()->GetChild(0)->GetChild(1)->SetLocalRotation(math::Euler(40, 0, 0));
  crowd[5]->transform()->SetPosition({30, 0, 5});
  StepFrame();
  EXPECT_EQ(Draws(DrawPass::Opaque), 1);

  // A part switched off makes its unit another kind of model for as long as it is off.
  crowd[0]->transform()->GetChild(0)->GetChild(0)->gameObject()->SetActive(false);
  StepFrame();
  EXPECT_EQ(Draws(DrawPass::Opaque), 2);
  crowd[0]->transform()->GetChild(0)->GetChild(0)->gameObject()->SetActive(true);
  StepFrame();
  EXPECT_EQ(Draws(DrawPass::Opaque), 1);

  // A renderer added after the start draws on its own until the model gathers it.
  Transform* model = crowd[1]->transform()->GetChild(0);
  AddPart(model, "Cone", {0, 2.5f, 0});
  StepFrame();
  EXPECT_EQ(Draws(DrawPass::Opaque), 2);
  EXPECT_EQ(model->gameObject()->GetComponent<ModelBatchRoot>()->Gather(), 5);
  StepFrame();
  EXPECT_EQ(Draws(DrawPass::Opaque), 2) << "one kind with the cone, one without";
}

}  // namespace
}  // namespace rs
