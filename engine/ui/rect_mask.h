#pragma once
// RectMask: clips every graphic below it to its own rectangle (scroll views, bars that fill
// behind a frame). Clipping happens on the geometry before it is batched, so masked content
// costs no extra draw calls and works the same headless; touches outside the mask's rectangle
// miss what it hides. Masks nest (the visible part is the overlap). A rotated mask clips to the
// bounding box of its rectangle.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/ui/rect.h"

namespace rs {

class GameObject;
class RectTransform;

class RectMask : public Component {
  RS_COMPONENT(RectMask)

 public:
  // Extra room (positive) or inset (negative) around the rectangle: left, bottom, right, top.
  Vector4 padding() const { return padding_; }
  void SetPadding(Vector4 padding) { padding_ = padding; }
  RectTransform* rectTransform() const;
  // The clipping rectangle in the mask's local space.
  Rect ClipRect() const;

  ~RectMask() override;
  void VisitFields(FieldVisitor& visitor) override;
  void Awake() override;

 private:
  Vector4 padding_{0.0f};
  const GameObject* indexedOn_ = nullptr;
};

}  // namespace rs
