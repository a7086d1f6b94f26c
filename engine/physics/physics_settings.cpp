/*
 * Turns the project's layer list and "physics" section into numbers the world can use: layer
 * names, a symmetric 32 by 32 collision matrix held as bit masks, and a few plain values. Names
 * are filled in first, because the section's layer rules are resolved through LayerFromName. Both
 * kinds of pair rule only clear bits in a matrix that starts full, so their order does not change
 * the result. Problems are collected as messages for the caller to log.
 */
#include "engine/physics/physics_settings.h"

#include <nlohmann/json.hpp>

#include "engine/data/project_settings.h"

namespace rs {
namespace {

// Guards the array indexing and the bit shifts below; shifting a 32-bit value by 32 or more, or by
// a negative count, is undefined.
bool ValidLayer(int layer) {
  return layer >= 0 && layer < kLayerCount;
}

}  // namespace

bool PhysicsSettings::LayersCollide(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  // With collisionMasks[8] at 0x201 (bits 0 and 9), asking for 8 and 9 shifts by 9 and leaves 1,
  // so they collide; 8 and 10 gives 0.
  return (collisionMasks[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  // Called for both directions, so that LayersCollide(a, b) and LayersCollide(b, a) agree. With a
  // equal to b the second call repeats the first and changes nothing.
  auto set = [&](int x, int y) {
    uint32_t bit = 1u << y;
    uint32_t& mask = collisionMasks[static_cast<size_t>(x)];
    mask = collide ? (mask | bit) : (mask & ~bit);
  };
  set(a, b);
  set(b, a);
}

int PhysicsSettings::LayerFromName(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first
  // unnamed layer.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (layerNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

void PhysicsSettings::ReadLayers(const nlohmann::json& layers, std::vector<std::string>& errors) {
  auto setName = [&](int index, const std::string& name) {
    if (!ValidLayer(index)) {
      errors.push_back("layer '" + name + "' has index " + std::to_string(index) +
                       ", outside 0..31");
      return;
    }
    // Names must be unique, since LayerFromName returns the lowest match. Giving a layer the name
    // it already has is allowed, and any number of layers may be unnamed.
    int existing = LayerFromName(name);
    if (!name.empty() && existing >= 0 && existing != index) {
      errors.push_back("layer name '" + name + "' is used twice");
      return;
    }
    layerNames[static_cast<size_t>(index)] = name;
  };
  if (layers.is_array()) {
    for (size_t i = 0; i < layers.size(); ++i) {
      const auto& item = layers[i];
      if (item.is_string()) {
        setName(static_cast<int>(i), item.get<std::string>());
      } else if (item.is_object() && item.contains("name") && item["name"].is_string()) {
        // The position in the list is the default index; an integer "index" or "layer" replaces
        // it, and "layer" wins when both are present.
        int index = static_cast<int>(i);
        for (const char* key : {"index", "layer"})
          if (item.contains(key) && item[key].is_number_integer()) index = item[key].get<int>();
        setName(index, item["name"].get<std::string>());
      } else if (!item.is_null()) {
        errors.push_back("layers[" + std::to_string(i) + "] is not a layer name");
      }
    }
  } else if (layers.is_object()) {
    for (const auto& [name, index] : layers.items()) {
      if (!index.is_number_integer()) {
        errors.push_back("layer '" + name + "' needs an integer index");
        continue;
      }
      setName(index.get<int>(), name);
    }
  } else {
    errors.push_back("\"layers\" must be a list of names or an object of name to index");
  }
}

// A key that is absent leaves its field as it was, so reading into a fresh PhysicsSettings keeps
// the defaults for whatever the project does not mention.
void PhysicsSettings::ReadSection(const nlohmann::json& section, std::vector<std::string>& errors) {
  if (!section.is_object()) {
    errors.push_back("\"physics\" must be an object");
    return;
  }
  if (auto it = section.find("gravity"); it != section.end()) {
    if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
        (*it)[2].is_number())
      gravity = Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
    else
      errors.push_back("physics.gravity must be three numbers");
  }
  if (auto it = section.find("queriesHitTriggers"); it != section.end()) {
    if (it->is_boolean())
      queriesHitTriggers = it->get<bool>();
    else
      errors.push_back("physics.queriesHitTriggers must be true or false");
  }
  if (auto it = section.find("solverIterations"); it != section.end()) {
    if (it->is_number_integer() && it->get<int>() >= 1)
      solverIterations = it->get<int>();
    else
      errors.push_back("physics.solverIterations must be a whole number of at least 1");
  }
  if (auto it = section.find("fullTriggerContacts"); it != section.end()) {
    if (it->is_boolean())
      fullTriggerContacts = it->get<bool>();
    else
      errors.push_back("physics.fullTriggerContacts must be true or false");
  }
  if (auto it = section.find("ignoredLayerPairs"); it != section.end()) {
    if (!it->is_array()) {
      errors.push_back("physics.ignoredLayerPairs must be a list of [layer, layer] pairs");
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& pair = (*it)[i];
      std::string where = "physics.ignoredLayerPairs[" + std::to_string(i) + "]";
      if (!pair.is_array() || pair.size() != 2) {
        errors.push_back(where + " must be two layer names");
        continue;
      }
      // Both ends start as unknown, so the pair is switched off only when both were resolved. Both
      // are still examined, so two bad names in one pair give two messages.
      int layers[2] = {-1, -1};
      for (size_t k = 0; k < 2; ++k) {
        if (pair[k].is_string()) {
          layers[k] = LayerFromName(pair[k].get<std::string>());
          if (layers[k] < 0)
            errors.push_back(where + " names an unknown layer '" + pair[k].get<std::string>() +
                             "'");
        } else if (pair[k].is_number_integer() && ValidLayer(pair[k].get<int>())) {
          layers[k] = pair[k].get<int>();
        } else {
          errors.push_back(where + " must name layers");
        }
      }
      if (layers[0] >= 0 && layers[1] >= 0) SetLayersCollide(layers[0], layers[1], false);
    }
  }
  if (auto it = section.find("layersMeetOnly"); it != section.end()) ReadMeetOnly(*it, errors);
  if (auto it = section.find("gridTriggerLayers"); it != section.end()) {
    if (!it->is_array()) {
      errors.push_back("physics.gridTriggerLayers must be a list of layer names");
      return;
    }
    for (const auto& name : *it) {
      // Only names are accepted here; a layer number becomes -1 and is reported, unlike in
      // ignoredLayerPairs.
      const int index = name.is_string() ? LayerFromName(name.get<std::string>()) : -1;
      if (index < 0)
        errors.push_back("physics.gridTriggerLayers names an unknown layer " + name.dump());
      else
        gridTriggerLayers |= 1u << index;
    }
  }
}

void PhysicsSettings::ReadMeetOnly(const nlohmann::json& rules, std::vector<std::string>& errors) {
  if (!rules.is_object()) {
    errors.push_back("physics.layersMeetOnly must be an object of layer name to layer names");
    return;
  }
  for (const auto& [name, allowed] : rules.items()) {
    const std::string where = "physics.layersMeetOnly." + name;
    const int layer = LayerFromName(name);
    if (layer < 0) {
      errors.push_back(where + " names an unknown layer");
      continue;
    }
    if (!allowed.is_array()) {
      errors.push_back(where + " must be a list of layer names");
      continue;
    }
    // Bits of the layers this one may meet. With allowed layers 8 and 10 it becomes 0x500, and the
    // loop below separates the other 30. The layer itself is among them unless its own list names
    // it.
    uint32_t meets = 0;
    bool ok = true;
    for (const auto& other : allowed) {
      const int index = other.is_string() ? LayerFromName(other.get<std::string>()) : -1;
      if (index < 0) {
        errors.push_back(where + " names an unknown layer " + other.dump());
        ok = false;
        continue;
      }
      meets |= 1u << index;
    }
    if (!ok) continue;  // a half-read rule would cut pairs the designer meant to keep
    // Only ever switches pairs off: a pair stays apart when either side's rule leaves it out.
    for (int j = 0; j < kLayerCount; ++j)
      if (!((meets >> j) & 1u)) SetLayersCollide(layer, j, false);
  }
}

void PhysicsSettings::ReadFromProjectSettings(std::vector<std::string>& errors) {
  const auto& names = ProjectSettings::Layers();
  // Every slot is written, so a shorter list leaves the remaining layers unnamed and no old name,
  // "Default" included, lingers.
  for (size_t i = 0; i < layerNames.size(); ++i)
    layerNames[i] = i < names.size() ? names[i] : std::string();
  ReadSection(ProjectSettings::Section("physics"), errors);
}

}  // namespace rs
