#pragma once
// EnemiesReplacer: a marker left on enemy groups by an A/B test that swapped enemy looks; it
// has no behaviour, and scenes may still name it.

#include "engine/core/component.h"

namespace roadsquad {

class EnemiesReplacer : public rs::Component {
  RS_COMPONENT(EnemiesReplacer)
};

}  // namespace roadsquad
