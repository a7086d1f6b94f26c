#pragma once
// ComponentRegistry: which component types data may name. Each module registers its types once
// from its registration function (no static initialisers: they vanish from static libraries):
//
//   void RegisterPhysicsComponents() {
//     rs::ComponentRegistry::RegisterAbstract("Collider");
//     rs::ComponentRegistry::Register<rs::BoxCollider>("Collider");
//   }
//
// The name comes from T::kTypeName (RS_COMPONENT), the base is named so data can ask "is this a
// Collider?" by name. Registering a name again replaces its entry (handy in tests).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace rs {

struct ComponentType {
  std::string name;
  std::string baseName;  // "Component" at the top of the tree
  // Makes a detached component with its callback mask set; empty for abstract types.
  std::function<std::unique_ptr<Component>()> create;
  bool isTransform = false;  // Transform or a kind of it (RectTransform)
};

class ComponentRegistry {
 public:
  template <class T>
  static void Register(std::string_view baseName = "Component") {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    ComponentType type;
    type.name = T::kTypeName;
    type.baseName = std::string(baseName);
    type.create = [] {
      auto component = std::make_unique<T>();
      component->SetCallbackMask(CallbackMaskOf<T>());
      return std::unique_ptr<Component>(std::move(component));
    };
    type.isTransform = std::is_base_of_v<Transform, T>;
    Add(std::move(type));
  }
  // A base type that data can test against but never create ("Collider", "BaseUnit").
  static void RegisterAbstract(std::string_view name, std::string_view baseName = "Component");
  static void Add(ComponentType type);

  // The entry, or null for an unknown name. Entries stay at the same address for the process.
  static const ComponentType* Find(std::string_view name);
  // True when `name` is `baseName` or derives from it through registered bases.
  static bool IsA(std::string_view name, std::string_view baseName);
  // A new detached component of that type (callback mask set), or null when unknown/abstract.
  static std::unique_ptr<Component> Create(std::string_view name);
  static std::vector<std::string> TypeNames();
};

}  // namespace rs
