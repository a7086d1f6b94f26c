/*
 * These tests tie a tween's life to other objects: its target, the object used as its id, the
 * scene and the engine itself. They start tweens, destroy or replace what the tweens depend on,
 * then check that the handles read inactive and that no callback ran. Several keep a second tween
 * that should survive, so that killing too much fails as well. Destroy takes effect through the
 * following frame, so a step comes before the checks, while DestroyImmediate needs none.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/tween_test_support.h"

namespace rs::testing {
namespace {

class TweenLifetimeTest : public TweenWorld {};

struct Keeper : Component {
  RS_COMPONENT(Keeper)
};

TEST_F(TweenLifetimeTest, DestroyingTheTargetKillsItsTweensWithoutCallbacks) {
  GameObject* box = MakeObject("Box");
  EventLog log;
  Tween move = Tweens::Move(box->transform(), {5, 0, 0}, 1.0f)
                   .SetId("box")
                   .OnComplete(log.Note("complete"))
                   .OnKill(log.Note("kill"));
  Tween spin = Tweens::Rotate(box->transform(), Vector3(0, 90, 0), 0.5f)
                   .OnComplete(log.Note("spin complete"));
  // The spin lasts 0.5 s and would complete on frame 30. Stopping at 29 makes the next frame
  // choose between completing it and dropping it with its target.
  StepFrames(29);
  Destroy(box);  // marked now, freed at the end of the next frame: its tweens stop now
  StepFrame();
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(spin.IsActive());
  EXPECT_FALSE(Tweens::IsTweening("box"));
  // Sixty more frames pass the move's end too, so a late complete or kill callback would show up
  // in the log.
  StepFrames(60);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenLifetimeTest, DestroyingTheIdObjectKillsItsTweensAndDelayedCalls) {
  auto* keeper = MakeObject("Keeper")->AddComponent<Keeper>();
  Probe probe;
  bool called = false;
  // Both callbacks set the same flag, so one check covers the tween and the delayed call. Neither
  // targets the keeper: the id alone ties them to it.
  probe.To(1, 1.0f).SetId(keeper).OnComplete([&] { called = true; });
  Tweens::DelayedCall(0.5f, [&] { called = true; }).SetId(keeper);
  Tween other = Tweens::DelayedCall(0.5f, [] {}).SetId("other");
  StepFrames(10);
  Destroy(keeper->gameObject());
  StepFrames(60);
  EXPECT_FALSE(called);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_FALSE(other.IsActive());  // ran out normally
}

TEST_F(TweenLifetimeTest, DestroyingAComponentIdAloneAlsoKills) {
  GameObject* holder = MakeObject("Holder");
  auto* keeper = holder->AddComponent<Keeper>();
  Probe probe;
  Tween t = probe.To(1, 1.0f).SetId(keeper);
  StepFrames(10);
  // Just the component goes, and the check follows without a frame in between. The game object
  // must outlive it.
  DestroyImmediate(keeper);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(holder->IsDestroyed());
}

TEST_F(TweenLifetimeTest, ANestedStepWhoseTargetDiesGoesQuietAndTheSequencePlaysOn) {
  GameObject* a = MakeObject("A");
  GameObject* b = MakeObject("B");
  EventLog log;
  Tweens::CreateSequence()
      .Append(Tweens::MoveX(a->transform(), 2, 0.5f).OnComplete(log.Note("a complete")))
      .Join(Tweens::MoveX(b->transform(), 2, 1.0f).SetEase(Ease::Linear))
      .AppendCallback(log.Note("cb"))
      .OnComplete(log.Note("seq complete"));
  // Ten frames are about 0.17 s, so the first step dies before its 0.5 s end and its complete
  // callback stays silent. The joined step still fills the timeline to 1 s, where the callback and
  // the sequence's end follow.
  StepFrames(10);
  Destroy(a);
  StepSeconds(1.5);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"cb", "seq complete"}));
  EXPECT_FLOAT_EQ(b->transform()->position().x, 2.0f);
}

TEST_F(TweenLifetimeTest, SceneChangesKillTweensOfTheOldSceneOnly) {
  SceneManager::RegisterScene("Next", [](Scene&) {});
  GameObject* stays = MakeObject("Stays");
  SceneManager::DontDestroyOnLoad(stays);
  GameObject* goes = MakeObject("Goes");
  Tween a = Tweens::MoveX(stays->transform(), 1, 1.0f);
  Tween b = Tweens::MoveX(goes->transform(), 1, 1.0f);
  // This call has neither a target nor an id, so nothing ties it to the old scene and it survives
  // the change.
  Tween c = Tweens::DelayedCall(1.0f, [] {});
  SceneManager::LoadSceneNow("Next");
  StepFrame();
  EXPECT_TRUE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
}

TEST_F(TweenLifetimeTest, EngineResetForgetsEveryTween) {
  Probe probe;
  Tween t = probe.To(1, 1.0f);
  Engine::Reset();
  SceneManager::CreateScene("Test");
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  Probe other;
  Tween fresh = other.To(1, 1.0f);
  // Both handles come from the first tween made after a clean start, yet they must not compare
  // equal, or the old one would control the new tween.
  EXPECT_FALSE(t == fresh);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace rs::testing
