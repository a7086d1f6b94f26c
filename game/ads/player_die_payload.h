#pragma once
// The text sent with the "player_die" analytics event: where the crowd's leader fell and in
// which level, in the record text form saved records use:
//   {"position":{"x":12.5,"y":-3.25},"levelKey":"level_3"}
// "x" is the leader's world x and "y" its world z (the road plane), each the shortest text
// that reads back to the same float.
//
//   QuilloController::TrackEvent(AnalyticKeys::PLAYER_DIE, 0, 0,
//                                PlayerDiePayload({leader.x, leader.z}, level->LevelKey()), "");

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace roadsquad {

std::string PlayerDiePayload(rs::Vector2 position, std::string_view levelKey);

}  // namespace roadsquad
