/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position.
 * The setters store their values and end in Relayout, which works both out against the parent's
 * rectangle, marks the layout rebuilder when something changed and goes on to child rectangles
 * when its own rectangle did. OnTransformChanged runs the other way: a position written from
 * outside becomes a new anchored position. The two directions are kept apart by applying_, raised
 * around this class's own position writes, and writtenLocal_, the position the last Relayout
 * computed.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/ui/layout_rebuilder.h"

namespace rs {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* object = GameObject::Create(std::move(name));
  RectTransform* rect = object->AddComponent<RectTransform>();
  if (parent) {
    object->SetLayer(parent->gameObject()->layer());
    rect->SetParent(parent, false);
  }
  return rect;
}

RectTransform* RectTransform::Ensure(GameObject* object) {
  if (!object) return nullptr;
  if (auto* rect = dynamic_cast<RectTransform*>(object->transform())) return rect;
  return object->AddComponent<RectTransform>();
}

// Under a non-UI parent the zero rectangle makes the anchors count for nothing: the size is then
// just the size delta, and the anchored position is the local position.
Rect RectTransform::ParentRect() const {
  if (auto* parentRect = dynamic_cast<const RectTransform*>(parent())) return parentRect->rect();
  return {};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  // The pivot picks the point between the anchors: with anchors 0 and 1 and pivot 0.25 in a parent
  // 800 wide, the reference lies 200 from its left edge.
  Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentRect.min() + anchor * parentRect.size();
}

void RectTransform::Relayout() {
  Rect parentRect = ParentRect();
  // Anchors 0 to 1 in a parent 800 wide with a size delta of -40 give a width of 760; pivot 0.5
  // then puts the rectangle's left edge at -380.
  Vector2 size = (anchorMax_ - anchorMin_) * parentRect.size() + sizeDelta_;
  Rect newRect(-pivot_ * size, size);
  Vector2 local = AnchorReference(parentRect) + anchoredPosition_;

  layoutParentRect_ = parentRect;
  layoutParent_ = parent();
  const bool firstLayout = !laidOut_;
  laidOut_ = true;
  bool rectChanged = newRect != rect_;
  if (rectChanged) {
    rect_ = newRect;
    ++rectVersion_;
  }
  writtenLocal_ = local;
  Vector3 current = localPosition();
  const bool moved = current.x != local.x || current.y != local.y;
  // Layout groups and fitters read sizes and places: whoever lays this out looks again.
  if (firstLayout || rectChanged || moved) LayoutRebuilder::MarkLayoutForRebuild(this);
  if (moved) {
    applying_ = true;
    SetLocalPosition({local.x, local.y, current.z});
    applying_ = false;
  }
  // A mere move stops here, since children are placed relative to this rectangle, which has not
  // changed.
  if (rectChanged) {
    for (Transform* child : children())
      if (auto* childRect = dynamic_cast<RectTransform*>(child)) childRect->Relayout();
  }
}

void RectTransform::OnTransformChanged() {
  if (applying_) return;
  Vector3 local = localPosition();
  if (!laidOut_) {
    // Just attached. A transform that was placed keeps its place; a fresh one (at its
    // parent's origin, as templates make them) takes the anchored position it was given.
    if (local.x != 0.0f || local.y != 0.0f)
      anchoredPosition_ = Vector2(local) - AnchorReference(ParentRect());
    Relayout();
    return;
  }
  // Exact comparison works because writtenLocal_ holds the very values Relayout wrote.
  if (local.x != writtenLocal_.x || local.y != writtenLocal_.y) {
    // Someone placed the transform directly: the anchored position follows the new place (a
    // layout group it sits in puts it back).
    anchoredPosition_ = Vector2(local) - AnchorReference(ParentRect());
    // Marked here because the Relayout below computes the place the transform already has, so it
    // may see no move and mark nothing.
    LayoutRebuilder::MarkLayoutForRebuild(this);
    Relayout();
  } else if (parent() != layoutParent_ || ParentRect() != layoutParentRect_) {
    Relayout();
  }
}

void RectTransform::OnHierarchyChanged(Transform* previousParent) {
  // Both the group it left and the one it joined (or its new place among siblings) lay out anew.
  LayoutRebuilder::MarkLayoutForRebuild(this);
  // A reorder among the same siblings has the same parent before and after, so one mark is enough.
  if (auto* previous = ComponentAs<RectTransform>(previousParent); previous && previous != parent())
    LayoutRebuilder::MarkLayoutForRebuild(previous);
}

void RectTransform::OnEnable() {
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnDisable() {
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::SetAnchorMin(Vector2 value) {
  anchorMin_ = value;
  Relayout();
}
void RectTransform::SetAnchorMax(Vector2 value) {
  anchorMax_ = value;
  Relayout();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Relayout();
}
void RectTransform::SetPivot(Vector2 value) {
  pivot_ = value;
  Relayout();
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
  anchoredPosition_ = value;
  Relayout();
}
Vector3 RectTransform::anchoredPosition3D() const {
  return {anchoredPosition_, localPosition().z};
}
void RectTransform::SetAnchoredPosition3D(Vector3 value) {
  anchoredPosition_ = Vector2(value);
  Vector3 local = localPosition();
  if (local.z != value.z) {
    // Only z is written here, under the guard so that OnTransformChanged ignores it; Relayout then
    // keeps the new z.
    applying_ = true;
    SetLocalPosition({local.x, local.y, value.z});
    applying_ = false;
  }
  Relayout();
}
void RectTransform::SetSizeDelta(Vector2 value) {
  sizeDelta_ = value;
  Relayout();
}

void RectTransform::SetOffsetMin(Vector2 value) {
  Vector2 offset = value - offsetMin();
  sizeDelta_ -= offset;
  // Keeps the opposite corner still: with pivot 0.5, size 100 and position 0, moving the minimum
  // from -50 to -30 gives size 80 and position 10, so the maximum stays 50.
  anchoredPosition_ += offset * (Vector2(1.0f) - pivot_);
  Relayout();
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 offset = value - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  Relayout();
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = sizeDelta;
  Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Vector2 parentSize = ParentRect().size();
  // In a parent 800 wide with anchors 0 and 1, a size of 300 needs a delta of -500.
  sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  Relayout();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  float anchor = fromEnd ? 1.0f : 0.0f;
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  // Right edge, inset 10, size 100, pivot 0.5: the position is -60, so the rectangle spans -110 to
  // -10 from that edge.
  anchoredPosition_[axis] =
      fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  Relayout();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  return {Vector3(rect_.xMin(), rect_.yMin(), 0), Vector3(rect_.xMin(), rect_.yMax(), 0),
          Vector3(rect_.xMax(), rect_.yMax(), 0), Vector3(rect_.xMax(), rect_.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& c : corners) c = TransformPoint(c);
  return corners;
}

void RectTransform::VisitFields(FieldVisitor& v) {
  Transform::VisitFields(v);
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("anchoredPosition", anchoredPosition_);
  v.Field("sizeDelta", sizeDelta_);
  v.Field("pivot", pivot_);
  // A visitor that assigns writes the fields directly, past the setters, so the rectangle is
  // derived again here.
  if (v.Assigns()) Relayout();
}

}  // namespace rs
