#pragma once
// Where the game keeps the player's files (preferences, analytics log, optional local
// overrides). One folder per user, chosen in this order:
//   1. the override set from the command line (`--data-dir DIR`),
//   2. the ROADSQUAD_DATA_DIR environment variable,
//   3. $XDG_DATA_HOME/roadsquad,
//   4. $HOME/.local/share/roadsquad.
// Empty values count as unset, so an exported-but-blank variable does not send the saves
// to the current folder by accident.

#include <string>

namespace rs::UserData {

// The folder's path. Creates it (and its parents) when missing; if that fails a warning
// is logged and the path is still returned, so callers fail on their own file opens and
// fall back as their rules say.
std::string Directory();

// Set from `--data-dir DIR`; an empty string removes the override.
void SetDirectoryOverride(std::string dir);

}  // namespace rs::UserData
