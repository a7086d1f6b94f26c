#pragma once
// ParticleEmitter: a CPU particle system for muzzle flashes, explosions, dust, heal sparkles and
// the like. It emits at a rate and in timed bursts over a duration (looping or once), from a
// cone (along the emitter's +z) or a sphere, moves particles with gravity and drag in local or
// world space, and builds a camera-facing quad per particle for drawing with a particle
// material. Its random numbers come from its own seed: the same seed and the same calls give
// the same particles.
//
//   ParticleEmitter flash(settings);
//   flash.Play();
//   each frame: flash.Simulate(dt, emitterWorld);
//               flash.BuildMesh(mesh, camera.position, camera.Right(), camera.Up(), emitterWorld);
//               draw mesh with Material::Particle(true) at the identity matrix

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/animation_curve.h"
#include "engine/core/field_visitor.h"
#include "engine/render/color_gradient.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_random.h"

namespace rs {

// A value picked uniformly between min and max for each particle.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  FloatRange() = default;
  FloatRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads naturally
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// count particles at time (seconds into each loop), repeated cycles times interval apart.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
  int cycles = 1;
  float interval = 0.1f;
};

enum class EmitterShape { Cone, Sphere };
enum class SimulationSpace { Local, World };

struct ParticleEmitterSettings {
  float duration = 1.0f;  // one loop, seconds
  bool looping = true;
  float startDelay = 0.0f;
  FloatRange startLifetime{1.0f};
  FloatRange startSpeed{5.0f};
  FloatRange startSize{1.0f};
  FloatRange startRotation{0.0f};    // degrees, around the view axis
  FloatRange angularVelocity{0.0f};  // degrees per second
  Color startColor = Color::White();
  Color startColorAlt = Color::White();  // each particle picks between startColor and this
  float gravityModifier = 0.0f;          // times 9.81 downwards
  float drag = 0.0f;                     // fraction of speed lost per second
  float rateOverTime = 10.0f;            // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  EmitterShape shape = EmitterShape::Cone;
  float shapeAngle = 25.0f;    // cone: half-angle in degrees
  float shapeRadius = 0.0f;    // cone: base radius; sphere: radius
  bool emitFromShell = false;  // sphere: from the surface instead of the volume
  SimulationSpace space = SimulationSpace::Local;
  int maxParticles = 1000;
  ColorGradient colorOverLifetime;  // multiplies the start colour; empty is white
  AnimationCurve sizeOverLifetime;  // multiplies the start size; empty is 1
  bool sortByDistance = false;      // farthest first, for alpha-blended smoke
  uint64_t seed = 1;
};

struct Particle {
  glm::vec3 position{0.0f};  // emitter-local or world, by the simulation space
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
  float rotation = 0.0f;  // degrees
  float angularVelocity = 0.0f;
  Color startColor = Color::White();
};

class ParticleEmitter {
 public:
  static constexpr float kGravity = 9.81f;

  explicit ParticleEmitter(ParticleEmitterSettings settings = {});

  ParticleEmitterSettings& Settings() { return settings_; }
  const ParticleEmitterSettings& Settings() const { return settings_; }

  // Starts emitting from the beginning of the loop (after the start delay); particles already
  // alive stay. Playing while playing does nothing.
  void Play();
  // Stops emitting; live particles finish their lives unless clear is set.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Clears, reseeds from the settings and plays: the run repeats exactly.
  void Restart();
  bool IsPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }

  // Emits count particles now, playing or not.
  void Emit(int count, const glm::mat4& emitterWorld);
  // Ages, moves and kills particles, then emits what the rate and bursts call for.
  void Simulate(float dt, const glm::mat4& emitterWorld);

  // Seconds into the current loop.
  float Time() const { return time_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }

  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  glm::vec3 WorldPositionOf(const Particle& p, const glm::mat4& emitterWorld) const;

  // Rewrites the mesh with one quad per particle in world space, facing the camera (given by
  // its position and right/up axes), coloured per vertex; UVs span each quad.
  void BuildMesh(Mesh& mesh, const glm::vec3& cameraPosition, const glm::vec3& cameraRight,
                 const glm::vec3& cameraUp, const glm::mat4& emitterWorld) const;

 private:
  void Spawn(const glm::mat4& emitterWorld);
  void EmitOverTime(float from, float to, const glm::mat4& emitterWorld);

  ParticleEmitterSettings settings_;
  ParticleRandom random_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float delay_ = 0.0f;  // start delay still to wait
  float time_ = 0.0f;
  float rateCarry_ = 0.0f;
};

}  // namespace rs

RS_ENUM_NAMES(rs::EmitterShape, "Cone", "Sphere")
RS_ENUM_NAMES(rs::SimulationSpace, "Local", "World")
