#pragma once
// CheckPoint: a trigger zone across the road. When the crowd passes it, it tells its level
// (OnPlayerCollided), which hands it to the level manager: a saved checkpoint becomes the
// respawn point and the place a restart resumes at. Every entering crowd collider reports, so
// the level manager ignores repeats of the saved checkpoint.
//
// The crowd is recognised by its members' colliders (FollowerPlayer) and, while the crowd
// controller spawns no soldiers yet, by the leader point's.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace roadsquad {

class InGameFlag;

class CheckPoint : public rs::Component {
  RS_COMPONENT(CheckPoint)

 public:
  rs::Event<CheckPoint*> OnPlayerCollided;

  // Where the crowd starts and respawns for this checkpoint.
  rs::Ref<rs::Transform> startTransform;
  // Switched off once it has been the active checkpoint.
  bool isOneOffCheckPoint = false;
  rs::Ref<InGameFlag> inGameFlag;
  // Reaching it moves the saved respawn point.
  bool isSavedCheckPoint = true;

  bool IsSavedCheckPoint() const { return isSavedCheckPoint; }
  // The start position; the checkpoint's own position when no start is set.
  rs::Vector3 StartPosition() const;

  void SetCheckPointActive(bool isActive);
  // True after the last SetCheckPointActive(true) until the next SetCheckPointActive(false).
  bool IsCheckPointActive() const { return isCheckPointActive; }

  void VisitFields(rs::FieldVisitor& v) override;
  void OnTriggerEnter(rs::Collider* other) override;

 private:
  bool isCheckPointActive = false;
};

}  // namespace roadsquad
