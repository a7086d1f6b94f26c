#pragma once
// MapWindow: the world map's only window. It names the level ahead and carries the Play button:
// pressing it hides the window (destroying it) and raises OnPlayButtonClicked in the same call,
// which the map controller answers by marching the map crowd into the next zone and loading the
// game scene.

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/base_window.h"

namespace roadsquad {

class MapWindow : public BaseWindow {
  RS_COMPONENT(MapWindow)

 public:
  static inline rs::Event<rs::Vector2> OnDebugZoomButtonClick;
  static inline rs::Event<> OnPlayButtonClicked;

  rs::Ref<rs::UiImage> firstFingerSpot;
  rs::Ref<rs::Button> playButton;
  rs::Ref<rs::Button> debugZoomButton;
  // Shows "LEVEL n" for the level the Play button starts.
  rs::Ref<rs::Text> levelText;

  // The level the Play button starts, counted from 1.
  void SetLevelNumber(int number);
  void PlayButton_OnClick();
  void DebugZoomButton_OnClick() {}
  bool IsPlayPressed() const { return isPlayPressed; }

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  bool isPlayPressed = false;
};

}  // namespace roadsquad
