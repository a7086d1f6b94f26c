#pragma once
// ScriptedActions: what code does in the player's place — the autopilot or a tool pressing a
// button, answering the rate popup, closing an ad. A replay repeats the input stream, and
// whatever fingers and keys did follows from it again; these actions have no input event, so
// they are reported here for the recorder to keep.
//
// Only the outermost action counts: while input is being dispatched to the UI, or an action
// is already running (a pressed button that answers the popup), a nested report is a
// consequence of the outer one and is not raised again.
//
//   void Button::Press() {
//     ScriptedActions::Report({ScriptedAction::Kind::PressButton, ScriptedActions::PathOf(obj)});
//     ScriptedActions::Scope scope;  // what the click does follows from this press
//     onClick();
//   }

#include <string>

#include "engine/core/event.h"

namespace rs {

class GameObject;

struct ScriptedAction {
  enum class Kind { PressButton, AnswerRatePopup, CloseAd };
  Kind kind = Kind::PressButton;
  std::string target;  // PressButton: the button's object path (PathOf)
  int value = 0;       // AnswerRatePopup: the answer's number
};

class ScriptedActions {
 public:
  // Raised for each outermost action, before it takes effect.
  static inline Event<const ScriptedAction&> OnPerformed;

  // While one lives, reports are consequences and are not raised.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };
  static bool IsInsideScope();
  static void Report(const ScriptedAction& action);

  // An object's place in the loaded scenes, stable between two runs of the same game:
  // "<scene>|<root name>#<root index>/<child name>#<child index>/...".
  static std::string PathOf(const GameObject* object);
  // The object at such a path when every name and index still matches, else null.
  static GameObject* Find(const std::string& path);
};

}  // namespace rs
