#pragma once
// Haptics: the short vibrations that go with shots, explosions, pickups and button presses.
// Two kinds are used: the selection tick (a resource reaching a gate, a pickup) and the light
// impact (an explosion, a chest opening). A request plays on a connected rumble device when
// there is one (a game controller's rumble, or another SDL haptic device); otherwise it does
// nothing but say so in the debug log. Off (the player's setting) drops every request.
//
// The game's throttling and the stored on/off setting live in the game's haptics manager;
// this is only the device. Everything runs on the main thread.
//
//   Haptics::SetEnabled(settings.haptics);
//   Haptics::Selection();

#include <cstdint>

namespace rs {

enum class HapticKind { Selection, LightImpact };

class Haptics {
 public:
  static void Selection() { Play(HapticKind::Selection); }
  static void LightImpact() { Play(HapticKind::LightImpact); }
  static void Play(HapticKind kind);

  // Off also stops a vibration in progress. On by default.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  static void StopAll();

  // Whether requests may look for a device at all (headless runs switch it off, so they never
  // touch the controller subsystem). On by default.
  static void SetDeviceSearch(bool enabled);
  // True when a rumble device is open (looks for one first if allowed).
  static bool HasDevice();
  // Closes the device (application exit).
  static void Shutdown();

  // Test hook: what was asked for since the last reset. Requests made while disabled are not
  // counted anywhere.
  struct Counters {
    int requests = 0;  // accepted requests, both kinds
    int selection = 0;
    int lightImpact = 0;
    int played = 0;  // requests that reached a device
  };
  static Counters counters();
  static void ResetCounters();
};

}  // namespace rs
