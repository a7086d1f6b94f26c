#pragma once
// Graphic: the base of everything the UI draws (UiImage, RawImage, Text). A graphic fills its
// RectTransform's rectangle with triangles (OnPopulateMesh, in the rectangle's local space)
// which the canvas batches with its neighbours each frame. The geometry is cached and rebuilt
// only when something that shapes it changes: a setter, the rectangle, the canvas's pixel scale
// (text), a mesh effect.
//
// `color` tints the graphic; `raycastTarget` says whether touches can land on it (an image
// with a clear colour and raycastTarget on is an invisible touch area). Selectables tint the
// graphic further through CrossFadeColor, which fades in unscaled time and leaves `color` as
// the designer set it.

#include <memory>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/render/material.h"
#include "engine/render/render_camera.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_mesh.h"

namespace rs {

class Canvas;
class RectTransform;

// What the canvas batcher made of a graphic last time (its geometry in the canvas's space),
// reused while nothing that shapes it changed.
struct GraphicBatchCache {
  Matrix4 toRoot{0.0f};
  Vector4 tint{-1.0f};
  Rect clip;
  bool clipped = false;
  uint64_t meshBuild = 0;
  std::vector<Vector3> positions;
  std::vector<Vector2> uvs;
  std::vector<Vector4> colors;
  std::vector<uint32_t> indices;  // from 0
};

class Graphic : public Component {
 public:
  static constexpr const char* kTypeName = "Graphic";
  const char* GetTypeName() const override { return kTypeName; }

  Color color() const { return color_; }
  void SetColor(Color color);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  // A material of its own (null: the UI material of its texture).
  const MaterialPtr& material() const { return material_; }
  void SetMaterial(MaterialPtr material);

  RectTransform* rectTransform() const;
  // The nearest enabled canvas above (or on) its object.
  Canvas* canvas() const;
  // Its place in its canvas's draw order in the last frame; -1 when it was not drawn.
  int depth() const { return depth_; }

  // The geometry at `pixelScale` screen pixels per canvas unit, rebuilt when out of date.
  const UiMesh& GetMesh(float pixelScale);
  // Rebuild the geometry before it is next drawn.
  void SetVerticesDirty() { dirty_ = true; }

  // Tints towards `target` over `duration` seconds (0: at once). With useAlpha false the tint's
  // alpha stays; with useRgb false its colour stays.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                      bool useRgb = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The tint now.
  Color tint() const;

  // A further hit test after the rectangle test (shaped graphics); true by default.
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const RenderCamera* cam) const {
    return true;
  }

  // Whether its triangles fill the box around them with opaque texels (before its tint's
  // alpha), so that drawn at full alpha it hides what is behind that box (the scene-change
  // cover). False unless a graphic knows better.
  virtual bool FillsItsBoxOpaquely() const { return false; }

  ~Graphic() override;
  void VisitFields(FieldVisitor& visitor) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Fills `mesh` (cleared) with the graphic's triangles. The default draws its rectangle in
  // its colour.
  virtual void OnPopulateMesh(UiMesh& mesh, float pixelScale);
  // True when the geometry depends on the pixel scale (text picks glyph sizes by it).
  virtual bool DependsOnPixelScale() const { return false; }

 private:
  friend class CanvasBatcher;

  Color color_ = Color::White();
  bool raycastTarget_ = true;
  MaterialPtr material_;

  UiMesh mesh_;
  uint64_t meshBuild_ = 0;  // counts rebuilds of mesh_
  GraphicBatchCache batchCache_;
  bool dirty_ = true;
  uint64_t builtRectVersion_ = 0;
  float builtPixelScale_ = 0.0f;
  uint64_t builtAtlasGeneration_ = 0;

  Color tintFrom_ = Color::White();
  Color tintTo_ = Color::White();
  double tintStart_ = 0;
  float tintDuration_ = 0;
  bool tintUnscaled_ = true;

  int depth_ = -1;
  const GameObject* indexedOn_ = nullptr;
};

// BaseMeshEffect: edits the geometry of the graphic on the same object after it is built
// (outlines, shadows). Effects run in the order they were added.
class BaseMeshEffect : public Component {
 public:
  static constexpr const char* kTypeName = "BaseMeshEffect";
  const char* GetTypeName() const override { return kTypeName; }

  virtual void ModifyMesh(UiMesh& mesh) = 0;
  Graphic* graphic() const;

  void OnEnable() override { MarkGraphicDirty(); }
  void OnDisable() override { MarkGraphicDirty(); }

 protected:
  void MarkGraphicDirty();
};

}  // namespace rs
