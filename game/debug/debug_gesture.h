#pragma once
// DebugGesture: how testers open the debug window: four quick taps (within 1.5 s) in the
// screen's top-left corner, or F1 / the backquote key on desktop. It raises the touch
// manager's OnDebug, which the window manager answers with the debug window.
//
// ROADSQUAD_DEBUG_OPEN=debug|console|settings opens that 1.5 s after the game screen is first
// shown (pictures for the documentation, with --screenshot).

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace roadsquad {

class DebugGesture : public rs::Component {
  RS_COMPONENT(DebugGesture)

 public:
  static constexpr int TAPS = 4;
  float tapWindowSeconds = 1.5f;
  float cornerShare = 0.15f;  // of the screen's width and height

  void VisitFields(rs::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void OpenRequested();
  int taps = 0;
  double firstTapTime = 0.0;
  std::string openOnStart;
};

}  // namespace roadsquad
