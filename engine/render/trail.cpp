/*
 * Keeps a queue of aging points behind a moving head and turns it into a camera-facing strip.
 * Update ages and expires points, then records the head; BuildMesh reads that state without
 * changing it, so Update comes first each frame. When emission stops, the points already dropped
 * live on until they expire.
 */
#include "engine/render/trail.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

namespace rs {

Trail::Trail(TrailSettings settings) : settings_(std::move(settings)) {}

void Trail::Update(float dt, const glm::vec3& headPosition) {
  dt = std::max(dt, 0.0f);
  for (TrailPoint& p : points_) p.age += dt;
  // The floor keeps the age / life division in BuildMesh finite. New points go to the back and all
  // age equally, so the oldest is at the front and the loop can stop at the first survivor.
  const float life = std::max(settings_.time, 1e-4f);
  while (!points_.empty() && points_.front().age >= life) points_.pop_front();

  hasHead_ = settings_.emitting;
  if (!settings_.emitting) return;
  head_ = headPosition;
  const float minDistance = std::max(settings_.minVertexDistance, 0.0f);
  // The 1e-5 floor stops a resting head from stacking duplicate points when minVertexDistance is
  // 0.
  if (points_.empty() ||
      glm::distance(points_.back().position, headPosition) >= std::max(minDistance, 1e-5f)) {
    points_.push_back({headPosition, 0.0f});
  }
}

void Trail::Clear() {
  points_.clear();
  hasHead_ = false;
}

int Trail::VertexPointCount() const {
  // A head that sits exactly on the newest point is not counted twice. BuildMesh applies the same
  // test, so the two must change together.
  const bool extraHead = hasHead_ && !points_.empty() && points_.back().position != head_;
  return static_cast<int>(points_.size()) + (extraHead ? 1 : 0);
}

void Trail::BuildMesh(Mesh& mesh, const glm::vec3& cameraPosition) const {
  std::vector<TrailPoint> pts(points_.begin(), points_.end());
  if (hasHead_ && !pts.empty() && pts.back().position != head_) pts.push_back({head_, 0.0f});
  const float life = std::max(settings_.time, 1e-4f);

  mesh.Edit([&](MeshData& d) {
    d.Clear();
    if (pts.size() < 2) return;
    glm::vec3 lastSide(0.0f, 1.0f, 0.0f);
    for (size_t i = 0; i < pts.size(); ++i) {
      // The tangent spans both neighbours; at either end the point itself replaces the missing
      // one.
      const glm::vec3 prev = pts[i == 0 ? 0 : i - 1].position;
      const glm::vec3 next = pts[std::min(i + 1, pts.size() - 1)].position;
      glm::vec3 tangent = next - prev;
      glm::vec3 toCamera = cameraPosition - pts[i].position;
      if (glm::dot(toCamera, toCamera) < 1e-12f) toCamera = glm::vec3(0, 1, 0);
      toCamera = glm::normalize(toCamera);
      glm::vec3 side = glm::cross(tangent, toCamera);
      // Seen end-on the side is undefined; keep the previous one so the strip does not twist.
      side = glm::dot(side, side) > 1e-12f ? glm::normalize(side) : lastSide;
      lastSide = side;
      const float t = std::clamp(pts[i].age / life, 0.0f, 1.0f);
      const AnimationCurve& curve = settings_.widthOverTrail;
      const float half = 0.5f * settings_.width * (curve.length() == 0 ? 1.0f : curve.Evaluate(t));
      const glm::vec4 color = settings_.colorOverTrail.Evaluate(t).ToVec4();
      // Runs by index from the oldest point, not by distance: five points give 0, 0.25, 0.5, 0.75
      // and 1.
      const float u = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
      d.positions.insert(d.positions.end(),
                         {pts[i].position - side * half, pts[i].position + side * half});
      d.normals.insert(d.normals.end(), {toCamera, toCamera});
      d.uvs.insert(d.uvs.end(), {{u, 0.0f}, {u, 1.0f}});
      d.colors.insert(d.colors.end(), {color, color});
    }
    for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
      // Two triangles join neighbouring vertex pairs: i = 1 gives 2, 3, 5 and 2, 5, 4.
      const uint32_t a = 2 * i, b = a + 1, c = a + 2, e = a + 3;
      d.indices.insert(d.indices.end(), {a, b, e, a, e, c});
    }
  });
}

}  // namespace rs
