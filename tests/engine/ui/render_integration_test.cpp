// The UI with the scene's renderer: canvases seen through a Camera component, the overlay and
// world canvases drawn by the RenderSystem, the UI and the camera agreeing on the screen.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

class RenderIntegrationTest : public testing::UiTestWorld {
 protected:
  void SetUp() override {
    UiTestWorld::SetUp();
    UiCameras::Reset();  // the scene's Camera components
    rendering = &Engine::RequireSystem<RenderSystem>();
    rendering->SetHeadlessScreenSize({1080, 1920});
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({0, 5, -10});
    camera = camObject->AddComponent<Camera>();
    camera->fieldOfView = 50;
  }
  RenderSystem* rendering = nullptr;
  Camera* camera = nullptr;
};

TEST_F(RenderIntegrationTest, ACameraCanvasTakesTouchesThroughTheCameraComponent) {
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  canvas->SetPlaneDistance(20);
  StepFrame();
  ASSERT_TRUE(canvas->renderCamera().has_value());
  RectTransform* rect = Panel("Play", nullptr, {200, -300}, {200, 100});
  rect->gameObject()->AddComponent<UiImage>();
  auto* button = rect->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The panel's centre on screen is where the camera sees it.
  Vector3 screen = camera->WorldToScreenPoint(rect->position());
  EXPECT_NEAR(screen.x, 540 + 200, 0.1f);
  EXPECT_NEAR(screen.y, 960 - 300, 0.1f);
  Finger(Vector2(screen), true);
  Finger(Vector2(screen), false);
  EXPECT_EQ(clicks, 1);
  // Camera canvases go to the camera pass as transparent items.
  std::vector<DrawItem> items;
  Engine::RequireSystem<UiSystem>().CollectDrawItems(items);
  EXPECT_EQ(items.size(), 1u);
}

TEST_F(RenderIntegrationTest, TheRenderSystemDrawsTheUi) {
  Panel("Panel", nullptr, {0, 0}, {300, 300})->gameObject()->AddComponent<UiImage>();
  RectTransform* worldRoot = RectTransform::Create("Label");
  auto* world = worldRoot->gameObject()->AddComponent<Canvas>();
  world->SetRenderMode(RenderMode::WorldSpace);
  worldRoot->SetPosition({0, 2, 5});
  worldRoot->SetLocalScale(Vector3(0.01f));
  Panel("Back", worldRoot, {0, 0}, {100, 100})->gameObject()->AddComponent<UiImage>();
  StepFrame();
  const UiSystem::Stats& stats = Engine::RequireSystem<UiSystem>().LastStats();
  EXPECT_EQ(stats.drawingRoots, 2);
  EXPECT_EQ(stats.overlayDrawCalls, 1);
  // The overlay draw and the world canvas's item are both in the frame.
  EXPECT_GE(rendering->LastFrameStats().drawCalls, 2);
  bool worldItem = false;
  for (const DrawItem& item : rendering->FrameItems())
    if (item.mesh == Engine::RequireSystem<UiSystem>().Find(world)->mesh.get()) worldItem = true;
  EXPECT_TRUE(worldItem);
}

TEST_F(RenderIntegrationTest, HeadlessTheScreenStaysAsSet) {
  rendering->SetHeadlessScreenSize({720, 1280});
  Screen::SetSize(720, 1280);
  StepFrame();
  EXPECT_EQ(Screen::size(), Vector2(720, 1280));
  EXPECT_NEAR(canvas->scaleFactor(), 720.0f / 1080.0f, 1e-5f);
  // The UI's conversions and the camera's agree on the screen.
  Vector3 world{1, 2, 3};
  std::optional<RenderCamera> seen = UiCameras::Read(camera);
  ASSERT_TRUE(seen.has_value());
  Vector2 ui = RectTransformUtility::WorldToScreenPoint(&*seen, world);
  Vector3 cam = camera->WorldToScreenPoint(world);
  EXPECT_NEAR(ui.x, cam.x, 1e-3f);
  EXPECT_NEAR(ui.y, cam.y, 1e-3f);
}

}  // namespace
}  // namespace rs
