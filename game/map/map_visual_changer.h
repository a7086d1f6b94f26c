#pragma once
// MapVisualChanger: paints a group of renderers of a zone by the zone's state and switches the
// state's objects on and off. A changer without materials for a state leaves its renderers and
// its switches as they were. Only a zone's main changer takes the map's default materials, and
// its own entries win over them.

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "game/map/zone_material.h"

namespace roadsquad {

class MapVisualChanger : public rs::Component {
  RS_COMPONENT(MapVisualChanger)

 public:
  std::map<ZoneState, MaterialArray> zoneMaterials;
  std::vector<rs::Ref<rs::Renderer>> renderersToChange;
  std::map<ZoneState, ObjectsStateChanger> objectsStateChangers;

  void Init(const std::vector<ZoneMaterial>& defaults);
  void SetState(ZoneState state);
  // Editing aid: every renderer below the changer.
  void FindAll();

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
