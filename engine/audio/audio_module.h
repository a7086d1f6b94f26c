#pragma once
// RegisterAudioModule: the audio module's start-up, called once by the application (and by
// tests that load content). Registers the AudioSource component for data, the "AudioClip"
// asset kind (content/resources/**/<Name>.wav or .ogg) and makes AudioClip::Resolve load
// through Resources. It does not open the device (AudioDevice::Initialize does). Calling it
// again does nothing new.

namespace rs {

void RegisterAudioModule();

}  // namespace rs
