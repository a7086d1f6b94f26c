#pragma once
// RectTransform: the Transform of UI objects. It places a rectangle inside its parent's
// rectangle by anchors (normalised points of the parent rect, a point or a stretched area), a
// pivot (the normalised point of its own rect that sits at the anchored position and that it
// scales and rotates about), the anchored position (pivot relative to the anchor reference
// point) and the size delta (size beyond the anchored area). The local position is derived
// from these and re-derived whenever the parent rectangle changes, so a panel anchored to the
// top-right corner stays there when the screen is resized.
//
// Setting the local or world position moves the anchored position with it (tweens that move
// transforms just work). Re-parenting without keeping the world position keeps the anchored
// position and size delta; keeping it keeps the world position.
//
// Adding a RectTransform to an object replaces its plain Transform and keeps its place (an
// unplaced transform, at its parent's origin, takes anchored position zero instead):
//   RectTransform* panel = RectTransform::Create("Panel", canvas->transform());
//   panel->SetAnchors({0, 1}, {1, 1});   // stretched along the top edge
//   panel->SetPivot({0.5f, 1});
//   panel->SetSizeDelta({0, 200});       // 200 tall, as wide as the parent
//   Rect r = panel->rect();              // in the panel's own space, pivot at the origin

#include <array>
#include <string>

#include "engine/core/transform.h"
#include "engine/ui/rect.h"

namespace rs {

class RectTransform : public Transform {
  RS_COMPONENT(RectTransform)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform() { hearsAncestorMoves_ = true; }

  // A new object with a RectTransform under `parent` (which may be null), at anchored
  // position zero.
  static RectTransform* Create(std::string name, Transform* parent = nullptr);
  // The object's RectTransform, added (replacing the plain transform) when it has none.
  static RectTransform* Ensure(GameObject* object);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  // Keeps the anchored position, so the rectangle moves around the new pivot.
  void SetPivot(Vector2 value);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 value);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 value);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 value);
  // Lower-left and upper-right corners relative to the anchor corners.
  Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_); }
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Anchors, pivot, position and size at once (one re-layout).
  void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
           Vector2 sizeDelta);

  // The rectangle in this object's local space: the pivot is at the origin.
  const Rect& rect() const { return rect_; }
  Vector2 size() const { return rect_.size(); }
  // Makes the size along an axis `size` without touching the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, `inset` away from it, `size` long along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners in order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // Grows whenever the rectangle's size or placement around the pivot changes.
  uint64_t rectVersion() const { return rectVersion_; }
  // The parent's rectangle in the parent's space (a zero rectangle for a non-UI parent).
  Rect ParentRect() const;

  void VisitFields(FieldVisitor& visitor) override;
  // Switching an object on or off adds it to or takes it from its parent's layout.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnTransformChanged() override;
  void OnHierarchyChanged(Transform* previousParent) override;

 private:
  Vector2 AnchorReference(const Rect& parentRect) const;
  // Recomputes the rect and the local position from the layout values; children follow.
  void Relayout();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 pivot_{0.5f, 0.5f};
  Rect rect_{-50, -50, 100, 100};
  uint64_t rectVersion_ = 1;

  // What the last layout used and wrote, to tell our own writes from outside moves.
  Rect layoutParentRect_;
  const Transform* layoutParent_ = nullptr;
  Vector2 writtenLocal_{0.0f};
  bool laidOut_ = false;
  bool applying_ = false;

  // The layout rebuilder's mark: which frame's changes reached this rectangle or below it.
  friend class LayoutRebuilder;
  uint64_t layoutMark_ = 0;
};

}  // namespace rs
