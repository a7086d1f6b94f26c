/*
 * Turns keyframes into per-axis curves and samples them as poses of a clip. Keys are sorted and
 * split by axis, and the tangents chosen for each key decide whether the motion is straight,
 * smooth or stepped. A clip's length grows with its tracks, and LocalTime uses it to wrap or hold
 * the play time. PoseAt samples the tracks and keeps the last result, which adding a track
 * invalidates.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rs {
namespace {

// One axis of `keys` as a curve whose tangents give the wanted interpolation.
AnimationCurve AxisCurve(const std::vector<VectorKey>& keys, int axis,
                         TrackInterpolation interpolation) {
  std::vector<Keyframe> out;
  out.reserve(keys.size());
  for (const VectorKey& key : keys) out.push_back({key.time, key.value[axis], 0, 0});
  const size_t n = out.size();
  // Keys that share a time get slope 0 instead of a division by zero.
  auto slope = [&](size_t a, size_t b) {
    float dt = out[b].time - out[a].time;
    return dt > 0.0f ? (out[b].value - out[a].value) / dt : 0.0f;
  };
  for (size_t i = 0; i < n; ++i) {
    switch (interpolation) {
      case TrackInterpolation::Linear:
        out[i].inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
        out[i].outTangent = i + 1 < n ? slope(i, i + 1) : 0.0f;
        break;
      case TrackInterpolation::Smooth: {
        // Catmull-Rom through the inner keys, flat at both ends.
        float t = (i > 0 && i + 1 < n) ? slope(i - 1, i + 1) : 0.0f;
        // Keys 0, 2 and 3 at times 0, 1 and 3 give the middle key (3 - 0) / (3 - 0) = 1 on both
        // sides.
        out[i].inTangent = t;
        out[i].outTangent = t;
        break;
      }
      case TrackInterpolation::Step:
        out[i].inTangent = 0.0f;
        // The infinite tangent asks for a hold until the next key; a finite one would ramp.
        out[i].outTangent = std::numeric_limits<float>::infinity();
        break;
    }
  }
  return AnimationCurve(std::move(out));
}

}  // namespace

ClipTrack ClipTrack::FromKeys(std::string path, TrackProperty property, std::vector<VectorKey> keys,
                              TrackInterpolation interpolation, bool relative) {
  // The slopes need ascending times. Keys with equal times keep the order they were given in.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const VectorKey& a, const VectorKey& b) { return a.time < b.time; });
  ClipTrack track;
  track.path = std::move(path);
  track.property = property;
  track.relative = relative;
  // A flag has no in-between: a linear fall from 1 to 0 would cross 0.5 halfway, before its key.
  if (property == TrackProperty::Active) interpolation = TrackInterpolation::Step;
  track.x = AxisCurve(keys, 0, interpolation);
  track.y = AxisCurve(keys, 1, interpolation);
  track.z = AxisCurve(keys, 2, interpolation);
  return track;
}

float ClipTrack::EndTime() const {
  return std::max({x.EndTime(), y.EndTime(), z.EndTime()});
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)),
      declaredLength_(std::max(0.0f, length)),
      length_(declaredLength_),
      loop_(loop) {}

// Starts again from the declared length, so a clip can shrink, but not below its last key: with a
// key at 0.8, 0.5 gives 0.8.
void AnimationClip::SetLength(float seconds) {
  declaredLength_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  length_ = declaredLength_;
  for (const ClipTrack& track : tracks_) length_ = std::max(length_, track.EndTime());
}

void AnimationClip::AddTrack(ClipTrack track) {
  length_ = std::max(length_, track.EndTime());
  tracks_.push_back(std::move(track));
  poseValid_ = false;
}

// The reference points at the one cached pose, so a call with another time overwrites what an
// earlier caller still holds.
const AnimationClip::Pose& AnimationClip::PoseAt(float time) const {
  if (poseValid_ && poseTime_ == time) return pose_;
  pose_.values.resize(tracks_.size());
  pose_.rotations.assign(tracks_.size(), math::kIdentity);
  for (size_t k = 0; k < tracks_.size(); ++k) {
    pose_.values[k] = tracks_[k].Evaluate(time);
    if (tracks_[k].property == TrackProperty::LocalRotation)
      pose_.rotations[k] = math::Euler(pose_.values[k]);
  }
  poseTime_ = time;
  poseValid_ = true;
  return pose_;
}

void AnimationClip::AddEvent(ClipEvent event) {
  if (!std::isfinite(event.time) || event.time < 0.0f) event.time = 0.0f;
  // Inserts after events of equal time, so these stay in the order they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const ClipEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

float AnimationClip::LocalTime(double elapsed) const {
  if (length_ <= 0.0f) return 0.0f;
  if (elapsed <= 0.0) return 0.0f;
  if (!loop_) return static_cast<float>(std::min<double>(elapsed, length_));
  // With a length of 0.5, 1.3 seconds land at 0.3 and exactly 1.0 lands at 0.
  double wrapped = std::fmod(elapsed, static_cast<double>(length_));
  return static_cast<float>(wrapped);
}

const char* TrackPropertyName(TrackProperty property) {
  switch (property) {
    case TrackProperty::LocalPosition:
      return "position";
    case TrackProperty::LocalRotation:
      return "rotation";
    case TrackProperty::LocalScale:
      return "scale";
    case TrackProperty::Active:
      return "active";
  }
  return "?";
}

}  // namespace rs
