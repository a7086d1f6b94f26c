#pragma once
// Transform: where an object is. Every GameObject has exactly one (a RectTransform for UI
// objects). Local position, rotation and scale are relative to the parent; world values are
// computed lazily and cached until the object or an ancestor moves. Children keep their order
// (sibling index), which the UI uses as draw order.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rs {

enum class Space { World, Self };

class Transform : public Component {
  RS_COMPONENT(Transform)

 public:
  Transform() = default;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world position, rotation and (approximately) scale.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  // A descendant by name, or by path "Body/Gun/Muzzle"; null when missing.
  Transform* Find(std::string_view path) const;

  // Local values.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 value);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion value);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 value);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(Vector3 degrees);
  void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

  // World values.
  Vector3 position() const;
  void SetPosition(Vector3 value);
  Quaternion rotation() const;
  void SetRotation(Quaternion value);
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 degrees);
  Vector3 lossyScale() const;
  Vector3 forward() const { return rotation() * math::kForward; }
  Vector3 right() const { return rotation() * math::kRight; }
  Vector3 up() const { return rotation() * math::kUp; }
  void SetForward(Vector3 direction) { SetRotation(math::LookRotation(direction)); }

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const;  // rotation only
  Vector3 InverseTransformDirection(Vector3 world) const;
  Vector3 TransformVector(Vector3 local) const;  // rotation and scale
  Vector3 InverseTransformVector(Vector3 world) const;

  void Translate(Vector3 offset, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = math::kUp);

  // Grows by one each time the world transform of this object changes (its own or an
  // ancestor's move); physics and renderers use it to see what moved.
  uint64_t version() const {
    if (unseen_) MarkSeen();
    return version_;
  }
  // Counts every change of any object's parent (attach, detach, a replaced transform): caches
  // that depend on who sits above whom (the UI's root canvases) notice from it without walking.
  static uint64_t HierarchyChangeCount() { return hierarchyChanges_; }

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  // Called after a change of the local values or of an ancestor (RectTransform re-lays out).
  // A subclass that overrides it sets hearsAncestorMoves_, or an ancestor's move may not reach it.
  virtual void OnTransformChanged() {}
  // Called after the object moved to another parent or to another place among its siblings
  // (UI layout groups arrange their children in that order).
  virtual void OnHierarchyChanged(Transform* previousParent) {}
  // Copies position, rotation, scale and hierarchy links into a replacement transform.
  void MoveHierarchyTo(Transform& replacement);

  bool hearsAncestorMoves_ = false;

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  // An ancestor moved: marks this subtree as moved; true when the whole subtree is now unseen.
  bool MarkMovedFromAbove();
  // Someone read the version: this object and its unseen ancestors must report their next move.
  void MarkSeen() const;
  // A child joins: this object and its ancestors can no longer vouch that everything below is
  // unseen.
  void ForgetUnseenAbove() const;
  void AttachChild(Transform* child, int index);
  void DetachChild(Transform* child);

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_ = math::kIdentity;
  Vector3 localScale_{1.0f};
  mutable Matrix4 localToWorld_{1.0f};
  mutable Quaternion worldRotation_ = math::kIdentity;
  mutable bool dirty_ = true;
  // Moved, and nobody has read its world values or version since, and the same holds for every
  // object below it: another move from above changes nothing anybody could have noticed, so the
  // walk over its subtree stops here (a crowd member's parts after each physics write-back).
  mutable bool unseen_ = false;
  uint64_t version_ = 0;
  static inline uint64_t hierarchyChanges_ = 0;
};

}  // namespace rs
