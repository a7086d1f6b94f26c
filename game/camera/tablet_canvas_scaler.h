#pragma once
// TabletCanvasScaler: on a squat screen (a tablet, clearly wider than 16:9 held upright) the
// phone layout would leave the HUD tiny and far apart, so the canvas scaler on the same object
// switches to a reference resolution made for tablets. IsTablet tells other UI which layout
// is in use.
//
//   1536 x 2048 (1.33 high per wide)  tablet
//   1080 x 1620 (1.5)                 phone

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"

namespace roadsquad {

class TabletCanvasScaler : public rs::Component {
  RS_COMPONENT(TabletCanvasScaler)

 public:
  static constexpr float NORMAL_RESOLUTION = 1.7777778f;
  // How far below 16:9 the height-to-width ratio must fall to count as a tablet.
  static constexpr float ACCURACY = 0.3f;

  rs::Vector2 TABLET_RESOLUTION{1440.0f, 1660.0f};

  // The last screen a TabletCanvasScaler looked at was a tablet.
  static bool IsTablet() { return isTablet; }
  // A screen of this size counts as a tablet (height / width < NORMAL_RESOLUTION - ACCURACY).
  static bool IsTabletScreen(float width, float height);

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;

 private:
  static inline bool isTablet = false;
};

}  // namespace roadsquad
