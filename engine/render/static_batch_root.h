#pragma once
// StaticBatchRoot: scenery under this object never moves, so on its first frame it bakes the
// meshes of its children into a few combined meshes, one per material and per square of the
// ground (cellSize metres on a side, in the root's x and z), and draws those instead. A level's
// rocks, cacti, fences and tents then cost a handful of draws in the main and the shadow pass
// instead of one per kind of prop, while the camera still culls squares out of view.
//
// What is baked: enabled MeshRenderers with a mesh on active objects below the root, opaque
// materials, no property block. They are switched off (their objects, colliders included,
// stay); the combined renderers are children of the root named "Static batch", keeping the
// layer and the shadow flags they were grouped by. Anything added or moved later is not
// baked again, so only scenery that stays put belongs under a root. A root with fewer than
// two such renderers is left as it is.
//
//   {"name": "Props", "components": [{"type": "StaticBatchRoot"}], "children": [...]}

#include "engine/core/component.h"

namespace rs {

class StaticBatchRoot : public Component {
  RS_COMPONENT(StaticBatchRoot)

 public:
  // Designer-set: the side of a ground square in metres. Bigger squares mean fewer draws but
  // more vertices drawn outside the view.
  float cellSize = 100.0f;

  void VisitFields(FieldVisitor& visitor) override;
  void Start() override;

  // Bakes now (Start does it once); returns how many combined renderers were made.
  int Combine();
  // How many source renderers the last Combine switched off.
  int combinedRenderers() const { return combinedRenderers_; }

 private:
  bool combined_ = false;
  int combinedRenderers_ = 0;
};

}  // namespace rs
