#include "game/camera/tablet_canvas_scaler.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/screen.h"

namespace roadsquad {

bool TabletCanvasScaler::IsTabletScreen(float width, float height) {
  if (!(width > 0.0f)) return false;
  return height / width < NORMAL_RESOLUTION - ACCURACY;
}

void TabletCanvasScaler::Awake() {
  // Set either way, so a phone after a tablet (a resized window, a test) does not stay "tablet".
  isTablet = IsTabletScreen(static_cast<float>(rs::Screen::width()),
                            static_cast<float>(rs::Screen::height()));
  if (!isTablet) return;
  if (auto* scaler = GetComponent<rs::CanvasScaler>())
    scaler->SetReferenceResolution(TABLET_RESOLUTION);
}

void TabletCanvasScaler::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("TABLET_RESOLUTION", TABLET_RESOLUTION);
}

}  // namespace roadsquad
