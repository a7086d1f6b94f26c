/*
 * Binds the level order to the keys "levels" and "path" that its JSON uses.
 */
#include "game/flow/level_path_list.h"

#include "game/persistence/field_visit.h"

namespace roadsquad {

void LevelPath::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "path", path);
}

void LevelPathList::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "levels", levels);
}

}  // namespace roadsquad
