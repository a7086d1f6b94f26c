#include "game/level_objects/gates/resource_to_transfer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace roadsquad {
namespace {

// Curve values such as 1.1 x 10 land a hair below the whole number they mean; truncating
// would lose a unit.
constexpr double TRUNCATION_TOLERANCE = 1e-4;

}  // namespace

int ResourceToTransfer::CurrentStackAmount() const {
  const double size =
      static_cast<double>(coefficientCurve.Evaluate(currentStackAmountCoefficientFactor)) *
      stackAmount;
  if (!std::isfinite(size) || size < 1.0) return 1;
  if (size >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return std::max(1, static_cast<int>(size + TRUNCATION_TOLERANCE));
}

void ResourceToTransfer::AdvanceProgress(float spawnDelay) {
  // No duration means the curve's end at once (and no division by zero).
  if (!(maxCoefficientDuration > 0.0f)) {
    currentStackAmountCoefficientFactor = std::max(1.0f, coefficientCurve.EndTime());
    return;
  }
  currentStackAmountCoefficientFactor += std::max(0.0f, spawnDelay) / maxCoefficientDuration;
}

}  // namespace roadsquad
