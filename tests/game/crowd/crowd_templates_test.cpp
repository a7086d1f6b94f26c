// The crowd-controller templates of the game's content: one per level type, formations for
// 1..30 units, every unit kind they name loading as a follower of that kind, and a full crowd
// of the real units standing in formation.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/ui/ui.h"
#include "game/persistence/crowd_list.h"
#include "game/units/floating_joystick.h"
#include "tests/game/crowd/crowd_test_support.h"

namespace roadsquad::testing {
namespace {

// One run of the parameterised test: `path` is what gets loaded and what a failure prints,
// `levelType` is what the instantiated controller must report.
struct TemplateCase {
  const char* path;
  LevelType levelType;
};

// Points the resource root at the game's content for the length of a test. The aliases further
// down reuse it with TEST_F, where GetParam() must not be called because no parameter is set.
class CrowdTemplatesTest : public CrowdTest, public ::testing::WithParamInterface<TemplateCase> {
 protected:
  void SetUp() override {
    CrowdTest::SetUp();
    previousRoot = rs::Resources::root();
    rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
  }
  // The world goes down while the content root still applies, then the old root comes back. The
  // root is static, so leaving it changed would redirect loads in later tests of the same process.
  void TearDown() override {
    CrowdTest::TearDown();
    rs::Resources::SetRoot(previousRoot);
  }
  std::filesystem::path previousRoot;
};

// GoogleTest finds this by argument-dependent lookup and shows the path in place of raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* out) {
  *out << c.path;
}

TEST_P(CrowdTemplatesTest, FormationsForOneToThirtyUnitsAndATemplatePerKind) {
  const TemplateCase c = GetParam();
  std::shared_ptr<rs::Template> crowdTemplate = rs::Resources::Load<rs::Template>(c.path);
  ASSERT_NE(crowdTemplate, nullptr);
  EXPECT_TRUE(crowdTemplate->errors().empty());
  PlayerController* crowd = rs::InstantiateAs<PlayerController>(*crowdTemplate, nullptr);
  ASSERT_NE(crowd, nullptr);
  EXPECT_EQ(crowd->GetLevelType(), c.levelType);
  // Fatal, because entry 0 is read directly further down and an empty list would be indexed out of
  // range.
  ASSERT_GE(crowd->CrowdInfos().size(), 30u);
  for (size_t i = 0; i < crowd->CrowdInfos().size(); ++i) {
    const CrowdInfo& info = crowd->CrowdInfos()[i];
    // Entry i serves i + 1 units: entry 0 needs one slot, entry 29 needs thirty. Spare slots are
    // allowed and take part in the spacing check, which compares each pair once, 435 pairs for
    // thirty slots. The number printed on failure is the index, one less than the crowd size.
    ASSERT_GE(info.SpawnPointCount(), static_cast<int>(i + 1)) << i;
    // Slots of one formation keep the units apart.
    for (int a = 0; a < info.SpawnPointCount(); ++a)
      for (int b = a + 1; b < info.SpawnPointCount(); ++b)
        EXPECT_GT(rs::math::Distance(info.SlotOffset(a), info.SlotOffset(b)), 0.7f) << i;
  }
  // The smallest crowd has its own cameras, switched off until the crowd uses them.
  ASSERT_NE(crowd->CrowdInfos()[0].overridenMainVirtualCamera.Get(), nullptr);
  EXPECT_FALSE(crowd->CrowdInfos()[0].overridenMainVirtualCamera->enabled());
  ASSERT_NE(crowd->CrowdInfos()[0].overridenBossVirtualCamera.Get(), nullptr);

  // Gathers the kinds the unit templates turn out to be. insert().second is false for a repeat, so
  // two templates of one kind fail; the start list is then checked against the finished set.
  std::set<CharacterType> kinds;
  for (const auto& unit : crowd->Characters()) {
    ASSERT_NE(unit.Get(), nullptr) << unit.path();
    EXPECT_TRUE(unit.Get()->errors().empty()) << unit.path();
    FollowerPlayer* follower =
        rs::InstantiateAs<FollowerPlayer>(*unit.Get(), {0, 0, 0}, rs::math::kIdentity);
    ASSERT_NE(follower, nullptr) << unit.path();
    EXPECT_TRUE(kinds.insert(follower->GetCharacterType()).second) << unit.path();
    rs::DestroyImmediate(follower->gameObject());
  }
  for (CharacterType start : crowd->CharactersToSpawn()) EXPECT_TRUE(kinds.count(start));
  ASSERT_NE(crowd->singlePlayer.Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Players, CrowdTemplatesTest,
    ::testing::Values(TemplateCase{"Players/PlayerController", LevelType::Default},
                      TemplateCase{"Players/TechniquePlayerController", LevelType::Technique}));

using RealCrowdTest = CrowdTemplatesTest;

// The save holds 28 units but 30 are expected, so two come from outside the saved list. The camera
// check at the end reads entry 19, the formation for 20 units, so a crowd of 30 is expected to use
// the camera of a smaller formation.
TEST_F(RealCrowdTest, ThirtyRealUnitsOfMixedKindsStandInTheirSlots) {
  std::string saved;
  const CharacterType mix[] = {CharacterType::Sniper, CharacterType::Shotgun,
                               CharacterType::RocketBomber, CharacterType::Soldier};
  // Append returns the extended list, so the result is fed back in. 28 units over four kinds make
  // seven of each.
  for (int i = 0; i < 28; ++i) saved = CrowdList::Append(saved, mix[i % 4]);
  SaveManager::SetSpawnedCharacters(saved);
  auto crowdTemplate = rs::Resources::Load<rs::Template>("Players/PlayerController");
  ASSERT_NE(crowdTemplate, nullptr);
  PlayerController* crowd = rs::InstantiateAs<PlayerController>(*crowdTemplate, nullptr);
  const rs::Vector3 start{0, 0, 10};
  crowd->Preinitialize(cameraController, spawnParent, start);
  crowd->Initialize(start, start, false, nullptr);

  ASSERT_EQ(crowd->AllCharacters().size(), 30u);
  EXPECT_EQ(crowd->AliveCharacters(), 30);
  // Holds while 30 is the upper limit; the template test above would also accept a longer list of
  // formations.
  EXPECT_FALSE(crowd->TrySpawnCharacter(CharacterType::Soldier));  // the largest formation
  StepFor(1);
  for (FollowerPlayer* unit : crowd->AllCharacters())
    EXPECT_LT(rs::math::Distance(unit->Position(), unit->TargetPosition()), 0.6f);
  // Thirty units use the widest crowd camera.
  EXPECT_EQ(cameraController->MainVirtualCamera(),
            crowd->CrowdInfos()[19].overridenMainVirtualCamera.Get());
}

}  // namespace
}  // namespace roadsquad::testing

namespace roadsquad::testing {
namespace {

using JoystickTemplateTest = CrowdTemplatesTest;

TEST_F(JoystickTemplateTest, TheStickTemplateWorksUnderAGameCanvas) {
  rs::Application::SetScreenSize(540, 960);
  rs::EventSystem::SetPointerSource(nullptr);
  rs::RectTransform* root = rs::RectTransform::Create("GameCanvas");
  root->gameObject()->AddComponent<rs::Canvas>();
  auto* scaler = root->gameObject()->AddComponent<rs::CanvasScaler>();
  scaler->SetUiScaleMode(rs::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  root->gameObject()->AddComponent<rs::GraphicRaycaster>();
  rs::GameObject::Create("EventSystem")->AddComponent<rs::EventSystem>();

  auto stickTemplate = rs::Resources::Load<rs::Template>("Players/FloatingJoystick");
  ASSERT_NE(stickTemplate, nullptr);
  EXPECT_TRUE(stickTemplate->errors().empty());
  auto* stick = rs::InstantiateAs<FloatingJoystick>(*stickTemplate, root);
  ASSERT_NE(stick, nullptr);
  ASSERT_EQ(stick->joystickImages.size(), 2u);
  StepFrame(STEP);
  for (const auto& image : stick->joystickImages) EXPECT_FALSE(image->enabled());

  // A finger anywhere on the screen holds the stick; pushing it up moves the leader forward.
  std::vector<rs::Vector2> sent;
  // The event is static and the lambda refers to the local `sent`, so the listener has to go
  // before this function returns. No fatal assertion stands between adding and removing it, as
  // that would return early and leave it registered.
  rs::ListenerId listener =
      FloatingJoystick::OnJoystick.AddListener([&](rs::Vector2 d) { sent.push_back(d); });
  rs::Input::InjectPointerDown(1, {400, 700});
  StepFrame(STEP);
  rs::Input::InjectPointerMove(1, {400, 800});
  StepFrame(STEP);
  StepFrame(
      STEP);  // physics steps run before the frame's UI events: the push follows a frame later
  // Dropped before the finger lifts, so sent.back() is a push made while the stick was held.
  FloatingJoystick::OnJoystick.RemoveListener(listener);
  rs::Input::InjectPointerUp(1, {400, 800});
  StepFrame(STEP);
  rs::EventSystem::ResetInputHooks();
  for (const auto& image : stick->joystickImages) EXPECT_FALSE(image->enabled());
  ASSERT_FALSE(sent.empty());
  EXPECT_NEAR(sent.back().x, 0.0f, 1e-4f);
  EXPECT_NEAR(sent.back().y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace roadsquad::testing
