#pragma once
// AnimationClip: keyframed motion of the parts of a model. Our models are built from
// primitive parts (legs, arms, gun, turret, rotor), so a clip is a set of tracks, each moving
// one property of one part found by its path below the animated object ("" is the object
// itself, "Body/Gun" a grandchild). A track holds one curve per axis; rotations are Euler
// angles in degrees (the engine's z, x, y order), interpolated per axis so a leg swings
// through the angles the designer wrote.
//
// A relative track adds to the part's rest pose (the pose it had when the animator first
// bound it) instead of replacing it: position is added, rotation applied after the rest
// rotation, scale multiplied. Generated clips (bob, swing, spin) are relative, so one clip
// serves every model whatever the exact placement of its parts.
//
// Events are named marks on the clip's timeline that the animator reports when its playhead
// passes them (a footstep, the moment a cover animation has closed).

#include <string>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/math.h"

namespace rs {

enum class TrackProperty { LocalPosition, LocalRotation, LocalScale, Active };

// How keys given as values are joined: straight lines, a smooth curve through the keys with
// flat ends, or holding each key's value until the next.
enum class TrackInterpolation { Linear, Smooth, Step };

// One key of a vector track: the value at a time (seconds from the clip's start).
struct VectorKey {
  float time = 0;
  Vector3 value{0.0f};
};

// One property of one part over time.
struct ClipTrack {
  std::string path;
  TrackProperty property = TrackProperty::LocalPosition;
  bool relative = false;
  AnimationCurve x, y, z;  // an Active track uses x only: on while above 0.5

  // A track through `keys` (in any order) joined by `interpolation`.
  static ClipTrack FromKeys(std::string path, TrackProperty property, std::vector<VectorKey> keys,
                            TrackInterpolation interpolation = TrackInterpolation::Linear,
                            bool relative = false);
  Vector3 Evaluate(float time) const {
    return {x.Evaluate(time), y.Evaluate(time), z.Evaluate(time)};
  }
  float EndTime() const;
};

// A named mark on a clip's timeline.
struct ClipEvent {
  float time = 0;
  std::string name;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string name, float length = 0.0f, bool loop = false);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The clip's duration in seconds: the declared length or the last key, whichever is later.
  float length() const { return length_; }
  void SetLength(float seconds);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  void AddTrack(ClipTrack track);
  // Events are kept sorted by time; a time before 0 becomes 0, one past the end fires at the end.
  void AddEvent(ClipEvent event);
  const std::vector<ClipTrack>& tracks() const { return tracks_; }
  const std::vector<ClipEvent>& events() const { return events_; }

  // The clip-local time at which `elapsed` seconds of play land: wrapped for a looped clip,
  // held at the end otherwise.
  float LocalTime(double elapsed) const;

  // Every track's value at `time`, rotation tracks also as a rotation, in track order. The last
  // pose asked for is kept: the units of a crowd that play a clip in step, and a clip held at
  // its end, are sampled once a frame instead of once each.
  struct Pose {
    std::vector<Vector3> values;
    std::vector<Quaternion> rotations;  // for LocalRotation tracks; identity for the others
  };
  const Pose& PoseAt(float time) const;

 private:
  std::string name_;
  float declaredLength_ = 0;
  float length_ = 0;
  bool loop_ = false;
  std::vector<ClipTrack> tracks_;
  std::vector<ClipEvent> events_;
  mutable Pose pose_;
  mutable float poseTime_ = 0;
  mutable bool poseValid_ = false;
};

// The name data files use for a property ("position", "rotation", "scale", "active").
const char* TrackPropertyName(TrackProperty property);

}  // namespace rs
