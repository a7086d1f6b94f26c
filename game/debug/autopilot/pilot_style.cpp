/*
 * Converts pilot styles to names and back, with PilotStyleName as the one source of the spelling,
 * so parsing is exact and case-sensitive.
 */
#include "game/debug/autopilot/pilot_style.h"

namespace roadsquad {
namespace {

// A new style has to be listed here too, or parsing and the name list will miss it.
constexpr PilotStyle STYLES[] = {PilotStyle::Steady, PilotStyle::Weak};

}  // namespace

std::optional<PilotStyle> ParsePilotStyle(const std::string& name) {
  for (PilotStyle style : STYLES)
    if (name == PilotStyleName(style)) return style;
  return std::nullopt;
}

const char* PilotStyleName(PilotStyle style) {
  switch (style) {
    case PilotStyle::Steady:
      return "steady";
    case PilotStyle::Weak:
      return "weak";
  }
  return "steady";
}

std::string PilotStyleNames() {
  std::string names;
  for (PilotStyle style : STYLES) {
    if (!names.empty()) names += ", ";
    names += PilotStyleName(style);
  }
  return names;
}

}  // namespace roadsquad
