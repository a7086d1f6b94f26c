#pragma once
// Registers the testers' tools: the debug window, the log console, the frame counter, the
// debug gesture and the per-level helpers.

namespace roadsquad {

void RegisterDebugComponents();
// Starts the log console's listening (at the game's start, so no message is missed).
void StartDebugTools();

}  // namespace roadsquad
