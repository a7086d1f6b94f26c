// The parachute of a unit that drops in: shown on the unit, folded by its hide animations, then
// handed back; a pooled canopy comes back unfolded.

#include "game/units/presentation/parashute.h"
#include "engine/data/data.h"
#include "engine/pool/pool.h"
#include "game/common/animation/animation_components.h"
#include "game/common/animation/scale_animation.h"
#include "game/units/presentation/presentation_components.h"
#include "tests/game/presentation/presentation_test_support.h"

namespace roadsquad::testing {
namespace {

// Takes a parachute from the pool onto a unit and follows it through showing, folding and return.
// The fixture builds a template whose two parts fold at different speeds, plus one unit object to
// hang it on. A test spawns from that template, calls Show, and where folding matters calls Hide
// and steps time in frames. The tests keep raw pointers across a despawn, because the pool hands
// the same object out again on the next spawn.
class ParashuteTest : public PresentationWorld {
 protected:
  void SetUp() override {
    PresentationWorld::SetUp();
    // The component types are registered before the JSON is parsed, since the template names its
    // components by type.
    rs::RegisterDataModule();
    RegisterAnimationComponents();
    RegisterPresentationComponents();
    // The canopy folds in 0.3 s, the straps in 0.1 s.
    canopyTemplate =
        rs::Template::FromJson(R"({"root": {"name": "Parachute",
        "components": [{"type": "Parashute",
                        "parachuteHideAnimations": ["Canopy", "Straps"]}],
        "children": [
          {"name": "Canopy", "components": [{"type": "ScaleAnimation",
              "hideUiAnimationInfo": {"duration": 0.3}}]},
          {"name": "Straps", "components": [{"type": "ScaleAnimation",
              "hideUiAnimationInfo": {"duration": 0.1}}]}]}})",
                               "parachute.json", rs::Template::Shape::Template, "Units/Parachute");
    // A fatal failure in SetUp keeps the test body from running, so no test spawns from a broken
    // template.
    ASSERT_TRUE(canopyTemplate->valid());
    for (const auto& error : canopyTemplate->errors()) ADD_FAILURE() << error.message;
    unit = rs::GameObject::Create("Soldier");
    unit->transform()->SetPosition({4, 0, 2});
  }
  Parashute* Spawn() {
    return rs::Pool::SpawnAs<Parashute>(*canopyTemplate, unit->transform()->position(),
                                        rs::math::kIdentity, unit->transform());
  }
  static float CanopyScale(Parashute* p) { return p->transform()->Find("Canopy")->localScale().x; }

  std::shared_ptr<rs::Template> canopyTemplate;
  rs::GameObject* unit = nullptr;
};

TEST_F(ParashuteTest, ShowSeatsTheCanopyOverTheShoulders) {
  Parashute* parachute = Spawn();
  ASSERT_NE(parachute, nullptr);
  ASSERT_EQ(parachute->parachuteHideAnimations.size(), 2u);
  parachute->characterLocalScale = {2, 2, 2};
  parachute->Show();
  EXPECT_TRUE(parachute->gameObject()->activeSelf());
  EXPECT_TRUE(rs::math::Approximately(parachute->transform()->localPosition(),
                                      rs::Vector3(0, 0.724f, -0.065f)));
  EXPECT_TRUE(rs::math::Approximately(parachute->transform()->localScale(), rs::Vector3(2.0f)));
}

TEST_F(ParashuteTest, HideFoldsEveryPartAndCallsBackAfterTheLongestThenGoesHome) {
  Parashute* parachute = Spawn();
  parachute->Show();
  int landed = 0;
  rs::Ref<Parashute> ref(parachute);
  parachute->Hide([&landed, ref] {
    ++landed;
    if (ref) rs::Pool::Despawn(ref->gameObject());
  });
  // At 0.2 s the straps (0.1 s) are done but the canopy (0.3 s) is not; the next step reaches 0.4
  // s, past both.
  StepFor(0.2);
  EXPECT_EQ(landed, 0) << "the canopy is still folding";
  StepFor(0.2);
  EXPECT_EQ(landed, 1);
  EXPECT_FLOAT_EQ(CanopyScale(parachute), 0.0f);
  EXPECT_FALSE(rs::Pool::IsSpawned(parachute->gameObject()));
}

TEST_F(ParashuteTest, APooledCanopyComesBackUnfoldedAndForgetsItsLastUnit) {
  Parashute* parachute = Spawn();
  parachute->Show();
  int oldCallbacks = 0;
  parachute->Hide([&oldCallbacks] { ++oldCallbacks; });
  StepFor(0.1);
  // The unit died mid-fold: the canopy goes back at once and the next drop takes it.
  rs::Pool::Despawn(parachute->gameObject());
  Parashute* again = Spawn();
  // The pointer must be the old one, or the unfolded scale below would prove nothing about reuse.
  ASSERT_EQ(again, parachute);
  again->Show();
  EXPECT_FLOAT_EQ(CanopyScale(again), 1.0f);
  // One second outlasts the 0.3 s fold, so a tween left from the last unit would show up as a
  // callback or a shrunken canopy.
  StepFor(1.0);
  EXPECT_EQ(oldCallbacks, 0);
  EXPECT_FLOAT_EQ(CanopyScale(again), 1.0f);
}

}  // namespace
}  // namespace roadsquad::testing
