#pragma once
// UiShadow and UiOutline: the dark edge the game's white labels carry so they read over any
// background. A shadow draws a copy of the graphic's geometry offset by effectDistance in
// effectColor behind it; an outline draws four copies (offset diagonally) around it. With
// useGraphicAlpha the copies fade with the graphic.
//
//   auto* outline = label->gameObject()->AddComponent<UiOutline>();
//   outline->SetEffectColor(Color(0, 0, 0, 0.8f));
//   outline->SetEffectDistance({3, -3});

#include <span>

#include "engine/ui/graphic.h"

namespace rs {

class UiShadow : public BaseMeshEffect {
  RS_COMPONENT(UiShadow)

 public:
  Color effectColor() const { return effectColor_; }
  void SetEffectColor(Color color);
  Vector2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 distance);
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool value);

  void ModifyMesh(UiMesh& mesh) override;
  void VisitFields(FieldVisitor& visitor) override;

 protected:
  // Puts a recoloured copy of the geometry at each offset behind the original.
  void AddCopies(UiMesh& mesh, std::span<const Vector2> offsets) const;

  Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance_{1.0f, -1.0f};
  bool useGraphicAlpha_ = true;
};

class UiOutline : public UiShadow {
  RS_COMPONENT(UiOutline)

 public:
  UiOutline() {
    effectDistance_ = {2.0f, -2.0f};
    effectColor_ = {0.0f, 0.0f, 0.0f, 0.75f};
  }
  void ModifyMesh(UiMesh& mesh) override;
};

}  // namespace rs
