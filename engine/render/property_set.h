#pragma once
// PropertySet: named shader inputs (floats, colours, vectors, matrices, textures). Materials
// hold one, property blocks hold one per renderer, and the frame renderer fills one with the
// camera, light and fog. A device sets each uniform of a shader from the first set in its
// lookup order that has the name, then the shader's default. Entries are kept sorted by name
// id, so two sets with the same contents compare equal whatever order they were filled in.

#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"
#include "engine/render/property_name.h"

namespace rs {

class Texture;
using TexturePtr = std::shared_ptr<const Texture>;

using PropertyValue = std::variant<float, Color, glm::vec4, glm::mat4, TexturePtr>;

class PropertySet {
 public:
  struct Entry {
    PropertyName name;
    PropertyValue value;
  };

  void SetFloat(PropertyName name, float value) { Set(name, value); }
  void SetColor(PropertyName name, const Color& value) { Set(name, value); }
  void SetVector(PropertyName name, const glm::vec4& value) { Set(name, value); }
  void SetMatrix(PropertyName name, const glm::mat4& value) { Set(name, value); }
  void SetTexture(PropertyName name, TexturePtr value) { Set(name, std::move(value)); }
  void Set(PropertyName name, PropertyValue value);

  // Getters return the fallback when the name is missing or holds another kind; a colour and
  // a vector read as each other.
  float GetFloat(PropertyName name, float fallback = 0.0f) const;
  Color GetColor(PropertyName name, const Color& fallback = Color::White()) const;
  glm::vec4 GetVector(PropertyName name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
  glm::mat4 GetMatrix(PropertyName name, const glm::mat4& fallback = glm::mat4(1.0f)) const;
  TexturePtr GetTexture(PropertyName name) const;

  const PropertyValue* Find(PropertyName name) const;
  bool Has(PropertyName name) const { return Find(name) != nullptr; }
  void Remove(PropertyName name);
  void Clear();
  bool IsEmpty() const { return entries_.empty(); }
  size_t Size() const { return entries_.size(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  // Changes on every edit.
  uint32_t Version() const { return version_; }

  bool operator==(const PropertySet& other) const;
  // Same contents when the one name is left out of both (instancing ignores "_Color", which
  // travels per instance).
  bool EqualsIgnoring(const PropertySet& other, PropertyName ignored) const;
  // The same with several names left out (the colour and the hit glow, for instancing).
  bool EqualsIgnoringAll(const PropertySet& other, std::span<const PropertyName> ignored) const;
  // Agrees with EqualsIgnoring: equal sets hash equal.
  uint64_t HashIgnoring(PropertyName ignored) const;
  uint64_t HashIgnoringAll(std::span<const PropertyName> ignored) const;

 private:
  std::vector<Entry> entries_;
  uint32_t version_ = 0;
};

}  // namespace rs
