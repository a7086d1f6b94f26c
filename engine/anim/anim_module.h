#pragma once
// RegisterAnimModule: the animation module's start-up, called once by the application (and by
// tests that load content). Registers the Animator component for data, the
// "AnimatorController" asset kind (content/resources/**/<Name>.controller.json, read by
// AnimatorController::FromJson) and makes AnimatorController::Resolve load through Resources.
// Calling it again does nothing new.

namespace rs {

void RegisterAnimModule();

}  // namespace rs
