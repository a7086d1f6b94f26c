/*
 * Simulates particles on the CPU and writes them out as camera-facing quads. Simulate moves and
 * retires the living ones, then spends the rest of the step on the emission clock, where
 * EmitOverTime turns bursts and the steady rate into calls to Spawn. Play, Stop and Restart only
 * steer that clock, so particles already in the air live on unless they are cleared. BuildMesh
 * reads the current state without changing it and can be called for any camera.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace rs {
namespace {

// The emitter's rotation without its scale, for directions.
glm::mat3 RotationOf(const glm::mat4& m) {
  glm::mat3 r(m);
  for (int i = 0; i < 3; ++i) {
    const float len = glm::length(r[i]);
    // An axis scaled to nothing has no direction, so it becomes zero rather than dividing by a
    // tiny length.
    r[i] = len > 1e-8f ? r[i] / len : glm::vec3(0.0f);
  }
  return r;
}

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleEmitterSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {}

// Calling this while already playing does nothing, so the clock and the start delay are not reset.
void ParticleEmitter::Play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  rateCarry_ = 0.0f;
  delay_ = std::max(settings_.startDelay, 0.0f);
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleEmitter::Restart() {
  Clear();
  random_.Seed(settings_.seed);
  // Play returns early while this is set, so it is cleared first. Reseeding above makes the random
  // sequence begin again too.
  playing_ = false;
  Play();
}

void ParticleEmitter::Emit(int count, const glm::mat4& emitterWorld) {
  for (int i = 0; i < count; ++i) Spawn(emitterWorld);
}

void ParticleEmitter::Spawn(const glm::mat4& emitterWorld) {
  // At the limit new particles are dropped; old ones are not replaced. The return comes before any
  // random draw, so a dropped particle does not advance the sequence.
  if (static_cast<int>(particles_.size()) >= std::max(settings_.maxParticles, 0)) return;
  ParticleRandom& r = random_;
  glm::vec3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
  if (settings_.shape == EmitterShape::Cone) {
    // A point on the unit disk spreads both the start position and the direction.
    const float radius = std::sqrt(r.Value());
    const float a = r.Value() * glm::two_pi<float>();
    const glm::vec2 disk(std::cos(a) * radius, std::sin(a) * radius);
    // The tangent turns the angle into sideways travel per unit forward: at 45 degrees a rim point
    // (1, 0) gives direction (1, 0, 1) before normalising. The clamp stays clear of 90, where the
    // tangent has no limit.
    const float spread = std::tan(glm::radians(std::clamp(settings_.shapeAngle, 0.0f, 89.0f)));
    pos = glm::vec3(disk * settings_.shapeRadius, 0.0f);
    dir = glm::normalize(glm::vec3(disk * spread, 1.0f));
  } else {
    // Picking z evenly and deriving the circle's radius from it spreads directions evenly over the
    // sphere; two even angles would crowd the poles.
    const float z = r.Range(-1.0f, 1.0f);
    const float a = r.Value() * glm::two_pi<float>();
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    dir = glm::vec3(s * std::cos(a), s * std::sin(a), z);
    // The cube root fills the ball evenly by volume: a draw of 0.125 gives half the radius, and
    // that inner ball holds an eighth of the volume.
    const float depth = settings_.emitFromShell ? 1.0f : std::cbrt(r.Value());
    pos = dir * settings_.shapeRadius * depth;
  }
  Particle p;
  // The floor keeps the lifetime above zero, since ColorOf and SizeOf divide by it.
  p.lifetime = std::max(r.Range(settings_.startLifetime.min, settings_.startLifetime.max), 1e-3f);
  const float speed = r.Range(settings_.startSpeed.min, settings_.startSpeed.max);
  p.startSize = r.Range(settings_.startSize.min, settings_.startSize.max);
  p.rotation = r.Range(settings_.startRotation.min, settings_.startRotation.max);
  p.angularVelocity = r.Range(settings_.angularVelocity.min, settings_.angularVelocity.max);
  p.startColor = Color::Lerp(settings_.startColor, settings_.startColorAlt, r.Value());
  if (settings_.space == SimulationSpace::World) {
    // World-space particles are placed once and no longer follow the emitter. Its scale widens the
    // start area but not the speed, because the velocity uses the rotation alone.
    p.position = glm::vec3(emitterWorld * glm::vec4(pos, 1.0f));
    p.velocity = RotationOf(emitterWorld) * dir * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

void ParticleEmitter::Simulate(float dt, const glm::mat4& emitterWorld) {
  // Written as a negated test so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0.0f)) return;
  // Move what is alive first, so particles born this step start exactly at the emitter.
  glm::vec3 gravity(0.0f, -kGravity * settings_.gravityModifier, 0.0f);
  if (settings_.space == SimulationSpace::Local) {
    // The transpose undoes the rotation, so gravity still pulls down in the world when a
    // local-space emitter is tilted.
    gravity = glm::transpose(RotationOf(emitterWorld)) * gravity;
  }
  // With drag 2 a step of 0.1 keeps 0.8 of the speed; a step of 1 would give -1, so the clamp
  // stops the particle instead of reversing it.
  const float damping = std::max(0.0f, 1.0f - settings_.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * damping;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  float remaining = dt;
  if (delay_ > 0.0f) {
    // Only the part of the step left after the delay emits: a delay of 0.3 in a step of 0.5 leaves
    // 0.2.
    const float wait = std::min(delay_, remaining);
    delay_ -= wait;
    remaining -= wait;
    if (remaining <= 0.0f) return;
  }
  const float duration = std::max(settings_.duration, 1e-3f);
  while (remaining > 0.0f && playing_) {
    // Steps are cut at the end of the cycle so that bursts in the next one are seen. With duration
    // 1, time 0.9 and 0.3 remaining, a looping emitter covers 0.9 to 1, then 0 to 0.2.
    const float step = std::min(remaining, duration - time_);
    EmitOverTime(time_, time_ + step, emitterWorld);
    time_ += step;
    remaining -= step;
    if (time_ >= duration) {
      if (settings_.looping) {
        time_ = 0.0f;
      } else {
        playing_ = false;
      }
    }
  }
}

void ParticleEmitter::EmitOverTime(float from, float to, const glm::mat4& emitterWorld) {
  // Bursts whose moment falls in [from, to).
  for (const ParticleBurst& b : settings_.bursts) {
    for (int c = 0; c < std::max(b.cycles, 1); ++c) {
      const float at = b.time + static_cast<float>(c) * std::max(b.interval, 0.0f);
      // The end is excluded so that a burst on the border of two steps fires once, in the later
      // one.
      if (at >= from && at < to) Emit(b.count, emitterWorld);
    }
  }
  // Fractions carry over: 25 per second over 0.1 s gives 2.5, so 2 are emitted and 0.5 is kept,
  // and the next such step emits 3.
  rateCarry_ += std::max(settings_.rateOverTime, 0.0f) * (to - from);
  const int n = static_cast<int>(rateCarry_);
  rateCarry_ -= static_cast<float>(n);
  Emit(n, emitterWorld);
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  return p.startColor * settings_.colorOverLifetime.Evaluate(p.age / p.lifetime);
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  const AnimationCurve& curve = settings_.sizeOverLifetime;
  // An empty curve means constant size, so it counts as 1.
  return p.startSize * (curve.length() == 0 ? 1.0f : curve.Evaluate(p.age / p.lifetime));
}

glm::vec3 ParticleEmitter::WorldPositionOf(const Particle& p, const glm::mat4& emitterWorld) const {
  if (settings_.space == SimulationSpace::World) return p.position;
  return glm::vec3(emitterWorld * glm::vec4(p.position, 1.0f));
}

void ParticleEmitter::BuildMesh(Mesh& mesh, const glm::vec3& cameraPosition,
                                const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                                const glm::mat4& emitterWorld) const {
  std::vector<uint32_t> order(particles_.size());
  std::iota(order.begin(), order.end(), 0u);
  std::vector<glm::vec3> world(particles_.size());
  for (size_t i = 0; i < particles_.size(); ++i) {
    world[i] = WorldPositionOf(particles_[i], emitterWorld);
  }
  if (settings_.sortByDistance) {
    // Sorts indices from farthest to nearest so that blended quads cover what lies behind them.
    // Squared distances give the same order without a root, and the stable sort keeps equal ones
    // from swapping places.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      return glm::dot(world[a] - cameraPosition, world[a] - cameraPosition) >
             glm::dot(world[b] - cameraPosition, world[b] - cameraPosition);
    });
  }
  const glm::vec3 facing = glm::normalize(glm::cross(cameraUp, cameraRight));  // towards camera
  mesh.Edit([&](MeshData& d) {
    d.Clear();
    const size_t n = particles_.size();
    d.positions.reserve(n * 4);
    d.normals.assign(n * 4, facing);
    d.uvs.reserve(n * 4);
    d.colors.reserve(n * 4);
    d.indices.reserve(n * 6);
    for (uint32_t i : order) {
      const Particle& p = particles_[i];
      const float half = SizeOf(p) * 0.5f;
      const float a = glm::radians(p.rotation);
      const float c = std::cos(a), s = std::sin(a);
      // Turns the camera axes by the particle's rotation: at 90 degrees right becomes the camera's
      // up, and up becomes its left.
      const glm::vec3 right = (cameraRight * c + cameraUp * s) * half;
      const glm::vec3 up = (cameraUp * c - cameraRight * s) * half;
      const glm::vec4 color = ColorOf(p).ToVec4();
      const uint32_t base = static_cast<uint32_t>(d.positions.size());
      d.positions.insert(d.positions.end(), {world[i] - right - up, world[i] + right - up,
                                             world[i] + right + up, world[i] - right + up});
      d.uvs.insert(d.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
      d.colors.insert(d.colors.end(), {color, color, color, color});
      // Wound to face the camera (see Mesh).
      d.indices.insert(d.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
  });
}

}  // namespace rs
