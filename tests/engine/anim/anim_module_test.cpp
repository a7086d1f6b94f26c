/*
 * Tests animators whose controllers come from content files, from code, or from a faulty file. The
 * fixture writes a small content tree to a temporary folder, points Resources at it and registers
 * the animation module. The tests then load or copy objects, step frames, and look at the state
 * reached and the pose of the parts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/anim/anim_module.h"
#include "engine/data/data.h"
#include "tests/engine/anim/anim_test_support.h"

namespace rs::testing {
namespace {

// A content folder of its own, so tests running side by side never share files.
class AnimContentTest : public AnimWorld {
 protected:
  void SetUp() override {
    AnimWorld::SetUp();
    previousRoot = Resources::root();
    // The process id separates parallel runs, and the test name separates tests within one
    // process.
    content = std::filesystem::temp_directory_path() /
              ("rs_anim_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folders must exist before Write is called, because an ofstream does not create them.
    std::filesystem::create_directories(content / "resources" / "Animators");
    std::filesystem::create_directories(content / "resources" / "Units");
    Write("resources/Animators/Flag.controller.json", R"({
      "parameters": [{"name": "IsActive", "type": "bool"}],
      "clips": [{"name": "Down", "tracks": [{"path": "Cloth", "property": "position",
                                             "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
                {"name": "Up", "tracks": [{"path": "Cloth", "property": "position",
                                           "keys": [{"time": 0, "value": [0, 3, 0]}]}]}],
      "states": [{"name": "Down", "clip": "Down",
                  "transitions": [{"to": "Up", "conditions": [{"parameter": "IsActive"}], "duration": 0}]},
                 {"name": "Up", "clip": "Up"}]
    })");
    Write("resources/Units/Flag.json", R"({
      "root": {"name": "Flag",
               "components": [{"type": "Animator", "controller": "Animators/Flag"}],
               "children": [{"name": "Cloth"}]}
    })");
    Resources::SetRoot(content);
    RegisterAnimModule();
  }
  void TearDown() override {
    // The old root comes back before the folder is removed, so Resources is not left pointing at a
    // deleted path.
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(content);
    AnimWorld::TearDown();
  }
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(content / relative) << text;
  }

  std::filesystem::path content, previousRoot;
};

TEST_F(AnimContentTest, TemplateAnimatorLoadsItsControllerByPath) {
  auto flagTemplate = Resources::Load<Template>("Units/Flag");
  ASSERT_TRUE(flagTemplate);
  GameObject* flag = Instantiate(*flagTemplate);
  ASSERT_TRUE(flag);
  auto* animator = flag->GetComponent<Animator>();
  ASSERT_TRUE(animator);
  EXPECT_EQ(animator->controllerPath(), "Animators/Flag");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Down");
  // The file gives this transition a duration of 0, so one frame is enough to reach Up and put
  // Cloth at its height of 3.
  animator->SetBool(Animator::StringToHash("IsActive"), true);
  Frames(1);
  EXPECT_FLOAT_EQ(flag->transform()->Find("Cloth")->localPosition().y, 3.0f);
}

TEST_F(AnimContentTest, CopiesOfALiveObjectKeepACodeBuiltController) {
  auto c = std::make_shared<AnimatorController>("Built");
  c->AddClip(PoseClip("Up", "Body", {0, 5, 0}));
  c->AddState("Up", "Up");
  Animator* a = AddAnimator(c);
  ASSERT_EQ(a->controllerPath(), "") << "not registered: no path";
  // The controller has no path to look it up by, so the copy must take over the same shared
  // controller from the live object.
  GameObject* copy = Instantiate(*soldier);
  Frames(1);
  auto* b = copy->GetComponent<Animator>();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->controller(), c);
  EXPECT_FLOAT_EQ(copy->transform()->Find("Body")->localPosition().y, 5.0f);
}

TEST_F(AnimContentTest, ABrokenControllerFileIsReportedAndPlaysNothing) {
  // The file defines no clips at all, so the clip name in state A cannot be resolved.
  Write("resources/Animators/Broken.controller.json",
        R"({"states": [{"name": "A", "clip": "Nope"}]})");
  LogCapture log(LogLevel::Error);
  Animator* a = soldier->AddComponent<Animator>();
  a->SetControllerPath("Animators/Broken");
  // Two frames are run and the error is still expected once, so a failed load must not be reported
  // again each frame.
  Frames(2);
  EXPECT_EQ(a->controller(), nullptr);
  EXPECT_EQ(log.CountContaining(
                "Broken.controller.json: animator controller 'Animators/Broken': state 'A' plays "
                "unknown clip 'Nope'"),
            1u)
      << "the message names the file and the fault";
}

}  // namespace
}  // namespace rs::testing
