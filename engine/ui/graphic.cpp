/*
 * Gives UI elements their cached mesh, colour and fading tint. GetMesh rebuilds only when
 * something the mesh was built from has changed: it calls OnPopulateMesh, then lets the mesh
 * effects on the same object alter the result. The tint is kept apart from the colour: a
 * cross-fade stores only its end points and timing, and tint() works out the current value when
 * asked, so fading rebuilds no mesh.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_node_index.h"

namespace rs {

void Graphic::Awake() {
  RectTransform::Ensure(gameObject());
  // Remembered so that the destructor removes the entry from the object it was added under,
  // without asking gameObject() again.
  indexedOn_ = gameObject();
  UiNodeIndex::Add(indexedOn_, this);
}

Graphic::~Graphic() {
  UiNodeIndex::Remove(indexedOn_, static_cast<Graphic*>(this));
}

void Graphic::OnEnable() {
  dirty_ = true;
  // Switched-on labels and images ask layout for room again; switched-off ones stop asking.
  if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void Graphic::OnDisable() {
  if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

// The colour is written into the vertices, so a change needs a rebuild; setting the same colour
// again costs nothing.
void Graphic::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  dirty_ = true;
}

void Graphic::SetMaterial(MaterialPtr material) {
  material_ = std::move(material);
}

RectTransform* Graphic::rectTransform() const {
  return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

// Starts at the graphic's own object and passes over disabled canvases, so the nearest enabled one
// wins. The walk is repeated on each call.
Canvas* Graphic::canvas() const {
  if (!gameObject()) return nullptr;
  for (Transform* t = gameObject()->transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
  }
  return nullptr;
}

const UiMesh& Graphic::GetMesh(float pixelScale) {
  RectTransform* rect = rectTransform();
  uint64_t rectVersion = rect ? rect->rectVersion() : 0;
  bool stale = dirty_ || rectVersion != builtRectVersion_ ||
               builtAtlasGeneration_ != UiAtlas::generation() ||
               (DependsOnPixelScale() && pixelScale != builtPixelScale_);
  if (!stale) return mesh_;
  // Cleared before the build, so a graphic or effect that marks itself dirty while building gets
  // another rebuild on the next call.
  dirty_ = false;
  ++meshBuild_;
  builtRectVersion_ = rectVersion;
  builtPixelScale_ = pixelScale;
  builtAtlasGeneration_ = UiAtlas::generation();
  mesh_.Clear();
  mesh_.texture = nullptr;
  OnPopulateMesh(mesh_, pixelScale);
  // Effects run in component order, each working on the mesh the previous one left.
  if (gameObject()) {
    for (const auto& component : gameObject()->components()) {
      auto* effect = dynamic_cast<BaseMeshEffect*>(component.get());
      if (effect && !effect->IsDestroyed() && effect->isActiveAndEnabled())
        effect->ModifyMesh(mesh_);
    }
  }
  return mesh_;
}

void Graphic::OnPopulateMesh(UiMesh& mesh, float) {
  RectTransform* rect = rectTransform();
  if (!rect) return;
  UiAtlasPage& page = UiAtlas::Current();
  mesh.texture = page.texture();
  Rect r = rect->rect();
  // Both corners use the same white texel, so the quad shows the plain vertex colour.
  Vector2 uv = page.WhiteUv();
  mesh.AddQuad(r.min(), r.max(), uv, uv, color_);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRgb) {
  // Read before the fade fields are overwritten, so a fade that interrupts another carries on from
  // the tint showing now. Channels left out of the new fade stay at that value.
  Color now = tint();
  Color goal = now;
  if (useRgb) {
    goal.r = target.r;
    goal.g = target.g;
    goal.b = target.b;
  }
  if (useAlpha) goal.a = target.a;
  tintFrom_ = now;
  tintTo_ = goal;
  tintUnscaled_ = ignoreTimeScale;
  tintStart_ = ignoreTimeScale ? Time::unscaledTime() : Time::time();
  tintDuration_ = std::max(duration, 0.0f);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

// A fade started at 10 with duration 2 is a quarter done at 10.5. A zero duration returns the
// target at once and avoids the division.
Color Graphic::tint() const {
  if (tintDuration_ <= 0.0f) return tintTo_;
  double now = tintUnscaled_ ? Time::unscaledTime() : Time::time();
  float t = static_cast<float>((now - tintStart_) / tintDuration_);
  return t >= 1.0f ? tintTo_ : Color::Lerp(tintFrom_, tintTo_, t);
}

void Graphic::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("color", color_);
  v.Field("raycastTarget", raycastTarget_);
  // A visitor that assigns writes color_ directly, bypassing SetColor, so the mesh is marked here.
  if (v.Assigns()) dirty_ = true;
}

Graphic* BaseMeshEffect::graphic() const {
  return GetComponent<Graphic>();
}

void BaseMeshEffect::MarkGraphicDirty() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace rs
