#pragma once
// AudioListener: the player's ears, one for the game: a master volume and a mute over every
// source (the settings' sound switch). Changes are heard from the next audio update (within
// the frame).

namespace rs {

class AudioListener {
 public:
  static float volume();
  static void SetVolume(float volume);  // clamped to 0..1
  static bool mute();
  static void SetMute(bool mute);
  // The factor every source's volume is multiplied by.
  static float EffectiveVolume() { return mute() ? 0.0f : volume(); }
};

}  // namespace rs
