/*
 * Copies an object's placement into plain fields and writes it onto another, with one flag
 * choosing local or world space in both directions.
 */
#include "game/upgrades/transform_data.h"

namespace roadsquad {

TransformData::TransformData(const rs::Transform& node, bool isLocalIn) : isLocal(isLocalIn) {
  position = isLocal ? node.localPosition() : node.position();
  eulerAngles = isLocal ? node.localEulerAngles() : node.eulerAngles();
  // The parent is recorded, but isNeedSetParent stays false, so ApplyData ignores it until that
  // flag is set.
  parent = node.parent();
  scale = node.localScale();
}

void TransformData::ApplyData(rs::Transform& node) const {
  if (isLocal) {
    node.SetLocalPosition(position);
    node.SetLocalEulerAngles(eulerAngles);
  } else {
    node.SetPosition(position);
    node.SetEulerAngles(eulerAngles);
  }
  if (isNeedSetParent) node.SetParent(parent.Get(), true);
  // Written after the reparenting, so the node ends with the stored local scale.
  node.SetLocalScale(scale);
}

void TransformData::VisitFields(rs::FieldVisitor& v) {
  v.Field("position", position);
  v.Field("eulerAngles", eulerAngles);
  v.Field("scale", scale);
  v.Field("isNeedSetParent", isNeedSetParent);
  v.Field("parent", parent);
  v.Field("isLocal", isLocal);
}

}  // namespace roadsquad
