/*
 * Decides which parts of the UI need laying out and runs them. Enabled layout components sit in
 * one shared list; a change to one stamps its rectangle and the ancestors above it with the
 * current mark generation. RebuildAll compares each component's settings with the last seen ones,
 * collects the topmost controllers that carry the current stamp and lays out each of those trees,
 * widths first and then heights. Marking only records that work is due, while
 * ForceRebuildLayoutImmediate does it on the spot without looking at marks.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace rs {
namespace {

// The fields of a layout component that its layout reads, as last seen.
using LayoutSettings = std::array<float, 12>;

enum class LayoutKind { Group, Fitter, Element };

// The component pointer is not owned, so a component has to leave the list before it is freed;
// Forget does that from the destructors.
struct Enlisted {
  Component* component;
  LayoutKind kind;
  LayoutSettings settings;
};

struct RebuilderState {
  // The enabled layout components, in the order they were enabled (roots are laid out in it).
  std::vector<Enlisted> enlisted;
  // Marks made since the last RebuildAll carry this number.
  uint64_t markGeneration = 1;
  // Lets RebuildAll return early when nothing was marked, without looking for roots.
  bool anyMarked = false;
  int rootsLaidOut = 0;
};

RebuilderState& State() {
  // Never freed: layout components freed during exit still leave it safely.
  static auto* state = new RebuilderState();
  return *state;
}

// Copies the settings into a flat array that can be compared in one go. Slots a kind does not use
// stay 0, so they never count as a change. A new setting that affects layout has to be added here,
// or edits to it go unnoticed.
LayoutSettings ReadSettings(const Enlisted& entry) {
  LayoutSettings s{};
  switch (entry.kind) {
    case LayoutKind::Group: {
      const auto* g = static_cast<const HorizontalOrVerticalLayoutGroup*>(entry.component);
      s = {g->padding.left,
           g->padding.right,
           g->padding.top,
           g->padding.bottom,
           g->spacing,
           static_cast<float>(g->childAlignment),
           static_cast<float>(g->childForceExpandWidth),
           static_cast<float>(g->childForceExpandHeight),
           static_cast<float>(g->childControlWidth),
           static_cast<float>(g->childControlHeight),
           static_cast<float>(g->reverseArrangement),
           0.0f};
      break;
    }
    case LayoutKind::Fitter: {
      const auto* f = static_cast<const ContentSizeFitter*>(entry.component);
      s[0] = static_cast<float>(f->horizontalFit);
      s[1] = static_cast<float>(f->verticalFit);
      break;
    }
    case LayoutKind::Element: {
      const auto* e = static_cast<const LayoutElement*>(entry.component);
      s = {static_cast<float>(e->ignoreLayout), e->minWidth, e->minHeight, e->preferredWidth,
           e->preferredHeight, e->flexibleWidth, e->flexibleHeight};
      break;
    }
  }
  return s;
}

// Null when the component has no object or its transform is not a RectTransform; callers then skip
// the marking.
RectTransform* RectOf(const Component* c) {
  GameObject* object = c->gameObject();
  return object ? ComponentAs<RectTransform>(object->transform()) : nullptr;
}

bool ControlsLayout(const GameObject* object) {
  if (auto* g = object->GetComponent<HorizontalOrVerticalLayoutGroup>(); g && g->enabled())
    return true;
  if (auto* f = object->GetComponent<ContentSizeFitter>(); f && f->enabled()) return true;
  return false;
}

// Goes from parent to child: the fitter settles this rectangle's size first, the group then
// divides that size, and the children are visited with their new sizes in place. Inactive or
// destroyed objects end the descent.
void LayoutAlongAxis(RectTransform* rect, int axis) {
  GameObject* object = rect->gameObject();
  if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return;
  if (auto* fitter = object->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
    ContentSizeFitter::FitMode mode = fitter->fit(axis);
    if (mode != ContentSizeFitter::FitMode::Unconstrained) {
      float size = mode == ContentSizeFitter::FitMode::MinSize
                       ? LayoutUtility::GetMinSize(*rect, axis)
                       : LayoutUtility::GetPreferredSize(*rect, axis);
      // A size that already fits to within 0.0001 is left alone, so a settled layout does not set
      // it again.
      if (std::abs(rect->rect().size()[axis] - size) > 1e-4f)
        rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
    }
  }
  if (auto* group = object->GetComponent<HorizontalOrVerticalLayoutGroup>();
      group && group->enabled())
    group->SetChildrenAlongAxis(axis);
  // Visits children that ignoreLayout keeps out of the group too, since they may hold layouts of
  // their own. A child that is not a RectTransform is skipped with everything below it.
  for (size_t i = 0; i < rect->children().size(); ++i)
    if (auto* child = ComponentAs<RectTransform>(rect->children()[i]))
      LayoutAlongAxis(child, axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect) return;
  // The whole tree gets its widths before any height is worked out, so a height that depends on a
  // width sees the final one.
  LayoutAlongAxis(rect, 0);
  LayoutAlongAxis(rect, 1);
}

// A null rectangle stamps nothing, though the next RebuildAll still looks for roots.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  RebuilderState& s = State();
  s.anyMarked = true;
  // The mark climbs to the top so that whichever layout root lies above sees it. It climbs all
  // the way each time: a rectangle marked earlier in the frame may have moved to another parent
  // since.
  for (Transform* t = rect; t; t = t->parent()) {
    auto* r = ComponentAs<RectTransform>(t);
    if (!r) break;
    r->layoutMark_ = s.markGeneration;
  }
}

int LayoutRebuilder::RootsLaidOutLastFrame() {
  return State().rootsLaidOut;
}

void LayoutRebuilder::Enlist(Component* layoutComponent) {
  auto& all = State().enlisted;
  if (std::any_of(all.begin(), all.end(),
                  [&](const Enlisted& e) { return e.component == layoutComponent; }))
    return;
  // Anything that is neither a group nor a fitter is taken for a LayoutElement, and ReadSettings
  // casts by this kind unchecked, so no other component type may be enlisted.
  LayoutKind kind = ComponentAs<HorizontalOrVerticalLayoutGroup>(layoutComponent)
                        ? LayoutKind::Group
                    : ComponentAs<ContentSizeFitter>(layoutComponent) ? LayoutKind::Fitter
                                                                      : LayoutKind::Element;
  Enlisted entry{layoutComponent, kind, {}};
  // The starting settings are recorded as seen; the mark below is what brings about the first
  // layout.
  entry.settings = ReadSettings(entry);
  all.push_back(entry);
  if (RectTransform* rect = RectOf(layoutComponent)) MarkLayoutForRebuild(rect);
}

void LayoutRebuilder::Delist(Component* layoutComponent) {
  auto& all = State().enlisted;
  auto it = std::find_if(all.begin(), all.end(),
                         [&](const Enlisted& e) { return e.component == layoutComponent; });
  if (it == all.end()) return;
  all.erase(it);
  // What it controlled or asked for is laid out again without it.
  if (!layoutComponent->IsDestroyed())
    if (RectTransform* rect = RectOf(layoutComponent)) MarkLayoutForRebuild(rect);
}

// Compares pointers only and never looks inside the component, so it can run from a destructor.
// Does nothing when the component has already left the list.
void LayoutRebuilder::Forget(Component* layoutComponent) {
  std::erase_if(State().enlisted,
                [&](const Enlisted& e) { return e.component == layoutComponent; });
}

void LayoutRebuilder::ForgetAll() {
  RebuilderState& s = State();
  s.enlisted.clear();
  s.anyMarked = false;
  s.rootsLaidOut = 0;
  // Stamps still on rectangles no longer match the new generation, so they count as unmarked.
  ++s.markGeneration;
}

// Expected once per frame: marks gathered since the last call are used up here, and a call with no
// marks leaves the root count at 0.
void LayoutRebuilder::RebuildAll() {
  RebuilderState& s = State();
  for (Enlisted& entry : s.enlisted) {
    if (entry.component->IsDestroyed()) continue;
    const LayoutSettings now = ReadSettings(entry);
    // Compares bits rather than values, so a NaN setting equals itself and does not force a layout
    // every frame.
    if (std::memcmp(now.data(), entry.settings.data(), sizeof(LayoutSettings)) == 0) continue;
    entry.settings = now;
    if (RectTransform* rect = RectOf(entry.component)) MarkLayoutForRebuild(rect);
  }
  s.rootsLaidOut = 0;
  if (!s.anyMarked) return;
  // Cleared before any layout runs, so that a mark made during it sets the flag again and is kept
  // for the next call.
  s.anyMarked = false;
  // Marks made while laying out (the layout's own moves) count for the next frame.
  const uint64_t marked = s.markGeneration++;

  std::vector<RectTransform*> roots;
  std::vector<Component*> controllers;
  // Elements only feed sizes to others, so they can cause a mark but never become a root.
  for (const Enlisted& entry : s.enlisted)
    if (entry.kind != LayoutKind::Element) controllers.push_back(entry.component);
  for (Component* c : controllers) {
    if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
    RectTransform* rect = RectOf(c);
    if (!rect || rect->layoutMark_ != marked) continue;
    // The topmost layout controller of a chain lays out everything below it.
    for (Transform* t = rect->parent(); t; t = t->parent()) {
      auto* parentRect = ComponentAs<RectTransform>(t);
      if (!parentRect || !ControlsLayout(t->gameObject())) break;
      rect = parentRect;
    }
    if (std::find(roots.begin(), roots.end(), rect) == roots.end()) roots.push_back(rect);
  }
  for (RectTransform* root : roots) {
    ForceRebuildLayoutImmediate(root);
    ++s.rootsLaidOut;
  }
}

}  // namespace rs
