/*
 * Buffers typed text and editing keys in arrival order in one static queue until Take empties it.
 * SDL text enters only while text input is requested; direct calls to PushText and PushKey are not
 * held to that. Clear drops the queue but leaves the request as it is.
 */
#include "engine/ui/ui_keyboard.h"

#include <SDL.h>

namespace rs {
namespace {
struct KeyboardState {
  std::vector<UiKeyboard::Input> queue;
  bool requested = false;
};
KeyboardState& State() {
  static KeyboardState state;
  return state;
}
constexpr size_t MAX_QUEUED = 256;  // a stuck frame never grows the queue without end
}  // namespace

void UiKeyboard::PushText(std::string utf8) {
  if (utf8.empty() || State().queue.size() >= MAX_QUEUED) return;
  State().queue.emplace_back(std::move(utf8));
}

void UiKeyboard::ProcessSdlEvent(const SDL_Event& event) {
  if (event.type == SDL_TEXTINPUT && State().requested) PushText(event.text.text);
}

void UiKeyboard::PushKey(UiKey key) {
  if (State().queue.size() >= MAX_QUEUED) return;
  State().queue.emplace_back(key);
}

std::vector<UiKeyboard::Input> UiKeyboard::Take() {
  std::vector<Input> out;
  out.swap(State().queue);
  return out;
}

void UiKeyboard::Clear() {
  State().queue.clear();
}

void UiKeyboard::RequestTextInput(bool on) {
  if (State().requested == on) return;
  // Stored before the event goes out, so a listener reads the new state and a repeated request
  // returns at once.
  State().requested = on;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    if (on)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  textInputChanged(on);
}

bool UiKeyboard::textInputRequested() {
  return State().requested;
}

}  // namespace rs
