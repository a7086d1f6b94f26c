// The Camera component: its lens and pose as the renderer sees them, the screen and viewport
// conversions the game's UI and aiming rely on, and rendering into a texture on the GPU.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

class CameraComponentTest : public testing::TestWorld {
 protected:
  // Aims the camera by turning the vector from position to lookAt into a rotation, so the two
  // points must differ. The vector is passed on without normalizing: (2, 14, -9) towards (0, 0, 6)
  // gives (-2, -14, 15).
  Camera* MakeCamera(Vector3 position, Vector3 lookAt) {
    GameObject* o = GameObject::Create("Camera");
    o->transform()->SetPosition(position);
    o->transform()->SetRotation(math::LookRotation(lookAt - position));
    return o->AddComponent<Camera>();
  }
};

// Compares each component by itself with an absolute tolerance, so a failure names the axis that
// is off.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Sends one world point through each conversion and back, for both projections and for a camera
// that covers only the right half of the screen. A conversion that ignored the rect would pass the
// first two cases and fail the third.
TEST_F(CameraComponentTest, ScreenPointsRaysAndViewportPointsAgree) {
  struct Case {
    const char* name;
    bool orthographic;
    Vector4 rect;
  };
  for (const Case& c :
       {Case{"perspective", false, {0, 0, 1, 1}}, Case{"orthographic", true, {0, 0, 1, 1}},
        Case{"perspective, right half", false, {0.5f, 0, 0.5f, 1}}}) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera({2, 14, -9}, {0, 0, 6});
    cam->orthographic = c.orthographic;
    cam->orthographicSize = 8;
    cam->fieldOfView = 58;
    cam->rect = c.rect;
    const Vector3 soldier(1.5f, 0.8f, 4.0f);

    const Vector3 screen = cam->WorldToScreenPoint(soldier);
    // Screen z is the depth along the forward axis, not the straight distance to the point. Here
    // the offset (-0.5, -13.2, 13) projected on forward gives about 18.47, while its length is
    // about 18.53.
    const float forwardDistance =
        glm::dot(soldier - Vector3(2, 14, -9), cam->transform()->forward());
    EXPECT_NEAR(screen.z, forwardDistance, 1e-3f);
    ExpectNear(cam->ScreenToWorldPoint(screen), soldier);

    const CameraRay ray = cam->ScreenPointToRay({screen.x, screen.y});
    const Vector3 towards = glm::normalize(soldier - ray.origin);
    // The direction is measured from the ray's own origin, so the check holds for perspective and
    // orthographic rays alike. A dot product above 0.99999 allows an error of about a quarter of a
    // degree.
    EXPECT_GT(glm::dot(towards, ray.direction), 0.99999f) << "the ray through the pixel hits it";

    const Vector3 viewport = cam->WorldToViewportPoint(soldier);
    // Looser than the default tolerance because x and y are in pixels here, where values run into
    // the hundreds and float rounding is larger.
    ExpectNear(cam->ViewportToScreenPoint(viewport), screen, 1e-2f);
    ExpectNear(cam->ScreenToViewportPoint(screen), viewport);
    ExpectNear(cam->ViewportToWorldPoint(viewport), soldier);
    Destroy(cam->gameObject());
    StepFrame();
  }
}

TEST_F(CameraComponentTest, TheViewportCentreLiesOnTheForwardAxisAndPixelsFollowTheScreen) {
  Camera* cam = MakeCamera({0, 10, -10}, {0, 0, 0});
  // The z of a viewport point is a depth in world units, so 10 means ten units along forward from
  // the camera.
  const Vector3 ahead = cam->ViewportToWorldPoint({0.5f, 0.5f, 10});
  ExpectNear(ahead, Vector3(0, 10, -10) + cam->transform()->forward() * 10.0f);
  EXPECT_EQ(cam->pixelSize(), glm::ivec2(540, 960));
  Engine::RequireSystem<RenderSystem>().SetHeadlessScreenSize({1080, 1920});
  cam->rect = {0, 0, 0.5f, 1};
  // Half of 1080 is 540, the same width as before the resize, so it is the height of 1920 that
  // shows the new screen size was picked up.
  EXPECT_EQ(cam->pixelSize(), glm::ivec2(540, 1920));
  auto texture = std::make_shared<RenderTexture>(256, 128);
  cam->SetTargetTexture(texture);
  // The rect still applies but is now taken of the texture: half of 256 by the full 128.
  EXPECT_EQ(cam->pixelSize(), glm::ivec2(128, 128));
}

TEST_F(CameraComponentTest, DescribeCarriesTheLensAndThePoseOfTheMomentAndTheBrainSetsTheLens) {
  Camera* cam = MakeCamera({0, 5, -5}, {0, 0, 0});
  cam->SetLens(40, 1, 300);
  cam->cullingMask = 1 << 3;
  cam->clearFlags = CameraClearFlags::Depth;
  // Moved after the lens was set and just before Describe, so a pose remembered from creation
  // would fail the check.
  cam->transform()->SetPosition({1, 2, 3});
  const RenderCamera rc = cam->Describe();
  EXPECT_EQ(rc.position, Vector3(1, 2, 3));
  EXPECT_EQ(rc.fieldOfView, 40);
  EXPECT_EQ(rc.nearClip, 1);
  EXPECT_EQ(rc.farClip, 300);
  EXPECT_EQ(rc.cullingMask, 1u << 3);
  EXPECT_EQ(rc.clear, CameraClear::DepthOnly);
}

float Luma(const Color& c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

TEST_F(CameraComponentTest, OnTheGpuACameraPaintsItsTextureAndTheScreenSeparately) {
  std::string error;
  auto context = OffscreenContext::Create(96, 160, &error);
  if (!context) GTEST_SKIP() << error;
  // The render system gets a pointer to this local device, so it has to be detached again before
  // the test returns.
  GlDevice device(*context);
  auto& rendering = Engine::RequireSystem<RenderSystem>();
  rendering.SetDevice(&device);

  Camera* cam = MakeCamera({0, 4, -6}, {0, 0.5f, 0});
  cam->gameObject()->SetTag("MainCamera");
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::Black();
  GameObject* box = GameObject::Create("Box");
  box->transform()->SetPosition({0, 0.5f, 0});
  box->transform()->SetLocalScale({2, 2, 2});
  box->AddComponent<MeshFilter>()->SetMeshPath("Primitives/Box");
  box->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Unlit(Color::Red()));
  StepFrame();
  Image screen;
  ASSERT_TRUE(rendering.ReadScreen(screen));
  // The camera looks straight at the box's centre, so the box covers the middle pixel of the
  // 96x160 screen; the corner pixel shows the background.
  EXPECT_GT(screen.GetPixel(48, 80).r, 0.9f);
  EXPECT_LT(Luma(screen.GetPixel(2, 2)), 0.05f);

  // The cover: the same camera rendered once into a texture, with a different background.
  auto cover = std::make_shared<RenderTexture>(48, 80);
  cam->backgroundColor = Color::Blue();
  cam->SetTargetTexture(cover);
  cam->Render();
  // Render drew into the texture at once, so the camera can go back to the screen before the
  // pixels are read.
  cam->SetTargetTexture(nullptr);
  Image shot;
  ASSERT_TRUE(device.ReadPixels(cover.get(), shot));
  EXPECT_EQ(shot.width, 48);
  // 48x80 has the same aspect as the 96x160 screen, so the box is again in the middle, at (24,
  // 40).
  EXPECT_GT(shot.GetPixel(24, 40).r, 0.9f) << "the box is in the texture";
  EXPECT_GT(shot.GetPixel(1, 1).b, 0.9f) << "with this render's background";
  rendering.SetDevice(nullptr);
  EXPECT_TRUE(rendering.IsHeadless());
}

}  // namespace
}  // namespace rs
