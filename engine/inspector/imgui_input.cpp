/*
 * Feeds SDL events into the current ImGui context's io state and answers, from ImGui's own capture
 * flags, whether the game should be denied each one. ImGui refreshes those flags when it starts a
 * frame, so an answer reflects the overlay as last built. Keys go through one table whose indices
 * Setup registers as key slots and Process later looks up, so Setup has to come first.
 */
#include "engine/inspector/imgui_input.h"

#include <SDL.h>
#include <imgui.h>

#include <iterator>
#include <utility>

namespace rs {
namespace {

// ImGui's keys by the slot we give each in io.KeysDown.
constexpr std::pair<ImGuiKey, SDL_Keycode> kKeys[] = {
    {ImGuiKey_Tab, SDLK_TAB},
    {ImGuiKey_LeftArrow, SDLK_LEFT},
    {ImGuiKey_RightArrow, SDLK_RIGHT},
    {ImGuiKey_UpArrow, SDLK_UP},
    {ImGuiKey_DownArrow, SDLK_DOWN},
    {ImGuiKey_PageUp, SDLK_PAGEUP},
    {ImGuiKey_PageDown, SDLK_PAGEDOWN},
    {ImGuiKey_Home, SDLK_HOME},
    {ImGuiKey_End, SDLK_END},
    {ImGuiKey_Insert, SDLK_INSERT},
    {ImGuiKey_Delete, SDLK_DELETE},
    {ImGuiKey_Backspace, SDLK_BACKSPACE},
    {ImGuiKey_Space, SDLK_SPACE},
    {ImGuiKey_Enter, SDLK_RETURN},
    {ImGuiKey_Escape, SDLK_ESCAPE},
    {ImGuiKey_KeyPadEnter, SDLK_KP_ENTER},
    {ImGuiKey_A, SDLK_a},
    {ImGuiKey_C, SDLK_c},
    {ImGuiKey_V, SDLK_v},
    {ImGuiKey_X, SDLK_x},
    {ImGuiKey_Y, SDLK_y},
    {ImGuiKey_Z, SDLK_z},
};

// Linear search of the table; -1 means the key has no slot.
int SlotOf(SDL_Keycode key) {
  for (size_t i = 0; i < std::size(kKeys); ++i)
    if (kKeys[i].second == key) return static_cast<int>(i);
  return -1;
}

}  // namespace

void ImGuiInput::Setup() {
  ImGuiIO& io = ImGui::GetIO();
  for (size_t i = 0; i < std::size(kKeys); ++i) io.KeyMap[kKeys[i].first] = static_cast<int>(i);
}

bool ImGuiInput::Process(const SDL_Event& e, float scale) {
  ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEMOTION:
      io.MousePos =
          ImVec2(static_cast<float>(e.motion.x) * scale, static_cast<float>(e.motion.y) * scale);
      return io.WantCaptureMouse;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
      io.MousePos =
          ImVec2(static_cast<float>(e.button.x) * scale, static_cast<float>(e.button.y) * scale);
      // Other buttons have no slot here and leave before -1 could index MouseDown.
      if (button < 0) return io.WantCaptureMouse;
      // A press goes where the pointer is; its release goes where the press went.
      const bool ours = e.type == SDL_MOUSEBUTTONDOWN ? io.WantCaptureMouse : io.MouseDown[button];
      // Written only after `ours` has read the old state: a press on the game leaves the slot
      // false, so its release goes to the game even if the pointer has since moved over the
      // overlay.
      io.MouseDown[button] = e.type == SDL_MOUSEBUTTONDOWN && ours;
      return ours;
    }
    case SDL_MOUSEWHEEL:
      // Added up, since several wheel events can arrive before ImGui consumes them in a frame.
      io.MouseWheel += e.wheel.preciseY;
      io.MouseWheelH += e.wheel.preciseX;
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Keymod mods = static_cast<SDL_Keymod>(e.key.keysym.mod);
      io.KeyCtrl = mods & KMOD_CTRL;
      io.KeyShift = mods & KMOD_SHIFT;
      io.KeyAlt = mods & KMOD_ALT;
      io.KeySuper = mods & KMOD_GUI;
      const int slot = SlotOf(e.key.keysym.sym);
      // A release clears the slot even when ImGui no longer wants the keyboard, so a key held
      // while focus left does not stay down.
      if (slot >= 0) io.KeysDown[slot] = down && io.WantCaptureKeyboard;
      return io.WantCaptureKeyboard;
    }
    case SDL_TEXTINPUT:
      if (!io.WantTextInput) return false;
      io.AddInputCharactersUTF8(e.text.text);
      return true;
    default:
      return false;
  }
}

}  // namespace rs
