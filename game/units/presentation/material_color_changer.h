#pragma once
// MaterialColorChanger: a test aid of the debug window: recolours (or re-lights) the materials
// of a renderer from a typed hex colour, leaving alone the materials listed in materialsToSave
// (eyes, guns, details that must keep their colour). Only the renderer's own material copies
// change; the shared materials stay as designed.
//
//   changer->ChangeColor("3A7BD5", unitRenderer);   // six hex digits, no "#"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/data/asset_ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace roadsquad {

class MaterialColorChanger : public rs::Component {
  RS_COMPONENT(MaterialColorChanger)

 public:
  // The tint the built-in shaders read, and their emission.
  static constexpr const char* COLOR_PROPERTY = "_Color";
  static constexpr const char* EMISSION_PROPERTY = "_EmissionColor";

  std::vector<rs::AssetRef<rs::Material>> materialsToSave;

  // `hexColor` must be six hexadecimal digits (opaque); anything else changes nothing.
  void ChangeColor(const std::string& hexColor, rs::Renderer* renderer);
  void ChangeEmission(const std::string& hexColor, rs::Renderer* renderer);

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  void SetOnMaterials(std::string_view hexColor, rs::Renderer* renderer, const char* property);
  bool IsSaved(const rs::Material& material) const;
};

}  // namespace roadsquad
