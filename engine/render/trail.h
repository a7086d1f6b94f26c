#pragma once
// Trail: a ribbon left behind a moving point (a rocket's smoke, a bullet streak, a dash). Each
// frame the owner passes the head's world position; the trail drops a point whenever the head
// has moved minVertexDistance, forgets points older than time, and builds a camera-facing strip
// through them. Width and colour run from the head (0) to the oldest point (1) by age.
//
//   Trail streak(settings);
//   each frame: streak.Update(dt, rocketPosition);
//               streak.BuildMesh(mesh, camera.position);  // draw with an unlit or particle
//               material

#include <deque>

#include <glm/vec3.hpp>

#include "engine/core/animation_curve.h"
#include "engine/render/color_gradient.h"
#include "engine/render/mesh.h"

namespace rs {

struct TrailSettings {
  float time = 0.5f;               // seconds a point lives
  float minVertexDistance = 0.1f;  // world units the head moves before a new point
  float width = 0.3f;
  AnimationCurve widthOverTrail;  // multiplies width; empty is 1
  ColorGradient colorOverTrail;   // empty is white
  bool emitting = true;
};

struct TrailPoint {
  glm::vec3 position{0.0f};
  float age = 0.0f;
};

class Trail {
 public:
  explicit Trail(TrailSettings settings = {});

  TrailSettings& Settings() { return settings_; }
  const TrailSettings& Settings() const { return settings_; }

  // Ages points, drops the expired and, while emitting, follows the head.
  void Update(float dt, const glm::vec3& headPosition);
  // Removes every point (a pooled rocket reused somewhere else must not streak across).
  void Clear();
  void SetEmitting(bool on) { settings_.emitting = on; }
  bool IsEmitting() const { return settings_.emitting; }

  // Dropped points, oldest first; while emitting the head follows as one more live point.
  const std::deque<TrailPoint>& Points() const { return points_; }
  // Points the ribbon passes through, including the live head.
  int VertexPointCount() const;

  // Rewrites the mesh with the ribbon (two vertices per point), facing the camera.
  void BuildMesh(Mesh& mesh, const glm::vec3& cameraPosition) const;

 private:
  TrailSettings settings_;
  std::deque<TrailPoint> points_;
  glm::vec3 head_{0.0f};
  bool hasHead_ = false;
};

}  // namespace rs
