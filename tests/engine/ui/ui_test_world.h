#pragma once
// UiTestWorld: a fresh engine with a 1080 x 1920 screen, an overlay canvas that takes touches
// (scaled to the game's 1080 x 1920 reference) and an event system fed by the test's pointers.

#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "tests/support/test_world.h"

namespace rs::testing {

// A camera the UI can read in tests: the plain RenderCamera it describes.
class TestCamera : public Component {
  RS_COMPONENT(TestCamera)
 public:
  RenderCamera camera;
};

class UiTestWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Screen::SetSize(1080, 1920);
    UiCameras::SetReader([](const Component& c) -> std::optional<RenderCamera> {
      if (auto* t = dynamic_cast<const TestCamera*>(&c)) return t->camera;
      return std::nullopt;
    });
    EventSystem::SetPointerSource([this](std::vector<PointerSample>& out) { out = pointers; });
    RectTransform* root = RectTransform::Create("Canvas");
    canvas = root->gameObject()->AddComponent<Canvas>();
    scaler = root->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    root->gameObject()->AddComponent<GraphicRaycaster>();
    eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }

  RectTransform* canvasRect() const { return canvas->rectTransform(); }

  // A UI object under `parent` (the canvas when null) placed by anchors, pivot, position, size.
  RectTransform* Panel(const std::string& name, Transform* parent = nullptr,
                       Vector2 anchoredPosition = {0, 0}, Vector2 size = {100, 100},
                       Vector2 anchor = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform* rect = RectTransform::Create(name, parent ? parent : canvasRect());
    rect->Set(anchor, anchor, pivot, anchoredPosition, size);
    return rect;
  }

  // One frame with one finger at `position`, down or up.
  void Finger(Vector2 position, bool down, int id = 0) {
    pointers = {PointerSample{id, position, down, false, false, false}};
    StepFrame();
  }
  void NoPointers() {
    pointers.clear();
    StepFrame();
  }

  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
  EventSystem* eventSystem = nullptr;
  std::vector<PointerSample> pointers;
};

}  // namespace rs::testing
