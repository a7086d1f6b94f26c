// The shipped enemy templates load without a problem and are wired the way the enemy code uses
// them: the right component on the Enemy layer, an enemy zone and detection trigger on the
// Trigger layer, a model and an animator whose controller has the code's parameters, shots on
// the enemies' bullet layer (none for the kamikaze), drops that are resource items. Placed in a
// world they sleep until the view box reaches them.

#include <algorithm>
#include <set>
#include <string_view>

#include "engine/anim/animator.h"
#include "game/units/presentation/effect_handler.h"
#include "game/level_objects/resources/resource.h"
#include "game/units/unit_zone.h"
#include "game/units/weapons/bullet_controller.h"
#include "game/units/weapons/gun.h"
#include "tests/game/enemies/enemies_test_support.h"

namespace roadsquad::testing {
namespace {

// One row of the suite: the template to load and what its enemy must look like. Each row runs
// through both tests below.
struct EnemyKind {
  const char* path;
  const char* type;
  bool shoots;
  // Animator parameters this kind needs on top of the four every kind must have; empty when there
  // are none.
  std::vector<const char*> extraParameters;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EnemyKind. Failure output then shows the template path instead of raw bytes.
void PrintTo(const EnemyKind& kind, std::ostream* os) {
  *os << kind.path;
}

class EnemyTemplatesTest : public rs::testing::TestWorld,
                           public ::testing::WithParamInterface<EnemyKind> {
 protected:
  void SetUp() override {
    rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
    rs::Resources::ClearCache();
    rs::RegisterEngineModules();
    RegisterGameModule();
    rs::Haptics::SetDeviceSearch(false);
    TestWorld::SetUp();
    rs::Physics::LoadProjectSettings();
    rs::Pool::Clear();
    // The sink goes in before the template loads, so a warning or error from loading,
    // instantiating or the test body ends up in problems.
    previousSink = rs::Log::SetSink([this](rs::LogLevel level, std::string_view text) {
      if (level >= rs::LogLevel::Warning) problems += std::string(text) + "\n";
    });
    original = rs::Resources::Load<rs::Template>(GetParam().path);
    // A fatal failure here skips the test body but TearDown still runs, which is why previousSink
    // is filled before the first assertion.
    ASSERT_NE(original, nullptr) << GetParam().path;
    root = rs::Instantiate(*original, rs::Vector3{0, 0, 0}, rs::math::kIdentity);
    ASSERT_NE(root, nullptr);
    enemy = root->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
  }
  void TearDown() override {
    // The sink's lambda captures this fixture, so it has to be replaced before the fixture is
    // destroyed. Doing it first also keeps messages from the cleanup below out of problems.
    rs::Log::SetSink(std::move(previousSink));
    rs::Pool::Clear();
    TestWorld::TearDown();
  }

  EnemySaveFolder saves;
  rs::LogSink previousSink;
  std::string problems;
  std::shared_ptr<const rs::Template> original;
  rs::GameObject* root = nullptr;
  Enemy* enemy = nullptr;
};

TEST_P(EnemyTemplatesTest, IsWiredTheWayTheEnemyCodeUsesIt) {
  const EnemyKind& kind = GetParam();
  // Wrapping one side in std::string makes this compare the text, not two char pointers.
  EXPECT_EQ(std::string(enemy->GetTypeName()), kind.type);
  EXPECT_EQ(root->layer(), rs::LayerMask::NameToLayer("Enemy"));
  ASSERT_NE(enemy->model.Get(), nullptr);
  ASSERT_NE(enemy->rigidbody.Get(), nullptr);
  ASSERT_NE(enemy->collider.Get(), nullptr);
  ASSERT_NE(enemy->enemyActivator.Get(), nullptr);
  EXPECT_EQ(enemy->enemyActivator->gameObject()->layer(),
            rs::LayerMask::NameToLayer("EnemyDetector"));
  EXPECT_NE(enemy->notificationEffect.Get(), nullptr);

  bool hasEnemyZone = false;
  std::vector<UnitZone*> zones;
  root->GetComponentsInChildren(zones, true);
  // One zone has to meet all three conditions by itself; other zones under the root may differ.
  for (UnitZone* zone : zones)
    hasEnemyZone =
        hasEnemyZone || (zone->GetUnitType() == UnitType::Enemy && zone->GetBaseUnit() == enemy &&
                         zone->gameObject()->layer() == rs::LayerMask::NameToLayer("EnemyZone"));
  EXPECT_TRUE(hasEnemyZone);

  ASSERT_NE(enemy->characterDataBehaviour.Get(), nullptr);
  rs::Animator* animator = enemy->characterDataBehaviour->Animator();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller(), nullptr);
  std::set<std::string> parameters;
  for (const auto& parameter : animator->controller()->parameters())
    parameters.insert(parameter.name);
  std::vector<const char*> needed{"IsInFight", "IsRunning", "Attack", "Respawn"};
  // For the tank this gives five names: the four shared ones plus Explode.
  needed.insert(needed.end(), kind.extraParameters.begin(), kind.extraParameters.end());
  for (const char* name : needed) EXPECT_TRUE(parameters.count(name)) << name;

  if (kind.shoots) {
    EXPECT_GT(enemy->fireRate, 0);
    ASSERT_NE(enemy->bulletController.Get(), nullptr);
    const rs::Template* bullet = enemy->bulletController->bulletTemplate.Get();
    ASSERT_NE(bullet, nullptr);
    rs::GameObject* shot = rs::Instantiate(*bullet);
    EXPECT_EQ(shot->layer(), rs::LayerMask::NameToLayer("EnemyBullet"))
        << "enemy shots must pass through enemies";
  } else {
    EXPECT_EQ(enemy->fireRate, 0) << "no muzzle, no fire rate";
    EXPECT_EQ(enemy->bulletController.Get(), nullptr);
  }

  // Without this check an empty drop list would skip the loop and pass unnoticed.
  ASSERT_FALSE(enemy->resources.empty());
  for (const ResourceSettings& drop : enemy->resources) {
    const rs::Template* item = drop.resource.Get();
    ASSERT_NE(item, nullptr) << drop.resource.path();
    rs::GameObject* copy = rs::Instantiate(*item);
    EXPECT_NE(copy->GetComponent<Resource>(), nullptr) << drop.resource.path();
    // The maximum must exceed both the minimum and 1: a range of 0 to 2 passes, while 0 to 1 and 3
    // to 3 fail.
    EXPECT_GT(drop.resourceAmount.maxValue, std::max(drop.resourceAmount.minValue, 1))
        << "an amount range that can draw more than nothing";
  }
  // Checked last so that warnings from instantiating the shot and the drops count too.
  EXPECT_EQ(problems, "");
}

TEST_P(EnemyTemplatesTest, SleepsUntilTheViewBoxComesAndThenStandsReady) {
  StepFrames(3, STEP);
  EXPECT_FALSE(enemy->IsEnemyEnabled());
  EXPECT_FALSE(enemy->model->activeSelf());
  enemy->Enter();
  StepFrames(3, STEP);
  EXPECT_TRUE(enemy->model->activeSelf());
  EXPECT_TRUE(enemy->IsAlive());
  // Holds for the kamikaze as well, although its fire rate is 0.
  EXPECT_TRUE(enemy->CanShoot());
  EXPECT_FALSE(enemy->IsInFight());
  EXPECT_EQ(problems, "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyTemplatesTest,
    ::testing::Values(EnemyKind{"Enemies/Bandit", "Enemy", true, {}},
                      EnemyKind{"Enemies/Kamikaze", "EnemyKamikaze", false, {}},
                      EnemyKind{"Enemies/EnemyTank", "EnemyTank", true, {"Explode"}}),
    [](const ::testing::TestParamInfo<EnemyKind>& info) {
      // Test names may not contain a slash, so only the part after it is kept: in "Enemies/Bandit"
      // the slash is at 7 and substr(8) gives "Bandit". A path without a slash stays whole,
      // because npos + 1 wraps to 0.
      std::string name = info.param.path;
      return name.substr(name.find('/') + 1);
    });

}  // namespace
}  // namespace roadsquad::testing
