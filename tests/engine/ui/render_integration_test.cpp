// The UI with the scene's renderer: canvases seen through a Camera component, the overlay and
// world canvases drawn by the RenderSystem, the UI and the camera agreeing on the screen.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/ui/screen_cover.h"
#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

// Drives the UI and the scene's renderer together in one headless engine. Most tests build
// canvases and panels, step a frame, and then read what came out: clicks, draw items, or the
// RenderSystem's frame statistics. The fixture adds a scene Camera to the world its base class
// sets up, so the UI's view of the screen can be compared with the camera's. Two tests step no
// frame: one checks the box geometry of ScreenCover, the other whether sprites count as opaque.
class RenderIntegrationTest : public testing::UiTestWorld {
 protected:
  void SetUp() override {
    UiTestWorld::SetUp();
    // Has to follow the base SetUp, which installs a reader that knows only TestCamera and answers
    // nullopt for anything else. With that reader left in place a canvas would find no camera in a
    // Camera component.
    UiCameras::Reset();  // the scene's Camera components
    rendering = &Engine::RequireSystem<RenderSystem>();
    // The same size the base class gives Screen, so UI and renderer measure in the same pixels.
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
  // Without a camera the projected points below would mean nothing, so the test stops here.
  ASSERT_TRUE(canvas->renderCamera().has_value());
  RectTransform* rect = Panel("Play", nullptr, {200, -300}, {200, 100});
  rect->gameObject()->AddComponent<UiImage>();
  auto* button = rect->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The panel's centre on screen is where the camera sees it.
  Vector3 screen = camera->WorldToScreenPoint(rect->position());
  // The screen equals the canvas's reference resolution, so one canvas unit is one pixel. The
  // panel is anchored at the centre (540, 960), and its offset (200, -300) lands it on (740, 660),
  // with y growing upward.
  EXPECT_NEAR(screen.x, 540 + 200, 0.1f);
  EXPECT_NEAR(screen.y, 960 - 300, 0.1f);
  // Each call steps a frame of its own, so press and release are seen one after the other and make
  // one click.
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
  // At this scale the 100-unit panel is one world unit wide.
  worldRoot->SetLocalScale(Vector3(0.01f));
  Panel("Back", worldRoot, {0, 0}, {100, 100})->gameObject()->AddComponent<UiImage>();
  StepFrame();
  const UiSystem::Stats& stats = Engine::RequireSystem<UiSystem>().LastStats();
  // The fixture's overlay canvas and the world canvas are the two roots; only the first adds an
  // overlay draw.
  EXPECT_EQ(stats.drawingRoots, 2);
  EXPECT_EQ(stats.overlayDrawCalls, 1);
  // The overlay draw and the world canvas's item are both in the frame.
  EXPECT_GE(rendering->LastFrameStats().drawCalls, 2);
  bool worldItem = false;
  // Frame items point at the mesh the canvas holds, so comparing addresses is enough to find the
  // world canvas among them.
  for (const DrawItem& item : rendering->FrameItems())
    if (item.mesh == Engine::RequireSystem<UiSystem>().Find(world)->mesh.get()) worldItem = true;
  EXPECT_TRUE(worldItem);
}

// The scene-change cover: while opaque panels close over the whole screen nothing behind them
// shows, so the cameras drawing onto the screen skip; any gap, see-through panel or turned
// panel lets the scene draw again.
TEST_F(RenderIntegrationTest, AnOpaqueCoverOverTheWholeScreenSkipsTheCameras) {
  // Gives the camera something to draw. In an empty scene zero camera draws would not show that
  // anything was skipped.
  GameObject* cube = GameObject::Create("Cube");
  cube->transform()->SetPosition({0, 0, 0});
  cube->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(Primitives::Box()));
  cube->AddComponent<MeshRenderer>();
  auto addHalf = [&](const char* name, float y) {
    // Each half is 1080 x 960 and centred on y. At 480 it spans 0 to 960 above the middle, at -480
    // it spans -960 to 0, so the two meet exactly at the canvas centre.
    RectTransform* half = Panel(name, nullptr, {0, y}, {1080, 960});
    auto* image = half->gameObject()->AddComponent<UiImage>();
    image->SetSprite(Sprite::White());
    return image;
  };
  UiImage* top = addHalf("Top", 480);
  UiImage* bottom = addHalf("Bottom", -480);
  // Steps a frame first so the latest change is in the statistics, then takes the overlay's draws
  // off the total. What remains was drawn by the cameras.
  auto cameraDraws = [&] {
    StepFrame();
    const FrameStats& stats = rendering->LastFrameStats();
    return stats.drawCalls - stats.Draws(DrawPass::Overlay);
  };
  EXPECT_EQ(cameraDraws(), 0) << "two opaque halves meeting in the middle hide everything";
  EXPECT_EQ(rendering->LastFrameStats().Draws(DrawPass::Overlay), 1);

  // The cases run in turn on the same two panels, so undo must restore exactly what change altered
  // or the next case starts with the cover already open.
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  RectTransform* bottomRect = bottom->rectTransform();
  const std::vector<Case> cases = {
      {"a gap between the halves",
       [&] {
         // Ten units down, the half's upper edge sits at -10 and leaves a strip of ten units open
         // below the top half.
         bottomRect->SetAnchoredPosition({0, -490});
       },
       [&] {
         bottomRect->SetAnchoredPosition({0, -480});
       }},
      {"a half fading out",
       [&] {
         bottom->SetColor({1, 1, 1, 0.99f});
       },
       [&] { bottom->SetColor(Color::White()); }},
      {"a rounded sprite with see-through corners",
       [&] { top->SetSprite(Sprite::RoundedRect(24)); }, [&] { top->SetSprite(Sprite::White()); }},
      {"a half turned a little", [&] { bottomRect->SetLocalRotation(math::Euler(0, 0, 1)); },
       [&] { bottomRect->SetLocalRotation(Quaternion(1, 0, 0, 0)); }},
      {"a half switched off", [&] { bottom->SetEnabled(false); },
       [&] { bottom->SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_GT(cameraDraws(), 0) << c.what;
    // Closing the cover again must bring the skip back, which also shows the skip is decided anew
    // after a change.
    c.undo();
    EXPECT_EQ(cameraDraws(), 0) << "after " << c.what;
  }
}

TEST(ScreenCover, BoxesCoverAnAreaOnlyWithoutGaps) {
  const Rect screen(0, 0, 100, 200);
  struct Case {
    const char* what;
    std::vector<Rect> boxes;
    bool covers;
  };
  // The area spans x 0 to 100 and y 0 to 200. Adding up box areas would not do: the boxes at y 0
  // and 40 have 30000 between them against the screen's 20000, yet reach only to y 190. The case
  // with the hole leaves a 20 x 20 square open at (40, 90).
  const std::vector<Case> cases = {
      {"nothing", {}, false},
      {"one box over all", {Rect(-10, -10, 200, 300)}, true},
      {"two halves meeting", {Rect(0, 0, 100, 100), Rect(0, 100, 100, 100)}, true},
      {"four panels closing like the cover",
       {Rect(0, 0, 60, 120), Rect(60, 0, 40, 120), Rect(0, 120, 50, 80), Rect(50, 120, 50, 80)},
       true},
      {"a sliver left open", {Rect(0, 0, 100, 99.5f), Rect(0, 100, 100, 100)}, false},
      {"a hole in the middle",
       {Rect(0, 0, 40, 200), Rect(60, 0, 40, 200), Rect(40, 0, 20, 90), Rect(40, 110, 20, 90)},
       false},
      {"short of the edge", {Rect(1, 0, 99, 200)}, false},
      {"overlapping boxes with more than the area between them, and a strip still open",
       {Rect(0, 0, 100, 150), Rect(0, 40, 100, 150)}, false},
      {"overlapping boxes closing it", {Rect(0, 0, 100, 150), Rect(0, 50, 100, 150)}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenCover::Covers(c.boxes, screen), c.covers) << c.what;
  // An empty area counts as not covered, even with a box lying over it.
  EXPECT_FALSE(ScreenCover::Covers(std::vector<Rect>{Rect(0, 0, 10, 10)}, Rect(0, 0, 0, 0)));
}

TEST_F(RenderIntegrationTest, PicturesKnowWhetherTheyHideWhatIsBehindThem) {
  Image solid(8, 8, Color::FromHex(0x55642FFF));
  Image holed = solid;
  holed.rgba[3] = 254;                  // one pixel barely see-through
  Image big(300, 300, Color::White());  // too big for the atlas: a texture of its own
  EXPECT_TRUE(Sprite::FromImage(solid)->opaque());
  EXPECT_FALSE(Sprite::FromImage(holed)->opaque());
  // The see-through pixel is the first of its row, outside the 4 x 4 part that starts at x 4, so
  // only the pixels a sprite uses decide.
  EXPECT_TRUE(Sprite::FromImage(holed, Rect(4, 4, 4, 4))->opaque()) << "the part in use is solid";
  EXPECT_TRUE(Sprite::FromImage(big)->opaque());
  EXPECT_TRUE(Sprite::White()->opaque());
  EXPECT_FALSE(Sprite::Circle()->opaque());
}

TEST_F(RenderIntegrationTest, HeadlessTheScreenStaysAsSet) {
  rendering->SetHeadlessScreenSize({720, 1280});
  Screen::SetSize(720, 1280);
  StepFrame();
  EXPECT_EQ(Screen::size(), Vector2(720, 1280));
  // Both sides shrink by the same factor, 720 / 1080 and 1280 / 1920, so the scale is two thirds
  // whichever side the scaler goes by.
  EXPECT_NEAR(canvas->scaleFactor(), 720.0f / 1080.0f, 1e-5f);
  // The UI's conversions and the camera's agree on the screen.
  Vector3 world{1, 2, 3};
  // Goes through the reader that SetUp put back, the same way a canvas gets its camera.
  std::optional<RenderCamera> seen = UiCameras::Read(camera);
  ASSERT_TRUE(seen.has_value());
  Vector2 ui = RectTransformUtility::WorldToScreenPoint(&*seen, world);
  Vector3 cam = camera->WorldToScreenPoint(world);
  EXPECT_NEAR(ui.x, cam.x, 1e-3f);
  EXPECT_NEAR(ui.y, cam.y, 1e-3f);
}

}  // namespace
}  // namespace rs
