#pragma once
// SdkOverlay: the building blocks the SDK's windowed presenters share (the ad overlay and the
// rate popup): a screen overlay canvas at a given sorting order, scaled from the game's
// 1080 x 1920 reference, kept across scene loads, whose full-screen backdrop takes every touch
// so nothing below it reacts; a child that follows the screen's safe area; rounded panels,
// outlined white labels and buttons in the game's look.
//
// Everything is plain engine UI, so it works headless (layout and touches need no GPU).

#include <string>

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace rs {

// Sits on an SDK overlay's canvas and keeps it usable while it is up: its safe-area child
// follows the screen (a resized window, a rotated phone), and when a scene load took the event
// system away the next scene's is found, or one is made, so the overlay's buttons still work.
class SdkOverlayCanvas : public Component {
  RS_COMPONENT(SdkOverlayCanvas)

 public:
  void SetSafeArea(RectTransform* safeArea);
  void Update() override;

 private:
  void FitSafeArea();

  Ref<RectTransform> safeArea_;
  uint64_t fittedScreen_ = 0;
};

}  // namespace rs

namespace rs::SdkOverlay {

// The root of a new overlay canvas with its backdrop in `backdrop` colour (a raycast target
// over the whole screen). Also makes sure the scene has an event system, so the overlay's
// buttons can be pressed.
RectTransform* CreateCanvas(const std::string& name, int sortingOrder, Color backdrop);

// A child of `root` (made by CreateCanvas) stretched over the screen's safe area.
RectTransform* CreateSafeArea(RectTransform* root);

// A rectangle under `parent`: anchors at `anchor`, pivot `pivot`, at `position`, `size` big.
RectTransform* Place(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 pivot,
                     Vector2 position, Vector2 size);

// A rounded panel (sliced, so any size keeps its corners); not a raycast target.
UiImage* AddPanel(RectTransform* rect, Color color, int cornerRadius = 48);

// A bold white label with a dark outline, wrapping inside its rectangle and shrinking (down
// to half its size) when the text would not fit.
Text* AddLabel(RectTransform* rect, const std::string& text, int fontSize,
               TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::White());

// A rounded button of `color` with a centred label; `label` may be empty.
Button* AddButton(RectTransform* rect, Color color, const std::string& label, int fontSize);

}  // namespace rs::SdkOverlay
