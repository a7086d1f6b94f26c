/*
 * Measures how the screen's shape compares with the authored one and scales a camera value to
 * match. Callers pass ScreenRatio's result to Scale, or to ScaleFieldOfView, which adds the limits
 * an angle needs.
 */
#include "game/camera/scaling_mode.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/screen.h"
#include "game/common/custom_debug.h"

namespace roadsquad::camera_scaling {

float ScreenRatio() {
  return ScreenRatio(static_cast<float>(rs::Screen::width()),
                     static_cast<float>(rs::Screen::height()));
}

float ScreenRatio(float screenWidth, float screenHeight) {
  // The negated comparisons also catch NaN. A ratio of 1 is neutral: no mode changes the value.
  if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return 1.0f;
  return screenHeight / screenWidth / NORMAL_RESOLUTION;
}

float Scale(float value, ScalingMode mode, float logBase, float ratio) {
  switch (mode) {
    case ScalingMode::LinearScaling:
      return value * ratio;
    case ScalingMode::LogarithmScaling: {
      // With a base above 1 the logarithm turns negative here and would narrow the view.
      if (ratio < 1.0f) return value;
      if (!(logBase > 0.0f) || logBase == 1.0f) {
        // ln(1) = 0 would divide by zero and send the view to infinity.
        CustomDebug::LogWarning("camera scaling: logBase ", logBase,
                                " is not a logarithm base; the view keeps its size");
        return value;
      }
      // 1080 x 2340 gives ratio 1.21875; with base 2 the factor is about 1.285, so 58 becomes
      // about 74.6.
      return value * (std::log(ratio) / std::log(logBase) + 1.0f);
    }
    case ScalingMode::None:
      return value;
  }
  CustomDebug::LogWarning("There is no realization for this mode");
  return value;
}

float ScaleFieldOfView(float fieldOfView, ScalingMode mode, float logBase, float ratio) {
  const float scaled = Scale(fieldOfView, mode, logBase, ratio);
  // A base below 1 can bring the result to zero: base 0.5 at ratio 2 gives a factor of -1 + 1.
  if (!std::isfinite(scaled) || scaled <= 0.0f) return fieldOfView;
  return std::min(scaled, MAX_FIELD_OF_VIEW);
}

}  // namespace roadsquad::camera_scaling
