// Frustum culling decides what the GPU never sees; a wrong plane drops visible soldiers or
// wastes draws on the road behind the camera.

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/render/frustum.h"
#include "engine/render/render_camera.h"

namespace rs {
namespace {

struct CullCase {
  const char* what;
  glm::vec3 center;
  glm::vec3 extents;
  bool visible;
};

void PrintTo(const CullCase& c, std::ostream* os) {
  *os << c.what;
}

// Camera at the origin looking along +z, 60° vertical field of view, square viewport, near 0.3,
// far 100: at distance d the view reaches tan(30°) * d ≈ 0.577 d to each side, so a box
// reaches into view if its nearest corner to the edge does at that corner's depth.
class FrustumCullTest : public testing::TestWithParam<CullCase> {
 protected:
  static Frustum Make(bool orthographic) {
    RenderCamera cam;
    cam.fieldOfView = 60.0f;
    cam.nearClip = 0.3f;
    cam.farClip = 100.0f;
    cam.orthographic = orthographic;
    cam.orthographicSize = 5.0f;
    return Frustum::FromMatrix(cam.ViewProjection(1.0f));
  }
};

TEST_P(FrustumCullTest, Perspective) {
  const CullCase& c = GetParam();
  EXPECT_EQ(Make(false).Intersects(Bounds::FromCenterExtents(c.center, c.extents)), c.visible)
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrustumCullTest,
    testing::Values(
        CullCase{"straight ahead", {0, 0, 10}, {0.5f, 0.5f, 0.5f}, true},
        CullCase{"behind the camera", {0, 0, -10}, {0.5f, 0.5f, 0.5f}, false},
        CullCase{"beyond the far plane", {0, 0, 101}, {0.5f, 0.5f, 0.5f}, false},
        CullCase{"reaching back over the far plane", {0, 0, 100.4f}, {0.5f, 0.5f, 0.5f}, true},
        CullCase{"between camera and near plane", {0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}, false},
        CullCase{"straddling the near plane", {0, 0, 0.3f}, {0.1f, 0.1f, 0.1f}, true},
        CullCase{"inside the right edge", {5.2f, 0, 10}, {0.5f, 0.5f, 0.5f}, true},
        CullCase{"past the right edge", {7.0f, 0, 10}, {0.5f, 0.5f, 0.5f}, false},
        CullCase{"past the left edge", {-7.0f, 0, 10}, {0.5f, 0.5f, 0.5f}, false},
        CullCase{"above the top edge", {0, 7.0f, 10}, {0.5f, 0.5f, 0.5f}, false},
        CullCase{"below, touching the bottom edge", {0, -6.0f, 10}, {0.5f, 0.5f, 0.5f}, true},
        CullCase{"enclosing the camera", {0, 0, 0}, {50, 50, 50}, true},
        CullCase{"long road crossing the view", {0, -2, 50}, {2, 0.1f, 60}, true}),
    [](const testing::TestParamInfo<CullCase>& p) { return "case" + std::to_string(p.index); });

TEST(Frustum, OrthographicIsABox) {
  RenderCamera cam;
  cam.orthographic = true;
  cam.orthographicSize = 5.0f;
  cam.nearClip = 0.3f;
  cam.farClip = 100.0f;
  const Frustum f = Frustum::FromMatrix(cam.ViewProjection(2.0f));  // 20 x 10 units
  EXPECT_TRUE(f.Contains({9.9f, 4.9f, 99}));
  EXPECT_FALSE(f.Contains({10.1f, 0, 50}));
  EXPECT_FALSE(f.Contains({0, 5.1f, 50}));
  EXPECT_FALSE(f.Contains({0, 0, -1}));
}

TEST(Frustum, FollowsTheCameraPose) {
  RenderCamera cam;
  cam.position = {100, 10, 0};
  cam.rotation = math::LookRotation({-1, 0, 0});  // looking towards -x
  const Frustum f = Frustum::FromMatrix(cam.ViewProjection(0.5625f));
  EXPECT_TRUE(f.Intersects(Bounds::FromCenterExtents({90, 10, 0}, glm::vec3(0.5f))));
  EXPECT_FALSE(f.Intersects(Bounds::FromCenterExtents({110, 10, 0}, glm::vec3(0.5f))));
  EXPECT_FALSE(f.Intersects(Bounds()));  // an empty mesh is never visible
}

}  // namespace
}  // namespace rs
