/*
 * Fills a caller's PlayerController from the stored field layers of the first matching component
 * on a template's first root object; child objects are not searched.
 */
#include "game/units/player_controller_probe.h"

#include <vector>

#include "engine/data/component_registry.h"
#include "engine/data/json_field_reader.h"

namespace roadsquad {

bool ProbePlayerController(const rs::Template& crowdTemplate, PlayerController& probe) {
  if (!crowdTemplate.valid() || crowdTemplate.roots().empty()) return false;
  const rs::TemplateObject& root = crowdTemplate.objects()[crowdTemplate.roots().front()];
  for (const rs::TemplateComponent& component : root.components) {
    // The null test must come first, since the name is read through type.
    if (!component.type ||
        !rs::ComponentRegistry::IsA(component.type->name, PlayerController::kTypeName))
      continue;
    std::vector<rs::JsonFieldReader::Layer> layers;
    for (const rs::TemplateFieldLayer& layer : component.layers)
      layers.push_back({layer.fields, layer.scope, false, layer.entry});
    rs::JsonFieldReader::Options options;
    options.reportErrors = false;
    options.checkUnknownFields = false;
    rs::JsonFieldReader reader(std::move(layers), options);
    reader.Read(probe);
    // True means a component matched; what Read made of its fields is not checked.
    return true;
  }
  // Nothing has written to probe on this path.
  return false;
}

}  // namespace roadsquad
