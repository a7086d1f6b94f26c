#pragma once
// LevelTemplateCheck: what makes a template a level the game can play, asked in the same words
// by the level manager (before it trusts a level path, saved or remote) and by the content
// validator (so `roadsquad --validate` reports what the game would refuse): the template's
// root carries a Level, and that Level lists at least one checkpoint (the start).

#include <string>

#include "engine/data/template.h"
#include "game/flow/level_path_list.h"

namespace roadsquad {

class LevelTemplateCheck {
 public:
  // Empty when `levelTemplate` is a playable level, else why not.
  static std::string WhyNotALevel(const rs::Template& levelTemplate);
  // The first entry of `list` that names no playable level (-1 when all do), and why.
  static int FirstUnplayable(const LevelPathList& list, std::string* whyNot = nullptr);
  // Adds the level rules to the content validator: every template whose root is a Level has
  // checkpoints, and the default remote configuration's level list names only levels.
  static void RegisterContentChecks();
};

}  // namespace roadsquad
