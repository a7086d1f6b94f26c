#pragma once
// ColorGradient: colour keys along 0..1, blended linearly between keys and held flat beyond
// the first and last. Particles use it for colour over lifetime (an explosion: yellow-white to
// orange to smoke grey with the alpha falling to 0), trails for colour along their length.
// An empty gradient is white.

#include <initializer_list>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/field_visitor.h"

namespace rs {

class ColorGradient {
 public:
  struct Key {
    float time;
    Color color;
  };

  ColorGradient() = default;
  ColorGradient(std::initializer_list<Key> keys);
  // A gradient from one colour to another.
  static ColorGradient Between(const Color& from, const Color& to) {
    return {{0.0f, from}, {1.0f, to}};
  }

  // Keys are kept sorted by time; times are clamped to 0..1.
  void AddKey(float time, const Color& color);
  void Clear() { keys_.clear(); }
  const std::vector<Key>& Keys() const { return keys_; }

  Color Evaluate(float t) const;

 private:
  std::vector<Key> keys_;
};

// A gradient as a designer-set field: a list of {"time": t, "color": c} keys.
void VisitGradient(FieldVisitor& visitor, const char* name, ColorGradient& gradient);

}  // namespace rs
