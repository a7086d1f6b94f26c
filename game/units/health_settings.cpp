/*
 * Hands the five health values to a field visitor, each under its own member name.
 */
#include "game/units/health_settings.h"

namespace roadsquad {

void HealthSettings::VisitFields(rs::FieldVisitor& v) {
  v.Field("healthPoints", healthPoints);
  v.Field("healDelay", healDelay);
  v.Field("healingTime", healingTime);
  v.Field("respawnTime", respawnTime);
  v.Field("canRespawn", canRespawn);
}

}  // namespace roadsquad
