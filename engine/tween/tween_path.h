#pragma once
// TweenPath: the curve a path tween follows: straight segments or a Catmull-Rom spline through
// every point, measured so that a fraction of the path can mean a fraction of its length
// (constant speed) or of its segments (each segment takes the same time).
// PathOptions: how Tweens::Path moves a transform along one.

#include <cstddef>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/math.h"

namespace rs {

enum class PathType {
  Linear,      // straight from point to point
  CatmullRom,  // a smooth curve through every point
};

struct PathOptions {
  PathType type = PathType::Linear;
  // True: equal distance in equal time. False: every segment takes the same time.
  bool constantSpeed = true;
  // Turn the transform to face along the path, looking `lookAhead` (a fraction of the path)
  // ahead, keeping `up` as up.
  bool orientToPath = false;
  float lookAhead = 0.01f;
  Vector3 up{0, 1, 0};
  // Move the local position (and local rotation) instead of the world ones.
  bool local = false;
};

class TweenPath {
 public:
  TweenPath() = default;
  // Consecutive points closer than 1e-6 count once.
  TweenPath(const std::vector<Vector3>& points, PathType type);

  // The point at `fraction` (clamped to [0, 1]) of the path.
  Vector3 PointAt(float fraction, bool constantSpeed = true) const;
  float Length() const { return table_.empty() ? 0.0f : table_.back(); }
  const std::vector<Vector3>& points() const { return points_; }
  size_t segmentCount() const { return points_.size() < 2 ? 0 : points_.size() - 1; }

 private:
  Vector3 SegmentPoint(size_t segment, float u) const;

  std::vector<Vector3> points_;
  PathType type_ = PathType::Linear;
  int samplesPerSegment_ = 1;
  std::vector<float> table_;  // path length up to each sample
};

}  // namespace rs

RS_ENUM_NAMES(rs::PathType, "Linear", "CatmullRom")
