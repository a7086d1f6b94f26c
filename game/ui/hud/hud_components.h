#pragma once
// Registers the game screen, its counters and notifications, and the coin flights.

namespace roadsquad {

void RegisterHudComponents();

}  // namespace roadsquad
