// Effects must be the same every run for a seed (headless runs are compared frame by frame),
// bursts must emit exactly their counts, and the emitter must stop when it says it does.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/particle_emitter.h"

namespace rs {
namespace {

// The cases build settings, start an emitter with Play and step it with Advance in fixed steps of
// 1/60 s, then look at the particles it holds. Emit adds particles at once without Play, which
// suits the cases about shape, space and mesh. Long lifetimes are chosen where the live count has
// to equal the number emitted. Fixed steps matter because several expected counts depend on which
// step crosses a burst, a delay or the end of a loop.
constexpr float kDt = 1.0f / 60.0f;
const glm::mat4 kOrigin(1.0f);

void Advance(ParticleEmitter& e, float seconds, const glm::mat4& world = kOrigin) {
  // Rounding to whole steps keeps float error from losing one: 0.45 s is 27 steps even if the
  // division lands just below 27.
  for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i)
    e.Simulate(kDt, world);
}

ParticleEmitterSettings Sparks() {
  ParticleEmitterSettings s;
  // The ranges and the second colour give the random generator something to vary, so that a
  // different seed shows.
  s.startLifetime = {0.5f, 1.5f};
  s.startSpeed = {2.0f, 6.0f};
  s.startSize = {0.1f, 0.3f};
  s.startColorAlt = Color(1, 0.5f, 0, 1);
  s.shape = EmitterShape::Sphere;
  s.shapeRadius = 0.5f;
  s.gravityModifier = 1.0f;
  s.rateOverTime = 40.0f;
  s.seed = 1234;
  return s;
}

bool SameParticles(const ParticleEmitter& a, const ParticleEmitter& b) {
  // Values are compared exactly, without a tolerance, because a repeated run has to match bit for
  // bit.
  if (a.ParticleCount() != b.ParticleCount()) return false;
  for (int i = 0; i < a.ParticleCount(); ++i) {
    const Particle& p = a.Particles()[static_cast<size_t>(i)];
    const Particle& q = b.Particles()[static_cast<size_t>(i)];
    if (p.position != q.position || p.velocity != q.velocity || p.lifetime != q.lifetime ||
        p.startSize != q.startSize || !(p.startColor == q.startColor)) {
      return false;
    }
  }
  return true;
}

TEST(ParticleEmitter, SameSeedSameParticles) {
  ParticleEmitter a(Sparks()), b(Sparks());
  a.Play();
  b.Play();
  Advance(a, 0.75f);
  Advance(b, 0.75f);
  // At 40 per second, the last 0.5 s alone emits about 20 particles, and none of those can have
  // reached the minimum lifetime of 0.5 s.
  ASSERT_GT(a.ParticleCount(), 10);
  EXPECT_TRUE(SameParticles(a, b));

  ParticleEmitterSettings other = Sparks();
  other.seed = 99;
  ParticleEmitter c(other);
  c.Play();
  Advance(c, 0.75f);
  EXPECT_FALSE(SameParticles(a, c));

  // Restart replays the same run.
  a.Restart();
  // b still stands at 0.75 s of its first run, so it serves as the reference for the replay.
  Advance(a, 0.75f);
  EXPECT_TRUE(SameParticles(a, b));
}

TEST(ParticleEmitter, BurstsEmitExactlyTheirCounts) {
  ParticleEmitterSettings s;
  s.rateOverTime = 0.0f;
  s.duration = 1.0f;
  s.looping = false;
  s.startLifetime = 10.0f;
  // A burst lists time, count, cycles and interval: the second one emits 5 at 0.5, 0.6 and 0.7 s.
  s.bursts = {{0.0f, 10, 1, 0.0f}, {0.5f, 5, 3, 0.1f}};
  ParticleEmitter e(s);
  e.Play();
  e.Simulate(kDt, kOrigin);
  EXPECT_EQ(e.ParticleCount(), 10);  // the burst at 0 fires on the first step
  // One step plus 27 reach 0.467 s, just short of the second burst.
  Advance(e, 0.45f);
  EXPECT_EQ(e.ParticleCount(), 10);
  // Another 36 steps reach 1.067 s, past the last cycle and past the duration of 1 s, so the
  // single loop has ended.
  Advance(e, 0.6f);
  EXPECT_EQ(e.ParticleCount(), 25);  // 10 + 3 cycles of 5
  EXPECT_FALSE(e.IsPlaying());       // one loop only
  EXPECT_TRUE(e.IsAlive());          // ...but its particles live on
  Advance(e, 0.5f);
  EXPECT_EQ(e.ParticleCount(), 25);
}

TEST(ParticleEmitter, LoopingRepeatsBurstsAndRateKeepsItsCount) {
  ParticleEmitterSettings s;
  s.rateOverTime = 30.0f;
  s.duration = 0.5f;
  s.startLifetime = 100.0f;
  s.bursts = {{0.25f, 4}};
  ParticleEmitter e(s);
  e.Play();
  // Loops of 0.5 s put the burst at 0.25, 0.75, 1.25 and 1.75 s.
  Advance(e, 2.0f);
  // 2 s at 30/s plus four loops of one burst of 4 (a step of float rounding either way).
  EXPECT_NEAR(e.ParticleCount(), 60 + 16, 1);
  EXPECT_TRUE(e.IsPlaying());
}

TEST(ParticleEmitter, LargeStepsStillFireEveryBurst) {
  ParticleEmitterSettings s;
  s.rateOverTime = 0.0f;
  s.duration = 0.2f;
  s.startLifetime = 100.0f;
  s.bursts = {{0.1f, 1}};
  ParticleEmitter e(s);
  e.Play();
  // The step covers bursts at 0.1, 0.3, 0.5, 0.7 and 0.9 s; firing at most one per step would give
  // 1 instead of 5.
  e.Simulate(1.0f, kOrigin);  // five loops in one step (a hitch)
  EXPECT_EQ(e.ParticleCount(), 5);
}

TEST(ParticleEmitter, DelayCapAndStop) {
  ParticleEmitterSettings s;
  s.rateOverTime = 1000.0f;
  s.startDelay = 0.5f;
  s.maxParticles = 50;
  s.startLifetime = 0.2f;
  ParticleEmitter e(s);
  e.Play();
  Advance(e, 0.45f);
  EXPECT_EQ(e.ParticleCount(), 0);
  // 33 steps in all reach 0.55 s. That is 0.05 s past the delay, time for 50 particles at 1000 per
  // second, and 50 is also the cap.
  Advance(e, 0.1f);
  EXPECT_EQ(e.ParticleCount(), 50);
  e.Stop();
  EXPECT_FALSE(e.IsPlaying());
  // A plain Stop ends emission but keeps living particles, and 0.3 s outlasts their 0.2 s.
  // Stop(true) below removes them at once.
  Advance(e, 0.3f);
  EXPECT_EQ(e.ParticleCount(), 0);  // lived out
  EXPECT_FALSE(e.IsAlive());
  e.Play();
  // 0.6 s is long enough even if the 0.5 s delay runs again after Play.
  Advance(e, 0.6f);
  EXPECT_GT(e.ParticleCount(), 0);
  e.Stop(true);
  EXPECT_EQ(e.ParticleCount(), 0);
}

TEST(ParticleEmitter, ConeFiresAlongTheEmitterForwardWithinItsAngle) {
  ParticleEmitterSettings s;
  s.shapeAngle = 20.0f;
  s.startSpeed = 1.0f;
  s.space = SimulationSpace::World;
  ParticleEmitter e(s);
  // Emitter turned to face +x.
  const glm::mat4 world = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
  e.Emit(200, world);
  for (const Particle& p : e.Particles()) {
    // The dot product of two unit vectors is the cosine of the angle between them, so staying
    // within 20 degrees means at least about 0.94.
    EXPECT_GE(glm::dot(glm::normalize(p.velocity), glm::vec3(1, 0, 0)),
              std::cos(glm::radians(20.0f)) - 1e-4f);
  }
}

TEST(ParticleEmitter, WorldParticlesStayBehindLocalOnesFollow) {
  ParticleEmitterSettings s;
  s.rateOverTime = 0.0f;
  s.startSpeed = 0.0f;
  s.startLifetime = 10.0f;
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    s.space = space;
    ParticleEmitter e(s);
    e.Emit(1, kOrigin);
    const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0));
    // The particle is born at the origin and the emitter moves afterwards. With no start speed, a
    // difference in x can come only from the simulation space.
    e.Simulate(kDt, moved);
    const glm::vec3 p = e.WorldPositionOf(e.Particles()[0], moved);
    EXPECT_FLOAT_EQ(p.x, space == SimulationSpace::World ? 0.0f : 5.0f);
  }
}

TEST(ParticleEmitter, GravityColourAndSizeOverLifetime) {
  ParticleEmitterSettings s;
  s.startSpeed = 0.0f;
  s.startLifetime = 2.0f;
  s.gravityModifier = 1.0f;
  s.startSize = 2.0f;
  s.colorOverLifetime = ColorGradient::Between(Color(1, 1, 0, 1), Color(0.5f, 0.5f, 0.5f, 0));
  s.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  ParticleEmitter e(s);
  e.Emit(1, kOrigin);
  // One second is half of the 2 s lifetime, so the curves are read at 0.5: size 2 * 0.5 = 1, alpha
  // from 1 to 0 gives 0.5, blue from 0 to 0.5 gives 0.25.
  Advance(e, 1.0f);
  const Particle& p = e.Particles()[0];
  EXPECT_NEAR(p.velocity.y, -ParticleEmitter::kGravity, 0.01f);
  EXPECT_LT(p.position.y, -4.0f);
  EXPECT_NEAR(e.SizeOf(p), 1.0f, 0.02f);
  EXPECT_NEAR(e.ColorOf(p).a, 0.5f, 0.01f);
  EXPECT_NEAR(e.ColorOf(p).b, 0.25f, 0.01f);
}

TEST(ParticleEmitter, MeshHasOneCameraFacingQuadPerParticle) {
  ParticleEmitterSettings s = Sparks();
  s.sortByDistance = true;
  ParticleEmitter e(s);
  e.Emit(7, kOrigin);
  Mesh mesh;
  const glm::vec3 cameraPos(0, 0, -10);
  e.BuildMesh(mesh, cameraPos, {1, 0, 0}, {0, 1, 0}, kOrigin);
  const MeshData& d = mesh.Data();
  ASSERT_TRUE(mesh.IsValid());
  // Seven quads take 4 vertices and 6 indices each.
  EXPECT_EQ(d.VertexCount(), 28u);
  EXPECT_EQ(d.indices.size(), 42u);
  for (size_t i = 0; i < d.indices.size(); i += 3) {
    const glm::vec3 a = d.positions[d.indices[i]], b = d.positions[d.indices[i + 1]],
                    c = d.positions[d.indices[i + 2]];
    EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f);  // faces the camera at -z
  }
  // Farthest particle first, for alpha blending.
  auto depthOf = [&](size_t quad) { return glm::distance(d.positions[quad * 4], cameraPos); };
  // The distance is taken to a quad's first corner, not its centre. Corners of differently sized
  // particles are offset differently, so the order is checked with 0.5 of slack.
  for (size_t q = 1; q < 7; ++q) EXPECT_GE(depthOf(q - 1) + 0.5f, depthOf(q));
  EXPECT_FALSE(mesh.GetBounds().IsEmpty());
}

}  // namespace
}  // namespace rs
