/*
 * Works out how much room one UI element asks for along an axis. LayoutUtility::Get takes the
 * first answer it finds: an enabled LayoutElement's override, then an enabled layout group's
 * total, then the size of a text or sprite. A group's total calls Get on its children in turn, so
 * sizes gather from the leaves upwards. LayoutElement enlists itself with LayoutRebuilder while
 * enabled, which is how edits to its public fields get noticed.
 */
#include "engine/ui/layout_element.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace rs {

float LayoutElement::Value(int axis, LayoutValue kind) const {
  switch (kind) {
    case LayoutValue::Min:
      return axis == 0 ? minWidth : minHeight;
    case LayoutValue::Preferred:
      return axis == 0 ? preferredWidth : preferredHeight;
    case LayoutValue::Flexible:
      return axis == 0 ? flexibleWidth : flexibleHeight;
  }
  return -1;
}

// Enlisted so that a changed size or ignoreLayout lays its group out again.
void LayoutElement::OnEnable() {
  LayoutRebuilder::Enlist(this);
}
void LayoutElement::OnDisable() {
  LayoutRebuilder::Delist(this);
}
// Drops the pointer from the rebuilder's list and, unlike Delist, marks nothing for layout.
LayoutElement::~LayoutElement() {
  LayoutRebuilder::Forget(this);
}

void LayoutElement::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("ignoreLayout", ignoreLayout);
  v.Field("minWidth", minWidth);
  v.Field("minHeight", minHeight);
  v.Field("preferredWidth", preferredWidth);
  v.Field("preferredHeight", preferredHeight);
  v.Field("flexibleWidth", flexibleWidth);
  v.Field("flexibleHeight", flexibleHeight);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  GameObject* object = rect.gameObject();
  if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return true;
  // ignoreLayout counts only while its LayoutElement is enabled.
  auto* element = object->GetComponent<LayoutElement>();
  return element && element->enabled() && element->ignoreLayout;
}

float LayoutUtility::Get(const RectTransform& rect, int axis, LayoutValue kind) {
  GameObject* object = rect.gameObject();
  if (!object) return 0;
  if (auto* element = object->GetComponent<LayoutElement>(); element && element->enabled()) {
    float value = element->Value(axis, kind);
    // Zero is a real override; a negative value falls through to the sources below.
    if (value >= 0) return value;
  }
  if (auto* group = object->GetComponent<HorizontalOrVerticalLayoutGroup>();
      group && group->enabled())
    return group->Calculate(axis, kind);
  // Text and sprites answer only for the preferred size, so their minimum is 0 too.
  if (kind == LayoutValue::Flexible) return 0;
  float value = 0;
  if (auto* text = object->GetComponent<Text>();
      text && text->enabled() && kind == LayoutValue::Preferred)
    value = std::max(value, axis == 0 ? text->preferredWidth() : text->preferredHeight());
  if (auto* image = object->GetComponent<UiImage>();
      image && image->enabled() && image->sprite() && kind == LayoutValue::Preferred) {
    // Turns sprite pixels into canvas units: 64 pixels at 32 per unit, with a reference of 100,
    // give 64 / 32 * 100 = 200.
    Canvas* canvas = image->canvas();
    float reference = canvas ? canvas->referencePixelsPerUnit() : 100.0f;
    value = std::max(
        value, image->sprite()->rect().size()[axis] / image->sprite()->pixelsPerUnit() * reference);
  }
  return value;
}

}  // namespace rs
