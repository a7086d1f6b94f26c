/*
 * Turns a level number into a chunk count, either drawn at random or read off a curve.
 */
#include "game/flow/chunks/chunks_count_info.h"

#include <algorithm>

#include "engine/core/random.h"

namespace roadsquad {

int ChunksCountInfo::CountByLevelNumber(int start, int levelNumber) const {
  return CountByLevelNumber(start, levelNumber, minChunksCount, maxChunksCount);
}

int ChunksCountInfo::CountByLevelNumber(int start, int levelNumber, int min, int max) const {
  // Both ends included (the engine's integer range leaves the maximum out).
  if (isRandomChunksCount) return rs::Random::Range(min, max + 1);
  float t = 0;
  // A start equal to the last level would divide by zero, so the curve is read at 0.
  if (start != maxLevelNumber)
    t = std::clamp(static_cast<float>(levelNumber - start) /
                       static_cast<float>(maxLevelNumber - start),
                   0.0f, 1.0f);
  const float v = std::clamp(countCurve.Evaluate(t), 0.0f, 1.0f);
  // The cast drops the fraction: minimum 3, maximum 6 and curve value 0.5 make 4.5, hence 4. The
  // maximum comes out only when the curve reaches 1.
  return static_cast<int>(static_cast<float>(max - min) * v + static_cast<float>(min));
}

void ChunksCountInfo::VisitFields(rs::FieldVisitor& v) {
  v.Field("minChunksCount", minChunksCount);
  v.Field("maxChunksCount", maxChunksCount);
  v.Field("isRandomChunksCount", isRandomChunksCount);
  v.Field("countCurve", countCurve);
  v.Field("maxLevelNumber", maxLevelNumber);
}

}  // namespace roadsquad
