/*
 * Tests the animator's state machine: transitions, triggers, fades, exit times, playback speed,
 * clip events and controller lookup. Many tests take the controller from PoseController, add their
 * own transitions, and pass it to AddAnimator, which finalizes it and puts it on the soldier, so
 * transitions are added before that call. Frames then advances time in steps of 1/16 s. The height
 * of Body shows which state is playing or how far a blend has gone, and the entered list records
 * the order of states.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/anim_test_support.h"

namespace rs::testing {
namespace {

// States hold the body at a height that names them: Die 0, Idle 1, Run 2, Shoot 3.
std::shared_ptr<AnimatorController> PoseController() {
  // Holds no transitions; each test adds what it needs. Idle is added first and is the starting
  // state unless a test sets another. Shoot and Die do not loop, and Die lasts 0.5 s where the
  // other clips last 0.25 s.
  auto c = std::make_shared<AnimatorController>("Poses");
  c->AddBool("IsRunning");
  c->AddTrigger("Attack");
  c->AddTrigger("Death");
  c->AddFloat("Speed", 0);
  c->AddInt("Variant", 0);
  c->AddClip(PoseClip("Idle", "Body", {0, 1, 0}));
  c->AddClip(PoseClip("Run", "Body", {0, 2, 0}));
  c->AddClip(PoseClip("Shoot", "Body", {0, 3, 0}, 0.25f, false));
  c->AddClip(PoseClip("Die", "Body", {0, 0, 0}, 0.5f, false));
  c->AddState("Idle", "Idle");
  c->AddState("Run", "Run");
  c->AddState("Shoot", "Shoot");
  c->AddState("Die", "Die");
  return c;
}

class AnimatorTest : public AnimWorld {};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndReportsIt) {
  auto c = PoseController();
  c->SetDefaultState("Run");
  Animator* a = AddAnimator(c);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Run");
  EXPECT_EQ(a->currentStateHash(), Animator::StringToHash("Run"));
  EXPECT_FLOAT_EQ(BodyY(), 2.0f);
  // The starting state is reported as entered too, so the lists in other tests begin with it.
  EXPECT_EQ(entered, (std::vector<std::string>{"Run"}));
}

TEST_F(AnimatorTest, BoolDrivesTransitionsBothWays) {
  auto c = PoseController();
  c->AddTransition("Idle", "Run").If("IsRunning").Duration(0);
  c->AddTransition("Run", "Idle").IfNot("IsRunning").Duration(0);
  Animator* a = AddAnimator(c);
  Frames(3);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(BodyY(), 1.0f);

  a->SetBool("IsRunning", true);
  // The parameter changes at once, but the state does not follow until the next frame evaluates
  // the transitions.
  EXPECT_TRUE(a->GetBool("IsRunning"));
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Run");
  EXPECT_FLOAT_EQ(BodyY(), 2.0f);
  Frames(5);  // a bool is a level, not an event: it does not re-enter Run
  EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Run"}));

  a->SetBool(Animator::StringToHash("IsRunning"), false);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(BodyY(), 1.0f);
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
  auto c = PoseController();
  c->AddTransition("Idle", "Shoot").If("Attack").Duration(0);
  // An exit time is counted in clip lengths, so 1.0 is the end of the 0.25 s Shoot clip.
  c->AddTransition("Shoot", "Idle").ExitTime(1.0f).Duration(0);
  Animator* a = AddAnimator(c);
  Frames(1);

  a->SetTrigger("Attack");
  // A pending trigger reads as true, which lets the test see when it is consumed.
  EXPECT_TRUE(a->GetBool("Attack"));
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Shoot");
  EXPECT_FALSE(a->GetBool("Attack")) << "the transition that used the trigger clears it";

  Frames(4);  // the 0.25 s shot ends exactly on the fourth frame
  EXPECT_EQ(a->currentStateName(), "Idle");
  Frames(20);
  EXPECT_EQ(a->currentStateName(), "Idle") << "one SetTrigger, one shot";
  EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Shoot", "Idle"}));
}

TEST_F(AnimatorTest, UnusedTriggerWaitsUntilATransitionTakesItOrItIsReset) {
  auto c = PoseController();
  c->AddTransition("Idle", "Run").If("IsRunning").Duration(0);
  c->AddTransition("Run", "Idle").IfNot("IsRunning").Duration(0);
  c->AddTransition("Idle", "Shoot").If("Attack").Duration(0);
  Animator* a = AddAnimator(c);
  a->SetBool("IsRunning", true);
  // The bool was set before the first frame, so that frame already moves from Idle to Run.
  Frames(1);
  ASSERT_EQ(a->currentStateName(), "Run");

  a->SetTrigger("Attack");  // Run has no transition on Attack
  Frames(5);
  EXPECT_EQ(a->currentStateName(), "Run");
  EXPECT_TRUE(a->GetBool("Attack"));

  a->ResetTrigger("Attack");
  a->SetBool("IsRunning", false);
  // The first frame returns to Idle. The second gives Idle a chance to take Attack, which would
  // show if the reset had failed.
  Frames(2);
  EXPECT_EQ(a->currentStateName(), "Idle") << "a reset trigger never fires";

  a->SetTrigger("Attack");
  a->SetBool("IsRunning", true);
  // Both conditions hold in Idle, and the transition to Run was added before the one to Shoot.
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Run") << "transitions are tried in listed order";
  a->SetBool("IsRunning", false);
  // Run to Idle uses up this frame; the pending Attack is taken in the next one.
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle");
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Shoot") << "the waiting trigger fires once Idle can take it";
}

TEST_F(AnimatorTest, CrossFadeBlendsOverItsDuration) {
  auto c = PoseController();
  c->AddTransition("Idle", "Run").If("IsRunning").Duration(0.5f);
  Animator* a = AddAnimator(c);
  Frames(1);
  a->SetBool("IsRunning", true);
  Frames(1);  // the fade starts: weight 0
  EXPECT_EQ(a->currentStateName(), "Run");
  EXPECT_TRUE(a->IsInTransition());
  EXPECT_FLOAT_EQ(BodyY(), 1.0f);

  struct Step {
    int frames;
    float y;
    bool fading;
  };
  // The 0.5 s fade takes 8 frames, so n frames after its start Body is at 1 + n/8: 1.125 after 1,
  // 1.5 after 4, 1.875 after 7. At 8 the fade is over. The frame counts in the table add up from
  // step to step.
  for (Step s :
       {Step{1, 1.125f, true}, Step{3, 1.5f, true}, Step{3, 1.875f, true}, Step{1, 2.0f, false}}) {
    Frames(s.frames);
    EXPECT_FLOAT_EQ(BodyY(), s.y);
    EXPECT_EQ(a->IsInTransition(), s.fading);
  }
}

TEST_F(AnimatorTest, FadeLengthInSourceLengthsWhenNotFixed) {
  auto c = PoseController();
  AnimatorTransition& t = c->AddTransition("Idle", "Run").If("IsRunning");
  t.duration = 2.0f;  // two lengths of the 0.25 s Idle clip
  t.fixedDuration = false;
  Animator* a = AddAnimator(c);
  Frames(1);
  a->SetBool("IsRunning", true);
  // The first of these frames starts the fade at weight 0, so 4 of its 8 frames have run and Body
  // is halfway between 1 and 2.
  Frames(5);  // 4 frames into a 0.5 s fade
  EXPECT_FLOAT_EQ(BodyY(), 1.5f);
  EXPECT_FLOAT_EQ(a->transitionProgress(), 0.5f);
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButNotItself) {
  auto c = PoseController();
  c->AddTransition("Idle", "Run").If("IsRunning").Duration(0);
  c->AddAnyStateTransition("Die").If("Death").Duration(0);
  Animator* a = AddAnimator(c);
  a->SetBool("IsRunning", true);
  Frames(2);
  ASSERT_EQ(a->currentStateName(), "Run");

  a->SetTrigger("Death");
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Die");
  EXPECT_FLOAT_EQ(BodyY(), 0.0f);

  // Die is already playing, and an any-state transition does not lead back into its own target
  // unless ToSelf is set.
  a->SetTrigger("Death");
  Frames(3);
  EXPECT_EQ(std::count(entered.begin(), entered.end(), "Die"), 1) << "Die does not restart itself";
}

TEST_F(AnimatorTest, AnyStateToSelfRestartsWhenAllowed) {
  auto c = PoseController();
  c->AddAnyStateTransition("Shoot").If("Attack").Duration(0).ToSelf();
  Animator* a = AddAnimator(c);
  Frames(1);
  a->SetTrigger("Attack");
  // The first frame enters Shoot at time 0 and the second moves it to 0.0625 s. Without a restart
  // the next frame would show a normalized time of 0.5 and not 0.
  Frames(2);
  a->SetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(std::count(entered.begin(), entered.end(), "Shoot"), 2);
  EXPECT_NEAR(a->currentStateNormalizedTime(), 0.0f, 1e-6f);
}

TEST_F(AnimatorTest, AnyStateInterruptsAFadeFromThePoseOnScreen) {
  auto c = PoseController();
  c->AddTransition("Idle", "Run").If("IsRunning").Duration(0.5f);
  c->AddTransition("Run", "Idle").IfNot("IsRunning").Duration(0.5f);
  c->AddAnyStateTransition("Die").If("Death").Duration(0.25f);
  Animator* a = AddAnimator(c);
  Frames(1);
  a->SetBool("IsRunning", true);
  // One frame starts the fade and four more bring it to 4/8, which puts Body at 1.5.
  Frames(5);
  ASSERT_FLOAT_EQ(BodyY(), 1.5f);

  // The condition for going back to Idle now holds, yet the fade moves on to 5/8.
  a->SetBool("IsRunning", false);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Run") << "ordinary transitions wait for the fade to end";
  EXPECT_FLOAT_EQ(BodyY(), 1.625f);

  a->SetTrigger("Death");
  Frames(1);  // the fade had reached 1.75 when Death came
  EXPECT_EQ(a->currentStateName(), "Die");
  EXPECT_FLOAT_EQ(BodyY(), 1.75f);
  // The new fade starts from the held pose at 1.75 and lasts 0.25 s, or 4 frames. After two of
  // them Body is halfway to Die's height of 0, at 0.875.
  Frames(2);
  EXPECT_FLOAT_EQ(BodyY(), 0.875f);
  Frames(2);
  EXPECT_FLOAT_EQ(BodyY(), 0.0f);
  EXPECT_FALSE(a->IsInTransition());
}

TEST_F(AnimatorTest, ExitTimeOnALoopWaitsForTheMarkInTheNextLoop) {
  auto c = PoseController();
  // On a looping clip the exit time comes round in each loop: 0.5, 1.5 and so on. The condition
  // has to hold when a mark is reached; setting it between marks does not make up for the one that
  // was missed.
  c->AddTransition("Idle", "Run").ExitTime(0.5f).If("IsRunning").Duration(0);
  Animator* a = AddAnimator(c);  // Idle loops every 0.25 s = 4 frames; its mark is at 2 frames
  Frames(3);                     // past the first mark
  a->SetBool("IsRunning", true);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle") << "between marks";
  Frames(2);  // frame 6 is time 0.375 = 1.5 lengths: the next mark
  EXPECT_EQ(a->currentStateName(), "Run");
}

TEST_F(AnimatorTest, ExitTimeWithoutConditionsLeavesWhenTheClipHasPlayed) {
  auto c = PoseController();
  c->SetDefaultState("Shoot");
  c->AddTransition("Shoot", "Idle").ExitTime(0.5f).Duration(0);
  Animator* a = AddAnimator(c);
  // After this frame the clip is at 0.0625 s, a quarter of its length and short of the exit mark.
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Shoot");
  Frames(1);  // 0.125 s of a 0.25 s clip
  EXPECT_EQ(a->currentStateName(), "Idle");
}

// Greater and Less are strict, so a value equal to the threshold does not fire. In float, 0.7f -
// 0.4f comes out slightly below 0.3f, so that Equals row passes only if the comparison allows a
// small tolerance.
TEST_F(AnimatorTest, NumberConditions) {
  struct Case {
    const char* parameter;
    AnimatorConditionMode mode;
    float threshold;
    float floatValue;
    int intValue;
    bool fires;
  };
  const Case cases[] = {
      {"Speed", AnimatorConditionMode::Greater, 0.5f, 0.6f, 0, true},
      {"Speed", AnimatorConditionMode::Greater, 0.5f, 0.5f, 0, false},
      {"Speed", AnimatorConditionMode::Less, 0.5f, 0.4f, 0, true},
      {"Speed", AnimatorConditionMode::Less, 0.5f, 0.5f, 0, false},
      {"Speed", AnimatorConditionMode::Equals, 0.3f, 0.7f - 0.4f, 0, true},
      {"Speed", AnimatorConditionMode::NotEqual, 0.3f, 0.3f, 0, false},
      {"Variant", AnimatorConditionMode::Equals, 2, 0, 2, true},
      {"Variant", AnimatorConditionMode::Equals, 2, 0, 3, false},
      {"Variant", AnimatorConditionMode::NotEqual, 2, 0, 3, true},
      {"Variant", AnimatorConditionMode::Greater, 2, 0, 3, true},
      {"Variant", AnimatorConditionMode::Greater, 2, 0, 2, false},
      {"Variant", AnimatorConditionMode::Less, 2, 0, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.parameter) + " threshold " + std::to_string(k.threshold));
    // Each row gets a fresh engine and a new soldier, so no animator or parameter value carries
    // over from the row before.
    Engine::Reset();
    SetUp();
    auto c = PoseController();
    AnimatorTransition& t = c->AddTransition("Idle", "Run");
    // The condition and the duration are written straight into the stored transition through the
    // returned reference, which lets the table supply the mode.
    t.conditions.push_back({k.parameter, k.mode, k.threshold});
    t.duration = 0;
    Animator* a = AddAnimator(c);
    // Both parameters are set for each row, but the transition tests just the one the row names.
    a->SetFloat("Speed", k.floatValue);
    a->SetInteger("Variant", k.intValue);
    Frames(1);
    EXPECT_EQ(a->IsInState("Run"), k.fires);
  }
}

TEST_F(AnimatorTest, SpeedParameterScalesPlayback) {
  auto c = std::make_shared<AnimatorController>("Paced");
  c->AddFloat("Speed", 1);
  c->AddClip(PoseClip("Run", "Body", {0, 2, 0}));
  c->AddState("Run", "Run").speedParameter = "Speed";
  Animator* a = AddAnimator(c);
  a->SetFloat("Speed", 2.0f);
  Frames(2);  // 0.125 s at double speed = 0.25 s of a 0.25 s clip
  EXPECT_FLOAT_EQ(a->currentStateNormalizedTime(), 1.0f);
  // The animator's speed multiplies the state's: 0.5 x 2 = 1. Two frames then add 0.125 s, half a
  // clip, and the normalized time runs on past 1 to 1.5 without wrapping.
  a->speed = 0.5f;
  Frames(2);
  EXPECT_FLOAT_EQ(a->currentStateNormalizedTime(), 1.5f);
}

TEST_F(AnimatorTest, PlayJumpsWithoutBlendAndCrossFadeBlends) {
  auto c = PoseController();
  Animator* a = AddAnimator(c);
  Frames(1);
  a->Play("Run");
  // Play changes the state inside the call; the pose follows with the next frame.
  EXPECT_EQ(a->currentStateName(), "Run");
  Frames(1);
  EXPECT_FLOAT_EQ(BodyY(), 2.0f);
  EXPECT_FALSE(a->IsInTransition());

  a->CrossFade("Idle", 0.25f);
  // A fade begun by a call counts from the first frame after it, so two frames are half of the
  // 0.25 s. A fade begun by a condition spends its first frame at weight 0.
  Frames(2);
  EXPECT_FLOAT_EQ(BodyY(), 1.5f);

  LogCapture log;
  a->Play("Nowhere");
  // Repeated on purpose: the unknown name leaves Idle in place and is logged once, not per call.
  a->Play("Nowhere");
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_EQ(log.CountContaining("Nowhere"), 1u);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsThePoseAndCarriesOnWhenEnabled) {
  auto c = std::make_shared<AnimatorController>("Walk");
  c->AddClip(
      ClipBuilder("Walk", 1.0f).Loop().Position("LegL", {{0, {0, 0, 0}}, {1, {4, 0, 0}}}).Build());
  c->AddState("Walk", "Walk");
  Animator* a = AddAnimator(c);
  Frames(4);  // 0.25 s
  ASSERT_FLOAT_EQ(leg->localPosition().x, 1.0f);

  a->SetEnabled(false);
  Frames(8);
  EXPECT_FLOAT_EQ(leg->localPosition().x, 1.0f);
  leg->SetLocalPosition({9, 9, 9});  // game code may pose a part while the animator is off
  Frames(2);
  EXPECT_EQ(leg->localPosition(), Vector3(9, 9, 9));

  a->SetEnabled(true);
  // The ten disabled frames do not count: 0.25 s plus 4/16 s gives 0.5 s, so x is 4 x 0.5 = 2. The
  // position set by hand is overwritten once the clip plays again.
  Frames(4);
  EXPECT_FLOAT_EQ(a->currentStateNormalizedTime(), 0.5f);
  EXPECT_FLOAT_EQ(leg->localPosition().x, 2.0f);

  soldier->SetActive(false);  // an inactive model is the same as a disabled animator
  Frames(4);
  soldier->SetActive(true);
  // Playback resumes from 0.5 s, and one frame makes it 0.5625 s, so x is 2.25.
  Frames(1);
  EXPECT_FLOAT_EQ(leg->localPosition().x, 2.25f);
}

TEST_F(AnimatorTest, TimeScaleStopsGameTimeAnimatorsOnly) {
  auto c = PoseController();
  Animator* scaled = AddAnimator(c);
  GameObject* other = GameObject::Create("Menu");
  // The clips address their part by the path Body, so the second model needs a child of that name.
  GameObject::Create("Body", other->transform());
  Animator* unscaled = other->AddComponent<Animator>();
  // AddAnimator has already finalized this controller, so a second animator can share it directly.
  unscaled->SetController(c);
  unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
  Time::SetTimeScale(0);
  Frames(2);
  EXPECT_FLOAT_EQ(scaled->currentStateNormalizedTime(), 0.0f);
  // Two frames of real time are 0.125 s, half of the Idle clip, although game time stands still.
  EXPECT_FLOAT_EQ(unscaled->currentStateNormalizedTime(), 0.5f);
  Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, ClipEventsFireWhenThePlayheadPassesThem) {
  auto c = std::make_shared<AnimatorController>("Steps");
  c->AddClip(ClipBuilder("Run", 0.5f).Loop().Event(0.0f, "Start").Event(0.25f, "Footstep").Build());
  c->AddState("Run", "Run");
  Animator* a = AddAnimator(c);
  std::vector<std::pair<uint64_t, std::string>> heard;
  a->OnAnimationEvent.AddListener(
      [&](const ClipEvent& e) { heard.emplace_back(Time::frameCount(), e.name); });
  // Taken before stepping, so the expected frame numbers do not depend on how many frames ran
  // earlier.
  const uint64_t first = Time::frameCount() + 1;
  Frames(17);  // 1.0625 s: two full loops and a bit
  // After k frames the playhead is at k/16 s: Footstep at 0.25 is passed on the 4th frame.
  std::vector<std::pair<uint64_t, std::string>> expected = {
      {first, "Start"},         {first + 3, "Footstep"}, {first + 7, "Start"},
      {first + 11, "Footstep"}, {first + 15, "Start"},
  };
  // Start fires at time 0 and again at each wrap, after 8 and 16 frames. The 17th frame ends
  // 0.0625 s into the third loop and must add nothing.
  EXPECT_EQ(heard, expected);
}

TEST_F(AnimatorTest, UnknownParameterIsIgnoredWithOneWarning) {
  auto c = PoseController();
  Animator* a = AddAnimator(c);
  LogCapture log;
  // Five calls with the same unknown name must leave a single warning in the log.
  for (int i = 0; i < 5; ++i) a->SetBool("IsFlying", true);
  a->SetFloat("IsRunning", 1.0f);  // wrong type
  EXPECT_FALSE(a->GetBool("IsFlying"));
  EXPECT_FALSE(a->HasParameter("IsFlying"));
  EXPECT_EQ(log.CountContaining("SetBool: no parameter 'IsFlying'"), 1u);
  EXPECT_EQ(log.CountContaining("is a bool"), 1u);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnfinalizedControllerIsRefused) {
  auto c = PoseController();
  LogCapture log(LogLevel::Error);
  // The animator is added by hand here because AddAnimator would finalize the controller first.
  Animator* a = soldier->AddComponent<Animator>();
  a->SetController(c);
  EXPECT_EQ(a->controller(), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
  a->SetBool("IsRunning", true);  // no controller: a no-op, not a crash
  Frames(1);
}

TEST_F(AnimatorTest, ControllerRegisteredInCodeIsFoundByPath) {
  auto c = PoseController();
  // SetController refuses a controller that is not finalized, and AddAnimator is not used here to
  // do it.
  ASSERT_TRUE(c->Finalize());
  AnimatorController::Register("Test/Poses", c);
  Animator* a = soldier->AddComponent<Animator>();
  a->SetController(c);
  // The path was never given to this animator; it is found from the registered controller.
  EXPECT_EQ(a->controllerPath(), "Test/Poses");

  GameObject* copy = GameObject::Create("Copy");
  GameObject::Create("Body", copy->transform());
  Animator* b = copy->AddComponent<Animator>();
  b->SetControllerPath("Test/Poses");
  Frames(1);
  EXPECT_EQ(b->controller(), c);
  EXPECT_EQ(b->currentStateName(), "Idle");
  AnimatorController::Register("Test/Poses", nullptr);
}

TEST_F(AnimatorTest, DestroyedPartIsSkipped) {
  auto c = std::make_shared<AnimatorController>("Guns");
  c->AddClip(
      ClipBuilder("Aim", 1).Loop().Position("Body/Gun", {{0, {0, 0, 1}}, {1, {0, 0, 2}}}).Build());
  c->AddState("Aim", "Aim");
  AddAnimator(c);
  Frames(1);
  Destroy(gun->gameObject());
  // The clip still has a track for the destroyed gun. Getting through these frames without a crash
  // is the whole check.
  Frames(3);
  SUCCEED();
}

}  // namespace
}  // namespace rs::testing
