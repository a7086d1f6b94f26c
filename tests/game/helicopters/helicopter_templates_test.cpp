// The helicopter and checkpoint templates of the game's content: they load clean, their links
// are in place, the start helicopter flies its whole life with its real routes and animator,
// the finish helicopter's trigger, arrow and boarding path are ready, and the checkpoint's
// flags rise and fall.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/data.h"
#include "game/flow/check_point.h"
#include "game/flow/in_game_flag.h"
#include "game/level_objects/helicopters/rotor.h"
#include "game/units/presentation/effect_handler.h"
#include "tests/game/helicopters/helicopter_test_support.h"

namespace roadsquad::test {
namespace {

// Runs the shipped templates themselves instead of objects built in code, so a broken link, a
// wrong layer or a mistimed route in the content fails here. The fixture points the resource root
// at the content directory for the length of each test. Load then reads a template, reports its
// errors and puts an instance in the world, and the tests check its links before they step time
// and look at what moved. The resource root is static state, so it has to be put back after each
// test.
class HelicopterTemplatesTest : public HelicopterWorld {
 protected:
  void SetUp() override {
    HelicopterWorld::SetUp();
    // Read before SetRoot overwrites it, since TearDown has no other source for the old value.
    previousRoot = rs::Resources::root();
    rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
  }
  void TearDown() override {
    // The base fixture is torn down while the content root is still in place; the old root comes
    // back last.
    HelicopterWorld::TearDown();
    rs::Resources::SetRoot(previousRoot);
  }

  // Gives null when the template doesn't load, so callers assert on the result before using it.
  // Errors inside a loaded template fail the test, but the instance is still made and the later
  // checks can say more. The checks don't use ASSERT because GoogleTest allows that only in
  // functions returning void.
  template <class T>
  T* Load(const std::string& path, rs::Vector3 at = {0, 0, 0}) {
    std::shared_ptr<rs::Template> loaded = rs::Resources::Load<rs::Template>(path);
    EXPECT_NE(loaded, nullptr) << path;
    if (!loaded) return nullptr;
    for (const auto& error : loaded->errors()) ADD_FAILURE() << error.ToString();
    return rs::InstantiateAs<T>(*loaded, at, rs::math::kIdentity);
  }

  static rs::Transform* Child(rs::Component* root, const std::string& path) {
    return root->transform()->Find(path);
  }

  std::filesystem::path previousRoot;
};

TEST_F(HelicopterTemplatesTest, BothHelicoptersHaveAnAnimatorWithTheThreeTriggersAndTwoRoutes) {
  for (const char* path :
       {"LevelObjects/Helicopters/StartHelicopter", "LevelObjects/Helicopters/FinishHelicopter"}) {
    SCOPED_TRACE(path);
    auto* helicopter = Load<Helicopter>(path);
    ASSERT_NE(helicopter, nullptr);
    ASSERT_NE(helicopter->animator.Get(), nullptr);
    ASSERT_NE(helicopter->animator->controller(), nullptr);
    for (const char* trigger : {"Start", "Land", "Finish"})
      EXPECT_TRUE(helicopter->animator->HasParameter(trigger)) << trigger;
    ASSERT_NE(helicopter->landPath.Get(), nullptr);
    ASSERT_NE(helicopter->flyAwayPath.Get(), nullptr);
    // Landing and leaving need separate components, as each holds its own waypoints and duration.
    EXPECT_NE(helicopter->landPath.Get(), helicopter->flyAwayPath.Get());
    EXPECT_EQ(helicopter->landPath->Target(), helicopter->transform());
    // The route must wait for LandHelicopter; one that played on start would move the helicopter
    // before anybody asked.
    EXPECT_FALSE(helicopter->landPath->playOnStart);

    // Both rotors turn.
    std::vector<Rotor*> rotors;
    for (const char* rotor : {"Model/MainRotor", "Model/TailRotor"}) {
      rs::Transform* part = Child(helicopter, rotor);
      ASSERT_NE(part, nullptr) << rotor;
      rotors.push_back(part->gameObject()->GetComponent<Rotor>());
      ASSERT_NE(rotors.back(), nullptr) << rotor;
    }
    const rs::Quaternion before = rotors[0]->transform()->localRotation();
    StepFor(0.1f);
    // More than 10 in 0.1 s means an average above 100 per second. Angle() is the rotor's own
    // figure, so the next check makes sure the main rotor's transform really turned too.
    for (Rotor* rotor : rotors) EXPECT_GT(rotor->Angle(), 10.0f);
    EXPECT_GT(rs::math::Angle(before, rotors[0]->transform()->localRotation()), 10.0f);
    rs::DestroyImmediate(helicopter->gameObject());
  }
}

// Placed where it waits, the start helicopter comes down on the spot 16 m lower and 24 m on,
// reports it, goes from hovering to flying to landed, and leaves when asked.
TEST_F(HelicopterTemplatesTest, TheStartHelicopterLandsAndLeavesWithItsRealRoutes) {
  auto* helicopter = Load<Helicopter>("LevelObjects/Helicopters/StartHelicopter", {5, 16, -24});
  ASSERT_NE(helicopter, nullptr);
  EXPECT_EQ(StateOf(*helicopter), "Hover");
  std::vector<rs::Vector3> landings;
  // The landings are collected in a list, not a flag, so a second report would show as a size of
  // 2.
  helicopter->LandHelicopter([&](rs::Vector3 at) { landings.push_back(at); });
  StepFor(0.2f);
  EXPECT_EQ(StateOf(*helicopter), "Flying");
  // With the 0.2 s above this makes 3.1 s, by which time the template's landing route must have
  // ended.
  StepFor(2.9f);
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_LT(rs::math::Distance(landings[0], {5, 0, 0}), 1e-3f);
  StepFor(0.5f);
  EXPECT_EQ(StateOf(*helicopter), "Landed");

  helicopter->MoveHelicopterAway();
  // This has to cover the template's fly delay, the animator's change of state and the first bit
  // of climb from y = 0.
  StepFor(0.7f);
  EXPECT_EQ(StateOf(*helicopter), "Leaving");
  EXPECT_GT(helicopter->transform()->position().y, 0.0f);
  StepFor(3.0f);
  EXPECT_FALSE(helicopter->gameObject()->activeSelf());
}

TEST_F(HelicopterTemplatesTest, TheFinishHelicopterWaitsWithItsTriggerOffAndItsArrowHidden) {
  auto* finish = Load<LevelFinishHelicopter>("LevelObjects/Helicopters/FinishHelicopter");
  ASSERT_NE(finish, nullptr);
  ASSERT_NE(finish->collider.Get(), nullptr);
  EXPECT_TRUE(finish->collider->isTrigger());
  // The trigger stays off until the landing, so a crowd already standing there can't start the
  // boarding early.
  EXPECT_FALSE(finish->collider->enabled());
  EXPECT_EQ(finish->gameObject()->layer(), rs::ProjectSettings::LayerFromName("Trigger"));
  ASSERT_NE(finish->arrowSprite.Get(), nullptr);
  ASSERT_NE(finish->arrowSprite->sharedMaterial(), nullptr);
  EXPECT_TRUE(finish->arrowSprite->sharedMaterial()->IsTransparent());
  EXPECT_FALSE(finish->arrowSprite->castShadows);
  // StartArrowFade is the alpha the arrow fades up to, ArrowAlpha the one it has now: designed
  // fully opaque, yet hidden until the landing.
  EXPECT_FLOAT_EQ(finish->StartArrowFade(), 1.0f);
  EXPECT_FLOAT_EQ(finish->ArrowAlpha(), 0.0f);

  // The boarding path starts outside the door and ends inside the cabin, all on the ground
  // and within the trigger's reach of the landed helicopter.
  ASSERT_EQ(finish->transformToMove.size(), 3u);
  for (const auto& node : finish->transformToMove) {
    ASSERT_NE(node.Get(), nullptr);
    // Exact equality works because the helicopter was loaded at the origin with no rotation, so
    // the nodes keep the heights they have in the template.
    EXPECT_EQ(node->position().y, 0.0f);
    EXPECT_LT(rs::math::Distance(node->position(), finish->transform()->position()), 4.0f);
  }
  EXPECT_GT(finish->transformToMove.front()->position().x,
            finish->transformToMove.back()->position().x);

  // Landed: the trigger opens and the arrow shows.
  finish->landPath->waypoints.clear();
  finish->landPath->duration = 0.1f;
  finish->LandHelicopter(nullptr);
  StepFor(0.7f);
  EXPECT_TRUE(finish->collider->enabled());
  EXPECT_FLOAT_EQ(finish->ArrowAlpha(), 1.0f);
}

TEST_F(HelicopterTemplatesTest, TheCheckpointFlagsRiseWhileItIsActive) {
  auto* checkPoint = Load<CheckPoint>("LevelObjects/Checkpoint", {0, 0, 40});
  ASSERT_NE(checkPoint, nullptr);
  EXPECT_EQ(checkPoint->gameObject()->layer(), rs::ProjectSettings::LayerFromName("Trigger"));
  auto* zone = checkPoint->GetComponent<rs::Collider>();
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(zone->isTrigger());
  EXPECT_EQ(checkPoint->StartPosition(), rs::Vector3(0, 0, 40));
  ASSERT_NE(checkPoint->inGameFlag.Get(), nullptr);
  InGameFlag* flag = checkPoint->inGameFlag.Get();
  ASSERT_NE(flag->flagAnimator.Get(), nullptr);
  EXPECT_TRUE(flag->flagAnimator->HasParameter(InGameFlag::IS_ACTIVE));
  ASSERT_NE(flag->activateEffect.Get(), nullptr);
  ASSERT_EQ(flag->activateEffect->ParticleSystems().size(), 2u);

  rs::Transform* pivot = Child(checkPoint, "Flags/Right/Pivot");
  rs::Transform* up = Child(checkPoint, "Flags/Right/Pivot/ClothUp");
  rs::Transform* down = Child(checkPoint, "Flags/Right/Pivot/ClothDown");
  ASSERT_NE(pivot, nullptr);
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  // Lets the animator settle in the lowered pose before it is measured. Lowered means below 1.5
  // and raised above 3.0, so a flag stuck between the two fails either check.
  StepFor(0.2f);
  EXPECT_LT(pivot->localPosition().y, 1.5f);
  EXPECT_FALSE(up->gameObject()->activeSelf());
  EXPECT_TRUE(down->gameObject()->activeSelf());

  checkPoint->SetCheckPointActive(true);
  // The effect is checked right after the activation, well before the flag's full second of travel
  // is over.
  StepFor(0.05f);
  EXPECT_TRUE(flag->activateEffect->ParticleSystems()[0]->IsPlaying());
  StepFor(1.0f);
  EXPECT_GT(pivot->localPosition().y, 3.0f);
  EXPECT_TRUE(up->gameObject()->activeSelf());
  EXPECT_FALSE(down->gameObject()->activeSelf());

  // The same limits as at the start must hold again, which shows that the rise can be undone and
  // isn't a one-way state.
  checkPoint->SetCheckPointActive(false);
  StepFor(1.0f);
  EXPECT_LT(pivot->localPosition().y, 1.5f);
  EXPECT_TRUE(down->gameObject()->activeSelf());
}

}  // namespace
}  // namespace roadsquad::test
