/*
 * Combines the enabled groups on and above an object into one effect, and tells the selectables
 * under a group to refresh when its interactable result may have changed. Alpha and raycast
 * blocking need no such notice, since the canvas walk reads them anew each time. Each group also
 * registers itself in UiNodeIndex, where that walk finds it.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_node_index.h"

namespace rs {

// Starts from full alpha with both flags true, so an object with no groups above it is unaffected.
// Alphas multiply: 0.5 under 0.8 gives 0.4. One false flag is enough to turn the result false.
CanvasGroup::Effect CanvasGroup::Combined(const Transform* transform) {
  Effect effect;
  for (const Transform* t = transform; t; t = t->parent()) {
    // An object may carry several groups (a window's own fade and the one that hides the whole
    // UI); every enabled one counts.
    bool ignoreParents = false;
    static std::vector<CanvasGroup*> groups;  // reused: this runs for every drawn element
    groups.clear();
    t->gameObject()->GetComponents(groups);
    for (CanvasGroup* group : groups) {
      if (!group->enabled()) continue;
      effect.alpha *= group->alpha_;
      effect.interactable = effect.interactable && group->interactable_;
      effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts_;
      ignoreParents = ignoreParents || group->ignoreParentGroups_;
    }
    // Checked after the loop, so the other groups on the same object still count and only those
    // higher up are cut off.
    if (ignoreParents) break;
  }
  return effect;
}

void CanvasGroup::SetAlpha(float value) {
  alpha_ = std::clamp(value, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
  if (ignoreParentGroups_ == value) return;
  ignoreParentGroups_ = value;
  NotifySelectables();
}

void CanvasGroup::Awake() {
  // The destructor removes the entry under this same key instead of asking for the object again.
  indexedOn_ = gameObject();
  UiNodeIndex::Add(indexedOn_, this);
}
CanvasGroup::~CanvasGroup() {
  UiNodeIndex::Remove(indexedOn_, static_cast<CanvasGroup*>(this));
}

void CanvasGroup::OnEnable() {
  NotifySelectables();
}
void CanvasGroup::OnDisable() {
  NotifySelectables();
}

void CanvasGroup::NotifySelectables() {
  if (!gameObject()) return;
  std::vector<Selectable*> selectables;
  gameObject()->GetComponentsInChildren(selectables);
  for (Selectable* s : selectables) s->RefreshState();
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("alpha", alpha_);
  v.Field("interactable", interactable_);
  v.Field("blocksRaycasts", blocksRaycasts_);
  v.Field("ignoreParentGroups", ignoreParentGroups_);
  // Loaded data bypasses SetAlpha, so its range is enforced here.
  if (v.Assigns()) alpha_ = std::clamp(alpha_, 0.0f, 1.0f);
}

}  // namespace rs
