#pragma once
// SafeArea: keeps a UI panel out from under a notch, a camera hole or rounded corners by
// anchoring it to the screen's safe area. Each axis can follow the safe area or keep the full
// screen (by default only the vertical one follows: the HUD clears the notch at the top and the
// gesture bar at the bottom but stays as wide as the screen). The panel should sit on a canvas
// that fills the screen, with zero offsets, so its anchors are its edges. It re-fits when the
// screen or its safe area changes (a resized window, a rotated device).
//
//   1080 x 1920 with 80 px off the top: anchors (0, 0) .. (1, 0.9583)

#include <cstdint>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"

namespace roadsquad {

class SafeArea : public rs::Component {
  RS_COMPONENT(SafeArea)

 public:
  rs::Ref<rs::RectTransform> rectTransform;  // the object's own when unset
  bool isSafeAreaX = false;
  bool isSafeAreaY = true;

  // The anchors (min, max) that fit a full-screen panel to `safe` on a screen of `screenSize`
  // pixels; an axis that does not follow the safe area spans the whole screen. The result is
  // kept inside 0..1.
  static std::pair<rs::Vector2, rs::Vector2> AnchorsFor(const rs::Rect& safe,
                                                        rs::Vector2 screenSize, bool followX,
                                                        bool followY);

  // The area the panel was last fitted to, in screen pixels.
  const rs::Rect& safeArea() const { return safeArea_; }
  // Fits the panel to the current screen now.
  void Apply();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  rs::Rect safeArea_;
  uint64_t screenVersion_ = 0;
};

}  // namespace roadsquad
