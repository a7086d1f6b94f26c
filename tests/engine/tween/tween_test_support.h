#pragma once
// Small helpers shared by the tween tests: a plain value to tween and a log of callbacks.

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "tests/support/test_world.h"

namespace rs::testing {

// A float that lives outside the engine, tweened through a getter and a setter.
struct Probe {
  float value = 0;
  Tween To(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
};

// Records "name:event@frame" lines so tests can compare whole callback orders.
struct EventLog {
  std::vector<std::string> lines;
  std::function<void()> Note(std::string what) {
    return [this, what] { lines.push_back(what); };
  }
  std::function<void()> NoteWithFrame(std::string what) {
    return [this, what] { lines.push_back(what + "@" + std::to_string(Time::frameCount())); };
  }
};

class TweenWorld : public TestWorld {
 protected:
  GameObject* MakeObject(const char* name = "Thing") { return GameObject::Create(name); }
};

}  // namespace rs::testing
