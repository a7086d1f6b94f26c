/*
 * Plays animation clips on the small soldier model and checks where its parts end up. Most tests
 * set the rest pose, start a clip with PlayClip, move time on with AdvanceTo and then read the
 * transforms; the order matters, because generated motions build on the rest pose. Other tests ask
 * a clip directly for poses, length and local time, or load a whole controller from JSON. The JSON
 * tests share one valid controller text, which the error cases break one piece at a time.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/anim/anim_test_support.h"

namespace rs::testing {
namespace {

class ClipTest : public AnimWorld {
 protected:
  Animator* PlayClip(AnimationClip clip) {
    auto c = std::make_shared<AnimatorController>("One clip");
    // Copied before the move below, after which the clip's own name can no longer be relied on.
    std::string name = clip.name();
    c->AddClip(std::move(clip));
    // The one state carries the clip's name and plays that clip. No test picks a state after this,
    // so they count on the animator starting in it.
    c->AddState(name, name);
    return AddAnimator(c);
  }
  // Steps until `seconds` of animation time have passed since the last call.
  void AdvanceTo(float seconds) {
    // The target is measured from the start of the clip, not from the previous call:
    // AdvanceTo(0.25f) runs 4 frames, and AdvanceTo(0.5f) after it runs 4 more. Adding 0.5 rounds
    // to the nearest whole frame. Targets must not go backwards, since frames cannot be taken
    // back.
    int frames = static_cast<int>((seconds - now) / FRAME + 0.5f);
    Frames(frames);
    // Adds the time really stepped, not the time asked for, so a rounded target does not shift the
    // later ones.
    now += static_cast<float>(frames) * FRAME;
  }
  float now = 0;
};

TEST_F(ClipTest, AKeptPoseIsOnlyReusedForTheSameTime) {
  // Animators sharing a clip ask for it at their own times, in any order.
  const AnimationClip clip = ClipBuilder("Walk", 1.0f)
                                 .Position("Body", {{0, {0, 0, 0}}, {1, {0, 2, 4}}})
                                 .Rotation("Body/Gun", {{0, {0, 0, 0}}, {1, {30, 90, 0}}})
                                 .Build();
  // Repeated times give a kept pose the chance to be reused, and going back and forth between 0.25
  // and 0.75 shows up one that is returned for the wrong time.
  for (float t : {0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f, 0.0f, 1.0f, 0.25f}) {
    SCOPED_TRACE(t);
    const AnimationClip::Pose& pose = clip.PoseAt(t);
    ASSERT_EQ(pose.values.size(), clip.tracks().size());
    for (size_t k = 0; k < clip.tracks().size(); ++k) {
      // Exact equality is intended: a pose, kept or fresh, must hold the very values its tracks
      // evaluate to.
      EXPECT_EQ(pose.values[k], clip.tracks()[k].Evaluate(t));
      // For rotation tracks the values are Euler angles, and rotations holds the matching
      // quaternion at the same index.
      if (clip.tracks()[k].property == TrackProperty::LocalRotation)
        EXPECT_EQ(pose.rotations[k], math::Euler(clip.tracks()[k].Evaluate(t)));
    }
  }
}

TEST_F(ClipTest, KeyedClipPutsThePartWhereTheKeysSay) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looped" : "once");
    // The second round needs a new world, as the soldier already has an animator from the first.
    // SetUp points the part pointers at the new objects, and the clock must go back to 0 with
    // them.
    Engine::Reset();
    SetUp();
    now = 0;
    PlayClip(ClipBuilder("Wave", 2.0f)
                 .Loop(loop)
                 .Position("LegL", {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {2, 4, 0}}})
                 .Build());
    struct Expect {
      float time;
      Vector3 position;
    };
    // Times rise because AdvanceTo only goes forward. At 1.5 the leg is half way from y 0 to y 4,
    // so 2; at 1.75 it is three quarters along, so 3. In the loop 2.5 wraps to 0.5 of the 2 second
    // clip.
    std::vector<Expect> table = {
        {0.5f, {1, 0, 0}}, {1.0f, {2, 0, 0}}, {1.5f, {2, 2, 0}}, {1.75f, {2, 3, 0}}};
    if (loop)
      table.push_back({2.5f, {1, 0, 0}});  // the second time round
    else
      table.push_back({3.0f, {2, 4, 0}});  // held at the last key
    for (const Expect& e : table) {
      AdvanceTo(e.time);
      EXPECT_NEAR(leg->localPosition().x, e.position.x, 1e-5f) << "t=" << e.time;
      EXPECT_NEAR(leg->localPosition().y, e.position.y, 1e-5f) << "t=" << e.time;
      EXPECT_NEAR(leg->localPosition().z, e.position.z, 1e-5f) << "t=" << e.time;
    }
  }
}

TEST_F(ClipTest, StepAndSmoothInterpolation) {
  PlayClip(ClipBuilder("Steps", 1.0f)
               .Position("LegL", {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1, {2, 0, 0}}},
                         TrackInterpolation::Step)
               .Position("Body", {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}}, {1, {0, 0, 0}}},
                         TrackInterpolation::Smooth)
               .Build());
  // A step track keeps the value of the key it has passed, so x is still 0 here where a straight
  // line would give 0.5. The smooth track is given bounds, not an exact value, so its precise
  // curve stays open.
  AdvanceTo(0.25f);
  EXPECT_FLOAT_EQ(leg->localPosition().x, 0.0f);
  EXPECT_GT(BodyY(), 0.4f);  // an ease out of the first key towards the peak
  EXPECT_LT(BodyY(), 1.0f);
  AdvanceTo(0.5f);
  EXPECT_FLOAT_EQ(leg->localPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(BodyY(), 1.0f);
  // Between the keys at 0.5 and 1 the step track holds 1 rather than moving towards 2.
  AdvanceTo(0.75f);
  EXPECT_FLOAT_EQ(leg->localPosition().x, 1.0f);
}

TEST_F(ClipTest, RotationKeysAreEulerDegrees) {
  PlayClip(
      ClipBuilder("Turn", 1.0f).Rotation("Body/Gun", {{0, {0, 0, 0}}, {1, {0, 90, 0}}}).Build());
  AdvanceTo(0.5f);
  EXPECT_LT(math::Angle(gun->localRotation(), math::Euler(0, 45, 0)), 0.01f);
  AdvanceTo(1.0f);
  // The angle check measures how far the gun turned from the expected yaw; this one also pins the
  // direction of the turn.
  Vector3 forward = gun->localRotation() * math::kForward;
  EXPECT_NEAR(forward.x, 1.0f, 1e-5f) << "a yaw of 90 turns forward onto right";
}

TEST_F(ClipTest, GeneratedMotionsAreRelativeToTheRestPose) {
  // Rest values other than zero are set before the clip starts, so a motion that replaced them
  // instead of adding to them would fail below.
  leg->SetLocalPosition({0.2f, 0.5f, 0});
  body->SetLocalPosition({0, 1, 0});
  gun->SetLocalRotation(math::Euler(0, 10, 0));
  PlayClip(ClipBuilder("Run", 1.0f)
               .Loop()
               .Bob("Body", 0.1f)
               .Swing("LegL", math::kRight, 30.0f)
               .Spin("Body/Gun", math::kUp)
               .Build());
  // The body rests at y 1 and bobs by 0.1: 1.05 at a quarter of the cycle, 1.1 at the half and 1
  // again at the end. The spin covers 90 degrees in a quarter, which on top of the rest yaw of 10
  // makes 100.
  AdvanceTo(0.25f);
  EXPECT_NEAR(BodyY(), 1.05f, 1e-4f) << "half way up a 0.1 bob";
  EXPECT_LT(math::Angle(leg->localRotation(), math::Euler(30, 0, 0)), 0.05f)
      << "a quarter cycle: full swing";
  EXPECT_EQ(leg->localPosition(), Vector3(0.2f, 0.5f, 0)) << "swinging does not move the leg";
  EXPECT_LT(math::Angle(gun->localRotation(), math::Euler(0, 100, 0)), 0.05f)
      << "spin adds to the rest yaw";
  AdvanceTo(0.5f);
  EXPECT_NEAR(BodyY(), 1.1f, 1e-4f);
  AdvanceTo(1.0f);
  EXPECT_NEAR(BodyY(), 1.0f, 1e-4f) << "a whole cycle per clip joins up";
}

TEST_F(ClipTest, ActiveTrackShowsAndHidesAPart) {
  PlayClip(ClipBuilder("Flash", 1.0f).Active("Body/Gun", {{0, false}, {0.5f, true}}).Build());
  AdvanceTo(0.25f);
  EXPECT_FALSE(gun->gameObject()->activeSelf());
  // The part switches exactly at its key, with nothing in between. The animator sits on the
  // soldier, so hiding the gun does not stop the clip that shows it again.
  AdvanceTo(0.5f);
  EXPECT_TRUE(gun->gameObject()->activeSelf());
}

TEST_F(ClipTest, StatesThatDoNotAnimateAPartHoldItAtRest) {
  leg->SetLocalPosition({5, 0, 0});
  auto c = std::make_shared<AnimatorController>("Rest");
  c->AddBool("Go");
  c->AddClip(
      ClipBuilder("Kick", 1).Loop().Position("LegL", {{0, {7, 0, 0}}, {1, {7, 0, 0}}}).Build());
  // This state has no clip, so nothing in it drives the leg.
  c->AddState("Stand");
  c->AddState("Kick", "Kick");
  c->AddTransition("Stand", "Kick").If("Go").Duration(0);
  c->AddTransition("Kick", "Stand").IfNot("Go").Duration(0);
  Animator* a = AddAnimator(c);
  a->SetBool("Go", true);
  Frames(1);
  EXPECT_FLOAT_EQ(leg->localPosition().x, 7.0f);
  // Leaving Kick has to bring the leg back from 7 to its rest value of 5, not leave it where the
  // clip last put it. With duration 0 a single frame is enough.
  a->SetBool("Go", false);
  Frames(1);
  EXPECT_FLOAT_EQ(leg->localPosition().x, 5.0f);
}

TEST_F(ClipTest, LengthIsTheLaterOfDeclaredAndLastKey) {
  // Keys up to 2 outlast the declared 0.5, while in the next line the declared 3 outlasts the
  // keys.
  EXPECT_FLOAT_EQ(ClipBuilder("a", 0.5f).Position("x", {{0, {}}, {2, {}}}).Build().length(), 2.0f);
  EXPECT_FLOAT_EQ(ClipBuilder("b", 3.0f).Position("x", {{0, {}}, {2, {}}}).Build().length(), 3.0f);
  AnimationClip looped("c", 2.0f, true);
  // At time 5 a looped clip of 2 seconds is 1 second into its third round; without looping the
  // time stops at the end, 2.
  EXPECT_FLOAT_EQ(looped.LocalTime(5.0), 1.0f);
  AnimationClip once("d", 2.0f, false);
  EXPECT_FLOAT_EQ(once.LocalTime(5.0), 2.0f);
}

// The clips leave different marks, so a test can tell which one plays: Idle holds Body at y 1, Run
// holds it at 2, and Shoot doubles the gun's scale. Transitions have duration 0, which keeps
// blends out of the checked values.
constexpr const char* kSoldierJson = R"({
  "parameters": [ {"name": "IsRunning", "type": "bool"},
                  {"name": "Attack", "type": "trigger"},
                  {"name": "RunSpeed", "type": "float", "default": 1} ],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true,
     "tracks": [ {"path": "Body", "property": "position",
                  "keys": [{"time": 0, "value": [0, 1, 0]}, {"time": 1, "value": [0, 1, 0]}]} ]},
    {"name": "Run", "length": 0.5, "loop": true,
     "tracks": [ {"path": "Body", "property": "position",
                  "keys": [{"time": 0, "value": [0, 2, 0]}, {"time": 0.5, "value": [0, 2, 0]}]},
                 {"path": "LegL", "generate": "swing", "axis": [1, 0, 0], "degrees": 30} ],
     "events": [ {"time": 0.25, "name": "Footstep", "string": "left"} ]},
    {"name": "Shoot", "length": 0.25,
     "tracks": [ {"path": "Body/Gun", "property": "scale", "keys": [{"time": 0, "value": 2}]} ]}
  ],
  "states": [
    {"name": "Idle", "clip": "Idle",
     "transitions": [ {"to": "Run", "conditions": [{"parameter": "IsRunning"}], "duration": 0} ]},
    {"name": "Run", "clip": "Run", "speedParameter": "RunSpeed",
     "transitions": [ {"to": "Idle", "conditions": [{"parameter": "IsRunning", "mode": "ifNot"}], "duration": 0} ]},
    {"name": "Shoot", "clip": "Shoot",
     "transitions": [ {"to": "Idle", "exitTime": 1, "duration": 0} ]}
  ],
  "anyState": [ {"to": "Shoot", "conditions": [{"parameter": "Attack"}], "duration": 0} ],
  "defaultState": "Idle"
})";

TEST_F(ClipTest, ControllerFromJsonRuns) {
  std::string error;
  auto c = AnimatorController::FromJsonText(kSoldierJson, "Soldier", &error);
  ASSERT_TRUE(c) << error;
  Animator* a = soldier->AddComponent<Animator>();
  a->SetController(c);
  std::vector<std::string> heard;
  a->OnAnimationEvent.AddListener(
      [&](const ClipEvent& e) { heard.push_back(e.name + ":" + e.stringParameter); });
  Frames(1);
  EXPECT_FLOAT_EQ(BodyY(), 1.0f);
  a->SetBool("IsRunning", true);
  // Five frames are 0.3125 s, enough to go over to Run and pass its event at 0.25 once, but not to
  // reach it again at 0.75 in the next round.
  Frames(5);
  EXPECT_EQ(a->currentStateName(), "Run");
  EXPECT_FLOAT_EQ(BodyY(), 2.0f);
  EXPECT_EQ(heard, (std::vector<std::string>{"Footstep:left"}));
  a->SetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Shoot");
  EXPECT_EQ(gun->localScale(), Vector3(2.0f));
  // Four frames are 0.25 s, the whole length of Shoot, and its exit time of 1 means the end of the
  // clip.
  Frames(4);
  EXPECT_EQ(a->currentStateName(), "Idle") << "the shot played to its end";
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Run") << "one transition a frame: Idle goes on running next";
}

TEST_F(ClipTest, BadControllerDataIsReportedWithWhere) {
  struct Case {
    const char* patch;  // JSON merged over the soldier controller
    const char* expected;
  };
  // A merge patch replaces arrays whole, so a patch with one clip or state drops the others too.
  // More than one thing may then be broken, and the expected text is the problem that has to be
  // reported.
  const Case cases[] = {
      {R"({"defaultState": "Sleep"})", "unknown default state 'Sleep'"},
      {R"({"anyState": [{"to": "Fly", "conditions": [{"parameter": "Attack"}]}]})",
       "unknown destination state"},
      {R"({"anyState": [{"to": "Run", "conditions": [{"parameter": "Jump"}]}]})",
       "unknown parameter 'Jump'"},
      {R"({"anyState": [{"to": "Run", "conditions": [{"parameter": "RunSpeed"}]}]})",
       "needs a mode"},
      {R"({"anyState": [{"to": "Run", "conditions": [{"parameter": "IsRunning", "mode": "greater"}]}]})",
       "does not fit bool parameter"},
      {R"({"anyState": [{"to": "Run"}]})", "needs a condition or an exit time"},
      {R"({"anyState": [{"to": "Run", "duraton": 1, "conditions": [{"parameter": "Attack"}]}]})",
       "anyState[0]: unknown field 'duraton'"},
      {R"({"states": [{"name": "Idle", "clip": "Sleep"}]})", "unknown clip 'Sleep'"},
      {R"({"clips": [{"name": "Idle", "tracks": [{"path": "Body", "property": "colour", "keys": [{"time": 0, "value": [0,0,0]}]}]}]})",
       "clips[0].tracks[0]: unknown property 'colour'"},
      {R"({"clips": [{"name": "Idle", "tracks": [{"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0,0]}]}]}]})",
       "clips[0].tracks[0].keys[0].value: expected [x, y, z]"},
      {R"({"parameters": [{"name": "IsRunning", "type": "string"}]})", "unknown type 'string'"},
  };
  for (const Case& k : cases) {
    // Parsed anew for each case, so one patch does not carry over into the next.
    nlohmann::json data = nlohmann::json::parse(kSoldierJson);
    data.merge_patch(nlohmann::json::parse(k.patch));
    std::string error;
    auto c = AnimatorController::FromJson(data, "Broken", &error);
    EXPECT_FALSE(c) << k.patch;
    // Searches anywhere in the message, since the controller's name and the place may come before
    // the expected text.
    EXPECT_NE(error.find(k.expected), std::string::npos) << "got: " << error;
    EXPECT_NE(error.find("'Broken'"), std::string::npos) << "the message names the controller";
  }
  std::string error;
  // Text that is not JSON at all must also come back as an empty result with a message naming the
  // controller, not as an exception out of the parser.
  EXPECT_FALSE(AnimatorController::FromJsonText("{ not json", "Text", &error));
  EXPECT_NE(error.find("'Text'"), std::string::npos);
}

}  // namespace
}  // namespace rs::testing
