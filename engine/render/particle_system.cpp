/*
 * Wraps a ParticleEmitter as a renderer component. VisitFields exposes the emitter's settings to
 * data, Awake rebuilds the emitter with its final seed, and PrepareFrame advances it and builds
 * the quads that CurrentMesh hands out. The built_ flag ties these together: it is set only once
 * mesh_ holds this frame's particles, and disabling, clearing or restarting drops it.
 */
#include "engine/render/particle_system.h"

#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace rs {
namespace {

// A [min, max] pair in data.
void VisitRange(FieldVisitor& v, const char* name, FloatRange& range) {
  Vector2 pair(range.min, range.max);
  v.Field(name, pair);
  // A visitor that only reads leaves the range untouched.
  if (v.Assigns()) range = FloatRange(pair.x, pair.y);
}

// Gives a plain ParticleBurst the VisitFields that lists need; through the pointer, edits land in
// the settings themselves.
struct BurstRecord {
  ParticleBurst* burst;
  void VisitFields(FieldVisitor& v) {
    v.Field("time", burst->time);
    v.Field("count", burst->count);
    v.Field("cycles", burst->cycles);
    v.Field("interval", burst->interval);
  }
};

}  // namespace

ParticleSystem::ParticleSystem() {
  drawKind = DrawKind::Effects;
  castShadows = false;
  // Zero means no seed chosen yet, which Awake looks for; the settings' own default of 1 would
  // give every effect the same sequence.
  emitter_.Settings().seed = 0;
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::VisitFields(FieldVisitor& v) {
  Renderer::VisitFields(v);
  ParticleEmitterSettings& s = emitter_.Settings();
  v.Field("playOnAwake", playOnAwake);
  v.Field("useUnscaledTime", useUnscaledTime);
  v.Field("duration", s.duration);
  v.Field("looping", s.looping);
  v.Field("startDelay", s.startDelay);
  VisitRange(v, "startLifetime", s.startLifetime);
  VisitRange(v, "startSpeed", s.startSpeed);
  VisitRange(v, "startSize", s.startSize);
  VisitRange(v, "startRotation", s.startRotation);
  VisitRange(v, "angularVelocity", s.angularVelocity);
  v.Field("startColor", s.startColor);
  v.Field("startColorAlt", s.startColorAlt);
  v.Field("gravityModifier", s.gravityModifier);
  v.Field("drag", s.drag);
  v.Field("rateOverTime", s.rateOverTime);
  size_t count = s.bursts.size();
  if (v.BeginList("bursts", count)) {
    // Resized before the loop, because each record points into the vector and a later resize could
    // move the bursts.
    if (v.Assigns()) s.bursts.resize(count);
    for (size_t i = 0; i < count && i < s.bursts.size(); ++i) {
      BurstRecord record{&s.bursts[i]};
      v.Field(nullptr, record);
    }
    v.EndList();
  }
  v.Field("shape", s.shape);
  v.Field("shapeAngle", s.shapeAngle);
  v.Field("shapeRadius", s.shapeRadius);
  v.Field("emitFromShell", s.emitFromShell);
  v.Field("simulationSpace", s.space);
  v.Field("maxParticles", s.maxParticles);
  VisitGradient(v, "colorOverLifetime", s.colorOverLifetime);
  v.Field("sizeOverLifetime", s.sizeOverLifetime);
  v.Field("sortByDistance", s.sortByDistance);
  int seed = static_cast<int>(s.seed);
  v.Field("seed", seed);
  // Going through uint32_t stops sign extension: -1 is stored as 4294967295, not as a 64-bit value
  // with all bits set. Only the low 32 bits of a seed survive the round trip.
  if (v.Assigns()) s.seed = static_cast<uint64_t>(static_cast<uint32_t>(seed));
}

void ParticleSystem::Awake() {
  // A fresh emitter so a seed set by data (or taken from the id) starts its sequence here.
  ParticleEmitterSettings s = emitter_.Settings();
  if (s.seed == 0) s.seed = Engine::RequireSystem<RenderSystem>().NextEffectSeed();
  const bool playing = emitter_.IsPlaying();  // played before it woke (inside a creation batch)
  // Replacing the emitter drops its particles and play state, so the settings and the playing flag
  // are read first and play is started again.
  emitter_ = ParticleEmitter(std::move(s));
  if (playing) emitter_.Play();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) emitter_.Play();
}

void ParticleSystem::OnDisable() {
  emitter_.Stop(true);
  built_ = false;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  std::vector<ParticleSystem*> all;
  if (withChildren && gameObject())
    gameObject()->GetComponentsInChildren(all);
  else
    all.push_back(const_cast<ParticleSystem*>(this));
  return all;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->emitter_.Play();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  // A clearing stop can leave built_ set, since CurrentMesh also checks the particle count.
  for (ParticleSystem* p : Family(withChildren)) p->emitter_.Stop(clear);
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->emitter_.Clear();
    p->built_ = false;
  }
}

void ParticleSystem::Restart() {
  emitter_.Restart();
  built_ = false;
}

void ParticleSystem::Emit(int count) {
  emitter_.Emit(count, transform()->localToWorldMatrix());
}

// Every system must be playing here, while IsAlive needs just one. If the parent has stopped and a
// child still has 3 particles, this is false and IsAlive is true.
bool ParticleSystem::IsPlaying(bool withChildren) const {
  for (ParticleSystem* p : Family(withChildren))
    if (!p->emitter_.IsPlaying()) return false;
  return true;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (ParticleSystem* p : Family(withChildren))
    if (p->emitter_.IsAlive()) return true;
  return false;
}

void ParticleSystem::SetStartColor(const Color& color) {
  emitter_.Settings().startColor = color;
  emitter_.Settings().startColorAlt = color;
}

void ParticleSystem::PrepareFrame(const RenderCamera* viewer, float dt) {
  built_ = false;
  // A stopped effect with nothing left alive has nothing to advance (most of a level's effects
  // wait for their hit or pick-up).
  if (!emitter_.IsPlaying() && emitter_.ParticleCount() == 0) return;
  const Matrix4& world = transform()->localToWorldMatrix();
  // Simulated before the viewer check, so an effect keeps ageing when there is no camera to build
  // quads for.
  emitter_.Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : dt, world);
  built_ = false;
  if (!viewer || emitter_.ParticleCount() == 0) return;
  emitter_.BuildMesh(mesh_, viewer->position, viewer->Right(), viewer->Up(), world);
  built_ = true;
}

const Mesh* ParticleSystem::CurrentMesh() const {
  // Both tests matter: built_ rejects a mesh from an earlier frame, the count rejects one whose
  // particles were cleared after it was built.
  return built_ && emitter_.ParticleCount() > 0 ? &mesh_ : nullptr;
}

const Material* ParticleSystem::FallbackMaterial() const {
  // Made on the first call and then shared by all systems that fall back to it.
  static const MaterialPtr material =
      Material::Particle(true, Texture::SoftDot(), "Default-Particle");
  return material.get();
}

}  // namespace rs
