/*
 * Sets one colour property on a renderer's materials from a six-digit hex string. Both public
 * methods go through SetOnMaterials and differ only in the property name. It parses the string
 * first, then skips each material whose name matches one in the protected list.
 */
#include "game/units/presentation/material_color_changer.h"

#include <cctype>
#include <optional>

#include "engine/core/color.h"

namespace roadsquad {

namespace {
std::optional<rs::Color> ParseOpaqueHex(std::string_view hex) {
  // "3A7BD5" passes and is parsed as "#3A7BD5FF"; "#3A7BD5" has seven characters and is refused.
  if (hex.size() != 6) return std::nullopt;
  for (char c : hex)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return rs::Color::FromHtml("#" + std::string(hex) + "FF");
}
}  // namespace

void MaterialColorChanger::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("materialsToSave", materialsToSave);
}

void MaterialColorChanger::ChangeColor(const std::string& hexColor, rs::Renderer* renderer) {
  SetOnMaterials(hexColor, renderer, COLOR_PROPERTY);
}

void MaterialColorChanger::ChangeEmission(const std::string& hexColor, rs::Renderer* renderer) {
  SetOnMaterials(hexColor, renderer, EMISSION_PROPERTY);
}

bool MaterialColorChanger::IsSaved(const rs::Material& material) const {
  for (const auto& ref : materialsToSave) {
    const rs::Material* saved = ref.Get();
    // A nameless entry would match every material; it protects nothing.
    if (!saved || saved->Name().empty()) continue;
    // A substring match, so a saved "Eye" also protects "Eye (Instance)" and "EyeLeft". Case
    // counts.
    if (material.Name().find(saved->Name()) != std::string::npos) return true;
  }
  return false;
}

void MaterialColorChanger::SetOnMaterials(std::string_view hexColor, rs::Renderer* renderer,
                                          const char* property) {
  if (!renderer) return;
  const std::optional<rs::Color> color = ParseOpaqueHex(hexColor);
  // Bad input leaves before materials() is asked for the renderer's copies.
  if (!color) return;
  for (rs::Material* material : renderer->materials())
    if (material && !IsSaved(*material)) material->SetColor(property, *color);
}

}  // namespace roadsquad
