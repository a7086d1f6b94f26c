// Input: fed SDL events and injected events give the same frames; phases over frames; several
// pointers; keys; the mirrored second finger; coordinates from the bottom-left.

#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "tests/support/test_world.h"

namespace rs::testing {
namespace {

// Spells the phase for snapshots, so that a failed comparison is readable. The "?" covers a value
// outside the enum.
const char* PhaseName(PointerPhase phase) {
  switch (phase) {
    case PointerPhase::Began:
      return "Began";
    case PointerPhase::Moved:
      return "Moved";
    case PointerPhase::Stationary:
      return "Stationary";
    case PointerPhase::Ended:
      return "Ended";
    case PointerPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

// Everything the game can read in a frame, as text.
std::string Snapshot() {
  // Flags are written only when true, so a token missing from the text means false. Mouse position
  // and wheel are written every time. Comparing two snapshots thus compares all of these queries
  // at once.
  std::ostringstream out;
  for (int i = 0; i < Input::pointerCount(); ++i) {
    const Pointer& p = Input::GetPointer(i);
    out << "p" << p.id << ":" << PhaseName(p.phase) << "@" << p.position.x << "," << p.position.y
        << "d" << p.delta.x << "," << p.delta.y << " ";
  }
  // In the expected strings below, -1 appears whenever some pointer goes down or up. Neither
  // script uses 2 or 99, so a token for them would show up as a difference.
  for (int id : {-1, 0, 1, 2, 99}) {
    if (Input::GetPointerDown(id)) out << "down" << id << " ";
    if (Input::GetPointerUp(id)) out << "up" << id << " ";
  }
  for (KeyCode k : {KeyCode::Space, KeyCode::LeftAlt, KeyCode::A}) {
    // Keys appear by number: Space is 32, which gives "hold32", "kdown32" and "kup32".
    int code = static_cast<int>(k);
    if (Input::GetKey(k)) out << "hold" << code << " ";
    if (Input::GetKeyDown(k)) out << "kdown" << code << " ";
    if (Input::GetKeyUp(k)) out << "kup" << code << " ";
  }
  for (int b = 0; b < 3; ++b) {
    if (Input::GetMouseButton(b)) out << "mb" << b << " ";
    if (Input::GetMouseButtonDown(b)) out << "mbdown" << b << " ";
    if (Input::GetMouseButtonUp(b)) out << "mbup" << b << " ";
  }
  Vector2 m = Input::mousePosition();
  Vector2 w = Input::mouseScrollDelta();
  out << "mouse@" << m.x << "," << m.y << " wheel" << w.x << "," << w.y;
  return out.str();
}

// Notes whether pointer 4 went down in a frame it updated in.
class Reader : public Component {
  RS_COMPONENT(Reader)

 public:
  bool sawDown = false;
  // GetPointerDown is true just in the frame of the press, so the result is latched for the test
  // to read afterwards.
  void Update() override { sawDown = sawDown || Input::GetPointerDown(4); }
};

class InputTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The expected coordinates in these tests rest on this size. Window y is flipped as 800 - y,
    // and finger positions are scaled by 400 and 800.
    Input::SetScreenSize(400, 800);
  }
  // Runs a script of per-frame actions and records the snapshot after each frame's start.
  std::vector<std::string> Run(const std::vector<std::function<void()>>& frames) {
    std::vector<std::string> out;
    // Events are fed before the frame starts, so action i shows up in snapshot i. An empty action
    // still runs a frame, which is how the Stationary phase and the disappearance of ended
    // pointers get tested.
    for (const auto& feed : frames) {
      feed();
      StepFrame();
      out.push_back(Snapshot());
    }
    return out;
  }
};

SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  // Marks the event as coming from a real mouse. Events with SDL_TOUCH_MOUSEID are ignored, as a
  // later test shows.
  e.button.which = 0;
  return e;
}
SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// Unlike the mouse helpers, x and y are fractions of the window from 0 to 1, measured from the
// top-left.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  // Any id but SDL_MOUSE_TOUCHID will do, since touches with that id are taken for copies of the
  // mouse and ignored.
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
SDL_Event Wheel(float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = y;
  // SDL carries the scroll amount both as a whole number and as a float. The cast drops the
  // fraction: 2.0 gives 2 in both, while 0.5 would leave 0 here.
  e.wheel.y = static_cast<Sint32>(y);
  return e;
}

TEST_F(InputTest, FedSdlEventsAndInjectionGiveTheSameFrames) {
  // Window pixels are top-left, y down: (100, 200) is (100, 600) in game coordinates; a finger
  // at (0.25, 0.75) of the window is (100, 200).
  auto sdl = Run({
      [] { Input::ProcessSdlEvent(MouseButton(true, 100, 200)); },
      [] {},
      [] {
        // Game y is 800 - 190 = 610, so the pointer moves from (100, 600) by (10, 10).
        Input::ProcessSdlEvent(MouseMotion(110, 190));
        Input::ProcessSdlEvent(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
        Input::ProcessSdlEvent(Key(true, SDLK_SPACE));
      },
      [] {
        Input::ProcessSdlEvent(Key(true, SDLK_SPACE, true));  // auto-repeat: nothing new
        // Half of 400 by 800 is (200, 400), a move of (100, 200) from the finger's start at (100,
        // 200).
        Input::ProcessSdlEvent(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
        Input::ProcessSdlEvent(Wheel(2.0f));
      },
      [] {
        // The release carries a new position, (120, 620), so the Ended frame also has a delta of
        // (10, 10).
        Input::ProcessSdlEvent(MouseButton(false, 120, 180));
        Input::ProcessSdlEvent(Key(false, SDLK_SPACE));
      },
      [] { Input::ProcessSdlEvent(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f)); },
      [] {},
  });
  // The second run must start without the mouse position and input state of the first. The reset
  // therefore has to be followed by a new scene and the screen size, as in SetUp.
  Engine::Reset();
  scene = SceneManager::CreateScene("Test");
  Input::SetScreenSize(400, 800);
  auto injected = Run({
      [] {
        Input::InjectPointerDown(0, {100, 600});
      },
      [] {},
      [] {
        Input::InjectPointerMove(0, {110, 610});
        // Injection names pointer ids directly. The first SDL finger gets id 1, so the script uses
        // 1 here to match, and 0 for the mouse.
        Input::InjectPointerDown(1, {100, 200});
        Input::InjectKey(KeyCode::Space, true);
      },
      [] {
        // Pressing a key that is already held is no new press, the counterpart of SDL's
        // auto-repeat event.
        Input::InjectKey(KeyCode::Space, true);
        Input::InjectPointerMove(1, {200, 400});
        Input::InjectMouseWheel({0, 2});
      },
      [] {
        Input::InjectPointerUp(0, {120, 620});
        Input::InjectKey(KeyCode::Space, false);
      },
      [] {
        Input::InjectPointerUp(1, {200, 400});
      },
      [] {},
  });
  // Once both runs are equal, the literal checks below hold for injection as well, and only one
  // list needs them.
  EXPECT_EQ(sdl, injected);
  // And the frames say what they should.
  EXPECT_EQ(sdl[0], "p0:Began@100,600d0,0 down-1 down0 mb0 mbdown0 mouse@100,600 wheel0,0");
  EXPECT_EQ(sdl[1], "p0:Stationary@100,600d0,0 mb0 mouse@100,600 wheel0,0");
  EXPECT_EQ(sdl[2],
            "p0:Moved@110,610d10,10 p1:Began@100,200d0,0 down-1 down1 hold32 kdown32 mb0 "
            "mouse@110,610 wheel0,0");
  // "kdown32" is absent although a second key-down was fed. The mouse stays at (110, 610) because
  // finger movement does not drive it.
  EXPECT_EQ(sdl[3],
            "p0:Stationary@110,610d0,0 p1:Moved@200,400d100,200 hold32 mb0 mouse@110,610 wheel0,2");
  // In the frame of a release "hold32" and "mb0" are already gone, and only the up flags are set.
  EXPECT_EQ(sdl[4],
            "p0:Ended@120,620d10,10 p1:Stationary@200,400d0,0 up-1 up0 kup32 mbup0 mouse@120,620 "
            "wheel0,0");
  EXPECT_EQ(sdl[5], "p1:Ended@200,400d0,0 up-1 up1 mouse@120,620 wheel0,0");
  // Ended pointers last one frame. The mouse position outlives its pointer.
  EXPECT_EQ(sdl[6], "mouse@120,620 wheel0,0");
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesShowBothInOneFrame) {
  Input::InjectPointerDown(3, {10, 10});
  Input::InjectPointerUp(3, {12, 10});
  Input::InjectKey(KeyCode::A, true);
  Input::InjectKey(KeyCode::A, false);
  StepFrame();
  EXPECT_TRUE(Input::GetPointerDown(3));
  EXPECT_TRUE(Input::GetPointerUp(3));
  ASSERT_EQ(Input::pointerCount(), 1);
  // A pointer has one phase per frame, and the later event wins. The press can then be seen only
  // through GetPointerDown, so code that waits for Began would miss this tap.
  EXPECT_EQ(Input::GetPointer(0).phase, PointerPhase::Ended);
  // The press position stays at (10, 10) although the release came at (12, 10).
  EXPECT_EQ(Input::GetPointer(0).pressPosition, Vector2(10, 10));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  StepFrame();
  EXPECT_EQ(Input::pointerCount(), 0);
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(InputTest, TwoFingersKeepTheirIdsAndTheFreedIdIsReused) {
  Input::ProcessSdlEvent(Finger(SDL_FINGERDOWN, 1001, 0.1f, 0.1f));
  Input::ProcessSdlEvent(Finger(SDL_FINGERDOWN, 1002, 0.9f, 0.9f));
  StepFrame();
  ASSERT_EQ(Input::pointerCount(), 2);
  // SDL's own finger ids, 1001 and 1002, are mapped to small ids in order of arrival. Fingers
  // start at 1, because 0 is the mouse.
  EXPECT_EQ(Input::GetPointer(0).id, 1);
  EXPECT_EQ(Input::GetPointer(1).id, 2);
  EXPECT_NEAR(Input::GetPointer(1).position.x, 360.0f, 1e-3f);
  // y is flipped: (1 - 0.9) * 800 = 80.
  EXPECT_NEAR(Input::GetPointer(1).position.y, 80.0f, 1e-3f);
  Input::ProcessSdlEvent(Finger(SDL_FINGERUP, 1001, 0.1f, 0.1f));
  Input::ProcessSdlEvent(Finger(SDL_FINGERMOTION, 1002, 0.8f, 0.9f));
  StepFrame();
  // A lifted finger can still be found, and keeps its id, during the frame in which it ends.
  EXPECT_EQ(Input::FindPointer(1)->phase, PointerPhase::Ended);
  EXPECT_EQ(Input::FindPointer(2)->phase, PointerPhase::Moved);
  // x goes from 0.9 * 400 = 360 to 0.8 * 400 = 320.
  EXPECT_NEAR(Input::FindPointer(2)->delta.x, -40.0f, 1e-3f);
  Input::ProcessSdlEvent(Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f));
  StepFrame();
  ASSERT_EQ(Input::pointerCount(), 2);
  // The index is not the id: the remaining finger moves up to index 0, and the new one follows it
  // even though its id is smaller.
  EXPECT_EQ(Input::GetPointer(0).id, 2);
  EXPECT_EQ(Input::GetPointer(1).id, 1) << "the smallest free id";
  EXPECT_EQ(Input::GetPointer(1).phase, PointerPhase::Began);
  EXPECT_EQ(Input::GetPointer(5).id, -1) << "out of range gives a blank pointer";
}

TEST_F(InputTest, SdlCopiesOfFingersAndMouseAreIgnored) {
  SDL_Event fromTouch = MouseButton(true, 10, 10);
  // SDL can send a mouse event for a touch and a touch event for the mouse, marked with these
  // special ids. Accepting them would turn one press into two pointers.
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
  Input::ProcessSdlEvent(fromTouch);
  Input::ProcessSdlEvent(fromMouse);
  StepFrame();
  EXPECT_EQ(Input::pointerCount(), 0);
}

TEST_F(InputTest, HeldKeyMirrorsTheMouseThroughTheCentreAsASecondFinger) {
  Input::ProcessSdlEvent(MouseButton(true, 100, 200));  // (100, 600)
  StepFrame();
  Input::ProcessSdlEvent(Key(true, SDLK_LALT));
  StepFrame();
  ASSERT_EQ(Input::pointerCount(), 2);
  const Pointer* mirror = Input::FindPointer(Pointer::kMirrorId);
  ASSERT_TRUE(mirror);
  EXPECT_EQ(mirror->phase, PointerPhase::Began);
  // The mirror is the screen size minus the mouse position: (400 - 100, 800 - 600) = (300, 200).
  EXPECT_EQ(mirror->position, Vector2(300, 200));
  // Pinching in: the mouse moves toward the centre and the mirror follows from the other side.
  Input::ProcessSdlEvent(MouseMotion(150, 300));  // (150, 500)
  StepFrame();
  mirror = Input::FindPointer(Pointer::kMirrorId);
  EXPECT_EQ(mirror->phase, PointerPhase::Moved);
  EXPECT_EQ(mirror->position, Vector2(250, 300));
  // From (300, 200) to (250, 300): the mirror's delta is the mouse's (50, -100) with both signs
  // turned.
  EXPECT_EQ(mirror->delta, Vector2(-50, 100));
  Input::ProcessSdlEvent(Key(false, SDLK_LALT));
  StepFrame();
  EXPECT_EQ(Input::FindPointer(Pointer::kMirrorId)->phase, PointerPhase::Ended);
  // Letting go of the key ends only the mirror; the mouse button is still held.
  EXPECT_EQ(Input::FindPointer(0)->phase, PointerPhase::Stationary);
  // The key again while the button is still held, then the release, in one frame: the second
  // finger comes and goes within it.
  Input::InjectKey(KeyCode::LeftAlt, true);
  Input::InjectPointerUp(0, {150, 500});
  StepFrame();
  ASSERT_TRUE(Input::FindPointer(Pointer::kMirrorId));
  EXPECT_EQ(Input::FindPointer(Pointer::kMirrorId)->phase, PointerPhase::Ended);
  EXPECT_TRUE(Input::GetPointerDown(Pointer::kMirrorId));
  EXPECT_TRUE(Input::GetPointerUp(Pointer::kMirrorId));
  StepFrame();
  EXPECT_EQ(Input::FindPointer(Pointer::kMirrorId), nullptr);
  // Key held first, then the press.
  Input::InjectPointerDown(0, {50, 50});
  // The injected Alt press above was never released, so the key is still held when this pointer
  // goes down.
  StepFrame();
  ASSERT_TRUE(Input::FindPointer(Pointer::kMirrorId));
  EXPECT_EQ(Input::FindPointer(Pointer::kMirrorId)->position, Vector2(350, 750));
  EXPECT_TRUE(Input::GetPointerDown(Pointer::kMirrorId));
}

TEST_F(InputTest, FocusLossReleasesKeysAndCancelsTheMouse) {
  Input::ProcessSdlEvent(Key(true, SDLK_a));
  Input::ProcessSdlEvent(MouseButton(true, 10, 10));
  StepFrame();
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Input::ProcessSdlEvent(lost);
  StepFrame();
  // No key-up event was fed: the focus loss itself produces the release, so a key cannot stay
  // stuck while the window is in the background.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::anyKey());
  // Canceled rather than Ended lets the game tell an interrupted press from a real release, yet
  // GetPointerUp is true in both cases.
  EXPECT_EQ(Input::FindPointer(0)->phase, PointerPhase::Canceled);
  EXPECT_TRUE(Input::GetPointerUp(0));
}

TEST_F(InputTest, OtherMouseButtonsAreNotPointers) {
  Input::ProcessSdlEvent(MouseButton(true, 10, 10, SDL_BUTTON_RIGHT));
  StepFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  // The right button is seen through the mouse button calls as index 1 and creates no pointer, but
  // it still updates the mouse position: 800 - 10 = 790.
  EXPECT_EQ(Input::pointerCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 790));
  Input::ProcessSdlEvent(MouseButton(false, 10, 10, SDL_BUTTON_RIGHT));
  StepFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, InputIsReadyBeforeTheFirstUpdate) {
  // A component's Update in the frame of the press already sees it.
  auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
  StepFrame();
  Input::InjectPointerDown(4, {1, 1});
  StepFrame();
  EXPECT_TRUE(reader->sawDown);
}

}  // namespace
}  // namespace rs::testing
