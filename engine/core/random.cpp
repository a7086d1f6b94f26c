/*
 * Keeps one process-wide generator state and derives each random value from it. InitState spreads
 * a seed over the four state words, NextUInt turns the state into 32 bits and steps it, and the
 * float, range and geometry functions map those bits. The state is shared, so an extra draw
 * anywhere shifts the results that follow.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace rs {
namespace {
// xoshiro128**: small, fast and with a fixed, documented output sequence.
Random::State& TheState() {
  static Random::State state{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u};
  return state;
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t SplitMix(uint32_t& x) {
  uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}
}  // namespace

void Random::InitState(uint32_t seed) {
  State& s = TheState();
  for (auto& word : s) word = SplitMix(seed);
  // An all-zero state would give zeros for ever, since the steps are just xors, shifts and
  // rotations.
  if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}
Random::State Random::GetState() { return TheState(); }
void Random::SetState(const State& state) { TheState() = state; }

uint32_t Random::NextUInt() {
  State& s = TheState();
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

float Random::value() {
  // 24 bits map exactly onto floats; dividing by 2^24 - 1 lets both 0 and 1 come out.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Scales 32 random bits to 0..span-1: for Range(3, 7) span is 4, and a draw of 0x80000000 picks
  // 2, giving 5.
  uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(pick));
}

Vector2 Random::insideUnitCircle() {
  float angle = Range(0.0f, 2.0f * math::kPi);
  // The square root spreads points evenly over the area: a value of 0.25 gives radius 0.5, whose
  // circle holds a quarter of the area.
  float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float angle = Range(0.0f, 2.0f * math::kPi);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion Random::rotation() {
  float u1 = value(), u2 = Range(0.0f, 2.0f * math::kPi), u3 = Range(0.0f, 2.0f * math::kPi);
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return glm::normalize(Quaternion(a * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace rs
