// The debug window's recolouring of unit materials.

#include "game/units/presentation/material_color_changer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "tests/game/presentation/presentation_test_support.h"

namespace roadsquad::testing {
namespace {

// Checks recolouring from typed hex text. The changer works on the renderer's own materials and
// leaves the shared ones alone, so Tint reads the former while the tests compare the latter with
// their start colours. Materials listed in materialsToSave keep their look.
class MaterialColorChangerTest : public PresentationWorld {
 protected:
  void SetUp() override {
    PresentationWorld::SetUp();
    rs::GameObject* unit = rs::GameObject::Create("Unit");
    // Both materials get names, because a saved material without one protects nothing.
    cloth = rs::Material::Lit(rs::Color::Green(), "Cloth");
    eyes = rs::Material::Lit(rs::Color::Black(), "Eyes");
    renderer = unit->AddComponent<rs::MeshRenderer>();
    renderer->SetSharedMaterials({cloth, eyes});
    changer = unit->AddComponent<MaterialColorChanger>();
    changer->materialsToSave.emplace_back(eyes);
  }
  rs::Color Tint(int i) { return renderer->materials()[i]->GetColor("_Color"); }

  rs::MaterialPtr cloth;
  rs::MaterialPtr eyes;
  rs::MeshRenderer* renderer = nullptr;
  MaterialColorChanger* changer = nullptr;
};

TEST_F(MaterialColorChangerTest, SixHexDigitsRecolourEveryMaterialButTheSavedOnes) {
  changer->ChangeColor("3366cc", renderer);
  // Lower-case digits are accepted, and the alpha is filled in as FF.
  EXPECT_EQ(Tint(0).ToRgba8(), 0x3366CCFFu);
  EXPECT_EQ(Tint(1), rs::Color::Black());
  EXPECT_EQ(cloth->GetColor("_Color"), rs::Color::Green()) << "the shared material stays";

  changer->ChangeEmission("FF0000", renderer);
  EXPECT_EQ(renderer->materials()[0]->GetColor("_EmissionColor"), rs::Color::Red());
  EXPECT_NE(renderer->materials()[1]->GetColor("_EmissionColor"), rs::Color::Red());
}

TEST_F(MaterialColorChangerTest, AnythingButSixHexDigitsChangesNothing) {
  // Wrong lengths, a leading #, and two texts of the right length: one with letters beyond F, one
  // with a leading blank that many number parsers would skip.
  for (const char* text :
       {"", "3366c", "3366ccc", "#3366cc", "GG66cc", "36c", "3366ccFF", " 3366c"}) {
    SCOPED_TRACE(text);
    changer->ChangeColor(text, renderer);
    EXPECT_EQ(Tint(0), rs::Color::Green());
  }
  changer->ChangeColor("3366cc", nullptr);  // no renderer: nothing to do
}

TEST_F(MaterialColorChangerTest, ANamelessSavedMaterialProtectsNothing) {
  // Cloth must still turn white, with this nameless entry in the list.
  changer->materialsToSave.emplace_back(rs::Material::Lit(rs::Color::White()));
  changer->ChangeColor("FFFFFF", renderer);
  EXPECT_EQ(Tint(0), rs::Color::White());
}

}  // namespace
}  // namespace roadsquad::testing
