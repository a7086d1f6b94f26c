// Trails follow a moving head, forget old points, and build a ribbon that faces the camera.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/trail.h"

namespace rs {
namespace {

TEST(Trail, DropsPointsAsTheHeadMovesAndForgetsOldOnes) {
  TrailSettings s;
  s.time = 0.5f;
  s.minVertexDistance = 0.5f;
  Trail trail(s);
  for (int i = 0; i <= 10; ++i) trail.Update(0.1f, {0.2f * static_cast<float>(i), 0, 0});
  // Points drop at x = 0, 0.6, 1.2 and 1.8; all but the last have outlived 0.5 s, and x = 2.0
  // is too close to 1.8 for a new one, so the head rides along as a live point.
  ASSERT_FALSE(trail.Points().empty());
  for (const TrailPoint& p : trail.Points()) EXPECT_LT(p.age, 0.5f);
  for (size_t i = 1; i < trail.Points().size(); ++i) {
    EXPECT_GE(glm::distance(trail.Points()[i].position, trail.Points()[i - 1].position), 0.5f);
  }
  EXPECT_EQ(trail.VertexPointCount(), static_cast<int>(trail.Points().size()) + 1);  // live head
}

TEST(Trail, StopsGrowingWhenNotEmittingAndClears) {
  Trail trail;
  for (int i = 0; i < 5; ++i) trail.Update(0.05f, {static_cast<float>(i), 0, 0});
  const size_t n = trail.Points().size();
  trail.SetEmitting(false);
  trail.Update(0.05f, {10, 0, 0});
  EXPECT_LE(trail.Points().size(), n);
  for (const TrailPoint& p : trail.Points()) EXPECT_LT(p.position.x, 10.0f);
  trail.Update(1.0f, {11, 0, 0});
  EXPECT_TRUE(trail.Points().empty());
  trail.SetEmitting(true);
  trail.Update(0.05f, {0, 0, 0});
  trail.Clear();
  EXPECT_TRUE(trail.Points().empty());
  EXPECT_EQ(trail.VertexPointCount(), 0);
}

TEST(Trail, RibbonFacesTheCameraWithItsWidthAndColours) {
  TrailSettings s;
  s.time = 1.0f;
  s.minVertexDistance = 0.1f;
  s.width = 0.4f;
  s.widthOverTrail = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  s.colorOverTrail = ColorGradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  Trail trail(s);
  for (int i = 0; i < 5; ++i) trail.Update(0.1f, {0, 0, static_cast<float>(i)});  // along +z
  Mesh mesh;
  const glm::vec3 camera(0, 10, 2);  // above the trail
  trail.BuildMesh(mesh, camera);
  const MeshData& d = mesh.Data();
  ASSERT_TRUE(mesh.IsValid());
  ASSERT_EQ(d.VertexCount(), 2u * static_cast<size_t>(trail.VertexPointCount()));
  // Newest pair: full width, across the direction of travel, flat to the camera above.
  const size_t head = d.VertexCount() - 2;
  const glm::vec3 across = d.positions[head + 1] - d.positions[head];
  EXPECT_NEAR(glm::length(across), 0.4f, 1e-4f);
  EXPECT_NEAR(across.z, 0.0f, 1e-4f);
  EXPECT_NEAR(across.y, 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(d.colors[head].w, 1.0f);
  // The oldest pair has aged 0.4 s of 1 s: narrower and fading.
  EXPECT_NEAR(glm::length(d.positions[1] - d.positions[0]), 0.4f * 0.6f, 1e-3f);
  EXPECT_NEAR(d.colors[0].w, 0.6f, 1e-3f);
  EXPECT_EQ(d.indices.size(), 6u * (static_cast<size_t>(trail.VertexPointCount()) - 1));
}

}  // namespace
}  // namespace rs
