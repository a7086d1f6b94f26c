#pragma once
// LevelZoomInfo: how the camera zooms when the game moves to the world map and back. Leaving
// for the map the live camera widens by zoomOutFovOffset while the map loads after
// delayToStartMapTransition; coming back, the crowd camera starts zoomInFovOffset wider and
// narrows to its own lens.

#include "engine/core/field_visitor.h"
#include "game/common/animation/animation_info.h"

namespace roadsquad {

struct LevelZoomInfo {
  float delayToStartMapTransition = 0.0f;  // seconds of real time before the map loads
  float zoomOutFovOffset = 0.0f;           // degrees added to the field of view
  AnimationInfo zoomOutOnMapTransition;
  float zoomInFovOffset = 0.0f;  // degrees the zoom-in starts wider
  AnimationInfo zoomInOnMapTransition;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("delayToStartMapTransition", delayToStartMapTransition);
    v.Field("zoomOutFovOffset", zoomOutFovOffset);
    v.Field("zoomOutOnMapTransition", zoomOutOnMapTransition);
    v.Field("zoomInFovOffset", zoomInFovOffset);
    v.Field("zoomInOnMapTransition", zoomInOnMapTransition);
  }
};

}  // namespace roadsquad
