#pragma once
// LevelPathList: the order in which levels are played, as paths of level templates. The game
// scene holds the built-in list; remote configuration may replace it with the same shape of
// JSON:
//
//   {"levels":[{"path":"Assets/Resources/Levels/Level1.prefab"},{"path":"Levels/Level2"}]}
//
// A path is an editor path or a resource path; TemplateLoader turns both into the resource.

#include <string>
#include <vector>

#include "engine/core/field_visitor.h"

namespace roadsquad {

struct LevelPath {
  std::string path;

  void VisitFields(rs::FieldVisitor& v);
  bool operator==(const LevelPath&) const = default;
};

struct LevelPathList {
  std::vector<LevelPath> levels;

  void VisitFields(rs::FieldVisitor& v);
  bool operator==(const LevelPathList&) const = default;
};

}  // namespace roadsquad
