#pragma once
// TransformData: a remembered placement of an object — position and rotation (local or
// world), scale, and optionally a parent to move it under — taken from one object and put
// on another (replacement enemies, respawned units).

#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace roadsquad {

struct TransformData {
  rs::Vector3 position{0, 0, 0};
  rs::Vector3 eulerAngles{0, 0, 0};
  rs::Vector3 scale{1, 1, 1};
  bool isNeedSetParent = false;
  rs::Ref<rs::Transform> parent;
  bool isLocal = false;

  TransformData() = default;
  // The node's local (isLocal) or world position and Euler angles, its parent and local scale.
  TransformData(const rs::Transform& node, bool isLocal);

  // Puts the placement on `node`: position and angles (local or world), then the parent when
  // asked (keeping the world placement), then the local scale.
  void ApplyData(rs::Transform& node) const;

  void VisitFields(rs::FieldVisitor& v);
};

}  // namespace roadsquad
