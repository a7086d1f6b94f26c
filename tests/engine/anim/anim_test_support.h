#pragma once
// A small model (Soldier with Body, Body/Gun and LegL) and helpers for animator tests.
// Frames are 1/16 s so times add up exactly in binary floating point.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/core.h"
#include "tests/support/test_world.h"

namespace rs::testing {

inline constexpr float FRAME = 1.0f / 16.0f;

// A clip that holds one part at one local position (a pose), so blends are easy to predict.
inline AnimationClip PoseClip(const std::string& name, const std::string& path, Vector3 position,
                              float length = 0.25f, bool loop = true) {
  return ClipBuilder(name, length)
      .Loop(loop)
      .Position(path, {{0, position}, {length, position}})
      .Build();
}

// Captures log lines at or above a level while alive.
class LogCapture {
 public:
  explicit LogCapture(LogLevel minimum = LogLevel::Warning) {
    previous_ = Log::SetSink([this, minimum](LogLevel level, std::string_view line) {
      if (level >= minimum) lines.emplace_back(line);
    });
  }
  ~LogCapture() { Log::SetSink(std::move(previous_)); }
  size_t CountContaining(const std::string& text) const {
    size_t n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<std::string> lines;

 private:
  LogSink previous_;
};

class AnimWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    soldier = GameObject::Create("Soldier");
    body = GameObject::Create("Body", soldier->transform())->transform();
    gun = GameObject::Create("Gun", body)->transform();
    leg = GameObject::Create("LegL", soldier->transform())->transform();
  }

  Animator* AddAnimator(std::shared_ptr<AnimatorController> controller) {
    std::vector<std::string> errors;
    bool ok = controller->Finalize(&errors);
    EXPECT_TRUE(ok) << (errors.empty() ? "" : errors.front());
    Animator* animator = soldier->AddComponent<Animator>();
    animator->SetController(controller);
    animator->OnStateEntered.AddListener([this](const std::string& s) { entered.push_back(s); });
    return animator;
  }

  void Frames(int n) { StepFrames(n, FRAME); }
  float BodyY() const { return body->localPosition().y; }

  GameObject* soldier = nullptr;
  Transform* body = nullptr;
  Transform* gun = nullptr;
  Transform* leg = nullptr;
  std::vector<std::string> entered;
};

}  // namespace rs::testing
