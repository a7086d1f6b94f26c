/*
 * Turns the leader point's crossings of a trigger into the start and end of a boss fight. Both
 * handlers filter the collider through PointToFollow, then switch the camera and level through
 * SetFightEnabled before they switch the boss itself.
 */
#include "game/enemies/boss_zone.h"

#include "game/camera/camera_controller.h"
#include "game/enemies/boss_unit.h"
#include "game/flow/level_manager.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {

void BossZone::SetFightEnabled(BossUnit* fighting, bool isOn) {
  // Neither singleton is made here: a scene without them (a preview) just has no fight view.
  if (CameraController* camera = CameraController::InstanceIfExists();
      camera && !camera->IsDestroyed())
    camera->SetBossFightEnabled(isOn);
  if (LevelManager* levels = LevelManager::Current()) levels->SetBossFightEnabled(fighting, isOn);
}

void BossZone::OnTriggerEnter(rs::Collider* other) {
  BossUnit* guarded = boss.Get();
  if (!guarded || !guarded->IsAlive() || !PointToFollow::FromCollider(other)) return;
  SetFightEnabled(guarded, true);
  guarded->Activate();
}

void BossZone::OnTriggerExit(rs::Collider* other) {
  if (!PointToFollow::FromCollider(other)) return;
  // May be null, for instance once a dead boss's object is destroyed; the camera and level are
  // still switched back.
  BossUnit* guarded = boss.Get();
  SetFightEnabled(guarded, false);
  if (guarded) guarded->Deactivate();
}

void BossZone::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("boss", boss);
}

}  // namespace roadsquad
