/*
 * Turns the SDK's remote keys and values into the typed record the game reads, and names the same
 * fields to a visitor.
 */
#include "game/persistence/remote/quillo_game_config.h"

#include "engine/sdk/remote_config.h"
#include "game/persistence/remote/remote_path_screen.h"

namespace roadsquad {

void QuilloGameConfig::VisitFields(rs::FieldVisitor& v) {
  // These names repeat the keys read in FromRemote, so a new setting needs an entry in both
  // places.
  v.Field("pregenerated_levels", pregenerated_levels);
  v.Field("is_alternative_characters", is_alternative_characters);
  v.Field("is_stories_available", is_stories_available);
  v.Field("is_reward_truck_available", is_reward_truck_available);
  v.Field("disabled_chunks", disabled_chunks);
  v.Field("levels_between_bonus_level", levels_between_bonus_level);
  v.Field("pregenerated_bonus_levels", pregenerated_bonus_levels);
}

QuilloGameConfig QuilloGameConfig::FromRemote(const rs::RemoteConfig& remote) {
  QuilloGameConfig config;
  // Path lists are screened while the record is being built, so a refused list reaches readers as
  // empty text, exactly like one that was never set.
  config.pregenerated_levels =
      ScreenRemotePathList("pregenerated_levels", remote.GetString("pregenerated_levels"));
  config.is_alternative_characters = remote.GetInt("is_alternative_characters");
  config.is_stories_available = remote.GetInt("is_stories_available");
  config.is_reward_truck_available = remote.GetInt("is_reward_truck_available");
  config.disabled_chunks = remote.GetString("disabled_chunks");
  config.levels_between_bonus_level = remote.GetInt("levels_between_bonus_level");
  config.pregenerated_bonus_levels = ScreenRemotePathList(
      "pregenerated_bonus_levels", remote.GetString("pregenerated_bonus_levels"));
  return config;
}

}  // namespace roadsquad
