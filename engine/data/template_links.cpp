/*
 * Resolves link values in two modes, chosen by whether checked_ is set. While a template loads,
 * links are tested against the tree and their targets recorded by value address and scope; during
 * instantiation, the recorded target is turned into the id of a live object or component. The live
 * lists are indexed like the template's objects and components.
 */
#include "engine/data/template_links.h"

#include <map>

#include "engine/data/component_registry.h"

namespace rs {
using nlohmann::json;

// Whether a type fits can only be asked of an instance, so a temporary one is created and the
// answer kept for that pair of type and check. A type that cannot be created never fits.
bool ComponentTypeFits(const ComponentType& type, FieldVisitor::RefTypeCheck accepts) {
  static std::map<std::pair<FieldVisitor::RefTypeCheck, const ComponentType*>, bool> answers;
  auto key = std::make_pair(accepts, &type);
  if (auto it = answers.find(key); it != answers.end()) return it->second;
  std::unique_ptr<Component> probe = type.create ? type.create() : nullptr;
  bool fits = probe && accepts(probe.get());
  answers.emplace(key, fits);
  return fits;
}

// In checking mode result is left untouched, as no live object exists yet.
bool TemplateLinks::Resolve(const json& link, int scope, FieldVisitor::RefTypeCheck accepts,
                            bool wantsComponent, ObjectId& result, std::string& error) {
  if (checked_) return Check(link, scope, accepts, wantsComponent, error);
  return Apply(link, scope, accepts, result, error);
}

bool TemplateLinks::Check(const json& link, int scope, FieldVisitor::RefTypeCheck accepts,
                          bool wantsComponent, std::string& error) {
  if (checked_->count({&link, scope})) return true;  // checked by the nested template it came from
  TemplateLinkTarget target;
  if (!tree_.FindLink(link, scope, target, error)) return false;
  const TemplateObject& object = tree_.objects()[static_cast<size_t>(target.object)];
  if (target.component >= 0) {
    const ComponentType& type = *object.components[static_cast<size_t>(target.component)].type;
    if (!ComponentTypeFits(type, accepts)) {
      error = "the " + type.name + " on '" + object.path +
              "' is not the kind of object this field holds";
      return false;
    }
  } else if (wantsComponent) {
    // The link names only an object, so the first fitting component is chosen and its index
    // recorded for instantiation.
    for (size_t k = 0; k < object.components.size(); ++k)
      if (ComponentTypeFits(*object.components[k].type, accepts)) {
        target.component = static_cast<int>(k);
        break;
      }
    if (target.component < 0) {
      error = "object '" + object.path + "' has no component of the kind this field holds";
      return false;
    }
  }
  (*checked_)[{&link, scope}] = target;
  return true;
}

bool TemplateLinks::Apply(const json& link, int scope, FieldVisitor::RefTypeCheck accepts,
                          ObjectId& result, std::string& error) {
  TemplateLinkTarget target;
  // The recorded target comes first, because names may have been changed by an override since it
  // was found.
  if (const TemplateLinkTarget* known = tree_.CheckedLink(&link, scope)) {
    target = *known;
  } else if (!tree_.FindLink(link, scope, target, error)) {
    return false;
  }
  GameObject* object = (*objects_)[static_cast<size_t>(target.object)];
  if (!object) {
    error = "the target object was not created";
    return false;
  }
  const auto& components = (*components_)[static_cast<size_t>(target.object)];
  if (target.component >= 0) {
    Component* component = components[static_cast<size_t>(target.component)];
    // Tested on the live component, which can be null if it was not created.
    if (!component || !accepts(component)) {
      error = "the target component was not created or does not fit";
      return false;
    }
    result = component->id();
    return true;
  }
  // Without a component index the object itself is preferred, then its first fitting component in
  // order.
  if (accepts(object)) {
    result = object->id();
    return true;
  }
  for (Component* component : components)
    if (component && accepts(component)) {
      result = component->id();
      return true;
    }
  error = "nothing on the target object fits this field";
  return false;
}

}  // namespace rs
