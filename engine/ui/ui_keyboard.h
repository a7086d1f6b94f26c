#pragma once
// UiKeyboard: typed text and editing keys on their way to the selected text field. The window
// loop hands it every SDL event (ProcessSdlEvent keeps the typed text); editing keys come from
// the input module. While a field is focused SDL text input (the on-screen keyboard on phones)
// is on. The event system delivers the queue to the selected object once per frame.

#include <string>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/event_handlers.h"

union SDL_Event;

namespace rs {

class UiKeyboard {
 public:
  using Input = std::variant<std::string, UiKey>;

  // Takes the typed text of an SDL text-input event; other events are ignored.
  static void ProcessSdlEvent(const SDL_Event& event);
  static void PushText(std::string utf8);
  static void PushKey(UiKey key);
  // Everything queued since the last call.
  static std::vector<Input> Take();
  static void Clear();

  // A text field gained (true) or lost (false) focus; starts or stops SDL text input when SDL
  // video is running.
  static void RequestTextInput(bool on);
  static bool textInputRequested();
  static inline Event<bool> textInputChanged;
};

}  // namespace rs
