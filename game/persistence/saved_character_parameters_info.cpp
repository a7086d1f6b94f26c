/*
 * Ties the upgrade record's fields to their names in the saved text; renaming one here would lose
 * values already saved.
 */
#include "game/persistence/saved_character_parameters_info.h"

#include "game/persistence/field_visit.h"

namespace roadsquad {

void SavedCharacterParametersInfo::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "upgradeLevelNumber", upgradeLevelNumber);
  VisitField(v, "characterParametersInfos", characterParametersInfos);
}

}  // namespace roadsquad
