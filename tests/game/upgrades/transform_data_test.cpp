// Remembered placements put back on objects.

#include "game/upgrades/transform_data.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace roadsquad {
namespace {

// Checks that a placement stored in TransformData can be put on another object, in world or in
// local terms. The first test makes a round trip, capturing a child of a moved holder and applying
// it to an object without a parent. The second fills the data by hand and applies it below a
// parent that must stay.
class TransformDataTest : public rs::testing::TestWorld {};

TEST_F(TransformDataTest, WorldPlacementWithANewParent) {
  rs::Transform* holder = rs::GameObject::Create("Holder")->transform();
  holder->SetPosition({10, 0, 0});
  rs::Transform* source = rs::GameObject::Create("Source", holder)->transform();
  source->SetLocalPosition({1, 2, 3});
  source->SetLocalEulerAngles({0, 90, 0});
  source->SetLocalScale({2, 2, 2});

  // With false the world position is stored: the holder's x of 10 plus the local 1 gives 11.
  TransformData data(*source, false);
  EXPECT_TRUE(rs::math::Approximately(data.position, rs::Vector3(11, 2, 3)));
  EXPECT_EQ(data.parent.Get(), holder);
  EXPECT_EQ(data.scale, rs::Vector3(2, 2, 2));

  rs::Transform* target = rs::GameObject::Create("Target")->transform();
  data.isNeedSetParent = true;
  data.ApplyData(*target);
  EXPECT_EQ(target->parent(), holder);
  EXPECT_TRUE(rs::math::NearlyEqual(target->position(), rs::Vector3(11, 2, 3)));
  // The local position shows that the world placement survived the new parent: 11 below a holder
  // at 10 is 1.
  EXPECT_TRUE(rs::math::NearlyEqual(target->localPosition(), rs::Vector3(1, 2, 3)));
  EXPECT_NEAR(target->eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(target->localScale(), rs::Vector3(2, 2, 2));
}

TEST_F(TransformDataTest, LocalPlacementKeepsTheTargetsParent) {
  rs::Transform* other = rs::GameObject::Create("Other")->transform();
  other->SetPosition({0, 5, 0});
  rs::Transform* target = rs::GameObject::Create("Target", other)->transform();
  // isNeedSetParent is left at its default, so the target stays below its own parent and (1, 0, 0)
  // lands at (1, 5, 0).
  TransformData data;
  data.isLocal = true;
  data.position = {1, 0, 0};
  data.ApplyData(*target);
  EXPECT_EQ(target->parent(), other);
  EXPECT_TRUE(rs::math::NearlyEqual(target->position(), rs::Vector3(1, 5, 0)));
  EXPECT_EQ(target->localScale(), rs::Vector3(1, 1, 1));
}

}  // namespace
}  // namespace roadsquad
