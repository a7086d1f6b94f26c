#pragma once
// Canvas: the root of a piece of UI and how it reaches the screen.
//   ScreenSpaceOverlay  drawn over everything; its world units are screen pixels (origin at the
//                       bottom-left), its rectangle fills the screen divided by the scale factor.
//   ScreenSpaceCamera   fills the screen like an overlay but sits `planeDistance` in front of
//                       its camera, so the camera's perspective and the 3D world apply.
//   WorldSpace          a rectangle placed in the world like any object (damage numbers,
//                       popups over gates); drawn by the world's cameras.
// Root canvases draw in sortingOrder (higher on top), overlays above camera and world ones.
// A canvas below another is nested: it draws in its parent's order unless overrideSorting
// gives it its own sortingOrder.
//
// The scale factor comes from a CanvasScaler on the same object (or SetScaleFactor); only root
// overlay and camera canvases use it. Canvases re-fit themselves to the screen at the start of
// each frame; ForceUpdateCanvases does it at once (tests, after Screen::SetSize).

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/render/render_camera.h"
#include "engine/ui/rect_transform.h"

namespace rs {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class GraphicRaycaster;

class Canvas : public Component {
  RS_COMPONENT(Canvas)

 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // The camera of a ScreenSpaceCamera canvas, or the event camera of a WorldSpace one.
  Component* worldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Component* camera);
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance);
  int sortingOrder() const;
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  // Canvas units to screen pixels (root overlay and camera canvases; 1 otherwise).
  float scaleFactor() const;
  void SetScaleFactor(float factor);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value) {
    referencePixelsPerUnit_ = value > 0 ? value : 100.0f;
  }

  RectTransform* rectTransform() const;
  // No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The canvas that owns this one's draw order: itself when root or overriding sorting.
  Canvas* sortingRoot();
  // The render mode of its root canvas decides how nested canvases are seen.
  RenderMode effectiveRenderMode() const;
  // The camera that sees this canvas (none for overlays, or when the camera can't be read).
  std::optional<RenderCamera> renderCamera() const;
  // Screen pixels per canvas unit where the canvas is drawn (the scale factor of its root;
  // text picks its glyph size from it).
  float pixelScale() const;

  // The enabled GraphicRaycaster on this canvas's object or the nearest one above it, or null:
  // whether touches reach this canvas.
  const GraphicRaycaster* raycaster() const;
  // A canvas or a raycaster was made, freed, switched or marked destroyed: what canvases keep
  // about their parents is asked again.
  static void NoteLookedForComponentChanged();

  // Fits this root canvas to the screen and its camera now.
  void FitToScreen();
  // Every enabled canvas, in the order they were enabled.
  static const std::vector<Canvas*>& ActiveCanvases();
  // Fits every root canvas now.
  static void ForceUpdateCanvases();
  // Drops a canvas from the enabled list (it is being freed) / every canvas (engine reset).
  static void Forget(const Canvas* canvas);
  static void ForgetAll();

  Canvas();
  ~Canvas() override;
  void VisitFields(FieldVisitor& visitor) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void OnEnabledFlagOrDestroyMark() override;

 private:
  // Which enabled canvas is topmost above this one (itself when none), found by walking the
  // parents once and kept until a parent changes or a canvas comes, goes or is switched.
  Canvas* CachedRoot() const;

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Component> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
  const GameObject* indexedOn_ = nullptr;
  mutable Canvas* cachedRoot_ = nullptr;
  mutable uint64_t cachedRootAt_ = ~0ull;
  mutable const GraphicRaycaster* cachedRaycaster_ = nullptr;
  mutable uint64_t cachedRaycasterAt_ = ~0ull;
};

}  // namespace rs

RS_ENUM_NAMES(rs::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")
