#pragma once
// ScalingMode: how a camera's view widens on screens taller than 16:9 portrait, so a 9:19.5
// phone sees as much of the road's width as a 9:16 one. The scalers (VirtualCameraScale for
// virtual cameras, CameraScaler for plain ones) share the arithmetic below.
//
//   ratio = screen height / screen width / NORMAL_RESOLUTION   (1 on 1080 x 1920)
//   LinearScaling     value * ratio
//   LogarithmScaling  value * (ln(ratio) / ln(logBase) + 1), only when ratio >= 1
//   None              value

#include "engine/core/field_visitor.h"

namespace roadsquad {

enum class ScalingMode { LinearScaling = 0, LogarithmScaling = 1, None = 2 };

namespace camera_scaling {

// Height to width of the screen the views are authored for (16:9 held upright).
inline constexpr float NORMAL_RESOLUTION = 1.7777778f;
// A view never opens wider than this, whatever the screen: past it the projection degenerates.
inline constexpr float MAX_FIELD_OF_VIEW = 170.0f;

// Screen height / width / NORMAL_RESOLUTION for the current screen.
float ScreenRatio();
float ScreenRatio(float screenWidth, float screenHeight);

// `value` (a field of view in degrees or an orthographic size) scaled for `ratio`. A mode
// without a rule, or a logarithm base that is not a valid one (<= 0 or 1), leaves the value as
// it is and says so in the debug log.
float Scale(float value, ScalingMode mode, float logBase, float ratio);

// Scale() for a field of view, kept inside (0, MAX_FIELD_OF_VIEW].
float ScaleFieldOfView(float fieldOfView, ScalingMode mode, float logBase, float ratio);

}  // namespace camera_scaling
}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::ScalingMode, "LinearScaling", "LogarithmScaling", "None")
