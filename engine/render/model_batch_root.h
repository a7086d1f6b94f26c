#pragma once
// ModelBatchRoot: the mesh renderers below this object are the parts of one model (a soldier's
// legs, torso, head, arms and gun). Models whose parts show the same meshes with the same
// material draw in one instanced draw per pass, however many parts they have: the frame
// renderer bakes the parts' meshes once into a mesh that numbers each vertex's part, and sends
// each part's world matrix, colour and hit glow in a data texture every frame. A crowd of one
// kind of unit (at one upgrade skin) then costs one draw in the main pass and one in the shadow
// pass instead of one per part. The parts keep animating, flashing, changing skins and falling
// apart as before; a part whose shader has no whole-model form draws on its own.
//
// Parts are gathered on the first frame (Start); renderers added below later draw on their own
// unless Gather() is called again.
//
//   {"name": "Model", "components": [{"type": "ModelBatchRoot"}, ...], "children": [...]}

#include <cstdint>

#include "engine/core/component.h"

namespace rs {

class ModelBatchRoot : public Component {
  RS_COMPONENT(ModelBatchRoot)

 public:
  void Start() override;

  // Makes every mesh renderer below (switched on or off) a part of this model, numbered in
  // the order they are found; returns how many.
  int Gather();
  // What the parts' draw items carry to say which model they belong to (never 0).
  uint64_t modelId() const { return id_; }

 private:
  uint64_t id_ = 0;
};

}  // namespace rs
