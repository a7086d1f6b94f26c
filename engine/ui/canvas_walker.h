#pragma once
// CanvasWalker: visits the graphics a drawing root (a root canvas, or a nested canvas with
// overrideSorting) draws, in draw order: depth first in sibling order, so later siblings and
// children draw over earlier ones. Inactive objects and disabled graphics are skipped; nested
// canvases that sort themselves are left to their own walk. Each visit carries what the
// transparency groups and masks above the graphic say. Drawing and raycasting both walk this
// way, so a touch lands on what is drawn on top.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_node_index.h"

namespace rs {

struct GraphicVisit {
  Graphic* graphic = nullptr;
  float alpha = 1.0f;                             // the groups' combined alpha
  bool blocksRaycasts = true;                     // the groups' combined flag
  const std::vector<RectMask*>* masks = nullptr;  // enclosing masks, outermost first
  int depth = 0;                                  // position in the draw order
};

class CanvasWalker {
 public:
  // Drawing roots among the enabled canvases, in registration order.
  static void DrawingRoots(std::vector<Canvas*>& out);

  template <class Visit>
  static void Walk(Canvas& root, Visit&& visit) {
    if (!root.gameObject() || !root.gameObject()->activeInHierarchy()) return;
    Transform* start = root.gameObject()->transform();
    CanvasGroup::Effect above = CanvasGroup::Combined(start->parent());
    std::vector<RectMask*> masks;
    for (Transform* t = start->parent(); t; t = t->parent()) {
      if (auto* m = t->gameObject()->GetComponent<RectMask>(); m && m->enabled())
        masks.insert(masks.begin(), m);
    }
    int depth = 0;
    WalkNode(start, true, above.alpha, above.blocksRaycasts, masks, depth, visit);
  }

 private:
  template <class Visit>
  static void WalkNode(Transform* t, bool isRoot, float alpha, bool blocks,
                       std::vector<RectMask*>& masks, int& depth, Visit& visit) {
    GameObject* object = t->gameObject();
    if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return;
    bool pushedMask = false;
    if (const UiNode* node = UiNodeIndex::Find(object)) {
      if (!isRoot && node->canvas && node->canvas->enabled() && node->canvas->overrideSorting())
        return;
      if (CanvasGroup* group = node->group; group && !group->IsDestroyed() && group->enabled()) {
        if (group->ignoreParentGroups()) {
          alpha = group->alpha();
          blocks = group->blocksRaycasts();
        } else {
          alpha *= group->alpha();
          blocks = blocks && group->blocksRaycasts();
        }
      }
      if (RectMask* mask = node->mask; mask && !mask->IsDestroyed() && mask->enabled()) {
        masks.push_back(mask);
        pushedMask = true;
      }
      for (size_t i = 0; i < node->graphics.size(); ++i) {
        Graphic* graphic = node->graphics[i];
        if (graphic->IsDestroyed() || !graphic->isActiveAndEnabled()) continue;
        GraphicVisit v{graphic, alpha, blocks, &masks, depth++};
        visit(v);
      }
    }
    // By index: a visit that re-parents something must not leave a dangling iterator.
    for (size_t i = 0; i < t->children().size(); ++i)
      WalkNode(t->children()[i], false, alpha, blocks, masks, depth, visit);
    if (pushedMask) masks.pop_back();
  }
};

}  // namespace rs
