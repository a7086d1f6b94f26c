#pragma once
// Registers the autopilot's route so level templates can carry one.

namespace roadsquad {

void RegisterAutopilotComponents();

}  // namespace roadsquad
