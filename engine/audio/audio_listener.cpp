/*
 * Holds the one master volume and mute flag that sources multiply into their own volume.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

namespace rs {
namespace {
struct ListenerState {
  float volume = 1.0f;
  bool mute = false;
};
ListenerState& State() {
  static ListenerState state;
  return state;
}
}  // namespace

float AudioListener::volume() {
  return State().volume;
}
void AudioListener::SetVolume(float volume) {
  // Clamp would pass a NaN on, so non-finite values become full volume.
  State().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}
bool AudioListener::mute() {
  return State().mute;
}
void AudioListener::SetMute(bool mute) {
  State().mute = mute;
}

}  // namespace rs
