/*
 * Names the JSON members that hold the lists; renaming one would orphan existing configuration.
 */
#include "game/flow/chunks/chunk_paths.h"

#include "game/persistence/field_visit.h"

namespace roadsquad {

void ChunkPaths::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "paths", paths);
}

void LevelChunks::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "chunks", chunks);
}

}  // namespace roadsquad
