#pragma once
// engine/audio: sounds over SDL2_mixer, and silent runs that keep the same timing.
//
// Types:
// - AudioClip (audio_clip.h): a sound in memory, from a WAV or OGG file or from samples; its
//   length is known without a device.
// - AudioSynth (audio_synth.h): shots, explosions, pickups and clicks made in code from tones
//   and noise with envelopes.
// - AudioScore (audio_score.h): music as notes in a ".score" file, rendered by the synthesiser
//   when loaded, so a loop costs kilobytes.
// - AudioSource (audio_source.h): the component that plays a clip (play, stop, pause,
//   unpause, time, loop, volume, pitch, mute, playOnAwake) and one-shots over it.
// - AudioListener (audio_listener.h): master volume and mute.
// - AudioDevice (audio_device.h): opens the device, or runs silent (headless, CI,
//   SDL_AUDIODRIVER=dummy, no device).
// - AudioSystem (audio_system.h): advances playing sources after the Update phase.
//
// Guarantees: a sound's clock is the same with or without a device: real time (not the time
// scale), advanced once a frame; isPlaying() stays true until the clip's length (over the
// pitch) has passed, so code that waits for a sound to end behaves the same in silent runs.
// Bad files give a clear error and no clip; playing without a clip or on a disabled source is
// a logged no-op. Nothing here throws.
//
// Start-up: RegisterAudioModule() (audio_module.h) registers AudioSource for data and the
// "AudioClip" asset kind (.wav and .ogg below content/resources/); AudioDevice::Initialize
// opens the output (Silent for headless runs) and AudioDevice::Shutdown closes it at exit.
//
// Example:
//   AudioDevice::Initialize();                              // or AudioOutput::Silent
//   auto boom = AudioSynth::Render("Boom", AudioSynth::Explosion());
//   auto* speaker = tank->AddComponent<AudioSource>();
//   speaker->playOnAwake = false;
//   speaker->PlayOneShot(boom, 0.8f);
//   auto music = AudioClip::FromFile(dir / "music.ogg", &error);
//   radio->SetClip(music);
//   radio->loop = true;
//   radio->Play();
//   AudioListener::SetMute(!soundEnabled);

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_score.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_synth.h"
#include "engine/audio/audio_system.h"
