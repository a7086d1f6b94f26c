#pragma once
// Registers the start and finish helicopters and their flight paths.

namespace roadsquad {

void RegisterHelicopterComponents();

}  // namespace roadsquad
