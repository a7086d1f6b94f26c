#pragma once
// A small self-running scene of the engine core: walkers wander with the seeded random,
// spawn and expire, so a headless run exercises creation, destruction, routines and time.

namespace roadsquad {

void RegisterCoreDemoScene();

}  // namespace roadsquad
