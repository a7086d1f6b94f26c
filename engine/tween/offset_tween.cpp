/*
 * Precomputes the points of shake and punch movements and reads them back by progress.
 * ShakeOffsets and PunchOffsets fill only the inner points of a zeroed list, so the movement
 * starts and ends at no offset. OffsetAt treats the points as evenly spaced in time and blends
 * linearly between neighbours.
 */
#include "engine/tween/offset_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace rs::tween_detail {
namespace {
// A hitch in the data must not make a shake of a million steps.
constexpr int MAX_OFFSETS = 2000;

// `direction` turned by up to `maxDegrees` about a random axis across it.
Vector3 Deviate(Vector3 direction, float maxDegrees) {
  // The cross product vanishes when both vectors are parallel, so two fixed axes stand by for the
  // rotation.
  Vector3 axis = math::Normalized(glm::cross(direction, Random::onUnitSphere()));
  if (axis == Vector3(0.0f)) axis = math::Normalized(glm::cross(direction, math::kUp));
  if (axis == Vector3(0.0f)) axis = math::kRight;
  return math::AngleAxis(Random::Range(-maxDegrees, maxDegrees), axis) * direction;
}
}  // namespace

std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
  // Vibrato counts jolts per second: 10 over 0.5 s gives 5 segments and 6 points. The minimum of 2
  // leaves one moving point between the zero ends.
  const float jolts = std::fmax(0.0f, static_cast<float>(vibrato)) * std::fmax(0.0f, duration);
  const int segments = std::clamp(static_cast<int>(std::lround(jolts)), 2, MAX_OFFSETS);
  const float turn = std::clamp(randomness, 0.0f, 180.0f);
  std::vector<Vector3> offsets(static_cast<size_t>(segments) + 1, Vector3(0.0f));
  Vector3 direction = Random::onUnitSphere();
  for (int k = 1; k < segments; ++k) {
    // Each jolt heads roughly back the way the last came, so the shake stays around the start.
    if (k > 1) direction = Deviate(-direction, turn);
    // With 5 segments the fade runs 0.8, 0.6, 0.4, 0.2.
    const float amplitude =
        fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(segments) : 1.0f;
    offsets[static_cast<size_t>(k)] = direction * strength * amplitude;
  }
  return offsets;
}

std::vector<Vector3> PunchOffsets(Vector3 punch, int vibrato, float elasticity) {
  // At least one swing keeps offsets[1] an inner point and the divisor below above zero.
  const int swings = std::clamp(vibrato, 1, MAX_OFFSETS);
  const float back = std::clamp(elasticity, 0.0f, 1.0f);
  const int segments = swings + 1;
  std::vector<Vector3> offsets(static_cast<size_t>(segments) + 1, Vector3(0.0f));
  offsets[1] = punch;
  for (int k = 2; k < segments; ++k) {
    // With vibrato 4 and elasticity 0.5, the factors after the full punch are -0.375, 0.5 and
    // -0.125.
    const float amplitude = 1.0f - static_cast<float>(k - 1) / static_cast<float>(segments - 1);
    const float side = (k % 2 == 0) ? -back : 1.0f;
    offsets[static_cast<size_t>(k)] = punch * (amplitude * side);
  }
  return offsets;
}

Vector3 OffsetAt(const std::vector<Vector3>& offsets, float progress) {
  if (offsets.size() < 2) return Vector3(0.0f);
  const size_t steps = offsets.size() - 1;
  const float f = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(steps);
  // At progress 1 the index would be the last point, leaving no right neighbour; the cap makes the
  // blend fraction 1 instead.
  const size_t i = std::min(static_cast<size_t>(f), steps - 1);
  return math::LerpUnclamped(offsets[i], offsets[i + 1], f - static_cast<float>(i));
}

}  // namespace rs::tween_detail
