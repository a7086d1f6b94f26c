/*
 * Turns layer names into bit masks and back through the layer names held in the physics settings.
 */
#include "engine/physics/layer_mask.h"

#include "engine/core/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"

namespace rs {

int LayerMask::MaskOf(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("LayerMask: no layer named '", name, "'");
      continue;
    }
    // The shift is unsigned so that layer 31 can reach the top bit; layers 8 and 9 give 256 | 512
    // = 768.
    mask |= static_cast<int>(1u << layer);
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
  return Physics::settings().LayerFromName(name);
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Physics::settings().layerNames[static_cast<size_t>(layer)];
}

void LayerMask::VisitFields(FieldVisitor& visitor) {
  visitor.Field("value", value);
}

}  // namespace rs
