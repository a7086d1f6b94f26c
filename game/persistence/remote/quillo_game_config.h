#pragma once
// QuilloGameConfig: the game's remote configuration record. Its member names are the remote
// configuration keys; the publisher fills them at start-up and changes them without a build.
// Everything is unset (empty text, 0) until the SDK has loaded its configuration; the game
// keeps no defaults of its own. A switch is on only when its value is exactly 1.
//
// Level and chunk path lists are outside input: FromRemote screens them (see
// remote_path_screen.h) so that a list naming a file outside the resources folder is dropped
// and the game keeps its built-in list.

#include <string>

#include "engine/core/field_visitor.h"

namespace rs {
class RemoteConfig;
}

namespace roadsquad {

struct QuilloGameConfig {
  std::string pregenerated_levels;        // JSON of the level order ({"levels":[{"path":...}]})
  int is_alternative_characters = 0;      // 1: alternative unit models and icons
  int is_stories_available = 0;           // 1: bandit ambushes
  int is_reward_truck_available = 0;      // 1: the rewarded truck
  std::string disabled_chunks;            // chunk names kept out of generation
  int levels_between_bonus_level = 0;     // bonus level spacing of the chunk generator
  std::string pregenerated_bonus_levels;  // JSON of the bonus chunk paths

  void VisitFields(rs::FieldVisitor& v);

  // The record as the SDK's configuration gives it, path lists screened.
  static QuilloGameConfig FromRemote(const rs::RemoteConfig& remote);
};

}  // namespace roadsquad
