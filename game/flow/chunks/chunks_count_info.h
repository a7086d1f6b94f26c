#pragma once
// ChunksCountInfo: how many game chunks a generated level gets. Either a random count between
// the minimum and the maximum, or a count that grows along `countCurve` from the first
// generated level to `maxLevelNumber` (and stays at the curve's end after it).
//
//   int count = info.CountByLevelNumber(firstGeneratedLevel, levelNumber);

#include "engine/core/animation_curve.h"
#include "engine/core/field_visitor.h"

namespace roadsquad {

struct ChunksCountInfo {
  int minChunksCount = 0;
  int maxChunksCount = 0;
  bool isRandomChunksCount = false;
  // Over 0..1 (first generated level .. maxLevelNumber), values 0..1 (minimum .. maximum).
  rs::AnimationCurve countCurve;
  int maxLevelNumber = 0;

  int CountByLevelNumber(int start, int levelNumber) const;
  int CountByLevelNumber(int start, int levelNumber, int min, int max) const;

  void VisitFields(rs::FieldVisitor& v);
};

}  // namespace roadsquad
