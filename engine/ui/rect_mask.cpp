/*
 * Supplies a mask's clipping rectangle and keeps the mask registered in UiNodeIndex from Awake
 * until destruction.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node_index.h"

namespace rs {

RectTransform* RectMask::rectTransform() const {
  return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

void RectMask::Awake() {
  // Remembered so the destructor removes the entry under the very object it was added to, without
  // asking gameObject() again.
  indexedOn_ = gameObject();
  UiNodeIndex::Add(indexedOn_, this);
}
RectMask::~RectMask() {
  UiNodeIndex::Remove(indexedOn_, static_cast<RectMask*>(this));
}

Rect RectMask::ClipRect() const {
  RectTransform* rect = rectTransform();
  // Without a RectTransform the clip is an empty rectangle at the origin.
  if (!rect) return {};
  Rect r = rect->rect();
  return Rect::MinMax(r.xMin() - padding_.x, r.yMin() - padding_.y, r.xMax() + padding_.z,
                      r.yMax() + padding_.w);
}

void RectMask::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("padding", padding_);
}

}  // namespace rs
