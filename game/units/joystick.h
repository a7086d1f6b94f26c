#pragma once
// Joystick: the on-screen stick of the game canvas. Its own rectangle is the touch area; the
// ring (background) and the knob (handle, a child of the ring) show the deflection. Pressing
// and dragging gives Direction: each axis in [-1, 1], length at most 1, zero inside the dead
// zone (a length at or below deadZone, in ring radii). Axes may be restricted (AxisOptions)
// and snapped to -1, 0 or 1.
//
// The stick is a scene singleton so that other parts of the game can end a held stick:
//   if (Joystick* stick = Joystick::InstanceIfExists()) stick->Release();
// performs the full pointer up without a pointer (the floating stick then reports its end).
//
// Screen conversions use the canvas's camera in screen-space-camera mode and none for
// overlays. Outside a canvas the stick logs "The Joystick is not placed inside a canvas" and
// does nothing.

#include <optional>

#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/render/render_camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace roadsquad {

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public rs::Singleton<Joystick>,
                 public rs::IPointerDownHandler,
                 public rs::IDragHandler,
                 public rs::IPointerUpHandler {
  RS_COMPONENT(Joystick)

 public:
  float handleRange = 1;  // knob travel in ring radii
  float deadZone = 0;     // input length at or below which the input is zero
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  rs::Ref<rs::RectTransform> background;  // the ring
  rs::Ref<rs::RectTransform> handle;      // the knob, a child of the ring

  // --- Outputs ---
  float Horizontal() const;
  float Vertical() const;
  rs::Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  // The raw input (before snapping).
  rs::Vector2 Input() const { return input; }
  bool IsInputActive() const { return isInputActive; }

  // --- Settings ---
  float HandleRange() const { return handleRange; }
  void SetHandleRange(float value);
  float DeadZone() const { return deadZone; }
  void SetDeadZone(float value);
  AxisOptions GetAxisOptions() const { return axisOptions; }
  void SetAxisOptions(AxisOptions value) { axisOptions = value; }
  bool SnapX() const { return snapX; }
  void SetSnapX(bool value) { snapX = value; }
  bool SnapY() const { return snapY; }
  void SetSnapY(bool value) { snapY = value; }

  // --- UI events ---
  void OnPointerDown(rs::PointerEventData& eventData) override;
  void OnDrag(rs::PointerEventData& eventData) override;
  void OnPointerUp(rs::PointerEventData& eventData) override;
  // The pointer up without a pointer: ends a held stick (teleports, windows, rush mode).
  void Release();

  void VisitFields(rs::FieldVisitor& v) override;
  void Start() override;

 protected:
  // Runs once, when the component first runs (or at the first event, whichever comes first).
  virtual void SetUp();
  // `input` is the deflection in ring radii; sets it to zero inside the dead zone and to unit
  // length beyond the ring.
  virtual void HandleInput(float magnitude, rs::Vector2 normalised, rs::Vector2 radius,
                           const rs::RenderCamera* cam);
  // A screen point as an anchored position of the ring inside the touch area; zero when the
  // point can't be converted.
  rs::Vector2 ScreenPointToAnchoredPosition(rs::Vector2 screenPosition) const;
  // The camera for screen conversions, chosen at pointer down and at every drag.
  void ChooseCamera();
  const rs::RenderCamera* Cam() const { return rs::CameraPtr(cam); }
  // Whether set-up found a canvas (the stick works only then).
  bool IsUsable();
  rs::Vector2 RingRadius() const;

  rs::Ref<rs::RectTransform> baseRect;
  rs::Ref<rs::Canvas> canvas;
  std::optional<rs::RenderCamera> cam;
  rs::Vector2 input{0.0f};
  bool isInputActive = false;
  bool isSetUp = false;

 private:
  float SnapFloat(float value, AxisOptions snapAxis) const;
};

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::AxisOptions, "Both", "Horizontal", "Vertical")
