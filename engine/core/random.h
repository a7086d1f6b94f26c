#pragma once
// Random: the one seeded generator of the game. Float ranges include both ends, integer
// ranges exclude the maximum. The same seed and the same calls give the same numbers on every
// platform (the generator and the mapping to ranges are our own, not the standard library's).

#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace rs {

class Random {
 public:
  using State = std::array<uint32_t, 4>;

  static void InitState(uint32_t seed);
  static State GetState();
  static void SetState(const State& state);

  static uint32_t NextUInt();
  static float value();                       // [0, 1], both ends included
  static float Range(float min, float max);   // [min, max]
  static int Range(int min, int max);         // [min, max); min when max <= min
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Quaternion rotation();
};

}  // namespace rs
