#pragma once
// HapticsManager: the only gate to the vibration device. Every shot, blast, pickup and button
// vibration asks here: nothing vibrates while the player has switched vibration off, and at
// most one vibration passes per `minDelayBetweenTaptic` seconds (the rest are dropped, not
// queued), so a volley of forty bullets is one tick, not a buzz.
//
//   HapticsManager::Haptic(rs::HapticKind::Selection);
//   HapticsManager::HapticLoop(rs::HapticKind::LightImpact, 0.5f, this);  // until StopHapticLoop

#include "engine/core/field_visitor.h"
#include "engine/core/singleton.h"
#include "engine/platform/haptics.h"
#include "engine/tween/tween_id.h"

RS_ENUM_NAMES(rs::HapticKind, "Selection", "LightImpact")

namespace roadsquad {

class HapticsManager : public rs::Singleton<HapticsManager> {
  RS_COMPONENT(HapticsManager)

 public:
  // Preference key (a stored bool, on for a fresh install).
  static constexpr const char* IS_HAPTIC_ENABLED = "is_haptic_enabled";

  // Minimum gap between two vibrations, in seconds.
  float minDelayBetweenTaptic = 0.1f;

  // One vibration when allowed: on, and the gap since the last one has passed.
  static void Haptic(rs::HapticKind hapticType);
  // Haptic(hapticType) every `delay` seconds until StopHapticLoop(id).
  static void HapticLoop(rs::HapticKind hapticType, float delay, const rs::TweenId& id);
  static void StopHapticLoop(const rs::TweenId& id);

  // The player's setting. Writing it stops any vibration, switches the device and stores it.
  static bool IsHapticEnable();
  static void SetIsHapticEnable(bool value);

  // Seconds since the last vibration (for tests and the debug window).
  static float CurrentDelay() { return currentDelay; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

 private:
  static inline float currentDelay = 0.0f;
};

}  // namespace roadsquad
