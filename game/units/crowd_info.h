#pragma once
// CrowdInfo: the formation of one crowd size. Its spawn points are the children of
// parentTransform, in order: spawn point k is the slot of unit k, and its local position is
// that unit's follow offset from the leader point (world axes). A crowd size may also bring its
// own crowd cameras, a main and a boss virtual camera, which the crowd controller hands to the
// camera controller when the crowd reaches that size.
//
//   "crowdInfos": [ { "parentTransform": "Formations/Crowd1" }, ... ]
//
// Data may list spawnTransforms (and the camera overrides) itself, or name only the parent:
// FillFromParent then takes the parent's children, keeping a child named "MainVirtualCamera" or
// "BossVirtualCamera" that carries a virtual camera as the matching override (switched off)
// instead of a spawn point.

#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace roadsquad {

struct CrowdInfo {
  static constexpr const char* OVERRIDEN_MAIN_VIRTUAL_CAMERA_NAME_FOR_CROWD = "MainVirtualCamera";
  static constexpr const char* OVERRIDEN_BOSS_VIRTUAL_CAMERA_NAME_FOR_CROWD = "BossVirtualCamera";

  rs::Ref<rs::Transform> parentTransform;
  std::vector<rs::Ref<rs::Transform>> spawnTransforms;
  rs::Ref<rs::VirtualCamera> overridenMainVirtualCamera;  // optional
  rs::Ref<rs::VirtualCamera> overridenBossVirtualCamera;  // optional

  // Rebuilds spawnTransforms from the parent's children; nothing without a parent.
  void FillFromParent();
  // Spawn points that still exist.
  int SpawnPointCount() const { return static_cast<int>(spawnTransforms.size()); }
  // Spawn point k, or null when there is none (or it was destroyed).
  rs::Transform* SpawnPoint(int index) const;
  // The follow offset of slot k: the spawn point's local position (zero without one).
  rs::Vector3 SlotOffset(int index) const;

  void VisitFields(rs::FieldVisitor& v);
};

}  // namespace roadsquad
