/*
 * Holds one material list per zone state and puts the requested state's list on the chosen
 * renderers. Init has to run before SetState for the defaults to count, since SetState reads only
 * what zoneMaterials holds at that moment.
 */
#include "game/map/map_visual_changer.h"

#include "engine/core/game_object.h"

namespace roadsquad {

void MapVisualChanger::Init(const std::vector<ZoneMaterial>& defaults) {
  for (const ZoneMaterial& fallback : defaults)
    if (!zoneMaterials.count(fallback.zoneState))
      zoneMaterials.emplace(fallback.zoneState, MaterialArray(fallback.materials));
}

void MapVisualChanger::SetState(ZoneState state) {
  auto found = zoneMaterials.find(state);
  if (found == zoneMaterials.end()) return;
  // Unset entries are dropped and later ones move up: A, unset, B becomes A, B. If nothing
  // remains, the renderers keep their materials, yet the switches below still run.
  std::vector<rs::MaterialPtr> materials;
  for (const auto& material : found->second.materials)
    if (material) materials.push_back(material.Shared());
  for (const auto& ref : renderersToChange)
    if (rs::Renderer* renderer = ref.Get(); renderer && !materials.empty())
      renderer->SetSharedMaterials(materials);
  auto switches = objectsStateChangers.find(state);
  if (switches == objectsStateChangers.end()) return;
  // Disabling comes first, so an object named in both lists ends up active.
  for (const auto& object : switches->second.objectsToDisable)
    if (object) object->SetActive(false);
  for (const auto& object : switches->second.objectsToEnable)
    if (object) object->SetActive(true);
}

void MapVisualChanger::FindAll() {
  std::vector<rs::Renderer*> found;
  gameObject()->GetComponentsInChildren(found, true);
  renderersToChange.clear();
  for (rs::Renderer* renderer : found) renderersToChange.emplace_back(renderer);
}

void MapVisualChanger::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("zoneMaterials", zoneMaterials);
  v.Field("renderersToChange", renderersToChange);
  v.Field("objectsStateChangers", objectsStateChangers);
}

}  // namespace roadsquad
