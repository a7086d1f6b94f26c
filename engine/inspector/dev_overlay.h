#pragma once
// DevOverlay (`roadsquad --inspector`, a team tool): an overlay drawn with Dear ImGui over the
// game, through the engine's renderer. F12 hides and shows it. While it is under the pointer or
// a text field of it is being typed into, it takes the input before the game does.
//
// Tabs: the scene tree of every loaded scene, and the selected object with each component's
// fields (read live, edited through FieldEditor with the loader's own checks); the frame's
// phases as a graph with the renderer's draw calls; the physics layers and which collide; the
// preference store's saved keys.
//
// ROADSQUAD_INSPECT=<object name> selects an object at start (screenshots, bug reports);
// ROADSQUAD_INSPECT_TAB=<tab> ("Frame", "Physics", "Saved keys") opens that tab instead.

#include <glm/vec2.hpp>

union SDL_Event;

namespace rs {

class GameObject;
class RenderDevice;

class DevOverlay {
 public:
  static void Open();
  static bool IsOpen();
  static void Close();
  // The window loop's events; true when the inspector keeps one from the game.
  static bool ProcessSdlEvent(const SDL_Event& event, float pixelScale);
  // Builds and draws the overlay (the renderer's overlay, after the game's UI).
  static void Draw(RenderDevice& device, glm::ivec2 size);
  static void Select(GameObject* object);
};

}  // namespace rs
