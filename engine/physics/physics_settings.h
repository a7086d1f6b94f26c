#pragma once
// PhysicsSettings: the project-wide physics set-up: layer names, which layer pairs collide,
// gravity, whether queries hit triggers by default and the solver iteration count. Read from
// content/project_settings.json: the layer list and the "physics" section:
//
//   "layers": ["Default", "", "", "", "", "", "", "", "Player", "Enemy", ...],
//   "physics": {
//     "gravity": [0, -9.81, 0],
//     "queriesHitTriggers": true,
//     "solverIterations": 10,
//     "ignoredLayerPairs": [["Player", "Player"], ["UnitZone", "Ground"]],
//     "layersMeetOnly": {"UnitZone": ["Trigger", "Player"]},
//     "gridTriggerLayers": ["UnitZone"],
//     "fullTriggerContacts": false
//   }
//
// Every layer pair collides unless it is listed in "ignoredLayerPairs", or one of its layers
// has a "layersMeetOnly" list that leaves the other out (such a list only ever separates
// layers; it never brings back an ignored pair). A bad entry is reported and skipped; the rest
// of the section still applies.
//
// Sphere triggers on a "gridTriggerLayers" layer are paired through a grid on the ground plane
// rebuilt each step instead of through Bullet's broadphase: the same pairs and the same enter
// and exit order, but big crowds of overlapping detection spheres cost what they touch, not
// every box they overlap. Other shapes on those layers, and solid colliders, stay with Bullet.
//
// "fullTriggerContacts" (default false) measures trigger pairs with Bullet's whole narrowphase
// again, penetration depths included; touches come out the same, only slower.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"

namespace rs {

struct PhysicsSettings {
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;
  int solverIterations = 10;
  std::array<std::string, kLayerCount> layerNames{"Default"};
  // Bit j of collisionMasks[i] is set when layers i and j collide (kept symmetric).
  std::array<uint32_t, kLayerCount> collisionMasks;
  uint32_t gridTriggerLayers = 0;  // bit i: sphere triggers on layer i pair through the grid
  // Trigger pairs get Bullet's full contact manifold (penetration depths and all) instead of
  // the touch measurement: the same touches, at many times the cost. For comparisons.
  bool fullTriggerContacts = false;

  PhysicsSettings() { collisionMasks.fill(0xFFFFFFFFu); }

  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
  int LayerFromName(std::string_view name) const;  // -1 when unknown

  // Reads a "layers" list (array of names by index, or an object of name to index).
  // Problems are appended to `errors`; good entries still apply.
  void ReadLayers(const nlohmann::json& layers, std::vector<std::string>& errors);
  // Reads the "physics" section. Needs the layer names first (for the ignored pairs).
  void ReadSection(const nlohmann::json& section, std::vector<std::string>& errors);
  // Reads "layersMeetOnly" (part of the section).
  void ReadMeetOnly(const nlohmann::json& rules, std::vector<std::string>& errors);
  // Layer names and the "physics" section from ProjectSettings (engine/data).
  void ReadFromProjectSettings(std::vector<std::string>& errors);
};

}  // namespace rs
