#pragma once
// WindowsTestWorld: a scene with a touch manager over a recording dispatcher, a private content
// folder for window templates, a private preference store, and a window manager made from the
// fields a test sets (value bars, flight controllers). Frames are 50 ms.
//
//   AddWindowTemplate("Windows/Revive", WindowType::ReviveScreen, /*show=*/0.5f, /*hide=*/0.3f);
//   WindowManager* manager = MakeManager();
//   manager->ShowWindow(WindowType::ReviveScreen);

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/data.h"
#include "engine/input/input.h"
#include "engine/platform/engine_modules.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "game/common/input_switch.h"
#include "game/common/touch_manager.h"
#include "game/game_module.h"
#include "game/ui/window_manager.h"
#include "tests/support/test_world.h"

namespace roadsquad::testing {

inline constexpr float kFrame = 0.05f;

// Stands in for the UI event system; remembers whether touches are on.
class RecordingDispatcher : public rs::Component, public InputSwitch {
  RS_COMPONENT(RecordingDispatcher)

 public:
  void SetEnabled(bool enabled) override { inputOn = enabled; }
  bool inputOn = true;
};

class WindowsTestWorld : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    contentDir = MakeTempFolder("roadsquad-windows-content-");
    userDir = MakeTempFolder("roadsquad-windows-user-");
    previousRoot = rs::Resources::root();
    rs::Resources::SetRoot(contentDir);
    rs::UserData::SetDirectoryOverride(userDir.string());
    rs::PreferenceStore::ResetInstanceForTests();
    rs::RegisterEngineModules();
    RegisterGameModule();
    rs::Input::Reset();
    dispatcher = rs::GameObject::Create("EventSystem")->AddComponent<RecordingDispatcher>();
    touchManager = rs::GameObject::Create("TouchManager")->AddComponent<TouchManager>();
  }

  void TearDown() override {
    TestWorld::TearDown();
    rs::Input::Reset();
    rs::PreferenceStore::ResetInstanceForTests();
    rs::UserData::SetDirectoryOverride("");
    rs::Resources::SetRoot(previousRoot);
    std::error_code error;
    std::filesystem::remove_all(contentDir, error);
    std::filesystem::remove_all(userDir, error);
  }

  void Step(int frames = 1) { StepFrames(frames, kFrame); }
  void StepFor(double seconds) { StepSeconds(seconds, kFrame); }

  bool InputOn() const { return dispatcher->inputOn; }

  // A window of `type` whose one animation (a scale on its panel) takes `show` seconds to show
  // and `hide` to hide; 0 means that side takes no time.
  void AddWindowTemplate(const std::string& path, WindowType type, float show, float hide,
                         bool disableTouchOnShow = true, bool disableTouchOnHide = true) {
    const std::string text = R"({"root": {"name": "Window", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "BaseWindow", "windowType": ")" +
                             std::string(WindowTypeName(type)) + R"(", "animations": ["Panel"],
         "isNeedDisableTouchOnShow": )" +
                             (disableTouchOnShow ? "true" : "false") +
                             R"(, "isNeedDisableTouchOnHide": )" +
                             (disableTouchOnHide ? "true" : "false") + R"(}],
      "children": [{"name": "Panel", "components": [
        {"type": "RectTransform", "sizeDelta": [600, 400]},
        {"type": "ScaleAnimation", "setInBegin": true, "beginScale": 0, "endScale": 1,
         "showUiAnimationInfo": {"duration": )" +
                             std::to_string(show) + R"(},
         "hideUiAnimationInfo": {"duration": )" +
                             std::to_string(hide) + R"(}}]}]}})";
    WriteFile(contentDir / "resources" / (path + ".json"), text);
    windowPaths.push_back({"Assets/Resources/" + path + ".prefab", type});
  }

  // The manager with the registered window paths and whatever `prepare` sets before it wakes
  // (value bars are made when it wakes).
  template <class Prepare>
  WindowManager* MakeManager(Prepare prepare) {
    rs::GameObject* holder = rs::GameObject::Create("WindowManager");
    holder->SetActive(false);
    auto* manager = holder->AddComponent<WindowManager>();
    manager->windowTemplatePaths = windowPaths;
    prepare(*manager);
    holder->SetActive(true);
    return manager;
  }
  WindowManager* MakeManager() {
    return MakeManager([](WindowManager&) {});
  }

  static std::shared_ptr<rs::Template> TemplateFromJson(std::string_view text,
                                                        const std::string& name) {
    auto made = rs::Template::FromJson(text, name + ".json", rs::Template::Shape::Template, name);
    EXPECT_TRUE(made->errors().empty()) << name;
    return made;
  }

  static std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temp folder";
    return pattern;
  }
  static void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }

  std::filesystem::path contentDir;
  std::filesystem::path userDir;
  std::vector<WindowByType> windowPaths;
  RecordingDispatcher* dispatcher = nullptr;
  TouchManager* touchManager = nullptr;

 private:
  std::filesystem::path previousRoot;
};

}  // namespace roadsquad::testing
