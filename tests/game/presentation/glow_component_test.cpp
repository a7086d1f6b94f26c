// The rim flash of a unit that takes damage.

#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/units/presentation/glow_component.h"
#include "tests/game/presentation/presentation_test_support.h"

namespace roadsquad::testing {
namespace {

// Checks the damage flash: its pulses, its colour, per-material settings, the pause between
// flashes and its end with the unit. The glow component animates the rim values in the renderer's
// property block for one material index, so the tests read that block and expect the shared
// material to keep its values. SetUp builds a unit with two materials and one glow entry, for the
// body. A flash starts only after a first frame has run, so tests step once before ActivateGlow.
class GlowTest : public PresentationWorld {
 protected:
  void SetUp() override {
    PresentationWorld::SetUp();
    body = rs::Material::Lit(rs::Color::Green());
    body->SetFloat("_RimPower", 0.5f);
    // Starting from all zeros makes the flash colour easy to read: on the way to red, r and a
    // equal the fraction covered.
    body->SetColor("_RimColor", rs::Color(0, 0, 0, 0));
    helmet = rs::Material::Lit(rs::Color::Yellow());
    helmet->SetFloat("_RimPower", 1.0f);

    // Holds back Awake until the end of SetUp, so the component wakes with its fields filled in.
    rs::CreationBatch batch;
    rs::GameObject* unit = rs::GameObject::Create("Unit");
    renderer = unit->AddComponent<rs::MeshRenderer>();
    renderer->SetSharedMaterials({body, helmet});
    glow = unit->AddComponent<GlowComponent>();
    glow->takeDamageDefaultGlowInfo.takeDamageGlowAnimationInfo.duration = 0.1f;
    glow->takeDamageDefaultGlowInfo.targetRimValue = 2.0f;
    glow->takeDamageDefaultGlowInfo.targetColor = rs::Color::Red();
    glow->takeDamageDefaultGlowInfo.recycleCount = 2;
    GlowMaterialsInfo entry;
    entry.renderer = renderer;
    entry.material = 0;
    glow->takeDamageGlowMaterialsInfo.push_back(entry);
  }
  // Returns -1 when the block has no rim value. Real values here start at 0.5, so the two cannot
  // be confused.
  float RimOf(int index) const {
    rs::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block, index);
    return block.GetFloat("_RimPower", -1.0f);
  }

  rs::MaterialPtr body;
  rs::MaterialPtr helmet;
  rs::MeshRenderer* renderer = nullptr;
  GlowComponent* glow = nullptr;
};

TEST_F(GlowTest, TwoPulsesRiseToTheTargetAndEndAtTheMaterialsOwnValues) {
  Step();  // the first frame makes the blocks
  glow->ActivateGlow();
  std::vector<float> rims;
  // Three steps are 0.15 s, so twelve are 0.6 s. Two pulses, each 0.1 s up and 0.1 s back, take
  // 0.4 s and leave frames after the end.
  for (int i = 0; i < 12; ++i) {
    Step();
    rims.push_back(RimOf(0));
  }
  int peaks = 0;
  for (size_t i = 0; i < rims.size(); ++i) {
    // No flash value in the block on this frame.
    if (rims[i] < 0) continue;
    EXPECT_GE(rims[i], 0.5f - 1e-4f);
    EXPECT_LE(rims[i], 2.0f + 1e-4f);
    if (std::abs(rims[i] - 2.0f) < 1e-3f) ++peaks;
  }
  EXPECT_EQ(peaks, 2);
  EXPECT_FALSE(glow->IsGlowing());
  // Over: the block holds nothing of the flash, so the renderer batches with the crowd again.
  rs::MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block, 0);
  EXPECT_TRUE(block.IsEmpty());
  EXPECT_FLOAT_EQ(body->GetFloat("_RimPower"), 0.5f) << "the shared material is untouched";
}

TEST_F(GlowTest, TheRimColourMovesWithTheRimValue) {
  Step();
  glow->takeDamageDefaultGlowInfo.recycleCount = 1;
  glow->takeDamageDefaultGlowInfo.takeDamageGlowAnimationInfo.duration = 0.2f;
  glow->ActivateGlow();
  Step(2);
  rs::MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block, 0);
  // The fraction of the way from the material's 0.5 to the target 2.0; a rim of 1.25 gives 0.5.
  const float t = (block.GetFloat("_RimPower") - 0.5f) / 1.5f;
  // Keeps the sample inside the rise. At either end the colour would match even if it did not move
  // along with the rim.
  ASSERT_GT(t, 0.05f);
  ASSERT_LT(t, 0.95f);
  const rs::Color color = block.GetColor("_RimColor");
  EXPECT_NEAR(color.r, t, 1e-3f);
  EXPECT_NEAR(color.g, 0.0f, 1e-3f);
  EXPECT_NEAR(color.a, t, 1e-3f);
}

TEST_F(GlowTest, AnEntryWithItsOwnInfoFlashesItsOwnWay) {
  GlowMaterialsInfo helmetEntry;
  helmetEntry.renderer = renderer;
  helmetEntry.material = 1;
  helmetEntry.isNeedRewriteGlowInfo = true;
  // Starts from the default settings, so only the target and the pulse count differ from the
  // body's flash.
  helmetEntry.rewritedGlowInfo = glow->takeDamageDefaultGlowInfo;
  helmetEntry.rewritedGlowInfo.targetRimValue = 5.0f;
  helmetEntry.rewritedGlowInfo.recycleCount = 1;
  glow->takeDamageGlowMaterialsInfo.push_back(helmetEntry);
  GlowMaterialsInfo missing;  // a material index the renderer lacks is skipped
  missing.renderer = renderer;
  missing.material = 7;
  glow->takeDamageGlowMaterialsInfo.push_back(missing);
  Step();
  glow->ActivateGlow();
  float helmetPeak = 0;
  for (int i = 0; i < 6; ++i) {
    Step();
    // Keeps the highest value, since the flash is over before the loop ends.
    helmetPeak = std::max(helmetPeak, RimOf(1));
  }
  EXPECT_NEAR(helmetPeak, 5.0f, 1e-3f);
}

TEST_F(GlowTest, FlashesAreSpacedByTheGlowDelayAndANewOneFinishesTheLast) {
  glow->takeDamageGlowDelay = 0.5f;
  glow->takeDamageDefaultGlowInfo.takeDamageGlowAnimationInfo.duration = 0.5f;
  glow->takeDamageDefaultGlowInfo.recycleCount = 1;
  glow->ActivateGlow();
  Step();
  EXPECT_FALSE(glow->IsGlowing()) << "nothing before the first frame";

  // Accepted one step after the refused call, so a refused call does not start the 0.5 s pause.
  glow->ActivateGlow();
  EXPECT_TRUE(glow->IsGlowing());
  Step(3);
  const float midway = RimOf(0);
  glow->ActivateGlow();  // 0.15 s later: refused
  Step();
  EXPECT_GT(RimOf(0), midway) << "the first flash goes on";

  StepFor(0.4);  // 0.55 s after the first flash, which is still fading back
  ASSERT_TRUE(glow->IsGlowing());
  glow->ActivateGlow();
  Step();
  // The limit is 0.875, a quarter of the way from 0.5 to 2.0.
  EXPECT_LT(RimOf(0), 0.5f + 1.5f * 0.25f) << "a new flash starts from the material's value";
}

TEST_F(GlowTest, DestroyingTheUnitMidFlashLeavesNoTweenBehind) {
  Step();
  glow->ActivateGlow();
  Step();
  // Taken before the destroy, as the component cannot be asked for it afterwards.
  const rs::TweenId id = glow->GlowAnimationId();
  rs::Destroy(glow->gameObject());
  Step();
  EXPECT_FALSE(rs::Tweens::IsTweening(id));
  EXPECT_EQ(rs::Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace roadsquad::testing
