/*
 * Keeps the list of enabled canvases, works out which canvas is the root of a nested one, and
 * sizes and places root canvases for the screen or their camera. Answers found by walking up the
 * parents are kept with a version number and asked again once that number has moved, so whatever
 * can change such an answer has to bump the counter. Render mode, camera and scale are read from
 * the root, and a nested canvas is never fitted itself. Where a scaler is present it is applied
 * before the fit, because the fit divides by the scale factor.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_node_index.h"
#include "engine/ui/ui_system.h"

namespace rs {
namespace {
// The pointers don't own their canvases; each canvas has to leave the list before it is freed.
std::vector<Canvas*>& Registry() {
  // Never freed: canvases freed during exit still leave it safely.
  static auto* canvases = new std::vector<Canvas*>();
  return *canvases;
}

// Grows whenever a canvas or a raycaster is made, freed, switched on or off by its flag, or
// marked destroyed.
uint64_t canvasChanges = 0;

// Changes whenever the answer of any canvas's parent walk may change: both counts only grow, so
// their sum moves whenever either does.
uint64_t CanvasTreeVersion() {
  return Transform::HierarchyChangeCount() + canvasChanges;
}
}  // namespace

Canvas::Canvas() {
  ++canvasChanges;
}

// A root or raycaster search skips disabled components, so a switched flag can change the answer
// for every canvas below.
void Canvas::OnEnabledFlagOrDestroyMark() {
  ++canvasChanges;
}

void Canvas::NoteLookedForComponentChanged() {
  ++canvasChanges;
}

// Unlike the root search, this walk starts on the canvas's own object. A null result is cached as
// well, so a canvas without a raycaster doesn't walk again until the version moves.
const GraphicRaycaster* Canvas::raycaster() const {
  const uint64_t now = CanvasTreeVersion();
  if (cachedRaycasterAt_ == now) return cachedRaycaster_;
  cachedRaycaster_ = nullptr;
  for (Transform* t = gameObject() ? gameObject()->transform() : nullptr; t; t = t->parent()) {
    // A disabled raycaster doesn't end the search; an enabled one further up still counts.
    if (auto* r = t->gameObject()->GetComponent<GraphicRaycaster>(); r && r->enabled()) {
      cachedRaycaster_ = r;
      break;
    }
  }
  cachedRaycasterAt_ = now;
  return cachedRaycaster_;
}

// The walk doesn't stop at the first canvas it meets: each enabled one replaces the last, so the
// topmost remains. With A above B above C, C first takes B and then A; if A is disabled, the
// answer is B.
Canvas* Canvas::CachedRoot() const {
  const uint64_t now = CanvasTreeVersion();
  if (cachedRootAt_ == now) return cachedRoot_;
  Canvas* root = const_cast<Canvas*>(this);
  if (gameObject()) {
    for (Transform* t = gameObject()->transform()->parent(); t; t = t->parent()) {
      if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
  }
  cachedRoot_ = root;
  cachedRootAt_ = now;
  return root;
}

// This is the live list, so enabling or disabling a canvas while looping over it changes it
// underfoot; loop over a copy if that can happen.
const std::vector<Canvas*>& Canvas::ActiveCanvases() {
  return Registry();
}

void Canvas::Awake() {
  RectTransform::Ensure(gameObject());
  // Remembered so that the destructor removes the index entry under the same key it was added
  // with.
  indexedOn_ = gameObject();
  UiNodeIndex::Add(indexedOn_, this);
}

Canvas::~Canvas() {
  // Other canvases may still hold this one as their cached root; moving the version makes them
  // walk again instead of using the old pointer.
  ++canvasChanges;
  UiNodeIndex::Remove(indexedOn_, static_cast<Canvas*>(this));
  std::erase(Registry(), this);
}

void Canvas::OnEnable() {
  Engine::RequireSystem<UiSystem>();
  auto& all = Registry();
  // The search keeps a canvas from being listed twice.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
  if (isRootCanvas()) {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
      scaler->Apply();
    FitToScreen();
  }
}

// Erasing a canvas that has already left does nothing, so disabling, destroying, Forget and the
// destructor may follow one another in any combination.
void Canvas::OnDisable() {
  std::erase(Registry(), this);
}
void Canvas::Forget(const Canvas* canvas) {
  std::erase(Registry(), canvas);
}
void Canvas::ForgetAll() {
  Registry().clear();
}
void Canvas::OnDestroy() {
  std::erase(Registry(), this);
}

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  if (isActiveAndEnabled() && isRootCanvas()) FitToScreen();
}

void Canvas::SetWorldCamera(Component* camera) {
  worldCamera_ = camera;
  if (isActiveAndEnabled() && isRootCanvas()) FitToScreen();
}

void Canvas::SetPlaneDistance(float distance) {
  planeDistance_ = distance;
  if (isActiveAndEnabled() && isRootCanvas()) FitToScreen();
}

// A nested canvas with its own order 5 under a root of order 2 reports 2 until it overrides
// sorting; the 5 stays stored.
int Canvas::sortingOrder() const {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  auto* self = const_cast<Canvas*>(this);
  Canvas* root = self->sortingRoot();
  return root ? root->sortingOrder_ : sortingOrder_;
}

void Canvas::SetScaleFactor(float factor) {
  // Written as a negated comparison so that NaN is caught together with zero and negative values;
  // infinity needs the second test.
  if (!(factor > 0.0f) || !std::isfinite(factor)) factor = 1.0f;
  if (factor == scaleFactor_) return;
  scaleFactor_ = factor;
  if (isActiveAndEnabled() && isRootCanvas()) FitToScreen();
}

// The call on the root goes only one level deep, since the root is its own root.
float Canvas::scaleFactor() const {
  if (!isRootCanvas()) {
    auto* self = const_cast<Canvas*>(this);
    if (Canvas* root = self->rootCanvas(); root && root != this) return root->scaleFactor();
  }
  return renderMode_ == RenderMode::WorldSpace ? 1.0f : scaleFactor_;
}

RectTransform* Canvas::rectTransform() const {
  return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

bool Canvas::isRootCanvas() const {
  return CachedRoot() == this;
}

Canvas* Canvas::rootCanvas() {
  return CachedRoot();
}

// Walks afresh on every call: switching overrideSorting_ doesn't move the tree version, so an
// answer cached by that version could go stale.
Canvas* Canvas::sortingRoot() {
  if (overrideSorting_ || !gameObject()) return this;
  for (Transform* t = gameObject()->transform()->parent(); t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) {
      if (c->overrideSorting_ || c->isRootCanvas()) return c;
    }
  }
  return this;
}

RenderMode Canvas::effectiveRenderMode() const {
  auto* self = const_cast<Canvas*>(this);
  Canvas* root = self->rootCanvas();
  RenderMode mode = root ? root->renderMode_ : renderMode_;
  // A camera canvas without a readable camera is drawn as an overlay.
  if (mode == RenderMode::ScreenSpaceCamera && !UiCameras::Read(root->worldCamera_.Get())) {
    return RenderMode::ScreenSpaceOverlay;
  }
  return mode;
}

// Mode and camera both come from the root. A world canvas without a camera of its own falls back
// to the main one.
std::optional<RenderCamera> Canvas::renderCamera() const {
  auto* self = const_cast<Canvas*>(this);
  Canvas* root = self->rootCanvas();
  switch (root->renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
      return std::nullopt;
    case RenderMode::ScreenSpaceCamera:
      return UiCameras::Read(root->worldCamera_.Get());
    case RenderMode::WorldSpace:
      if (root->worldCamera_) return UiCameras::Read(root->worldCamera_.Get());
      return UiCameras::Read(UiCameras::Main());
  }
  return std::nullopt;
}

float Canvas::pixelScale() const {
  return scaleFactor();
}

void Canvas::FitToScreen() {
  // A world canvas (health bars, popups) is placed like any object: nothing to fit.
  if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  RectTransform* rect = rectTransform();
  if (!rect) return;
  RenderMode mode = effectiveRenderMode();
  if (mode == RenderMode::WorldSpace) return;

  Vector2 screen = Screen::size();
  float scale = scaleFactor();
  std::optional<RenderCamera> cam;
  Vector2 pixels = screen;
  if (mode == RenderMode::ScreenSpaceCamera) {
    cam = renderCamera();
    if (!cam) return;
    // The viewport's z and w are fractions of the screen: a width of 0.5 on a 1920 pixel screen
    // gives 960.
    pixels = {screen.x * cam->viewportRect.z, screen.y * cam->viewportRect.w};
  }
  // The size is in canvas units: 1920x1080 pixels at scale 2 give 960x540.
  Vector2 size = pixels / scale;
  // Each value is compared before it is written, here and below, so refitting to an unchanged
  // screen leaves the transform alone.
  if (rect->anchorMin() != Vector2(0.0f) || rect->anchorMax() != Vector2(0.0f) ||
      rect->pivot() != Vector2(0.5f) || rect->sizeDelta() != size) {
    rect->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, rect->anchoredPosition(), size);
  }

  Transform* parent = rect->parent();
  Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
  // An axis on which the parent's scale is zero keeps its undivided value, which avoids
  // infinities.
  auto safeDivide = [](Vector3 a, Vector3 b) {
    return Vector3(b.x != 0 ? a.x / b.x : a.x, b.y != 0 ? a.y / b.y : a.y,
                   b.z != 0 ? a.z / b.z : a.z);
  };
  if (mode == RenderMode::ScreenSpaceOverlay) {
    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (rect->position() != position) rect->SetPosition(position);
    if (rect->rotation() != math::kIdentity) rect->SetRotation(math::kIdentity);
    Vector3 worldScale{scale, scale, scale};
    // The wanted scale is a world scale but only the local one can be set: scale 2 under a parent
    // scaled 0.5 needs a local 4.
    if (rect->lossyScale() != worldScale) rect->SetLocalScale(safeDivide(worldScale, parentScale));
    return;
  }

  // Screen-space camera: the plane that fills the camera's view at planeDistance.
  float distance = std::max(planeDistance_, cam->nearClip + 1e-3f);
  // Height of the view at that distance: a 90 degree field of view at distance 100 sees 200 world
  // units.
  float viewHeight = cam->orthographic
                         ? cam->orthographicSize * 2.0f
                         : 2.0f * distance * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
  // With a view height of 10, 1000 pixels and scale 2, one canvas unit is 0.02 world units, and
  // the canvas's 500 units span exactly 10.
  float worldPerUnit = pixels.y > 0 ? viewHeight / pixels.y * scale : 1.0f;
  Vector3 worldPosition = cam->position + cam->Forward() * distance;
  if (rect->position() != worldPosition) rect->SetPosition(worldPosition);
  if (rect->rotation() != cam->rotation) rect->SetRotation(cam->rotation);
  Vector3 localScale = safeDivide(Vector3(worldPerUnit), parentScale);
  if (rect->localScale() != localScale) rect->SetLocalScale(localScale);
}

void Canvas::ForceUpdateCanvases() {
  // Loops over a copy, so a canvas entering or leaving the registry meanwhile can't break the
  // iteration.
  std::vector<Canvas*> canvases = Registry();
  for (Canvas* canvas : canvases) {
    if (!canvas->isRootCanvas()) continue;
    // World canvases (a bar over every unit) neither scale nor fit to the screen.
    if (canvas->renderMode_ == RenderMode::WorldSpace) continue;
    if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
      scaler->Apply();
    canvas->FitToScreen();
  }
}

// The cached answers and indexedOn_ are left out because they belong to the running object tree.
void Canvas::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("renderMode", renderMode_);
  v.Field("worldCamera", worldCamera_);
  v.Field("planeDistance", planeDistance_);
  v.Field("sortingOrder", sortingOrder_);
  v.Field("overrideSorting", overrideSorting_);
  v.Field("scaleFactor", scaleFactor_);
  v.Field("referencePixelsPerUnit", referencePixelsPerUnit_);
}

}  // namespace rs
