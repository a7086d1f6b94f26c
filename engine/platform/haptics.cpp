/*
 * Turns each haptic request into a rumble on one SDL device, held in a single state object that
 * all the functions share. Play drops a controller that has been unplugged, searches for a device
 * when none is open, and sends the pattern for the requested kind. A search prefers game
 * controllers to other haptic devices and starts the SDL subsystems on first use. Shutdown closes
 * the device before it releases them.
 */
#include "engine/platform/haptics.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace rs {
namespace {

// How long to wait before looking for a device again after finding none: plugging a
// controller in mid-game works, without searching on every shot.
constexpr Uint64 SEARCH_INTERVAL_MS = 2000;

struct Pattern {
  Uint16 lowFrequency;  // controller motors, 0..65535
  Uint16 highFrequency;
  float strength;  // other haptic devices, 0..1
  Uint32 milliseconds;
};

Pattern PatternOf(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection:
      return {0x1800, 0x4000, 0.25f, 15};
    case HapticKind::LightImpact:
      return {0x5000, 0x3000, 0.45f, 40};
  }
  return {0, 0, 0, 0};
}

const char* NameOf(HapticKind kind) {
  return kind == HapticKind::Selection ? "selection" : "light impact";
}

// At most one of controller and haptic is set: Search stops at the first device that rumbles and
// runs only when none is open.
struct HapticsState {
  bool enabled = true;
  bool searchAllowed = true;
  bool subsystemUp = false;
  // Once set, Search gives up at once until Shutdown clears it.
  bool subsystemFailed = false;
  Uint64 lastSearch = 0;
  bool searched = false;
  SDL_GameController* controller = nullptr;
  SDL_Haptic* haptic = nullptr;
  Haptics::Counters counters;
};

HapticsState& State() {
  static HapticsState state;
  return state;
}

void CloseDevice() {
  HapticsState& s = State();
  if (s.controller) SDL_GameControllerClose(s.controller);
  if (s.haptic) SDL_HapticClose(s.haptic);
  s.controller = nullptr;
  s.haptic = nullptr;
}

// An unplugged controller is closed here, which lets the caller's Search open another device.
bool DeviceStillThere() {
  HapticsState& s = State();
  if (s.controller && !SDL_GameControllerGetAttached(s.controller)) CloseDevice();
  return s.controller || s.haptic;
}

void Search() {
  HapticsState& s = State();
  if (!s.searchAllowed || s.subsystemFailed) return;
  const Uint64 now = SDL_GetTicks64();
  // The searched flag lets the first search run whatever the clock says. After a search at 10000
  // ms the next one can run at 12000 ms.
  if (s.searched && now - s.lastSearch < SEARCH_INTERVAL_MS) return;
  s.searched = true;
  s.lastSearch = now;
  if (!s.subsystemUp) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
      s.subsystemFailed = true;
      Log::Debug("haptics: no controller or haptic support (", SDL_GetError(), ")");
      return;
    }
    s.subsystemUp = true;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (!c) continue;
    if (SDL_GameControllerHasRumble(c)) {
      s.controller = c;
      Log::Info("haptics: rumble on '",
                SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "controller", "'");
      return;
    }
    SDL_GameControllerClose(c);
  }
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (!h) continue;
    // SDL plays a simple rumble only after SDL_HapticRumbleInit has succeeded on the device.
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      s.haptic = h;
      Log::Info("haptics: rumble on '", SDL_HapticName(i) ? SDL_HapticName(i) : "haptic device",
                "'");
      return;
    }
    SDL_HapticClose(h);
  }
}

}  // namespace

void Haptics::Play(HapticKind kind) {
  HapticsState& s = State();
  if (!s.enabled) return;
  // Counted before a device is looked for, so requests can run ahead of played.
  ++s.counters.requests;
  ++(kind == HapticKind::Selection ? s.counters.selection : s.counters.lightImpact);
  if (!DeviceStillThere()) Search();
  const Pattern p = PatternOf(kind);
  bool played = false;
  if (s.controller)
    played = SDL_GameControllerRumble(s.controller, p.lowFrequency, p.highFrequency,
                                      p.milliseconds) == 0;
  else if (s.haptic)
    played = SDL_HapticRumblePlay(s.haptic, p.strength, p.milliseconds) == 0;
  if (played)
    ++s.counters.played;
  else
    Log::Debug("haptics: ", NameOf(kind), " (no rumble device)");
}

void Haptics::SetEnabled(bool enabled) {
  StopAll();
  State().enabled = enabled;
}

bool Haptics::IsEnabled() {
  return State().enabled;
}

void Haptics::StopAll() {
  HapticsState& s = State();
  // A rumble with zero strength replaces the running one, which is how SDL stops it.
  if (s.controller) SDL_GameControllerRumble(s.controller, 0, 0, 0);
  if (s.haptic) SDL_HapticRumbleStop(s.haptic);
}

void Haptics::SetDeviceSearch(bool enabled) {
  State().searchAllowed = enabled;
  if (!enabled) CloseDevice();
}

bool Haptics::HasDevice() {
  if (!DeviceStillThere()) Search();
  return DeviceStillThere();
}

void Haptics::Shutdown() {
  HapticsState& s = State();
  CloseDevice();
  // SDL counts subsystem starts, so the quit is sent only to balance a start that succeeded.
  if (s.subsystemUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
  s.subsystemUp = false;
  s.subsystemFailed = false;
  // A later request may then search again without waiting out the interval.
  s.searched = false;
}

Haptics::Counters Haptics::counters() {
  return State().counters;
}
void Haptics::ResetCounters() {
  State().counters = {};
}

}  // namespace rs
