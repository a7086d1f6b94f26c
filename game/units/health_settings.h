#pragma once
// HealthSettings: a unit's hit points, how it heals out of a fight and how it comes back after
// dying. Designers set it per unit template.

#include "engine/core/field_visitor.h"

namespace roadsquad {

struct HealthSettings {
  float healthPoints = 0;  // base hit points
  float healDelay = 0;     // seconds out of fight before healing starts
  float healingTime = 0;   // seconds for healing from empty to full
  float respawnTime = 0;   // seconds between death and respawn
  bool canRespawn = true;

  void VisitFields(rs::FieldVisitor& v);
};

}  // namespace roadsquad
