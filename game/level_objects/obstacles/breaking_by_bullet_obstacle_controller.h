#pragma once
// BreakingByBulletObstacleController: a prop (crate, fence, barrel stack) that shatters when a
// bullet or a blast reaches it. It answers bullets through the same IAffectedByBullet door as
// units: the first hit hides the intact prop, creates the broken version from its template
// under this object and lets its pieces fall; a blast's push then scatters the pieces.
//
// The prop breaks once. Later hits (the rest of a shotgun fan, every collider a blast catches)
// find it broken and change nothing, so no second broken copy appears.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/physics/collider.h"
#include "game/level_objects/obstacles/breaking_obstacle.h"
#include "game/units/i_affected_by_bullet.h"

namespace roadsquad {

class BreakingByBulletObstacleController : public rs::Component, public IAffectedByBullet {
  RS_COMPONENT(BreakingByBulletObstacleController)

 public:
  rs::Ref<rs::Collider> mainCollider;
  rs::Ref<rs::GameObject> mainObject;
  rs::AssetRef<rs::Template> breakingObstacleTemplate;
  rs::Ref<BreakingObstacle> obstacle;  // the broken version once made

  // Damage and the critical flag don't matter: any hit breaks the prop.
  void BulletCollided(float damage, bool isCritical) override;
  // Passes the blast on to the broken version's pieces (nothing while intact).
  void Explode(float explosionForce, rs::Vector3 explosivePosition, float explosiveRadius) override;

  bool IsBroken() const { return isBroken_; }

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  bool isBroken_ = false;
};

}  // namespace roadsquad
