/*
 * Measures and places the children of a row or column, one axis at a time. Calculate runs upwards:
 * it adds up or compares what the children ask for, and a nested group answers through its own
 * Calculate. SetChildrenAlongAxis runs downwards: it takes the group's rectangle as given and
 * divides it among the children. Both use LayoutChildren and SizesOf, so the totals and the
 * placing agree on which children count and what each one asks for.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace rs {
namespace {
// Relies on the anchors being numbered row by row, three to a row: index 5 gives (5 % 3) * 0.5 = 1
// across and (5 / 3) * 0.5 = 0.5 down.
float AlignmentFactor(TextAnchor anchor, int axis) {
  int index = static_cast<int>(anchor);
  if (axis == 0) return (index % 3) * 0.5f;
  return (index / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower: measured down from the top
}
}  // namespace

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  if (!gameObject()) return out;
  for (Transform* child : gameObject()->transform()->children()) {
    auto* rect = dynamic_cast<RectTransform*>(child);
    if (rect && !LayoutUtility::IgnoresLayout(*rect)) out.push_back(rect);
  }
  if (reverseArrangement) std::reverse(out.begin(), out.end());
  return out;
}

// Keeps preferred at or above min, which the clamp and the interpolation in SetChildrenAlongAxis
// need. A child the group does not size reports its present size as both, and force-expand still
// gives it a flexible share of at least 1, which widens its slot rather than the child.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(
    RectTransform& child, int axis) const {
  ChildSizes s;
  if (controls(axis)) {
    s.min = LayoutUtility::GetMinSize(child, axis);
    s.preferred = std::max(s.min, LayoutUtility::GetPreferredSize(child, axis));
    s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    s.min = s.preferred = child.rect().size()[axis];
    s.flexible = 0;
  }
  if (expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

// Adds sizes up along the group's own direction and takes the largest across it. Three children of
// 50 in a row with spacing 10 and padding 5 on each side ask for 150 + 20 + 10 = 180 across.
// Without children the padding alone remains. Flexible is a weight, not a length, so spacing and
// padding stay out of it.
float HorizontalOrVerticalLayoutGroup::Calculate(int axis, LayoutValue kind) const {
  std::vector<RectTransform*> children = LayoutChildren();
  bool alongMain = (axis == 1) == vertical_;
  float padding = axis == 0 ? this->padding.horizontal() : this->padding.vertical();
  float total = 0;
  for (RectTransform* child : children) {
    ChildSizes s = SizesOf(*child, axis);
    float value = kind == LayoutValue::Min         ? s.min
                  : kind == LayoutValue::Preferred ? s.preferred
                                                   : s.flexible;
    total = alongMain ? total + value : std::max(total, value);
  }
  if (kind == LayoutValue::Flexible) return total;
  if (alongMain && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
  return total + padding;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) const {
  auto* self = dynamic_cast<RectTransform*>(gameObject()->transform());
  if (!self) return;
  std::vector<RectTransform*> children = LayoutChildren();
  float size = self->rect().size()[axis];
  float padStart = axis == 0 ? padding.left : padding.top;
  float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
  float alignment = AlignmentFactor(childAlignment, axis);

  // Places a child by its distance from the group's left (x) or top (y) edge.
  auto place = [&](RectTransform* child, float position, float childSize, bool setSize) {
    Vector2 anchorMin = child->anchorMin(), anchorMax = child->anchorMax(),
            pos = child->anchoredPosition(), delta = child->sizeDelta();
    // Pins the child to the group's left or top edge on this axis only, leaving the other axis to
    // its own pass. Y grows upwards, hence the minus signs: a 40 high child with pivot 0.5, placed
    // 10 from the top, gets -10 - 20 = -30.
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    if (setSize) delta[axis] = childSize;
    float pivot = child->pivot()[axis];
    pos[axis] = axis == 0 ? position + childSize * pivot : -position - childSize * (1.0f - pivot);
    child->Set(anchorMin, anchorMax, child->pivot(), pos, delta);
  };

  bool alongMain = (axis == 1) == vertical_;
  if (!alongMain) {
    for (RectTransform* child : children) {
      ChildSizes s = SizesOf(*child, axis);
      // With inner 100, min 20 and preferred 60, the child gets 60, or 100 if it is flexible. With
      // inner 10 it still gets 20 and overflows. The upper bound never falls below the lower one,
      // as std::clamp requires.
      float childSize =
          controls(axis)
              ? std::clamp(inner, s.min, s.flexible > 0 ? std::max(inner, s.min) : s.preferred)
              : child->rect().size()[axis];
      place(child, padStart + (inner - childSize) * alignment, childSize, controls(axis));
    }
    return;
  }

  // These totals include padding and spacing, so they are compared with the full size, not with
  // inner.
  float totalMin = Calculate(axis, LayoutValue::Min);
  float totalPreferred = Calculate(axis, LayoutValue::Preferred);
  float totalFlexible = Calculate(axis, LayoutValue::Flexible);
  float position = padStart;
  // With room left and nothing flexible, the row sits by its alignment.
  if (totalFlexible == 0 && totalPreferred < size) position += (size - totalPreferred) * alignment;
  // Between the two totals every child moves the same fraction from min to preferred: size 250
  // with totals 200 and 300 gives 0.5, so a child of 40 to 80 gets 60. Below the minimum total the
  // fraction stays 0 and the row overflows.
  float minMaxLerp = 0, flexibleMultiplier = 0;
  if (size > totalMin && totalPreferred != totalMin)
    minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  else if (size > totalMin)
    minMaxLerp = 1;
  // Size 400 with a preferred total of 300 and a flexible total of 2 gives 50 extra per unit of
  // flexible size.
  if (size > totalPreferred && totalFlexible > 0)
    flexibleMultiplier = (size - totalPreferred) / totalFlexible;
  for (RectTransform* child : children) {
    ChildSizes s = SizesOf(*child, axis);
    float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
    if (controls(axis)) {
      place(child, position, childSize, true);
    } else {
      // childSize is only the slot here: a child 60 wide in a slot of 100 with alignment 0.5 sits
      // 20 in, and the next child starts after the slot.
      float own = child->rect().size()[axis];
      place(child, position + (childSize - own) * alignment, own, false);
    }
    position += childSize + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::OnEnable() {
  LayoutRebuilder::Enlist(this);
}
void HorizontalOrVerticalLayoutGroup::OnDisable() {
  LayoutRebuilder::Delist(this);
}
HorizontalOrVerticalLayoutGroup::~HorizontalOrVerticalLayoutGroup() {
  LayoutRebuilder::Forget(this);
}
// vertical_ is not visited, since the subclass constructor fixes it.
void HorizontalOrVerticalLayoutGroup::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("padding", padding);
  v.Field("childAlignment", childAlignment);
  v.Field("spacing", spacing);
  v.Field("childForceExpandWidth", childForceExpandWidth);
  v.Field("childForceExpandHeight", childForceExpandHeight);
  v.Field("childControlWidth", childControlWidth);
  v.Field("childControlHeight", childControlHeight);
  v.Field("reverseArrangement", reverseArrangement);
}

}  // namespace rs
