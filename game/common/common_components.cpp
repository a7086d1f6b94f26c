/*
 * Registers the shared touch, haptics and audio component classes with the engine's component
 * registry, one call per class. A new shared component needs its include and its own Register call
 * here before data files can name it.
 */
#include "game/common/common_components.h"

#include "engine/data/component_registry.h"
#include "game/common/audio/animator_state_sound.h"
#include "game/common/audio/audio_player.h"
#include "game/common/audio/audio_source_controller.h"
#include "game/common/audio/audio_unit_player.h"
#include "game/common/audio/game_event_sound.h"
#include "game/common/audio/sound_manger.h"
#include "game/common/haptics/haptic_settings_button.h"
#include "game/common/haptics/haptics_manager.h"
#include "game/common/touch_manager.h"

namespace roadsquad {

void RegisterCommonComponents() {
  rs::ComponentRegistry::Register<TouchManager>();
  rs::ComponentRegistry::Register<HapticsManager>();
  rs::ComponentRegistry::Register<HapticSettingsButton>();
  // Declared in the same header as HapticSettingsButton, so it has no include of its own.
  rs::ComponentRegistry::Register<HapticButton>();
  rs::ComponentRegistry::Register<AnimatorStateSound>();
  rs::ComponentRegistry::Register<AudioPlayer>();
  rs::ComponentRegistry::Register<AudioSourceController>();
  rs::ComponentRegistry::Register<AudioUnitPlayer>();
  rs::ComponentRegistry::Register<ButtonPressSound>();
  rs::ComponentRegistry::Register<GameEventSound>();
  rs::ComponentRegistry::Register<SoundManger>();
}

}  // namespace roadsquad
