/*
 * Swaps the intact prop for its broken copy on the first hit and forwards blast pushes to that
 * copy. `obstacle` is filled during the swap, so a blast moves pieces only if BulletCollided has
 * run before Explode.
 */
#include "game/level_objects/obstacles/breaking_by_bullet_obstacle_controller.h"

#include "engine/core/log.h"
#include "engine/data/instantiate.h"

namespace roadsquad {

void BreakingByBulletObstacleController::BulletCollided(float damage, bool isCritical) {
  if (isBroken_) return;
  // Set before the template is created, so a prop whose template is missing still counts as broken
  // and later hits don't try again.
  isBroken_ = true;
  if (rs::Collider* collider = mainCollider.Get()) collider->SetEnabled(false);
  if (rs::GameObject* intact = mainObject.Get()) intact->SetActive(false);

  rs::GameObject* broken = rs::Instantiate(breakingObstacleTemplate, transform());
  if (!broken) return;  // the template is missing: the prop just disappears (logged)
  obstacle = broken->GetComponentInChildren<BreakingObstacle>(true);
  if (!obstacle) {
    rs::Log::Warning("breakable '", gameObject()->name(), "': broken template '",
                     breakingObstacleTemplate.path(), "' has no BreakingObstacle");
    // The broken copy stays in the level, but its pieces are not released and Explode finds
    // nothing to push.
    return;
  }
  obstacle->Break();
}

void BreakingByBulletObstacleController::Explode(float explosionForce,
                                                 rs::Vector3 explosivePosition,
                                                 float explosiveRadius) {
  if (BreakingObstacle* broken = obstacle.Get())
    broken->Explode(explosionForce, explosivePosition, explosiveRadius);
}

void BreakingByBulletObstacleController::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("mainCollider", mainCollider);
  v.Field("mainObject", mainObject);
  v.Field("breakingObstacleTemplate", breakingObstacleTemplate);
}

}  // namespace roadsquad
