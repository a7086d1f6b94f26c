#pragma once
// HorizontalLayoutGroup and VerticalLayoutGroup: lay their active children out in a row or a
// column, inside padding, `spacing` apart, placed by childAlignment when they don't fill the
// group. With childControlWidth / childControlHeight the group sizes the children (between
// their minimum and preferred sizes, with leftover room shared by flexible size, or by all
// when childForceExpand is set); otherwise children keep their sizes. Layout runs before
// drawing in any frame in which something it reads changed, and at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate (layout_rebuilder.h).
//
//   auto* row = rect->gameObject()->AddComponent<HorizontalLayoutGroup>();
//   row->spacing = 12;
//   row->childAlignment = TextAnchor::MiddleCenter;
//   rect->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
//       ContentSizeFitter::FitMode::PreferredSize;  // the row is as wide as its contents

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text_generator.h"

namespace rs {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  void VisitFields(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
  }
};

class HorizontalOrVerticalLayoutGroup : public Component {
 public:
  static constexpr const char* kTypeName = "HorizontalOrVerticalLayoutGroup";
  const char* GetTypeName() const override { return kTypeName; }

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

  bool isVertical() const { return vertical_; }
  // What the group asks for along an axis, from its children.
  float Calculate(int axis, LayoutValue kind) const;
  // Sizes and places the children along an axis in the group's current rectangle.
  void SetChildrenAlongAxis(int axis) const;
  std::vector<RectTransform*> LayoutChildren() const;

  ~HorizontalOrVerticalLayoutGroup() override;
  void VisitFields(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes SizesOf(RectTransform& child, int axis) const;
  bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool expands(int axis) const {
    return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  }

  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  RS_COMPONENT(HorizontalLayoutGroup)

 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  RS_COMPONENT(VerticalLayoutGroup)

 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace rs
