#pragma once
// RegisterCameraModule: the camera module's start-up, called once by the application (and by
// tests that load content). Registers VirtualCamera and CameraBrain for data, the
// "NoiseProfile" asset kind (content/resources/**/<Name>.noise.json) and makes
// NoiseProfile::Resolve load through Resources. Calling it again does nothing new.

namespace rs {

void RegisterCameraModule();

}  // namespace rs
