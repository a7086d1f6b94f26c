// OcclusionField: the view box covers the ground the camera sees, measured on a plane that is
// on only while measuring; a corner seeing sky, or a missing camera, gives the default box.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "game/level_objects/triggers/occlusion_field.h"
#include "tests/game/level_objects_triggers/triggers_test_support.h"

namespace roadsquad::testing {
namespace {

class OcclusionFieldTest : public TriggersTest {
 protected:
  void SetUp() override {
    TriggersTest::SetUp();
    rs::GameObject* ground = Make("GroundPlane", {0, -0.05f, 0});
    AddBox(ground, {1000, 0.1f, 1000});
    ground->SetActive(false);

    rs::GameObject* holder = Make("OcclusionField", {3, 0, 4});
    field = holder->AddComponent<OcclusionField>();
    field->boxCollider = AddBox(holder, {1, 1, 1}, true);
    field->planeCollider = ground->GetComponent<rs::BoxCollider>();
  }
  rs::Camera* MakeCamera(rs::Vector3 position, rs::Quaternion rotation) {
    rs::GameObject* object = Make("Camera", position);
    object->transform()->SetRotation(rotation);
    auto* camera = object->AddComponent<rs::Camera>();
    camera->fieldOfView = 60.0f;
    return camera;
  }
  OcclusionField* field = nullptr;
};

TEST_F(OcclusionFieldTest, BoxCoversTheGroundSeenFromAbove) {
  // Straight down from 20 m with the top of the picture towards +z.
  rs::Camera* camera =
      MakeCamera({0, 20, 10}, rs::math::LookRotation(rs::math::kDown, rs::math::kForward));
  field->SetCamera(camera);
  field->Initialize();

  const float halfDepth = 20.0f * std::tan(30.0f * rs::math::kDeg2Rad);
  const float halfWidth = halfDepth * camera->aspect();
  rs::BoxCollider* box = field->boxCollider.Get();
  EXPECT_NEAR(box->size().x, 2 * halfWidth, 1e-2f);
  EXPECT_NEAR(box->size().y, 7.0f, 1e-5f);
  EXPECT_NEAR(box->size().z, 2 * halfDepth, 1e-2f);
  // Centred under the camera, written relative to the field at (3, 0, 4).
  EXPECT_NEAR(box->center().x, -3.0f, 1e-2f);
  EXPECT_NEAR(box->center().y, 0.0f, 1e-5f);
  EXPECT_NEAR(box->center().z, 6.0f, 1e-2f);
  EXPECT_FALSE(field->planeCollider->gameObject()->activeSelf()) << "the plane is off again";
}

TEST_F(OcclusionFieldTest, SkyInACornerOrNoCameraGivesTheDefaultBox) {
  rs::Camera* down =
      MakeCamera({0, 20, 0}, rs::math::LookRotation(rs::math::kDown, rs::math::kForward));
  rs::Camera* level = MakeCamera({0, 5, 0}, rs::math::kIdentity);  // the top half sees sky
  struct Case {
    const char* name;
    rs::Camera* camera;
  };
  for (const Case& c : {Case{"corner in the sky", level}, Case{"no camera", nullptr}}) {
    SCOPED_TRACE(c.name);
    field->SetCamera(down);
    field->Initialize();
    ASSERT_NE(field->boxCollider->size(), OcclusionField::DefaultOcclusionSize);

    field->SetCamera(c.camera);
    field->Initialize();
    EXPECT_EQ(field->boxCollider->size(), OcclusionField::DefaultOcclusionSize);
    EXPECT_EQ(field->boxCollider->center(), rs::math::kZero);
    EXPECT_FALSE(field->planeCollider->gameObject()->activeSelf());
  }
}

}  // namespace
}  // namespace roadsquad::testing
