/*
 * Keeps the object tree and turns local position, rotation and scale into world values on demand.
 * A setter stores local values and calls MarkDirty, which raises version_, runs the change hook
 * and passes the move down to the children; the matrix is rebuilt only when somebody reads it. The
 * unseen_ flag cuts that walk short at subtrees already told of a move that nobody has looked at,
 * and reading a world matrix or the version clears it up the ancestor chain. World setters convert
 * through the parent, so parent_ and the parent's child list have to agree.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace rs {

// Small on purpose: every setter takes it in, and most moved objects have no children.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  OnTransformChanged();
  if (children_.empty()) {
    // OnTransformChanged may already have read the matrix and cleared dirty_; such an object has
    // been seen, so it must hear the next move.
    unseen_ = dirty_ && !hearsAncestorMoves_;
    return;
  }
  bool allUnseen = true;
  // The child call stands left of && so that each child is told, even after an earlier one
  // returned false.
  for (Transform* child : children_) allUnseen = child->MarkMovedFromAbove() && allUnseen;
  unseen_ = allUnseen && dirty_ && !hearsAncestorMoves_;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Position in the parent's child list, or in the scene's root list for a parentless object; 0 when
// there is no scene or the root list lacks it.
int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* siblings = nullptr;
  if (parent_) {
    siblings = &parent_->children_;
  } else if (gameObject() && gameObject()->scene()) {
    const auto& roots = gameObject()->scene()->rootObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  if (!siblings) return 0;
  auto it = std::find(siblings->begin(), siblings->end(), this);
  return static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& siblings = parent_->children_;
    // Removed first, so the index counts places among the others: moving A to 1 in A, B, C leaves
    // B, C and then gives B, A, C.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    OnHierarchyChanged(parent_);
  } else if (gameObject() && gameObject()->scene()) {
    Scene* scene = gameObject()->scene();
    scene->RemoveRoot(gameObject());
    scene->AddRoot(gameObject(), index);
  }
}

// Under a parent the huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject()->name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name, so when the rest of the path fails under one match the search
    // goes on to the next.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Links one direction only: the caller sets the child's parent_. An index of -1 or past the end
// appends.
void Transform::AttachChild(Transform* child, int index) {
  ++hierarchyChanges_;
  ForgetUnseenAbove();
  if (index < 0 || index > childCount())
    children_.push_back(child);
  else
    children_.insert(children_.begin() + index, child);
}

void Transform::DetachChild(Transform* child) {
  ++hierarchyChanges_;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
  GameObject* self = gameObject();
  Transform* previousParent = parent_;
  // World values depend on parent_, so they are read before the links change.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();

  if (parent_)
    parent_->DetachChild(this);
  else if (self->scene())
    self->scene()->RemoveRoot(self);

  parent_ = newParent;
  if (newParent) {
    newParent->AttachChild(this, -1);
    Scene* targetScene = newParent->gameObject()->scene();
    if (targetScene != self->scene()) SceneManager::MoveGameObjectToScene(self, targetScene);
  } else if (self->scene()) {
    self->scene()->AddRoot(self);
  }

  if (worldPositionStays) {
    MarkDirty();
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3{1.0f};
    // Per axis, world scale 2 under a parent scale of 4 gives local 0.5; a parent scale of 0 has
    // no inverse, so the world value is kept as the local one.
    auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                   safeDivide(worldScale.z, parentScale.z)};
  }
  // Also covers the scale written directly above and the case where local values stay but the
  // parent differs.
  MarkDirty();
  OnHierarchyChanged(previousParent);
  self->RefreshActiveInHierarchy();
}

void Transform::SetLocalPosition(Vector3 value) {
  localPosition_ = value;
  MarkDirty();
}
void Transform::SetLocalRotation(Quaternion value) {
  localRotation_ = glm::normalize(value);
  MarkDirty();
}
void Transform::SetLocalScale(Vector3 value) {
  localScale_ = value;
  MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(math::Euler(degrees)); }
void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
  localPosition_ = position;
  localRotation_ = glm::normalize(rotation);
  MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Matrix4 local = math::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
      // Parent on the left applies the local transform first: local x 1 under an unrotated parent
      // at x 10 with scale 2 lands at x 12.
      localToWorld_ = parent_->localToWorldMatrix() * local;
      worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
      localToWorld_ = local;
      worldRotation_ = localRotation_;
    }
    dirty_ = false;
    unseen_ = false;
  }
  return localToWorld_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(Vector3 value) {
  localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(value, 1.0f)) : value;
  MarkDirty();
}

Quaternion Transform::rotation() const {
  // Called for its side effect of refreshing worldRotation_.
  localToWorldMatrix();
  return worldRotation_;
}

void Transform::SetRotation(Quaternion value) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * value : value);
  MarkDirty();
}

// Counts as two changes: version_ grows by 2 and the hook runs twice.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(math::Euler(degrees)); }

Vector3 Transform::lossyScale() const {
  Vector3 scale = localScale_;
  // Multiplies axis by axis and ignores rotations in between, so the result is exact only when the
  // axes line up.
  for (const Transform* t = parent_; t; t = t->parent_) scale *= t->localScale_;
  return scale;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return Vector3(localToWorldMatrix() * Vector4(local, 1.0f)); }
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}
Vector3 Transform::TransformDirection(Vector3 local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(Vector3 world) const { return glm::inverse(rotation()) * world; }
Vector3 Transform::TransformVector(Vector3 local) const { return Vector3(localToWorldMatrix() * Vector4(local, 0.0f)); }
Vector3 Transform::InverseTransformVector(Vector3 world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 0.0f));
}

void Transform::Translate(Vector3 offset, Space space) {
  // A Self offset is turned by the rotation but not stretched by scale.
  SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
  Quaternion delta = math::Euler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * delta);
  else
    SetRotation(delta * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = math::AngleAxis(degrees, axis);
  // Swings the offset from the point: x 3 around x 1, half a turn about y, goes from offset 2 to
  // -2 and ends at x -1.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 direction = worldTarget - position();
  // Closer than about 0.00001 units there is no usable direction, so the rotation stays.
  if (math::SqrMagnitude(direction) < 1e-10f) return;
  SetRotation(math::LookRotation(direction, worldUp));
}

// Kept out of line so that MarkDirty stays small enough for every setter to take in.
[[gnu::noinline]] bool Transform::MarkMovedFromAbove() {
  // An unseen object already stands for its whole subtree: nothing below it needs telling.
  if (unseen_) return true;
  MarkDirty();
  return unseen_;
}

// Leaves dirty_ alone: the matrix stays uncomputed, but the next move from above reaches this
// object and raises its version again.
void Transform::MarkSeen() const {
  // Everything above an object that is not unseen is not unseen either.
  for (const Transform* t = this; t && t->unseen_; t = t->parent_) t->unseen_ = false;
}

void Transform::ForgetUnseenAbove() const {
  MarkSeen();
}

void Transform::MoveHierarchyTo(Transform& replacement) {
  ++hierarchyChanges_;
  replacement.parent_ = parent_;
  replacement.children_ = std::move(children_);
  replacement.localPosition_ = localPosition_;
  replacement.localRotation_ = localRotation_;
  replacement.localScale_ = localScale_;
  replacement.dirty_ = true;
  replacement.unseen_ = false;
  // The replacement starts as not unseen, so its ancestors may not claim otherwise; this has to
  // run before parent_ is cleared.
  if (parent_) parent_->ForgetUnseenAbove();
  children_.clear();
  // Swapped in place, which keeps the sibling index.
  if (parent_) std::replace(parent_->children_.begin(), parent_->children_.end(), this, &replacement);
  for (Transform* child : replacement.children_) child->parent_ = &replacement;
  parent_ = nullptr;
}

void Transform::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Vector3 position = localPosition_;
  Quaternion rotation = localRotation_;
  Vector3 scale = localScale_;
  v.Field("localPosition", position);
  v.Field("localRotation", rotation);
  v.Field("localScale", scale);
  // The visitor works on copies, so a visitor that only reads neither changes the transform nor
  // marks it as moved.
  if (v.Assigns()) {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
    localScale_ = scale;
    MarkDirty();
  }
}

}  // namespace rs
