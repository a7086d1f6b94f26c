#pragma once
// AudioDevice: the sound output. Initialize(Auto) opens the system's audio device through
// SDL_mixer; when there is none (headless runs, CI, SDL_AUDIODRIVER=dummy, or the open
// fails) the game runs silent: sources play, time passes and sounds end exactly as they would
// be heard, but nothing reaches a speaker. Initialize(Silent) asks for that directly
// (--headless, tests). The first play initialises with Auto if nobody did.
//
// Sources keep their own clock (real time, unaffected by the time scale), so a sound's
// isPlaying and time are the same with or without a device.

namespace rs {

enum class AudioOutput { Auto, Silent };

class AudioDevice {
 public:
  // True when a device is open afterwards. Calling it again closes the device first.
  static bool Initialize(AudioOutput output = AudioOutput::Auto);
  // Stops every sound and closes the device; the next play initialises again.
  static void Shutdown();
  static bool IsInitialized();
  // True when nothing is heard: silent mode, or not initialised yet.
  static bool IsSilent();
  // Mixer channels allocated (0 when silent); grows when every channel is busy.
  static int channelCount();
  // Pauses and resumes the whole output (the app going to the background).
  static void SetPaused(bool paused);
};

}  // namespace rs
