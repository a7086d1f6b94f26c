#pragma once
// ProbePlayerController: the designer data of a crowd-controller template (its level type, its
// starting crowd) read without making a copy of it: a copy would wake up and take the crowd
// singleton of the scene. Links inside the template are not resolved.

#include "engine/data/template.h"
#include "game/units/player_controller.h"

namespace roadsquad {

// False when the template's root has no PlayerController; `probe` holds the read fields.
bool ProbePlayerController(const rs::Template& crowdTemplate, PlayerController& probe);

}  // namespace roadsquad
