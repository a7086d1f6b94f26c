#pragma once
// ParticleRandom: each emitter's own small generator (PCG32), so effects are the same run to
// run for a seed and one emitter's draws never shift another's, nor the game's Random.

#include <cstdint>

namespace rs {

class ParticleRandom {
 public:
  explicit ParticleRandom(uint64_t seed = 0) { Seed(seed); }

  void Seed(uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed + 0x853C49E6748FEA9Bull;
    Next();
  }

  uint32_t Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ull + 1442695040888963407ull;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

  // Uniform in [0, 1).
  float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
  // Uniform in [min, max] (either order).
  float Range(float min, float max) { return min + (max - min) * Value(); }

 private:
  uint64_t state_ = 0;
};

}  // namespace rs
