#pragma once
// FloatingJoystick: the stick the game uses. Touching anywhere in its area puts the ring under
// the finger and shows the ring and knob images; dragging beyond the ring pulls the ring after
// the finger (unless isCenterStatic); lifting the finger puts the ring back at its rest place
// and hides the images.
//
// While a finger is down it raises OnJoystick(Direction) every physics step (a zero direction
// inside the dead zone); lifting the finger raises OnJoystickFinish once. The leader point
// listens to both.
//
//   FloatingJoystick::OnJoystick.Add(this, &PointToFollow::FloatingJoystick_OnJoystick);

#include <vector>

#include "engine/core/event.h"
#include "engine/ui/ui_image.h"
#include "game/units/joystick.h"

namespace roadsquad {

class FloatingJoystick : public Joystick {
  RS_COMPONENT(FloatingJoystick)

 public:
  static inline rs::Event<rs::Vector2> OnJoystick;
  static inline rs::Event<> OnJoystickFinish;

  bool isCenterStatic = false;
  std::vector<rs::Ref<rs::UiImage>> joystickImages;  // ring and knob, shown while held

  rs::Vector2 InitialAnchoredPosition() const { return initialAnchoredPosition; }

  void OnPointerDown(rs::PointerEventData& eventData) override;
  void OnPointerUp(rs::PointerEventData& eventData) override;
  void FixedUpdate() override;
  void VisitFields(rs::FieldVisitor& v) override;

 protected:
  void SetUp() override;
  void HandleInput(float magnitude, rs::Vector2 normalised, rs::Vector2 radius,
                   const rs::RenderCamera* cam) override;

 private:
  void ShowImages(bool isShown);

  rs::Vector2 initialAnchoredPosition{0.0f};
};

}  // namespace roadsquad
