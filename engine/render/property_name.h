#pragma once
// PropertyName: an interned material property or uniform name ("_Color", "u_ViewProj"). Names
// compare as integers, so looking a property up per draw costs no string work. The same name
// always gives the same id within a run.

#include <cstdint>
#include <string>
#include <string_view>

namespace rs {

class PropertyName {
 public:
  PropertyName() = default;
  PropertyName(std::string_view name);  // NOLINT: implicit so SetColor("_Color", ...) reads well
  PropertyName(const char* name) : PropertyName(std::string_view(name)) {}  // NOLINT

  uint32_t Id() const { return id_; }
  const std::string& Str() const;
  bool IsEmpty() const { return id_ == 0; }
  bool operator==(const PropertyName&) const = default;
  auto operator<=>(const PropertyName&) const = default;

 private:
  uint32_t id_ = 0;
};

// The names the built-in shaders read, so hot paths don't intern them again.
namespace Prop {
extern const PropertyName Color;          // "_Color": tint, per instance
extern const PropertyName MainTex;        // "_MainTex"
extern const PropertyName MainTexST;      // "_MainTex_ST": tiling xy, offset zw
extern const PropertyName EmissionColor;  // "_EmissionColor": added after lighting
extern const PropertyName RimColor;       // "_RimColor": hit glow, alpha scales it
extern const PropertyName RimPower;       // "_RimPower": higher is a thinner rim
}  // namespace Prop

}  // namespace rs
