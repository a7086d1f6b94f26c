/*
 * Builds an AnimationClip through chained calls that work on one held clip and return the builder.
 * Keyed motions hand their keys to ClipTrack::FromKeys. Bob, Swing and Pulse instead pass a
 * formula and its derivative to SampledTrack, which writes evenly spaced keys over the clip's
 * length. The generated motions read that length when called, so it has to be given to the
 * constructor.
 */
#include "engine/anim/clip_builder.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace rs {
namespace {

constexpr int KEYS_PER_CYCLE = 8;

// A relative track sampled from a periodic function and its derivative; exact tangents keep
// a sine smooth with only a few keys per cycle.
ClipTrack SampledTrack(std::string path, TrackProperty property, float length, int cycles,
                       const std::function<Vector3(float)>& value,
                       const std::function<Vector3(float)>& slope) {
  ClipTrack track;
  track.path = std::move(path);
  track.property = property;
  track.relative = true;
  // Two cycles give 16 intervals and 17 keys, because the loop includes both ends. Counts below 1
  // are taken as 1, and callers must do the same when they work out their angular speed.
  const int count = std::max(1, cycles) * KEYS_PER_CYCLE;
  for (int i = 0; i <= count; ++i) {
    float t = length * static_cast<float>(i) / static_cast<float>(count);
    Vector3 v = value(t);
    Vector3 d = slope(t);
    // The slope, per second, serves as both tangents of the key, so the curve has no corner there.
    track.x.AddKey({t, v.x, d.x, d.x});
    track.y.AddKey({t, v.y, d.y, d.y});
    track.z.AddKey({t, v.z, d.z, d.z});
  }
  return track;
}

}  // namespace

ClipBuilder::ClipBuilder(std::string name, float lengthSeconds)
    : clip_(std::move(name), lengthSeconds) {}

ClipBuilder& ClipBuilder::Loop(bool loop) {
  clip_.SetLoop(loop);
  return *this;
}

ClipBuilder& ClipBuilder::Position(std::string path, std::vector<VectorKey> keys,
                                   TrackInterpolation interpolation, bool relative) {
  clip_.AddTrack(ClipTrack::FromKeys(std::move(path), TrackProperty::LocalPosition, std::move(keys),
                                     interpolation, relative));
  return *this;
}

ClipBuilder& ClipBuilder::Rotation(std::string path, std::vector<VectorKey> keys,
                                   TrackInterpolation interpolation, bool relative) {
  clip_.AddTrack(ClipTrack::FromKeys(std::move(path), TrackProperty::LocalRotation, std::move(keys),
                                     interpolation, relative));
  return *this;
}

ClipBuilder& ClipBuilder::Scale(std::string path, std::vector<VectorKey> keys,
                                TrackInterpolation interpolation, bool relative) {
  clip_.AddTrack(ClipTrack::FromKeys(std::move(path), TrackProperty::LocalScale, std::move(keys),
                                     interpolation, relative));
  return *this;
}

ClipBuilder& ClipBuilder::Active(std::string path, std::vector<std::pair<float, bool>> keys) {
  std::vector<VectorKey> vectorKeys;
  // Visibility travels as 1 or 0 in a vector key, and the Step interpolation below keeps
  // in-between values from arising.
  for (const auto& [time, shown] : keys) vectorKeys.push_back({time, Vector3(shown ? 1.0f : 0.0f)});
  clip_.AddTrack(ClipTrack::FromKeys(std::move(path), TrackProperty::Active, std::move(vectorKeys),
                                     TrackInterpolation::Step));
  return *this;
}

ClipBuilder& ClipBuilder::Bob(std::string path, float height, int cycles, Vector3 axis,
                              float phase) {
  // The floor of one millisecond keeps the division below finite for a clip of zero length.
  const float length = std::max(clip_.length(), 1e-3f);
  const float w = 2.0f * math::kPi * static_cast<float>(std::max(1, cycles)) / length;
  const float p = 2.0f * math::kPi * phase;
  // The offset runs from 0 to height, not around 0, so with phase 0 the part starts at rest. With
  // height 0.05, 2 cycles and 0.6 seconds, w * t reaches pi at 0.15 seconds, where 1 - cos is 2
  // and the offset is the full 0.05.
  clip_.AddTrack(SampledTrack(
      std::move(path), TrackProperty::LocalPosition, length, cycles,
      [=](float t) { return axis * (height * 0.5f * (1.0f - std::cos(w * t + p))); },
      [=](float t) { return axis * (height * 0.5f * w * std::sin(w * t + p)); }));
  return *this;
}

ClipBuilder& ClipBuilder::Swing(std::string path, Vector3 axis, float degrees, float phase,
                                int cycles) {
  const float length = std::max(clip_.length(), 1e-3f);
  const float w = 2.0f * math::kPi * static_cast<float>(std::max(1, cycles)) / length;
  const float p = 2.0f * math::kPi * phase;
  // A phase of 0.5 adds pi and flips the sign of the sine, so two legs swing against each other.
  clip_.AddTrack(SampledTrack(
      std::move(path), TrackProperty::LocalRotation, length, cycles,
      [=](float t) { return axis * (degrees * std::sin(w * t + p)); },
      [=](float t) { return axis * (degrees * w * std::cos(w * t + p)); }));
  return *this;
}

ClipBuilder& ClipBuilder::Spin(std::string path, Vector3 axis, int turns) {
  const float length = std::max(clip_.length(), 1e-3f);
  // Two keys are enough for an even speed: 2 turns run from 0 to 720 degrees. Whole turns end in
  // the orientation they began with, which hides the loop's seam.
  clip_.AddTrack(ClipTrack::FromKeys(
      std::move(path), TrackProperty::LocalRotation,
      {{0.0f, Vector3(0.0f)}, {length, axis * (360.0f * static_cast<float>(turns))}},
      TrackInterpolation::Linear, true));
  return *this;
}

ClipBuilder& ClipBuilder::Pulse(std::string path, float amount, int cycles, float phase) {
  const float length = std::max(clip_.length(), 1e-3f);
  const float w = 2.0f * math::kPi * static_cast<float>(std::max(1, cycles)) / length;
  const float p = 2.0f * math::kPi * phase;
  // Scale swings around 1 rather than 0, so an amount of 0.1 runs between 0.9 and 1.1.
  clip_.AddTrack(SampledTrack(
      std::move(path), TrackProperty::LocalScale, length, cycles,
      [=](float t) { return Vector3(1.0f + amount * std::sin(w * t + p)); },
      [=](float t) { return Vector3(amount * w * std::cos(w * t + p)); }));
  return *this;
}

ClipBuilder& ClipBuilder::Kick(std::string path, Vector3 offset, float peakTime) {
  const float length = std::max(clip_.length(), 1e-3f);
  // Holds the middle key between the first and the last, so the key times never run backwards.
  peakTime = std::clamp(peakTime, 0.0f, length);
  clip_.AddTrack(
      ClipTrack::FromKeys(std::move(path), TrackProperty::LocalPosition,
                          {{0.0f, Vector3(0.0f)}, {peakTime, offset}, {length, Vector3(0.0f)}},
                          TrackInterpolation::Smooth, true));
  return *this;
}

ClipBuilder& ClipBuilder::Event(float time, std::string name, std::string stringParameter) {
  ClipEvent event;
  event.time = time;
  event.name = std::move(name);
  event.stringParameter = std::move(stringParameter);
  clip_.AddEvent(std::move(event));
  return *this;
}

}  // namespace rs
