#pragma once
// The game's side of start-up. RegisterGameModule registers the game's component types with
// the engine (before any content loads); StartGame starts the game's services (the publisher
// SDK through its facade) once the engine's services and content folder are ready.

#include <cstdint>
#include <string>

namespace roadsquad {

void RegisterGameModule();
void StartGame(const std::string& language = "");
// `roadsquad --autoplay`: the pilot plays `levels` levels (0: until the run's limit); the run's
// seed picks how it answers the first ambush; `pilot` names its style ("steady", "weak").
void StartAutopilot(int levels, uint32_t seed = 0, const std::string& pilot = "steady");
// `--pilot-report FILE`: opens the autopilot's per-level report; empty when it worked, else why
// not (to be called before the run starts).
std::string OpenPilotReport(const std::string& path);
// `roadsquad --watch`: the current level is made again when its content changes.
void StartLiveReload();

}  // namespace roadsquad
