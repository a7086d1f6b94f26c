/*
 * Builds a small content folder on disk, points Resources at it and checks that a camera rig
 * described in JSON works once instantiated. The set-up writes a noise profile and a rig template
 * and registers the camera module before the template is loaded. The test then drives the copy
 * frame by frame: first the follow offset and lens, then the noise, then a cut to a second camera.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/camera/camera.h"
#include "engine/camera/camera_module.h"
#include "engine/core/core.h"
#include "engine/data/data.h"
#include "tests/support/test_world.h"

namespace rs::testing {
namespace {

class CameraContentTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    previousRoot = Resources::root();
    // The process id and the test name keep the folder unique, so test processes running side by
    // side do not delete each other's files in TearDown.
    content = std::filesystem::temp_directory_path() /
              ("rs_camera_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(content / "resources" / "Cameras");
    std::ofstream(content / "resources" / "Cameras" / "Boom.noise.json")
        << R"({"seed": 2, "position": {"y": [{"frequency": 2, "amplitude": 0.5}]}})";
    std::ofstream(content / "resources" / "Cameras" / "Rig.json") << R"({
      "root": {"name": "Rig", "children": [
        {"name": "Main", "components": [{"type": "CameraBrain",
            "defaultBlend": {"style": "Linear", "time": 1},
            "customBlends": [{"from": "*", "to": "Boss", "blend": {"style": "Cut"}}]}]},
        {"name": "Crowd", "components": [{"type": "VirtualCamera", "priority": 10, "follow": "Leader",
            "followOffset": [0, 10, -6], "lens": {"fieldOfView": 58},
            "noise": {"profile": "Cameras/Boom", "amplitudeGain": 0}}]},
        {"name": "Boss", "active": false, "components": [{"type": "VirtualCamera", "priority": 20}]},
        {"name": "Leader"}
      ]}
    })";
    Resources::SetRoot(content);
    RegisterCameraModule();
  }
  void TearDown() override {
    // The old root goes back before the folder is removed, so Resources does not keep pointing at
    // a deleted path.
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(content);
    TestWorld::TearDown();
  }
  std::filesystem::path content, previousRoot;
};

TEST_F(CameraContentTest, RigFromDataFollowsShakesAndCuts) {
  auto rig = Resources::Load<Template>("Cameras/Rig");
  ASSERT_TRUE(rig);
  GameObject* copy = Instantiate(*rig);
  auto* brain = copy->transform()->Find("Main")->gameObject()->GetComponent<CameraBrain>();
  auto* crowd = copy->transform()->Find("Crowd")->gameObject()->GetComponent<VirtualCamera>();
  ASSERT_TRUE(brain && crowd);
  ASSERT_EQ(brain->customBlends.size(), 1u);
  EXPECT_EQ(brain->customBlends[0].blend.style, CameraBlendStyle::Cut);
  // With the offset (0, 10, -6) from the data, a leader at (1, 0, 2) puts the camera at (1, 10,
  // -4).
  copy->transform()->Find("Leader")->SetPosition({1, 0, 2});
  StepFrame();
  EXPECT_EQ(brain->liveCamera(), crowd);
  EXPECT_EQ(brain->outputState().position, Vector3(1, 10, -4));
  EXPECT_FLOAT_EQ(brain->outputState().fieldOfView, 58.0f);

  crowd->noise.amplitudeGain = 1.0f;
  StepFrames(5);
  EXPECT_EQ(crowd->noise.profile().seed, 2u) << "the profile named in data";
  EXPECT_NE(brain->outputState().position.y, 10.0f);
  EXPECT_EQ(brain->outputState().position.x, 1.0f) << "the profile shakes only y";

  // Priority 20 beats Crowd's 10 once the object is active. Without the custom entry, the default
  // 1 s linear blend would still be running after this frame.
  copy->transform()->Find("Boss")->gameObject()->SetActive(true);
  StepFrame();
  EXPECT_EQ(brain->liveCamera()->GetName(), "Boss");
  EXPECT_FALSE(brain->IsBlending()) << "the data's any-to-Boss cut";
}

}  // namespace
}  // namespace rs::testing
