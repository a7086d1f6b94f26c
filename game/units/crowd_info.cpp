/*
 * Splits the children of a formation's parent into ordered slots and up to two camera overrides,
 * then answers lookups by slot index. Unless the data lists the spawn points itself,
 * FillFromParent has to run before the lookups find anything.
 */
#include "game/units/crowd_info.h"

#include <string_view>

#include "engine/core/game_object.h"

namespace roadsquad {

void CrowdInfo::FillFromParent() {
  rs::Transform* parent = parentTransform.Get();
  if (!parent) return;
  // Only the slots start afresh; a camera override already set stays until a child of the matching
  // name replaces it.
  spawnTransforms.clear();
  for (int i = 0; i < parent->childCount(); ++i) {
    rs::Transform* child = parent->GetChild(i);
    const std::string_view name = child->gameObject()->name();
    rs::VirtualCamera* camera = child->GetComponent<rs::VirtualCamera>();
    if (camera && name == OVERRIDEN_MAIN_VIRTUAL_CAMERA_NAME_FOR_CROWD) {
      overridenMainVirtualCamera = camera;
      camera->SetEnabled(false);
      // A camera takes no slot number: children A, MainVirtualCamera, B give slot 0 = A and slot 1
      // = B.
      continue;
    }
    if (camera && name == OVERRIDEN_BOSS_VIRTUAL_CAMERA_NAME_FOR_CROWD) {
      overridenBossVirtualCamera = camera;
      camera->SetEnabled(false);
      continue;
    }
    spawnTransforms.emplace_back(child);
  }
}

rs::Transform* CrowdInfo::SpawnPoint(int index) const {
  if (index < 0 || index >= SpawnPointCount()) return nullptr;
  // A destroyed spawn point keeps its index, so an index in range can still give null.
  return spawnTransforms[index].Get();
}

rs::Vector3 CrowdInfo::SlotOffset(int index) const {
  rs::Transform* point = SpawnPoint(index);
  return point ? point->localPosition() : rs::math::kZero;
}

void CrowdInfo::VisitFields(rs::FieldVisitor& v) {
  v.Field("parentTransform", parentTransform);
  v.Field("spawnTransforms", spawnTransforms);
  v.Field("overridenMainVirtualCamera", overridenMainVirtualCamera);
  v.Field("overridenBossVirtualCamera", overridenBossVirtualCamera);
}

}  // namespace roadsquad
