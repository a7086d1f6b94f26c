/*
 * Limits how often the device vibrates, using one static timer that Update advances and Haptic
 * resets. Loops are endless tween sequences that call Haptic, so they obey the same setting and
 * gap as single requests.
 */
#include "game/common/haptics/haptics_manager.h"

#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "game/persistence/custom_preferences.h"

namespace roadsquad {

void HapticsManager::VisitFields(rs::FieldVisitor& v) {
  Singleton::VisitFields(v);
  v.Field("minDelayBetweenTaptic", minDelayBetweenTaptic);
}

void HapticsManager::Awake() {
  // The device follows the stored setting from the first frame, so an "off" holds everywhere.
  rs::Haptics::SetEnabled(IsHapticEnable());
  // Starts with the gap already passed, so the first request isn't dropped.
  currentDelay = minDelayBetweenTaptic;
}

void HapticsManager::Update() {
  currentDelay += rs::Time::deltaTime();
}

void HapticsManager::Haptic(rs::HapticKind hapticType) {
  if (!IsHapticEnable()) return;
  HapticsManager* manager = Instance();
  // With a gap of 0.1, a request 0.08 seconds after the last vibration is dropped and one at 0.12
  // plays.
  if (currentDelay < manager->minDelayBetweenTaptic) return;
  rs::Haptics::Play(hapticType);
  currentDelay = 0.0f;
}

// The interval comes first, so the first vibration follows after one delay, not at once.
void HapticsManager::HapticLoop(rs::HapticKind hapticType, float delay, const rs::TweenId& id) {
  rs::Tweens::CreateSequence()
      .SetId(id)
      .AppendInterval(delay)
      .AppendCallback([hapticType] { Haptic(hapticType); })
      .SetLoops(-1);
}

void HapticsManager::StopHapticLoop(const rs::TweenId& id) {
  rs::Tweens::Kill(id);
}

bool HapticsManager::IsHapticEnable() {
  return CustomPreferences::GetBool(IS_HAPTIC_ENABLED, true);
}

void HapticsManager::SetIsHapticEnable(bool value) {
  rs::Haptics::StopAll();
  rs::Haptics::SetEnabled(value);
  CustomPreferences::SetBool(IS_HAPTIC_ENABLED, value);
}

}  // namespace roadsquad
