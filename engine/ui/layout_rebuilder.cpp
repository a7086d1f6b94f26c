/*
 * Runs layout over subtrees, either one on request or those of the enlisted controllers. The full
 * pass climbs from each active controller to the top of its unbroken chain of controllers,
 * collects those roots once each and rebuilds them in turn. A rebuild walks the whole subtree
 * horizontally, then again vertically, so heights are measured with the widths already set. The
 * controller list is shared static state holding pointers it doesn't own, so controllers must
 * delist before they are freed.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace rs {
namespace {

// The enabled layout groups and fitters, for the per-frame layout.
std::vector<Component*>& Controllers() {
  // Never freed: controllers freed during exit still leave it safely.
  static auto* controllers = new std::vector<Component*>();
  return *controllers;
}

bool ControlsLayout(const GameObject* object) {
  if (auto* g = object->GetComponent<HorizontalOrVerticalLayoutGroup>(); g && g->enabled())
    return true;
  if (auto* f = object->GetComponent<ContentSizeFitter>(); f && f->enabled()) return true;
  return false;
}

// The order within one object matters: the fitter sets the object's size first, because the group
// then divides that size among the children, and the children are visited last, with the sizes the
// group gave them.
void LayoutAlongAxis(RectTransform* rect, int axis) {
  GameObject* object = rect->gameObject();
  if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return;
  if (auto* fitter = object->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
    ContentSizeFitter::FitMode mode = fitter->fit(axis);
    if (mode != ContentSizeFitter::FitMode::Unconstrained) {
      float size = mode == ContentSizeFitter::FitMode::MinSize
                       ? LayoutUtility::GetMinSize(*rect, axis)
                       : LayoutUtility::GetPreferredSize(*rect, axis);
      // Differences up to 0.0001 are left alone, so rounding noise doesn't set off a relayout of
      // everything below.
      if (std::abs(rect->rect().size()[axis] - size) > 1e-4f)
        rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
    }
  }
  if (auto* group = object->GetComponent<HorizontalOrVerticalLayoutGroup>();
      group && group->enabled())
    group->SetChildrenAlongAxis(axis);
  // Plain rectangles without a controller are walked through too, so groups deeper down are
  // reached. The index and the fresh size check keep the loop valid if the child list changes on
  // the way.
  for (size_t i = 0; i < rect->children().size(); ++i)
    if (auto* child = dynamic_cast<RectTransform*>(rect->children()[i]))
      LayoutAlongAxis(child, axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect) return;
  LayoutAlongAxis(rect, 0);
  LayoutAlongAxis(rect, 1);
}

void LayoutRebuilder::Enlist(Component* controller) {
  auto& all = Controllers();
  // Enlisting twice keeps a single entry.
  if (std::find(all.begin(), all.end(), controller) == all.end()) all.push_back(controller);
}

void LayoutRebuilder::Delist(Component* controller) {
  std::erase(Controllers(), controller);
}

void LayoutRebuilder::ForgetAll() {
  Controllers().clear();
}

void LayoutRebuilder::RebuildAll() {
  std::vector<RectTransform*> roots;
  auto consider = [&](Component* c) {
    if (!c->isActiveAndEnabled()) return;
    auto* rect = dynamic_cast<RectTransform*>(c->gameObject()->transform());
    if (!rect) return;
    // The topmost layout controller of a chain lays out everything below it.
    for (Transform* t = rect->parent(); t; t = t->parent()) {
      auto* parentRect = dynamic_cast<RectTransform*>(t);
      // A plain parent ends the climb: a group inside a plain panel inside another group becomes a
      // root of its own.
      if (!parentRect || !ControlsLayout(t->gameObject())) break;
      rect = parentRect;
    }
    // Sibling controllers often climb to the same root, which needs laying out only once.
    if (std::find(roots.begin(), roots.end(), rect) == roots.end()) roots.push_back(rect);
  };
  std::vector<Component*> controllers = Controllers();
  for (Component* c : controllers)
    if (!c->IsDestroyed()) consider(c);
  for (RectTransform* root : roots) ForceRebuildLayoutImmediate(root);
}

}  // namespace rs
