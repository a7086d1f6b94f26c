#pragma once
// LayerMask: a set of physics layers as bits (bit n stands for layer n, 32 layers). Ray casts
// and overlaps take a mask as an int; designers set masks as a number in templates
// ("explosionLayerMask": {"value": 768}). Layer names come from the project settings.
//
//   int blockers = rs::LayerMask::GetMask("Wall", "Ground");
//   if (rs::Physics::Raycast(from, dir, hit, 10.0f, blockers)) ...

#include <initializer_list>
#include <string>
#include <string_view>

namespace rs {

class FieldVisitor;

inline constexpr int kLayerCount = 32;

struct LayerMask {
  static constexpr int kEverything = -1;
  static constexpr int kNothing = 0;

  int value = 0;

  LayerMask() = default;
  LayerMask(int bits) : value(bits) {}  // NOLINT: masks and ints mix freely, as game code expects
  operator int() const { return value; }
  bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1);
  }

  // The mask of the named layers. An unknown name is logged and left out.
  template <class... Names>
  static int GetMask(const Names&... names) {
    return MaskOf({std::string_view(names)...});
  }
  static int MaskOf(std::initializer_list<std::string_view> names);
  // The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);

  void VisitFields(FieldVisitor& visitor);
};

}  // namespace rs
