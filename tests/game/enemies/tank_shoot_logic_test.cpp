// The ballistic test shooter: the launch speed reaches the marked spot at the set angle under
// gravity; Z marks the spot, turns the shooter, tilts the barrel and lobs one shell after the
// distance-shortened delay; a spot no speed reaches fires nothing.

#include <cmath>

#include "engine/input/input.h"
#include "game/enemies/tank_shoot_logic.h"
#include "tests/game/enemies/enemies_test_support.h"

namespace roadsquad::testing {
namespace {

constexpr float kGravity = -9.81f;

struct LobCase {
  const char* name;
  rs::Vector3 offset;
  float angle;
  float shooterHeight;
};
void PrintTo(const LobCase& c, std::ostream* os) {
  *os << c.name;
}

class TankShootLogicTest : public EnemiesTest {
 protected:
  void SetUp() override {
    EnemiesTest::SetUp();
    rs::PhysicsSettings settings = rs::Physics::settings();
    settings.gravity = {0, kGravity, 0};
    rs::Physics::ApplySettings(settings);
    shell = MakeTemplate(R"({"root": {"name": "Shell", "components": [
        {"type": "Rigidbody", "mass": 1, "useGravity": true}]}})",
                         "Shell");
    marker = MakeTemplate(R"({"root": {"name": "Marker"}})", "Marker");
  }

  TankShootLogic* MakeShooter(rs::Vector3 at, rs::Vector3 offset, float angle) {
    rs::GameObject* root = rs::GameObject::Create("Shooter");
    root->transform()->SetPosition(at);
    // The barrel sits at the shooter's pivot, so the shell starts where the height is measured.
    rs::GameObject* barrel = rs::GameObject::Create("Barrel", root->transform());
    auto* shooter = root->AddComponent<TankShootLogic>();
    shooter->bulletPosition = barrel->transform();
    shooter->bullet.Set(shell);
    shooter->shootEffect.Set(marker);
    shooter->offset = offset;
    shooter->AngleInDegrees = angle;
    shooter->power = 1;
    shooter->delay = 0;
    return shooter;
  }
  static std::vector<rs::GameObject*> Named(const std::string& prefix) {
    std::vector<rs::GameObject*> found;
    for (rs::GameObject* root : rs::SceneManager::GetActiveScene()->rootObjects())
      if (!root->IsDestroyed() && root->name().rfind(prefix, 0) == 0) found.push_back(root);
    return found;
  }

  std::shared_ptr<rs::Template> shell;
  std::shared_ptr<rs::Template> marker;
};

class TankShootLogicLobTest : public TankShootLogicTest,
                              public ::testing::WithParamInterface<LobCase> {};

TEST_P(TankShootLogicLobTest, TheShellPassesThroughTheSpot) {
  const LobCase& c = GetParam();
  TankShootLogic* shooter = MakeShooter({1, c.shooterHeight, -2}, c.offset, c.angle);
  EXPECT_FLOAT_EQ(shooter->g, kGravity);
  shooter->Shot();
  const std::vector<rs::GameObject*> shells = Named("Shell");
  ASSERT_EQ(shells.size(), 1u);
  const rs::Vector3 v = shells[0]->GetComponent<rs::Rigidbody>()->velocity();
  const rs::Vector3 start = shells[0]->transform()->position();
  const rs::Vector3 spot{1 + c.offset.x, 0.1f, -2 + c.offset.z};

  // Launched at the set angle, toward the spot.
  const float horizontal = std::hypot(v.x, v.z);
  EXPECT_NEAR(std::atan2(v.y, horizontal) * rs::math::kRad2Deg, c.angle, 0.01f);
  const float along = std::hypot(spot.x - start.x, spot.z - start.z);
  EXPECT_NEAR((v.x * (spot.x - start.x) + v.z * (spot.z - start.z)) / (horizontal * along), 1,
              1e-4f);
  // Where the flight crosses the spot's distance, it is at the spot's height.
  const float t = along / horizontal;
  EXPECT_NEAR(start.y + v.y * t + 0.5f * kGravity * t * t, spot.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Lobs, TankShootLogicLobTest,
                         ::testing::Values(LobCase{"Steep", {3, 0, 4}, 50, 0},
                                           LobCase{"Flat", {0, 0, 12}, 20, 0},
                                           LobCase{"FromAbove", {-6, 0, 2}, 35, 3},
                                           LobCase{"Sideways", {9, 0, 0}, 60, 1}),
                         [](const ::testing::TestParamInfo<LobCase>& info) {
                           return info.param.name;
                         });

TEST_F(TankShootLogicTest, ZMarksTurnsTiltsAndLobsOnceAfterTheDelay) {
  TankShootLogic* shooter = MakeShooter({0, 0, 0}, {6, 0, 8}, 45);
  shooter->delay = 1.5f;
  shooter->coef = 0.05f;  // 10 m away: 1 s
  Step();
  rs::Input::InjectKey(rs::KeyCode::Z, true);
  StepFrame(3 * STEP);  // one slow frame of three physics steps
  rs::Input::InjectKey(rs::KeyCode::Z, false);

  const std::vector<rs::GameObject*> markers = Named("Marker");
  ASSERT_EQ(markers.size(), 1u) << "one press, one shot";
  EXPECT_LT(rs::math::Distance(markers[0]->transform()->position(), {6, 0.1f, 8}), 1e-4f);
  EXPECT_GT(glm::dot(shooter->transform()->forward(), {0.6f, 0, 0.8f}), 0.9999f);
  EXPECT_NEAR(shooter->bulletPosition->localEulerAngles().x, 360 - 45, 0.01f);
  EXPECT_TRUE(Named("Shell").empty()) << "the shell waits for the delay";
  StepFor(0.9f);
  EXPECT_TRUE(Named("Shell").empty());
  StepFor(0.2f);
  EXPECT_EQ(Named("Shell").size(), 1u);
}

TEST_F(TankShootLogicTest, ASpotNoSpeedReachesFiresNothing) {
  // At 0 degrees from 0.1 m up the spot lies on the barrel's line: no arc gets there.
  TankShootLogic* shooter = MakeShooter({0, 0.1f, 0}, {0, 0, 5}, 0);
  shooter->Shot();
  StepFor(0.5f);
  EXPECT_TRUE(Named("Shell").empty());
  EXPECT_EQ(TankShootLogic::LaunchSpeed(5, 0, 0, kGravity), 0.0f);
}

}  // namespace
}  // namespace roadsquad::testing
