/*
 * Gives the model an id from a shared counter on its first Gather and stamps it, with part numbers
 * from 0, on the mesh renderers found below.
 */
#include "engine/render/model_batch_root.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace rs {

void ModelBatchRoot::Start() {
  Gather();
}

int ModelBatchRoot::Gather() {
  static uint64_t lastId = 0;
  if (id_ == 0) id_ = ++lastId;
  std::vector<MeshRenderer*> renderers;
  gameObject()->GetComponentsInChildren(renderers, true);
  int part = 0;
  for (MeshRenderer* renderer : renderers) renderer->SetModelPart(id_, part++);
  return part;
}

}  // namespace rs
