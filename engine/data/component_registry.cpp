/*
 * Holds the process-wide table of component types by name and answers lookups, ancestry questions
 * and creation requests from it. Public calls reach the table through Builtins, which adds
 * Transform before anything else, so modules may register in any order. Ancestry is stored as base
 * names and resolved only when asked, so a base may be registered after its derived types.
 */
#include "engine/data/component_registry.h"

#include <map>

#include "engine/core/log.h"

namespace rs {
namespace {

struct Registry {
  // unique_ptr so entries keep their address when the map grows or a name is registered again.
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// A known name is overwritten in place, so pointers handed out by Find stay valid and show the new
// entry. A type without a name is dropped.
void AddTo(Registry& r, ComponentType type) {
  if (type.name.empty()) return;
  auto it = r.types.find(type.name);
  if (it == r.types.end()) {
    // Copied first, because moving the type into the new entry empties its name.
    std::string name = type.name;
    r.types.emplace(std::move(name), std::make_unique<ComponentType>(std::move(type)));
  } else {
    *it->second = std::move(type);
  }
}

Registry& Builtins() {
  Registry& r = TheRegistry();
  static bool done = false;
  if (!done) {
    done = true;
    ComponentType transform;
    transform.name = Transform::kTypeName;
    transform.baseName = Component::kTypeName;
    transform.create = [] { return std::unique_ptr<Component>(std::make_unique<Transform>()); };
    transform.isTransform = true;
    // Goes straight to AddTo; Add would call back into Builtins.
    AddTo(r, std::move(transform));
  }
  return r;
}

}  // namespace

void ComponentRegistry::Add(ComponentType type) {
  // A class without its own kTypeName inherits its base's, which shows up here as two equal names.
  if (type.name == type.baseName) {
    Log::Error("component type '", type.name,
               "' names itself as its base (missing RS_COMPONENT?); not registered");
    return;
  }
  if (type.name == Component::kTypeName) {
    Log::Error("component type 'Component' is the root and cannot be registered");
    return;
  }
  AddTo(Builtins(), std::move(type));
}

void ComponentRegistry::RegisterAbstract(std::string_view name, std::string_view baseName) {
  // With create left empty, Create returns null for this type.
  ComponentType type;
  type.name = std::string(name);
  type.baseName = std::string(baseName);
  Add(std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  Registry& r = Builtins();
  auto it = r.types.find(name);
  return it == r.types.end() ? nullptr : it->second.get();
}

bool ComponentRegistry::IsA(std::string_view name, std::string_view baseName) {
  // Registered types all count as components, so no walk is needed.
  if (baseName == Component::kTypeName) return name == baseName || Find(name) != nullptr;
  // Walk up the registered bases; a bounded walk keeps a cycle in bad registrations harmless.
  std::string_view current = name;
  for (int depth = 0; depth < 64; ++depth) {
    if (current == baseName) return true;
    const ComponentType* type = Find(current);
    if (!type) return false;
    current = type->baseName;
  }
  return false;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  const ComponentType* type = Find(name);
  if (!type || !type->create) return nullptr;
  return type->create();
}

std::vector<std::string> ComponentRegistry::TypeNames() {
  std::vector<std::string> names;
  for (const auto& [name, type] : Builtins().types) names.push_back(name);
  return names;
}

}  // namespace rs
