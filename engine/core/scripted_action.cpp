/*
 * Reports actions to OnPerformed unless one is already under way, and turns objects into text
 * paths and back. Scopes raise a shared depth counter that Report checks. PathOf and Find must
 * agree on the format: the scene name, a bar, then name#index parts from the root down.
 */
#include "engine/core/scripted_action.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace rs {
namespace {

// A counter rather than a flag: when an inner scope ends, the outer one still holds it above 0.
int& Depth() {
  static int depth = 0;
  return depth;
}

}  // namespace

ScriptedActions::Scope::Scope() {
  ++Depth();
}
ScriptedActions::Scope::~Scope() {
  --Depth();
}

bool ScriptedActions::IsInsideScope() {
  return Depth() > 0;
}

void ScriptedActions::Report(const ScriptedAction& action) {
  if (IsInsideScope()) return;
  Scope scope;  // a handler that acts must not report itself
  OnPerformed(action);
}

// Walks from the object up to its root and then joins the parts in reverse. The third child Door
// of the first root Car in scene Yard gives "Yard|Car#0/Door#2". Empty for null or an object
// outside any scene.
std::string ScriptedActions::PathOf(const GameObject* object) {
  if (!object || !object->scene()) return {};
  std::vector<std::string> parts;
  for (const Transform* t = object->transform(); t; t = t->parent()) {
    const GameObject* o = t->gameObject();
    int index = 0;
    if (t->parent()) {
      index = t->GetSiblingIndex();
    } else {
      const auto& roots = o->scene()->rootObjects();
      for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i] == o) index = static_cast<int>(i);
    }
    parts.push_back(o->name() + "#" + std::to_string(index));
  }
  std::string path = object->scene()->name() + "|";
  for (size_t i = parts.size(); i-- > 0;) {
    path += parts[i];
    if (i) path += "/";
  }
  return path;
}

// Both name and index must match at each level, so a path gone stale after siblings were reordered
// gives null instead of a differently named object.
GameObject* ScriptedActions::Find(const std::string& path) {
  const size_t bar = path.find('|');
  if (bar == std::string::npos) return nullptr;
  Scene* scene = SceneManager::GetSceneByName(path.substr(0, bar));
  if (!scene) return nullptr;
  GameObject* at = nullptr;
  size_t start = bar + 1;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    // Searches from the end, so a name may hold a # itself: "Bay#3#1" is child 1 named "Bay#3".
    const size_t hash = part.rfind('#');
    if (hash == std::string::npos) return nullptr;
    const std::string name = part.substr(0, hash);
    int index = -1;
    try {
      index = std::stoi(part.substr(hash + 1));
    } catch (...) {
      return nullptr;
    }
    if (index < 0) return nullptr;
    GameObject* next = nullptr;
    if (!at) {
      const auto& roots = scene->rootObjects();
      if (static_cast<size_t>(index) < roots.size()) next = roots[static_cast<size_t>(index)];
    } else {
      const auto& children = at->transform()->children();
      if (static_cast<size_t>(index) < children.size())
        next = children[static_cast<size_t>(index)]->gameObject();
    }
    if (!next || next->name() != name || next->IsDestroyed()) return nullptr;
    at = next;
    start = end + 1;
  }
  return at;
}

}  // namespace rs
