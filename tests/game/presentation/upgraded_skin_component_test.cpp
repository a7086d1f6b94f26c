// Skins that change with the upgrade level.

#include "game/units/presentation/upgraded_skin_component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "tests/game/presentation/presentation_test_support.h"

namespace roadsquad::testing {
namespace {

// Applies upgrade levels to a component that picks a skin by level and checks which material and
// mesh the model ends up with. The fixture puts the renderer and mesh filter on one object and the
// skin component on another, and fills its table with skins for the keys 0, 3 and 6. Materials and
// meshes carry their key in their names, so a test can tell by name what is worn.
class UpgradedSkinTest : public PresentationWorld {
 protected:
  void SetUp() override {
    PresentationWorld::SetUp();
    rs::GameObject* model = rs::GameObject::Create("Body");
    filter = model->AddComponent<rs::MeshFilter>();
    renderer = model->AddComponent<rs::MeshRenderer>();
    skin = rs::GameObject::Create("Unit")->AddComponent<UpgradedSkinComponent>();
    for (int key : {0, 3, 6}) {
      auto material = rs::Material::Lit(rs::Color::White(), "Level" + std::to_string(key));
      auto mesh = std::make_shared<rs::Mesh>(rs::Primitives::Box(), "Mesh" + std::to_string(key));
      SkinInfo info;
      // The entry refers to the renderer alone; its mesh still has to reach the filter on the same
      // object.
      info.renderer = renderer;
      info.skinMesh.Set(mesh);
      info.materials.emplace_back(material);
      skin->skinsByUpgradeInfo[key].skins.push_back(info);
    }
  }
  std::string Worn() const {
    return renderer->sharedMaterial() ? renderer->sharedMaterial()->Name() : "none";
  }

  rs::MeshFilter* filter = nullptr;
  rs::MeshRenderer* renderer = nullptr;
  UpgradedSkinComponent* skin = nullptr;
};

TEST_F(UpgradedSkinTest, TheHighestKeyNotAboveTheLevelIsWornOnce) {
  // Keys 0 and 3 are not above level 4, and the higher of them wins.
  skin->UpgradeApplied(4);
  EXPECT_EQ(Worn(), "Level3");
  ASSERT_NE(filter->sharedMesh(), nullptr);
  EXPECT_EQ(filter->sharedMesh()->Name(), "Mesh3");
  EXPECT_EQ(skin->currentUpgradeLevelForSkin, 3);

  // The painted material is a marker: applying the key-3 skin a second time would overwrite it.
  renderer->SetSharedMaterial(rs::Material::Lit(rs::Color::Red(), "Painted"));
  skin->UpgradeApplied(5);
  EXPECT_EQ(Worn(), "Painted") << "level 5 still wears the key-3 skin: nothing is applied";

  skin->UpgradeApplied(6);
  EXPECT_EQ(Worn(), "Level6");
  skin->UpgradeApplied(40);
  EXPECT_EQ(skin->currentUpgradeLevelForSkin, 6);
  // The level may also fall; the skin follows it down to key 0.
  skin->UpgradeApplied(0);
  EXPECT_EQ(Worn(), "Level0");
}

TEST_F(UpgradedSkinTest, ALevelBelowEveryKeyChangesNothing) {
  skin->skinsByUpgradeInfo.erase(0);
  renderer->SetSharedMaterial(rs::Material::Lit(rs::Color::Red(), "Plain"));
  skin->UpgradeApplied(2);
  EXPECT_EQ(Worn(), "Plain");
  // -1 means that no skin has been applied yet.
  EXPECT_EQ(skin->currentUpgradeLevelForSkin, -1);
}

TEST_F(UpgradedSkinTest, ASkinWithoutAMeshKeepsTheRenderersMesh) {
  auto own = std::make_shared<rs::Mesh>(rs::Primitives::Sphere(), "Own");
  filter->SetSharedMesh(own);
  // Only the mesh reference is cleared, so the material must still change.
  skin->skinsByUpgradeInfo[3].skins[0].skinMesh.Reset();
  skin->UpgradeApplied(3);
  EXPECT_EQ(filter->sharedMesh(), own.get());
  EXPECT_EQ(Worn(), "Level3");
}

}  // namespace
}  // namespace roadsquad::testing
