/*
 * Measures a chain of points and moves a transform along it. The constructor drops repeated points
 * and fills a table with the running length at evenly spaced samples; PointAt searches that table
 * to turn a share of the whole length into a segment and a position within it. The path tween
 * builds its curve in Begin, from where the transform stands at that moment, and samples it in
 * Render, so Begin has to run first.
 */
#include "engine/tween/tween_path.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/tweens.h"

namespace rs {
namespace {
// Samples per curved segment for measuring length: enough for even speed on game paths.
constexpr int CURVE_SAMPLES = 24;
}  // namespace

TweenPath::TweenPath(const std::vector<Vector3>& points, PathType type) : type_(type) {
  for (const Vector3& p : points)
    if (points_.empty() || glm::length(p - points_.back()) > 1e-6f) points_.push_back(p);
  samplesPerSegment_ = type_ == PathType::Linear ? 1 : CURVE_SAMPLES;
  const size_t segments = segmentCount();
  // Entry k is the length up to sample k, so the leading 0 makes one entry more than there are
  // samples: three points on a curve give 2 * 24 + 1 = 49.
  table_.assign(1, 0.0f);
  Vector3 last = points_.empty() ? Vector3(0.0f) : points_.front();
  for (size_t s = 0; s < segments; ++s) {
    for (int j = 1; j <= samplesPerSegment_; ++j) {
      const Vector3 p =
          SegmentPoint(s, static_cast<float>(j) / static_cast<float>(samplesPerSegment_));
      table_.push_back(table_.back() + glm::length(p - last));
      last = p;
    }
  }
}

Vector3 TweenPath::SegmentPoint(size_t segment, float u) const {
  const size_t n = points_.size();
  const Vector3& p1 = points_[segment];
  const Vector3& p2 = points_[segment + 1];
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * u;
  // Past either end the curve leans on a mirrored point, so it leaves and arrives straight.
  const Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
  const Vector3 p3 = segment + 2 < n ? points_[segment + 2] : p2 * 2.0f - p1;
  const float u2 = u * u;
  const float u3 = u2 * u;
  // At u = 0 this reduces to p1 and at u = 1 to p2, so neighbouring segments meet at their shared
  // point.
  return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vector3 TweenPath::PointAt(float fraction, bool constantSpeed) const {
  if (points_.empty()) return Vector3(0.0f);
  const size_t segments = segmentCount();
  if (segments == 0) return points_.front();
  const float f = std::clamp(std::isfinite(fraction) ? fraction : 0.0f, 0.0f, 1.0f);
  if (f >= 1.0f) return points_.back();
  float along;  // in segments: 2.5 is halfway through the third
  if (constantSpeed && Length() > 0.0f) {
    const float distance = f * Length();
    // upper_bound finds the first entry beyond the distance, so the sample interval starts one
    // before it. On straight segments of length 3 and 1 the table is 0, 3, 4; fraction 0.5 is
    // distance 2, which gives i = 0 and u = 2/3. Without constant speed the same fraction lands on
    // the middle point.
    auto it = std::upper_bound(table_.begin(), table_.end(), distance);
    const size_t i = std::min(static_cast<size_t>(std::max<ptrdiff_t>(it - table_.begin() - 1, 0)),
                              table_.size() - 2);
    const float span = table_[i + 1] - table_[i];
    const float u = span > 0.0f ? (distance - table_[i]) / span : 0.0f;
    along = (static_cast<float>(i) + u) / static_cast<float>(samplesPerSegment_);
  } else {
    along = f * static_cast<float>(segments);
  }
  const size_t s = std::min(static_cast<size_t>(along), segments - 1);
  return SegmentPoint(s, std::clamp(along - static_cast<float>(s), 0.0f, 1.0f));
}

namespace tween_detail {
namespace {
class PathTweenCore final : public TweenCore {
 public:
  PathTweenCore(Ref<Transform> transform, std::vector<Vector3> waypoints, PathOptions options)
      : transform_(transform), waypoints_(std::move(waypoints)), options_(options) {}

 protected:
  void Begin() override {
    Transform* t = transform_.Get();
    const Vector3 start = t ? (options_.local ? t->localPosition() : t->position()) : Vector3(0.0f);
    std::vector<Vector3> points{start};
    // Relative waypoints are each offset from the start, not from the one before: start x = 1 with
    // offsets 2 and 4 passes through 3 and 5.
    for (const Vector3& w : waypoints_) points.push_back(relative ? start + w : w);
    path_ = TweenPath(points, options_.type);
    // Here duration still holds a speed, and the measured length turns it into a time: length 10
    // at speed 2.5 takes 4.
    if (speedBased) {
      const float speed = duration;
      duration = speed > 0.0f ? path_.Length() / speed : 0.0f;
    }
  }

  void Render(const Playhead&, const Playhead& to, bool) override {
    Transform* t = transform_.Get();
    if (!t) return;
    const float f = EasedFraction(to);
    const Vector3 position = path_.PointAt(f, options_.constantSpeed);
    options_.local ? t->SetLocalPosition(position) : t->SetPosition(position);
    if (!options_.orientToPath) return;
    const float ahead = std::fmax(1e-4f, options_.lookAhead);
    // PointAt clamps at the end, so looking ahead from there would give no direction. With f =
    // 0.995 and ahead = 0.01 the sum passes 1, and the direction is taken from the point at 0.985
    // instead.
    Vector3 direction =
        f + ahead <= 1.0f
            ? path_.PointAt(f + ahead, options_.constantSpeed) - position
            : position - path_.PointAt(std::fmax(0.0f, f - ahead), options_.constantSpeed);
    if (glm::length(direction) < 1e-6f) return;  // standing still: keep facing as it was
    const Quaternion facing = math::LookRotation(direction, options_.up);
    options_.local ? t->SetLocalRotation(facing) : t->SetRotation(facing);
  }

 private:
  Ref<Transform> transform_;
  std::vector<Vector3> waypoints_;
  PathOptions options_;
  TweenPath path_;
};
}  // namespace
}  // namespace tween_detail

Tween Tweens::Path(Transform* transform, std::vector<Vector3> waypoints, float duration,
                   PathOptions options) {
  auto core = std::make_unique<tween_detail::PathTweenCore>(Ref<Transform>(transform),
                                                            std::move(waypoints), options);
  core->duration = detail::CleanDuration(duration);
  core->ease = detail::DefaultEaseForNewTweens();
  return Tween(TweenSystem::Get().Add(std::move(core))).SetTarget(transform);
}

}  // namespace rs
