#pragma once
// MaterialPropertyBlock: per-renderer overrides of its material's properties (a unit's team
// tint, the rim flash when it is hit) without copying the material. A block whose only
// difference is "_Color" still instances with its neighbours, since the colour travels per
// instance; any other entry splits the batch.

#include "engine/render/property_set.h"

namespace rs {

class MaterialPropertyBlock : public PropertySet {};

}  // namespace rs
