#pragma once
// ChunkType: what a chunk of a generated level is for. Game chunks make up ordinary generated
// levels; bonus chunks make up the bonus levels that come between them.
// ChunkComplexityType: a designer's note on how hard a chunk plays (nothing reads it yet).

#include "engine/core/field_visitor.h"

namespace roadsquad {

enum class ChunkType : int { Game = 0, Bonus = 1 };

enum class ChunkComplexityType : int { None = 0, Easy = 1, Medium = 2, Hard = 3 };

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::ChunkType, "Game", "Bonus")
RS_ENUM_NAMES(roadsquad::ChunkComplexityType, "None", "Easy", "Medium", "Hard")
