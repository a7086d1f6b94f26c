/*
 * Passes the record's fields to a visitor one by one, each with its stored name.
 */
#include "game/persistence/level_saved_info.h"

#include "game/persistence/field_visit.h"

namespace roadsquad {

// A new field must be listed here or visitors won't see it. Changing a quoted name loses that
// field in records already saved.
void LevelSavedInfo::VisitFields(rs::FieldVisitor& v) {
  VisitField(v, "levelName", levelName);
  VisitField(v, "checkPointIndex", checkPointIndex);
  VisitField(v, "checkPointAnalyticsIndex", checkPointAnalyticsIndex);
  VisitField(v, "gateResources", gateResources);
  VisitField(v, "buildingsDropTime", buildingsDropTime);
  VisitField(v, "bossLives", bossLives);
  VisitField(v, "banditAmbushes", banditAmbushes);
  VisitField(v, "openedUpgrades", openedUpgrades);
  VisitField(v, "activatedCheckPointIndexes", activatedCheckPointIndexes);
}

}  // namespace roadsquad
