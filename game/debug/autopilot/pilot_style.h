#pragma once
// PilotStyle: how the autopilot plays (`--pilot NAME`). The steady pilot is the designers'
// yardstick: it waits for every fight to end, buys the upgrades its currency pays for and
// watches every ad it is offered. The weak pilot plays like a new player who never watches an
// ad: it walks on through enemy groups, never buys an upgrade, and answers the set pieces the
// cheapest way that lets the level go on. Comparing the two shows how hard a level really is.

#include <optional>
#include <string>

namespace roadsquad {

enum class PilotStyle {
  Steady,
  Weak,
};

// "steady" or "weak"; nothing for any other name.
std::optional<PilotStyle> ParsePilotStyle(const std::string& name);
const char* PilotStyleName(PilotStyle style);
// The names --pilot accepts, for messages ("steady, weak").
std::string PilotStyleNames();

}  // namespace roadsquad
