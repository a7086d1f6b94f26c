#pragma once
// UiImage: a sprite (or a plain colour) in a rectangle: counters' icons, panels, bars,
// buttons. Types:
//   Simple  the sprite stretched over the rectangle (preserveAspect fits it inside instead);
//   Sliced  9-sliced by the sprite's borders, so rounded panels keep their corners;
//   Filled  part of the rectangle by fillMethod / fillOrigin / fillAmount / fillClockwise:
//           health and progress bars (Horizontal), timers and loaders (Radial360).
// Without a sprite it draws its colour (a white block of the UI atlas, tinted). The type is
// named UiImage because Image is the renderer's pixel buffer.
//
//   auto* bar = RectTransform::Create("Fill", frame)->gameObject()->AddComponent<UiImage>();
//   bar->SetSprite(Sprite::RoundedRect(16));
//   bar->SetType(UiImage::Type::Filled);
//   bar->SetFillMethod(FillMethod::Horizontal);
//   bar->SetFillAmount(0.5f);

#include "engine/ui/graphic.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/sprite.h"

namespace rs {

class UiImage : public Graphic {
  RS_COMPONENT(UiImage)

 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite);
  // A resource path of a sprite, loaded when the data module is present.
  const std::string& spritePath() const { return spritePath_; }
  void SetSpritePath(std::string path);
  Type type() const { return type_; }
  void SetType(Type type);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value);
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool value);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  // See FillOrigin for the values of each method.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value);
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float value);

  // Sizes the rectangle to the sprite's pixels (at the canvas's reference pixels per unit).
  void SetNativeSize();
  // The sprite's texture, or the UI atlas page for plain colour.
  TexturePtr mainTexture() const;

  void VisitFields(FieldVisitor& visitor) override;
  // Simple, tiled and filled-in sliced images of an opaque sprite (or none: white) with the UI
  // material.
  bool FillsItsBoxOpaquely() const override;

 protected:
  void OnPopulateMesh(UiMesh& mesh, float pixelScale) override;

 private:
  // Sprite pixels per canvas unit.
  float PixelsPerUnit() const;

  SpritePtr sprite_;
  std::string spritePath_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  float pixelsPerUnitMultiplier_ = 1.0f;
};

}  // namespace rs

RS_ENUM_NAMES(rs::UiImage::Type, "Simple", "Sliced", "Tiled", "Filled")
RS_ENUM_NAMES(rs::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")
