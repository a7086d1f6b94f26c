// Physics components as data: registration, and a template setting body and collider fields.

#include <gtest/gtest.h>

#include "engine/data/data.h"
#include "tests/engine/physics/physics_test_support.h"

namespace rs::testing {
namespace {

class ComponentDataTest : public PhysicsTest {};

TEST_F(ComponentDataTest, RegisteredOnceAsCollidersAndComponents) {
  RegisterPhysicsComponents();
  RegisterPhysicsComponents();  // a second call changes nothing
  for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
    EXPECT_TRUE(ComponentRegistry::IsA(name, "Collider")) << name;
    EXPECT_NE(ComponentRegistry::Create(name), nullptr) << name;
  }
  EXPECT_TRUE(ComponentRegistry::IsA("Rigidbody", "Component"));
  // Collider is known by name as a base for IsA, yet it cannot be created, so asking for one gives
  // null.
  EXPECT_EQ(ComponentRegistry::Create("Collider"), nullptr) << "the base is abstract";
}

TEST_F(ComponentDataTest, TemplateSetsBodyAndShapeFields) {
  RegisterPhysicsComponents();
  // The fields cover numbers, booleans, enums given by name, and vectors given as arrays. The
  // child lists only a collider, with no body, to test that it joins the parent's Rigidbody.
  auto crate = Template::FromJson(R"({
    "root": {
      "name": "Crate",
      "components": [
        { "type": "Transform", "localPosition": [0, 5, 0] },
        { "type": "Rigidbody", "mass": 3, "drag": 0.5, "useGravity": false, "constraints": 112,
          "collisionDetectionMode": "Continuous" },
        { "type": "BoxCollider", "size": [2, 1, 4], "center": [0, 0.5, 0] }
      ],
      "children": [
        { "name": "Zone", "components": [
            { "type": "CapsuleCollider", "isTrigger": true, "radius": 0.25, "height": 3, "direction": "Z" } ] }
      ]
    }
  })",
                                  "crate.json");
  ASSERT_TRUE(crate->valid());
  GameObject* o = Instantiate(*crate);
  ASSERT_NE(o, nullptr);
  auto* rb = o->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass(), 3.0f);
  EXPECT_EQ(rb->drag(), 0.5f);
  EXPECT_FALSE(rb->useGravity());
  // The template gives the constraints as the plain number 112, which must equal this combined
  // flag.
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode::Continuous);
  auto* box = o->GetComponent<BoxCollider>();
  EXPECT_EQ(box->size(), Vector3(2, 1, 4));
  ColliderBounds b = box->bounds();
  // Object height 5 plus the collider's own centre offset 0.5.
  EXPECT_NEAR(b.center.y, 5.5f, 1e-4f);
  // Extents are half sizes: 2 / 2 = 1 on x and 4 / 2 = 2 on z.
  EXPECT_NEAR(b.extents.x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 2.0f, 1e-4f);
  auto* zone = o->transform()->Find("Zone")->gameObject()->GetComponent<CapsuleCollider>();
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(zone->isTrigger());
  EXPECT_EQ(zone->direction(), CapsuleDirection::Z);
  // The child has no Rigidbody of its own, so its collider belongs to the one on the parent.
  EXPECT_EQ(zone->attachedRigidbody(), rb);
  // The height of 3 includes the round ends and lies along z, giving 3 / 2 = 1.5. Across that axis
  // only the radius, 0.25, counts.
  EXPECT_NEAR(zone->bounds().extents.z, 1.5f, 1e-4f);
  EXPECT_NEAR(zone->bounds().extents.x, 0.25f, 1e-4f);
}

TEST_F(ComponentDataTest, BoundsFollowScaleAndRotation) {
  GameObject* o = Make("Plank", {1, 2, 3});
  auto* box = Add<BoxCollider>(o);
  box->SetSize({4, 1, 1});
  o->transform()->SetLocalScale({2, 1, 1});
  o->transform()->SetRotation(math::Euler(0, 90, 0));
  Step();
  ColliderBounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 1.0f, 1e-4f);
  // Length 4 scaled by 2 is 8, so half is 4. The 90 degree turn about y moves it from x to z, and
  // x keeps half the unscaled thickness, 0.5.
  EXPECT_NEAR(b.extents.z, 4.0f, 1e-3f) << "8 m long, turned onto z";
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-3f);
  // The point is off the end of the plank. Only z is clamped, to the centre 3 plus the half length
  // 4.
  EXPECT_EQ(box->ClosestPoint({1, 2, 20}), Vector3(1, 2, 7));
  box->SetEnabled(false);
  // A disabled collider reports empty bounds instead of its last ones.
  EXPECT_EQ(box->bounds().extents, Vector3(0.0f));
}

}  // namespace
}  // namespace rs::testing
