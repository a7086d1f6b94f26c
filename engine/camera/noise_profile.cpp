/*
 * Turns a time and two seeds into six repeatable shake offsets, and builds the profiles that shape
 * them from JSON. Sample folds the profile's and the camera's seeds into one base and derives a
 * seed per channel from it; SumOctaves then derives one per octave and adds up scaled
 * GradientNoise. Sampling keeps no state between calls. The resolver pointer is the one piece of
 * shared mutable state, and Resolve gives null until a loader is installed.
 */
#include "engine/camera/noise_profile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/json_text.h"

namespace rs {
namespace {

uint32_t Mix(uint32_t h) {
  // A 32-bit finaliser: every input bit reaches every output bit.
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// Slope at one whole-number cell, from -1 (hash 0) to 1 (largest hash). The high half of the cell
// is hashed with the seed first, so cells 2^32 apart hash differently.
float Gradient(int64_t cell, uint32_t seed) {
  uint32_t h = Mix(static_cast<uint32_t>(cell) ^ Mix(static_cast<uint32_t>(cell >> 32) ^ seed));
  return static_cast<float>(h) * (2.0f / 4294967295.0f) - 1.0f;
}

NoiseProfile::Resolver& TheResolver() {
  static NoiseProfile::Resolver resolver = nullptr;
  return resolver;
}

float SumOctaves(const std::vector<NoiseOctave>& octaves, double time, uint32_t channelSeed) {
  float sum = 0.0f;
  for (size_t i = 0; i < octaves.size(); ++i) {
    const NoiseOctave& o = octaves[i];
    // Skipped octaves still count in the index, so muting one leaves the noise of the others
    // unchanged.
    if (o.amplitude == 0.0f) continue;
    uint32_t seed = Mix(channelSeed + static_cast<uint32_t>(i) * 0x9e3779b9u);
    // A per-octave phase so channels do not all pass through zero at whole seconds.
    double phase = static_cast<double>(seed & 0xffffu) / 65536.0 * 97.0;
    // Time stays a double here: GradientNoise narrows to float only after the whole cell is taken
    // off, so late times keep their fraction.
    sum += o.amplitude * GradientNoise(time * o.frequency + phase, seed);
  }
  return sum;
}

}  // namespace

// Blends the ramps of the two neighbouring cells. Halfway between slopes 1 and -1, a, b and u are
// all 0.5, so the doubled result reaches 1; at a whole x both a and u are 0, giving 0.
float GradientNoise(double x, uint32_t seed) {
  // floor, not truncation: x = -0.25 belongs to cell -1 with f = 0.75, which keeps f from going
  // negative.
  double cell = std::floor(x);
  auto i = static_cast<int64_t>(cell);
  float f = static_cast<float>(x - cell);
  float a = Gradient(i, seed) * f;
  float b = Gradient(i + 1, seed) * (f - 1.0f);
  // Quintic fade whose first and second derivatives vanish at 0 and 1, so neighbouring cells join
  // without a kink.
  float u = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
  return 2.0f * (a + u * (b - a));
}

NoiseSample NoiseProfile::Sample(double time, uint32_t cameraSeed) const {
  NoiseSample out;
  const uint32_t base = Mix(seed * 0x85ebca6bu ^ Mix(cameraSeed + 0x27d4eb2fu));
  for (int axis = 0; axis < 3; ++axis) {
    out.position[axis] = SumOctaves(position[static_cast<size_t>(axis)], time,
                                    Mix(base + static_cast<uint32_t>(axis)));
    out.rotation[axis] = SumOctaves(rotation[static_cast<size_t>(axis)], time,
                                    Mix(base + 3u + static_cast<uint32_t>(axis)));
  }
  return out;
}

std::shared_ptr<const NoiseProfile> NoiseProfile::DefaultShake() {
  static const std::shared_ptr<const NoiseProfile> profile = [] {
    auto p = std::make_shared<NoiseProfile>();
    p->seed = 1;
    p->position[0] = {{2.1f, 0.05f}, {7.3f, 0.015f}};
    p->position[1] = {{2.7f, 0.05f}, {8.1f, 0.015f}};
    p->position[2] = {{1.3f, 0.02f}};
    p->rotation[0] = {{3.1f, 0.6f}, {9.7f, 0.2f}};
    p->rotation[1] = {{2.3f, 0.6f}, {8.9f, 0.2f}};
    p->rotation[2] = {{1.7f, 0.4f}};
    return std::shared_ptr<const NoiseProfile>(std::move(p));
  }();
  return profile;
}

// Strict about names and types: the first mistake returns null and drops the half-built profile.
// Absent fields keep their defaults, so an empty object gives a profile that does not shake.
std::shared_ptr<NoiseProfile> NoiseProfile::FromJson(const nlohmann::json& data,
                                                     const std::string& name, std::string* error) {
  auto fail = [&](const std::string& message) -> std::shared_ptr<NoiseProfile> {
    if (error) *error = "noise profile '" + name + "': " + message;
    return nullptr;
  };
  if (!data.is_object()) return fail("expected an object");
  auto profile = std::make_shared<NoiseProfile>();
  for (auto it = data.begin(); it != data.end(); ++it) {
    const std::string& key = it.key();
    if (key == "seed") {
      if (!it->is_number_integer()) return fail("'seed' must be a whole number");
      // Keeps the low 32 bits, so -1 becomes 4294967295.
      profile->seed = static_cast<uint32_t>(it->get<int64_t>());
      continue;
    }
    if (key != "position" && key != "rotation") return fail("unknown field '" + key + "'");
    if (!it->is_object()) return fail("'" + key + "' must be an object with x, y, z");
    auto& channels = key == "position" ? profile->position : profile->rotation;
    for (auto axis = it->begin(); axis != it->end(); ++axis) {
      const std::string where = key + "." + axis.key();
      int index = axis.key() == "x" ? 0 : axis.key() == "y" ? 1 : axis.key() == "z" ? 2 : -1;
      if (index < 0) return fail("unknown axis '" + where + "' (x, y, z)");
      if (!axis->is_array()) return fail("'" + where + "' must be a list of octaves");
      for (size_t i = 0; i < axis->size(); ++i) {
        const nlohmann::json& o = (*axis)[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!o.is_object()) return fail(at + ": expected {frequency, amplitude}");
        NoiseOctave octave;
        for (auto f = o.begin(); f != o.end(); ++f) {
          if (!f->is_number()) return fail(at + ": '" + f.key() + "' must be a number");
          if (f.key() == "frequency")
            octave.frequency = f->get<float>();
          else if (f.key() == "amplitude")
            octave.amplitude = f->get<float>();
          else
            return fail(at + ": unknown field '" + f.key() + "'");
        }
        // A JSON number such as 1e300 becomes infinite as a float, hence the check after
        // conversion. Negative amplitudes pass and mirror the noise.
        if (!std::isfinite(octave.frequency) || !std::isfinite(octave.amplitude) ||
            octave.frequency < 0.0f)
          return fail(at + ": frequency must be a number 0 or above, amplitude a number");
        channels[static_cast<size_t>(index)].push_back(octave);
      }
    }
  }
  return profile;
}

std::shared_ptr<NoiseProfile> NoiseProfile::FromJsonText(std::string_view text,
                                                         const std::string& name,
                                                         std::string* error) {
  std::string why;
  std::optional<nlohmann::json> data = JsonText::Parse(text, &why);
  if (!data) {
    if (error) *error = "noise profile '" + name + "': " + why;
    return nullptr;
  }
  return FromJson(*data, name, error);
}

void NoiseProfile::SetResolver(Resolver resolver) {
  TheResolver() = resolver;
}

// An empty path gives null without a warning; a missing loader gives null with one.
std::shared_ptr<const NoiseProfile> NoiseProfile::Resolve(const std::string& path) {
  if (path.empty()) return nullptr;
  if (!TheResolver()) {
    Log::Warning("noise profile '", path, "' cannot be loaded: no profile loader is installed");
    return nullptr;
  }
  return TheResolver()(path);
}

}  // namespace rs
