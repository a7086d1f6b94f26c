#pragma once
// Registers the start and finish helicopters, their flight routes (PathAnimation) and their
// rotors so level templates can name them.

namespace roadsquad {

void RegisterHelicopterComponents();

}  // namespace roadsquad
