#pragma once
// InputPointerSource: the event system's default pointers and keys, read from the input
// module each frame: every listed pointer (the mouse's left button is pointer 0, fingers count
// from 1) with its phase, and the mouse hovering while no button is held (once it has moved),
// so desktop buttons highlight. Editing keys (Backspace, Delete, Enter, Escape, arrows, Home,
// End, Tab) go to UiKeyboard; typed text comes from UiKeyboard::ProcessSdlEvent.

#include <vector>

#include "engine/ui/event_system.h"

namespace rs {

class InputPointerSource {
 public:
  static void Read(std::vector<PointerSample>& out);
  // Queues this frame's editing keys for the selected text field.
  static void ForwardKeys();
  // Forgets whether the mouse was seen (tests).
  static void Reset();
};

}  // namespace rs
