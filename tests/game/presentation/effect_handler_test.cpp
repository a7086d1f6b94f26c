// Effects: play, loop, stop, clear, timed destruction or return to the pool, and the record
// that creates and plays them.

#include "game/units/presentation/effect_handler.h"
#include "engine/core/time.h"
#include "engine/data/data.h"
#include "engine/pool/pool.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_module.h"
#include "engine/render/trail_renderer.h"
#include "game/units/presentation/effect_generate_info.h"
#include "game/units/presentation/presentation_components.h"
#include "tests/game/presentation/presentation_test_support.h"

namespace roadsquad::testing {
namespace {

// Checks how an effect plays, stops, clears and ends, first on the handler itself and then through
// the EffectGenerateInfo record that creates and starts it. SetUp registers the component types
// and parses one template, from which the tests instantiate or pool their effects. Its
// destroyDelay of 1.0 sets the times used below: tests step to just before and just past it, or
// well beyond it to show that an effect stays. Delayed plays add the record's own delay in front.
class EffectTest : public PresentationWorld {
 protected:
  void SetUp() override {
    PresentationWorld::SetUp();
    // The types are registered before the template is parsed, since its JSON names them by text.
    rs::RegisterDataModule();
    rs::RegisterRenderComponents();
    RegisterPresentationComponents();
    // An explosion: a looping-off burst with a child spark system, and a smoke trail.
    effectTemplate =
        rs::Template::FromJson(R"({"root": {"name": "Boom",
        "components": [
          {"type": "ParticleSystem", "playOnAwake": false},
          {"type": "TrailRenderer"},
          {"type": "EffectHandler", "destroyDelay": 1.0,
           "particleSystems": ["."], "trailsRenderer": ["."]}],
        "children": [{"name": "Sparks", "components": [
          {"type": "ParticleSystem", "playOnAwake": false}]}]}})",
                               "boom.json", rs::Template::Shape::Template, "Effects/Boom");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a broken
    // template.
    ASSERT_TRUE(effectTemplate->valid());
    for (const auto& error : effectTemplate->errors()) ADD_FAILURE() << error.message;
  }

  EffectHandler* Make() { return rs::InstantiateAs<EffectHandler>(*effectTemplate); }
  // Entry 0 is the "." of the template, the system on the root object itself.
  static rs::ParticleSystem* Fire(EffectHandler* h) { return h->particleSystems[0].Get(); }
  // The template does not list this child system in particleSystems, so it is looked up through
  // the transform.
  static rs::ParticleSystem* Sparks(EffectHandler* h) {
    return h->transform()->GetChild(0)->gameObject()->GetComponent<rs::ParticleSystem>();
  }
  static rs::TrailRenderer* Smoke(EffectHandler* h) { return h->trailsRenderer[0].Get(); }

  std::shared_ptr<rs::Template> effectTemplate;
};

// The child system is not in the handler's list, so its starting and stopping shows that both
// calls reach down the hierarchy.
TEST_F(EffectTest, PlayAndStopReachTheChildSystemsAndTheTrails) {
  EffectHandler* boom = Make();
  ASSERT_NE(boom, nullptr);
  ASSERT_NE(Fire(boom), nullptr);
  // Stopping first gives a known start, so the trail seen on after the play was switched on by it.
  boom->StopEffect();
  EXPECT_FALSE(boom->IsPlaying());
  EXPECT_FALSE(Smoke(boom)->enabled());

  boom->PlayEffectWithoutDestroy();
  EXPECT_TRUE(boom->IsPlaying());
  EXPECT_TRUE(Sparks(boom)->IsPlaying());
  EXPECT_TRUE(Smoke(boom)->enabled());
  // Three times the destroyDelay.
  StepFor(3.0);
  EXPECT_FALSE(boom->gameObject()->IsDestroyed()) << "played without destroy, it stays";

  boom->StopEffect();
  EXPECT_FALSE(Fire(boom)->IsPlaying());
  EXPECT_FALSE(Sparks(boom)->IsPlaying());
  EXPECT_FALSE(Smoke(boom)->enabled());
}

// With no system to ask, IsPlaying answers true, and a list holding only a null entry counts the
// same.
TEST_F(EffectTest, AnEffectWithoutSystemsCountsAsPlaying) {
  auto* bare = rs::GameObject::Create("Bare")->AddComponent<EffectHandler>();
  EXPECT_TRUE(bare->IsPlaying());
  bare->particleSystems.emplace_back(nullptr);  // a gone system is skipped
  bare->PlayEffect(false, false);
  bare->Clear();
  EXPECT_TRUE(bare->IsPlaying());
}

TEST_F(EffectTest, LoopingSetsEverySystemsLoopAndClearEmptiesThem) {
  EffectHandler* boom = Make();
  // The flag sets the loop and the effect plays either way; passing false also takes the loop off
  // a system that had it.
  boom->PlayLoopingEffect(true);
  EXPECT_TRUE(Fire(boom)->settings().looping);
  EXPECT_TRUE(boom->IsPlaying());
  boom->PlayLoopingEffect(false);
  EXPECT_FALSE(Fire(boom)->settings().looping);

  // Emitting by hand makes sure there are particles to clear, whatever the play has produced so
  // far.
  Fire(boom)->Emit(5);
  EXPECT_GT(Fire(boom)->particleCount(), 0);
  boom->Clear();
  EXPECT_EQ(Fire(boom)->particleCount(), 0);
  // Clearing ends the play as well, unlike the handler without systems above, which goes on
  // counting as playing.
  EXPECT_FALSE(boom->IsPlaying());
}

TEST_F(EffectTest, SetColorTintsEverySystemsStart) {
  EffectHandler* boom = Make();
  boom->SetColor(rs::Color::Red());
  EXPECT_EQ(Fire(boom)->settings().startColor, rs::Color::Red());
}

TEST_F(EffectTest, APlayToDestroyEndsTheObjectAfterItsDelayInGameTime) {
  EffectHandler* boom = Make();
  // The reference turns false once the object is destroyed, so the test never has to touch the
  // dead pointer.
  rs::Ref<rs::GameObject> object(boom->gameObject());
  boom->PlayEffect(/*isNeedDestroy=*/true, /*isNeedStoreInPool=*/false);
  // 0.9 s is short of the 1.0 s delay; the further 0.2 s makes 1.1 s and passes it.
  StepFor(0.9);
  EXPECT_TRUE(object);
  StepFor(0.2);
  EXPECT_FALSE(object);
}

// At time scale 0 game time stands still, so a return counted in game time would never come.
TEST_F(EffectTest, APooledPlayReturnsToThePoolAfterItsDelayInRealTime) {
  auto* boom = rs::Pool::SpawnAs<EffectHandler>(*effectTemplate, {1, 0, 0}, rs::math::kIdentity);
  ASSERT_NE(boom, nullptr);
  boom->PlayEffect(/*isNeedDestroy=*/true, /*isNeedStoreInPool=*/true);
  rs::Time::SetTimeScale(0.0f);  // the rush-mode offer pauses the game; effects still go home
  StepFor(0.9);
  EXPECT_TRUE(rs::Pool::IsSpawned(boom->gameObject()));
  StepFor(0.2);
  EXPECT_FALSE(rs::Pool::IsSpawned(boom->gameObject()));
  EXPECT_EQ(rs::Pool::IdleCount(*effectTemplate), 1);
  // The scale is global, so it is put back before going on.
  rs::Time::SetTimeScale(1.0f);
  // The next spawn hands out the very same object, which shows that it was kept and not destroyed.
  EXPECT_EQ(rs::Pool::SpawnAs<EffectHandler>(*effectTemplate, {}, rs::math::kIdentity), boom);
}

// --- EffectGenerateInfo ---

TEST_F(EffectTest, ARecordWithoutAnEffectMakesNothing) {
  // With no effect set, each way of creating one returns null, so callers have to check the
  // result.
  EffectGenerateInfo info;
  EXPECT_EQ(info.CreateEffect(), nullptr);
  EXPECT_EQ(info.CreateAndPlayEffect(rs::Vector3(1, 2, 3)), nullptr);
  EXPECT_EQ(info.CreateAndPlayLoopingEffect(true), nullptr);
}

TEST_F(EffectTest, TheRecordCreatesUnderItsParentAtTheGivenWorldPosition) {
  rs::GameObject* gate = rs::GameObject::Create("Gate");
  gate->transform()->SetPosition({10, 0, 0});
  EffectGenerateInfo info;
  info.effect.Set(effectTemplate);
  info.parent = gate->transform();
  // The position is in world space: under a gate at (10, 0, 0) it comes to a local (2, 1, 0).
  // Without a position, as checked last, the effect sits at the parent's origin.
  EffectHandler* made = info.CreateEffect(rs::Vector3(12, 1, 0));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->parent(), gate->transform());
  EXPECT_TRUE(rs::math::Approximately(made->transform()->position(), rs::Vector3(12, 1, 0)));
  EXPECT_TRUE(rs::math::Approximately(info.CreateEffect()->transform()->localPosition(),
                                      rs::Vector3(0, 0, 0)));
}

TEST_F(EffectTest, ANonLoopingPlayWithoutDelayPlaysAtOnceAndDestroysItself) {
  EffectGenerateInfo info;
  info.effect.Set(effectTemplate);
  EffectHandler* made = info.CreateAndPlayEffect();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsPlaying());
  rs::Ref<EffectHandler> ref(made);
  // Past the template's 1.0 s, so an effect played once cleans up after itself without the
  // caller's help.
  StepFor(1.2);
  EXPECT_FALSE(ref) << "destroyed after its destroyDelay";
}

TEST_F(EffectTest, ADelayedLoopingPlayWaitsStoppedAndClearedThenLoops) {
  EffectGenerateInfo info;
  info.effect.Set(effectTemplate);
  info.isLoop = true;
  info.loopAll = true;
  // The checks fall on both sides of this: 0.4 s is still waiting, 0.6 s is playing.
  info.delay = 0.5f;
  EffectHandler* made = info.CreateAndPlayEffect();
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->IsPlaying());
  EXPECT_FALSE(Smoke(made)->enabled());
  StepFor(0.4);
  EXPECT_FALSE(made->IsPlaying());
  StepFor(0.2);
  EXPECT_TRUE(made->IsPlaying());
  EXPECT_TRUE(Fire(made)->settings().looping);
  StepFor(3.0);
  EXPECT_FALSE(made->gameObject()->IsDestroyed()) << "a looping effect stays";
}

TEST_F(EffectTest, TheEndOfTheRecordCancelsItsPendingPlays) {
  // Declared outside the block because the effect outlives the record that made it.
  EffectHandler* made = nullptr;
  {
    EffectGenerateInfo info;
    info.effect.Set(effectTemplate);
    info.delay = 0.2f;
    made = info.CreateAndPlayEffectNonLooping();
  }
  // Well past the 0.2 s delay, so the effect would be playing if the start had not been cancelled
  // with the record.
  StepFor(0.5);
  EXPECT_FALSE(made->IsPlaying());
  EXPECT_EQ(rs::Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace roadsquad::testing
