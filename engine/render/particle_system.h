#pragma once
// ParticleSystem: a ParticleEmitter on a scene object (muzzle flashes, explosions, dust, heal
// sparkles). It simulates once a frame in the render phase with the game's frame time (or the
// unscaled one), emits from its object's pose, and draws its camera-facing quads with its
// material (the soft-dot additive particle material when none is set). Settings are the
// emitter's (particle_emitter.h) and are designer-set; ranges are [min, max] in data.
//
// Play/Stop/Clear act on the systems of the children too unless told otherwise (an effect is
// a tree of systems). With playOnAwake it starts each time it is enabled, so a pooled effect
// replays when spawned again; disabling stops it and clears its particles. Seed 0 (the
// default) takes the next of a sequence the RenderSystem starts afresh with the engine, so
// systems differ from each other and the same run repeats exactly.
//
//   auto* boom = effect->AddComponent<ParticleSystem>();
//   boom->settings().bursts = {{0.0f, 60}};
//   boom->settings().looping = false;
//   boom->Play();
//   if (!boom->IsAlive()) Destroy(effect);

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/renderer.h"

namespace rs {

class ParticleSystem : public Renderer {
  RS_COMPONENT(ParticleSystem)

 public:
  ParticleSystem();
  ~ParticleSystem() override;

  bool playOnAwake = true;
  bool useUnscaledTime = false;

  void VisitFields(FieldVisitor& visitor) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The emitter's settings; edits apply from the next particle on (a new seed from Restart).
  ParticleEmitterSettings& settings() { return emitter_.Settings(); }
  const ParticleEmitterSettings& settings() const { return emitter_.Settings(); }
  ParticleEmitter& emitter() { return emitter_; }
  const ParticleEmitter& emitter() const { return emitter_; }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Clears, reseeds and plays: the same run again.
  void Restart();
  void Emit(int count);
  // Every system (with the children's) is playing.
  bool IsPlaying(bool withChildren = false) const;
  // Playing, or particles still alive (with the children's).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return emitter_.ParticleCount(); }

  void SetLooping(bool looping) { emitter_.Settings().looping = looping; }
  void SetStartColor(const Color& color);

  void PrepareFrame(const RenderCamera* viewer, float dt) override;

 protected:
  const Mesh* CurrentMesh() const override;
  Matrix4 DrawMatrix() const override { return Matrix4(1.0f); }
  const Material* FallbackMaterial() const override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren) const;

  ParticleEmitter emitter_;
  Mesh mesh_;
  bool built_ = false;  // the mesh holds this frame's particles
};

}  // namespace rs
