#pragma once
// ClipBuilder: clips written in code for models built from parts: keyed tracks, and the
// usual generated motions as relative tracks (added to each part's rest pose), so the same
// clip fits every model whose parts carry the same names.
//
//   AnimationClip run = ClipBuilder("Run", 0.6f)
//                           .Loop()
//                           .Bob("Body", 0.05f, 2)                      // up and down twice a
//                           cycle .Swing("LegL", math::kRight, 30.0f)         // +-30 degrees about
//                           x .Swing("LegR", math::kRight, 30.0f, 0.5f)   // half a cycle later
//                           .Event(0.3f, "Footstep")
//                           .Build();
//
// Periodic motions (Bob, Swing, Pulse, Spin) repeat a whole number of times over the clip's
// length, so a looped clip joins up without a jump.

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace rs {

class ClipBuilder {
 public:
  ClipBuilder(std::string name, float lengthSeconds);

  ClipBuilder& Loop(bool loop = true);

  // Keyed tracks; rotation keys are Euler angles in degrees.
  ClipBuilder& Position(std::string path, std::vector<VectorKey> keys,
                        TrackInterpolation interpolation = TrackInterpolation::Linear,
                        bool relative = false);
  ClipBuilder& Rotation(std::string path, std::vector<VectorKey> keys,
                        TrackInterpolation interpolation = TrackInterpolation::Linear,
                        bool relative = false);
  ClipBuilder& Scale(std::string path, std::vector<VectorKey> keys,
                     TrackInterpolation interpolation = TrackInterpolation::Linear,
                     bool relative = false);
  // Shows and hides a part: each pair is (time, shown).
  ClipBuilder& Active(std::string path, std::vector<std::pair<float, bool>> keys);

  // Moves the part `height` along `axis` and back, sinusoidally, `cycles` times per clip;
  // `phase` (0..1 of a cycle) shifts the motion.
  ClipBuilder& Bob(std::string path, float height, int cycles = 1, Vector3 axis = math::kUp,
                   float phase = 0);
  // Rocks the part +-`degrees` about `axis` (which Euler angles move), `cycles` times per clip.
  ClipBuilder& Swing(std::string path, Vector3 axis, float degrees, float phase = 0,
                     int cycles = 1);
  // Turns the part `turns` full turns about `axis` over the clip, at an even speed (rotors).
  ClipBuilder& Spin(std::string path, Vector3 axis, int turns = 1);
  // Grows and shrinks the part by `amount` (0.1 = +-10%), `cycles` times per clip.
  ClipBuilder& Pulse(std::string path, float amount, int cycles = 1, float phase = 0);
  // A kick by `offset` that peaks at `peakTime` and eases back by the end of the clip (recoil).
  ClipBuilder& Kick(std::string path, Vector3 offset, float peakTime);

  ClipBuilder& Event(float time, std::string name, std::string stringParameter = {});

  AnimationClip Build() const { return clip_; }

 private:
  AnimationClip clip_;
};

}  // namespace rs
