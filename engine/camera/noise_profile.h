#pragma once
// NoiseProfile: the shape of a camera shake. Six channels (position x, y, z in metres, and
// rotation about x, y, z in degrees, all in the camera's own frame), each a sum of octaves of
// smooth gradient noise with a frequency (Hz) and an amplitude. The noise is seeded and uses
// no global random state, so a run with the same seed shakes the same way every time.
//
// A virtual camera scales the profile by its amplitude gain (0 = no shake at all) and its
// frequency gain. The data form:
//   { "seed": 3,
//     "position": { "x": [{"frequency": 2.1, "amplitude": 0.06}], "y": [...], "z": [...] },
//     "rotation": { "x": [{"frequency": 3.1, "amplitude": 0.6}], "y": [...], "z": [...] } }

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace rs {

struct NoiseOctave {
  float frequency = 1.0f;  // Hz
  float amplitude = 0.0f;  // metres or degrees
};

// The six offsets of a shake at one moment.
struct NoiseSample {
  Vector3 position{0.0f};  // camera-local metres
  Vector3 rotation{0.0f};  // camera-local Euler degrees
};

class NoiseProfile {
 public:
  std::array<std::vector<NoiseOctave>, 3> position;
  std::array<std::vector<NoiseOctave>, 3> rotation;
  uint32_t seed = 0;

  // The offsets at `time` (seconds of noise time), for a camera's own `seed` so that two
  // cameras with one profile do not shake in step.
  NoiseSample Sample(double time, uint32_t cameraSeed) const;

  // A gentle all-round shake: about 6 cm and 0.8 degrees at gain 1.
  static std::shared_ptr<const NoiseProfile> DefaultShake();

  static std::shared_ptr<NoiseProfile> FromJson(const nlohmann::json& data, const std::string& name,
                                                std::string* error);
  static std::shared_ptr<NoiseProfile> FromJsonText(std::string_view text, const std::string& name,
                                                    std::string* error);

  // Finds the profile named by a designer-set path (VirtualCamera noise.profile). Set by
  // whoever owns asset loading; without one, paths resolve to null (and the default shake).
  using Resolver = std::shared_ptr<const NoiseProfile> (*)(const std::string& path);
  static void SetResolver(Resolver resolver);
  static std::shared_ptr<const NoiseProfile> Resolve(const std::string& path);
};

// Smooth gradient noise in about [-1, 1]; 0 at whole numbers. Deterministic for (x, seed).
float GradientNoise(double x, uint32_t seed);

}  // namespace rs
