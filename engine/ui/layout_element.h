#pragma once
// Automatic layout: how big UI elements want to be, for layout groups and size fitters.
// Every element has a minimum, a preferred and a flexible size per axis (flexible: its share
// of leftover room). Labels want their text's size, images their sprite's, layout groups what
// their children add up to; a LayoutElement overrides any of these (a value below 0 leaves it
// alone) or takes the element out of layout. LayoutUtility reads the result.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace rs {

class RectTransform;

enum class LayoutValue { Min, Preferred, Flexible };

class LayoutElement : public Component {
  RS_COMPONENT(LayoutElement)

 public:
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;

  // The override for an axis (0 horizontal, 1 vertical); below 0 when there is none.
  float Value(int axis, LayoutValue kind) const;
  ~LayoutElement() override;
  void VisitFields(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;
};

class LayoutUtility {
 public:
  // What the element on `rect` asks for along an axis (0 horizontal, 1 vertical).
  static float Get(const RectTransform& rect, int axis, LayoutValue kind);
  static float GetMinSize(const RectTransform& rect, int axis) {
    return Get(rect, axis, LayoutValue::Min);
  }
  static float GetPreferredSize(const RectTransform& rect, int axis) {
    return Get(rect, axis, LayoutValue::Preferred);
  }
  static float GetFlexibleSize(const RectTransform& rect, int axis) {
    return Get(rect, axis, LayoutValue::Flexible);
  }
  // Whether layout groups leave it out (inactive, or a LayoutElement says so).
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace rs
