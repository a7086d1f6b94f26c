#pragma once
// The arena (`roadsquad --scene arena --arena 200x200`): a stress fight for measuring. A crowd
// of N infantry units of every kind stands in a square formation around its leader point and
// M bandits stand in rings around it; the bandits close in and both sides shoot with bullets
// and rockets. Nobody falls (every unit is given a huge health pool), so the load holds for as
// long as the run lasts. The crowd's formation is the arena's own: the saved crowd list and the
// upgrades are not touched.
//
// The benchmark over it (bench_arena_fight) builds the same fight with BuildArena.

#include <string>
#include <vector>

namespace roadsquad {

class Enemy;
class PlayerController;

struct ArenaSize {
  int friendly = 200;
  int enemies = 200;
};

// Reads "NxM" (N friendly units, M enemies, each 1 to MAX_ARENA_SIDE); false with a message
// in `error` for anything else.
bool ParseArenaSize(const std::string& text, ArenaSize& out, std::string& error);
inline constexpr int MAX_ARENA_SIDE = 2000;

// The size the next "arena" scene is built with (the --arena switch sets it).
void SetArenaSize(ArenaSize size);

struct Arena {
  PlayerController* crowd = nullptr;
  std::vector<Enemy*> enemies;
};

// Builds the fight into the current scene: ground, light, camera, crowd and enemies. The
// crowd is null when the content lacks its templates (an error is logged).
Arena BuildArena(ArenaSize size);

// Registers the "arena" scene; the game module calls it at start-up.
void RegisterArenaScene();

}  // namespace roadsquad
