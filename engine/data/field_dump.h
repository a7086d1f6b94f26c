#pragma once
// Debug dumps: a component's or object tree's designer-set fields as JSON, in the same form
// templates use (so a dump can be pasted back into a template). Links are written as the
// target's hierarchy path ({"path": "Level/Gate", "component": "Gate"}); links to freed
// objects as null.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rs {

nlohmann::json DumpFields(Component& component);
// {"type": "Gate", "field": value, ...} as in a template's component list.
std::string DumpFieldsText(Component& component, int indent = 2);
// The object with its components (and children when `recursive`) in template form.
nlohmann::json DumpObject(GameObject& object, bool recursive = true);
// "Level/Gates/Gate (2)": the object's names from its scene root.
std::string HierarchyPath(const GameObject& object);

}  // namespace rs
