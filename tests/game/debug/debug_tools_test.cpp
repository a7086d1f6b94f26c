// The testers' tools: the console's memory (repeats merged, the last 1000 kept, every engine
// message heard and passed on), its lines' colours and cut texts, the frame counter, the debug
// window's controls, and the gesture and keys that open it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/input/input.h"
#include "engine/platform/engine_modules.h"
#include "engine/core/user_data_dir.h"
#include "engine/replay/replay_file.h"
#include "engine/replay/replay_recorder.h"
#include "engine/ui/ui.h"
#include "game/common/touch_manager.h"
#include "game/debug/base_debug_window.h"
#include "game/debug/console_window.h"
#include "game/debug/debug_gesture.h"
#include "game/debug/debug_level_upgrades.h"
#include "game/flow/level_manager.h"
#include "game/debug/debug_window_settings.h"
#include "game/debug/fps_display.h"
#include "game/debug/vant_console.h"
#include "game/game_module.h"
#include "game/persistence/currency_manager.h"
#include "game/persistence/custom_preferences.h"
#include "game/rush_mode/nuke_window.h"
#include "tests/game/persistence/persistence_test_support.h"
#include "tests/support/test_world.h"

namespace roadsquad {
namespace {

// Four adds become two lines: a repeat joins the line before it only while both message and type
// match, so Warning, Warning, Error, Error gives two lines with a count of 2 each.
TEST(VantConsoleTest, MergesRepeatsAndKeepsTheLastThousand) {
  // The log is static and shared by the tests of this process, so whatever an earlier test left
  // has to go before lines are counted.
  VantConsole::ClearLogs();
  VantConsole::Add("gate 3 has no price", "", LogType::Warning);
  VantConsole::Add("gate 3 has no price", "", LogType::Warning);
  VantConsole::Add("gate 3 has no price", "", LogType::Error);  // another type: a new line
  VantConsole::Add("gate 3 has no price", "", LogType::Error);
  auto logs = VantConsole::Logs();
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0].duplicateCount, 2);
  EXPECT_EQ(logs[1].duplicateCount, 2);

  for (int i = 0; i < 1005; ++i) VantConsole::Add("line " + std::to_string(i), "", LogType::Log);
  logs = VantConsole::Logs();
  ASSERT_EQ(logs.size(), VantConsole::MAX_LOG_COUNT);
  EXPECT_EQ(logs.front().message, "line 5") << "the oldest went first";
  EXPECT_EQ(logs.back().message, "line 1004");
  VantConsole::ClearLogs();
  EXPECT_TRUE(VantConsole::Logs().empty());
}

TEST(VantConsoleTest, HearsTheEngineLogAndPassesItOn) {
  std::vector<std::string> passed;
  // The recording sink has to be in place before Install, so that the console finds it there to
  // pass messages on to. SetSink hands back the sink it replaces, kept for the end of the test.
  rs::LogSink previous = rs::Log::SetSink(
      [&passed](rs::LogLevel, std::string_view text) { passed.emplace_back(text); });
  VantConsole::Install();
  VantConsole::ClearLogs();
  rs::Log::Warning("the store was moved aside");
  const auto logs = VantConsole::Logs();
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs.back().message, "the store was moved aside");
  EXPECT_EQ(logs.back().type, LogType::Warning);
  // The whole list is compared, so the message must come through exactly once and Install must log
  // nothing of its own.
  EXPECT_EQ(passed, std::vector<std::string>{"the store was moved aside"});
  // The recording sink writes to a local of this test by reference, so it must not stay installed
  // after the test returns.
  rs::Log::SetSink(std::move(previous));
}

TEST(ConsoleItemTest, ColoursByTypeAndCutsLongTexts) {
  EXPECT_EQ(ConsoleItem::ColorOf(LogType::Log), rs::Color(0, 0, 1, 1));
  EXPECT_EQ(ConsoleItem::ColorOf(LogType::Exception), rs::Color(1, 0, 0, 1));
  // The yellow is written as byte channels over 255: green is 235/255, about 0.92, and blue 4/255,
  // about 0.016.
  EXPECT_EQ(ConsoleItem::ColorOf(LogType::Warning), rs::Color(1, 235.0f / 255, 4.0f / 255, 1));
  EXPECT_EQ(ConsoleItem::ColorOf(LogType::Error), rs::Color(1, 1, 1, 1));
  // Both sides of the limit: 16383 characters lose one, while 16382 are kept whole.
  EXPECT_EQ(ConsoleItem::Truncated(std::string(16383, 'x')).size(), 16382u);
  EXPECT_EQ(ConsoleItem::Truncated(std::string(16382, 'x')).size(), 16382u);
}

// A frame of 1/60 s gives 1 / (1/60) = 60 FPS and 1000 / 60 = 16.67 ms, written with one decimal
// as 16.7. A frame time of zero has no rate, so the text is empty rather than the result of a
// division by zero.
TEST(FpsDisplayTest, DescribesTheSmoothedFrameTime) {
  EXPECT_EQ(FPSDisplay::Describe(1.0f / 60.0f), "60 FPS  16.7 ms");
  EXPECT_EQ(FPSDisplay::Describe(0.0f), "");
}

// A level's entry name is its path without folders and without an extension, whichever of the
// three path forms it comes in. A colour text is six or eight hex digits with an optional leading
// "#", and the whole text must match: four digits, letters past F and anything trailing are
// refused.
TEST(DebugWindowTextTest, LevelEntriesAndColourTexts) {
  EXPECT_EQ(BaseDebugWindow::LevelEntryName("Levels/Level3"), "Level3");
  EXPECT_EQ(BaseDebugWindow::LevelEntryName("Levels/Level12.json"), "Level12");
  EXPECT_EQ(BaseDebugWindow::LevelEntryName("Assets/Resources/Levels/Level2.prefab"), "Level2");
  for (const char* good : {"#FF8800", "ff8800", "#11223344"})
    EXPECT_TRUE(BaseDebugWindow::IsColorText(good)) << good;
  for (const char* bad : {"", "#FF88", "orange", "#GG8800", "#FF8800;rm"})
    EXPECT_FALSE(BaseDebugWindow::IsColorText(bad)) << bad;
}

// Builds the debug window from the game's own content, with a save folder of its own for each test
// so that preferences and currencies do not carry over.
class DebugWindowTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    saves = std::make_unique<test::SaveFolder>();
    // Read before SetRoot replaces it, since TearDown has to put the same root back.
    previousRoot = rs::Resources::root();
    rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
    rs::RegisterEngineModules();
    RegisterGameModule();
    DebugWindowSettings::Forget();
    rs::Screen::SetSize(1080, 1920);
  }
  // The world goes down first, while the content root and the save folder it worked with are still
  // there; the folder is released last.
  void TearDown() override {
    TestWorld::TearDown();
    DebugWindowSettings::Forget();
    rs::Screen::Reset();
    rs::Resources::SetRoot(previousRoot);
    saves.reset();
  }
  // Returns null when the template can't be loaded, so callers check the result before using it.
  // Errors inside a loaded template fail the test but still give a window, and one frame is
  // stepped before it is handed out.
  BaseDebugWindow* MakeWindow() {
    auto window = rs::Resources::Load<rs::Template>("UI/Windows/DebugWindow");
    // EXPECT with an early return stands in for ASSERT, which googletest allows only in functions
    // that return void.
    EXPECT_NE(window, nullptr);
    if (!window) return nullptr;
    for (const auto& error : window->errors()) ADD_FAILURE() << error.message;
    BaseDebugWindow* debug = rs::InstantiateAs<BaseDebugWindow>(*window);
    StepFrame();
    return debug;
  }
  std::unique_ptr<test::SaveFolder> saves;
  std::filesystem::path previousRoot;
};

TEST_F(DebugWindowTest, TheControlsSetWhatTheyShow) {
  BaseDebugWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(DebugWindowSettings::IsNeedShowFPS()) << "on unless turned off";
  EXPECT_TRUE(window->isNeedShowFpsText->isOn());
  window->isNeedShowFpsText->SetIsOn(false);
  EXPECT_FALSE(DebugWindowSettings::IsNeedShowFPS());
  // The default passed here is 1, so reading 0 proves that the switch stored its value and that
  // this is not just the fallback.
  EXPECT_EQ(CustomPreferences::GetInt(DebugWindowSettings::IS_NEED_SHOW_FPS_TEXT, 1), 0);

  window->addCurrencyButton->onClick();
  CurrencyManager* currencies = CurrencyManager::Instance();
  // The whole balance is compared, not the difference the press made, so the check leans on the
  // test's own save folder for the starting amounts.
  for (ResourceType type : {ResourceType::Money, ResourceType::Oil, ResourceType::Steel})
    EXPECT_EQ(currencies->GetCurrency(type), 10000);

  ASSERT_NE(window->resetConfirmPanel.Get(), nullptr);
  EXPECT_FALSE(window->resetConfirmPanel->activeSelf());
  window->resetPrefsButton->onClick();
  EXPECT_TRUE(window->resetConfirmPanel->activeSelf()) << "it asks first";
  window->resetConfirmNoButton->onClick();
  EXPECT_FALSE(window->resetConfirmPanel->activeSelf());
  // Had the preferences been wiped, this would read the default of 1; the 0 stored earlier in the
  // test shows that answering no kept them.
  EXPECT_EQ(CustomPreferences::GetInt(DebugWindowSettings::IS_NEED_SHOW_FPS_TEXT, 1), 0)
      << "nothing was deleted";
}

TEST_F(DebugWindowTest, TheNukeSwitchAndTheReplayOfARecordedRun) {
  BaseDebugWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->isNukeWindowEnabled.Get(), nullptr);
  window->isNukeWindowEnabled->SetIsOn(true);
  EXPECT_TRUE(NukeWindow::IsDebugEnabled());
  // The flag is read through a static call and does not belong to this window, so the test leaves
  // it off for the tests that follow.
  window->isNukeWindowEnabled->SetIsOn(false);
  EXPECT_FALSE(NukeWindow::IsDebugEnabled());

  const std::filesystem::path folder(rs::UserData::Directory());
  // Lists the replays saved by the button, reading the folder afresh on each call. The recorder is
  // pointed at run.rsreplay in the same folder, so that file is left out of the count.
  auto replays = [&] {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".rsreplay" && entry.path().filename() != "run.rsreplay")
        found.push_back(entry.path());
    return found;
  };
  ASSERT_NE(window->saveReplayButton.Get(), nullptr);
  window->saveReplayButton->onClick();
  EXPECT_TRUE(replays().empty()) << "a run that is not recorded has nothing to save";

  // The 5 is the seed, which is looked for again in the saved file's header.
  rs::ReplayRecorder::Begin(folder / "run.rsreplay", {ROADSQUAD_CONTENT_DIR, 5, "SampleScene", false});
  StepFrame();
  // The test ends the recorder's frame itself, and does so once between Begin and the press, which
  // is why the saved replay must hold exactly one frame.
  rs::ReplayRecorder::EndFrame(1.0f / 60.0f);
  // The recording is still going on at this point, as Stop comes last; the saved file must already
  // be complete enough to be read back.
  window->saveReplayButton->onClick();
  const std::vector<std::filesystem::path> saved = replays();
  ASSERT_EQ(saved.size(), 1u);
  std::string error;
  const std::optional<rs::ReplayFile> replay = rs::ReplayFile::Read(saved[0], &error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->header["seed"], 5);
  EXPECT_EQ(replay->frames.size(), 1u);
  rs::ReplayRecorder::Stop();
}

// Three adds make two lines, because the repeated "second" merges. The window lists them in the
// reverse of the order they were added: item 0 is "second" with the count 2, item 1 is "first",
// whose count stays blank as it came only once.
TEST_F(DebugWindowTest, TheConsoleOpensAboveTheWindowWithTheNewestLineFirst) {
  VantConsole::ClearLogs();
  VantConsole::Add("first", "", LogType::Log);
  VantConsole::Add("second", "", LogType::Warning);
  VantConsole::Add("second", "", LogType::Warning);
  BaseDebugWindow* window = MakeWindow();
  ASSERT_NE(window, nullptr);
  window->showConsoleButton->onClick();
  ConsoleWindow* console = window->GetComponentInChildren<ConsoleWindow>();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(console->GetComponent<rs::Canvas>()->sortingOrder(), 150);
  ASSERT_EQ(console->consoleItems.size(), 2u);
  ConsoleItem* newest = console->consoleItems[0].Get();
  EXPECT_EQ(newest->messageText->text(), "second");
  EXPECT_EQ(newest->countText->text(), "2");
  EXPECT_EQ(console->consoleItems[1]->countText->text(), "");
  newest->GetComponent<rs::Button>()->onClick();
  EXPECT_EQ(console->messageText->text(), "second") << "the chosen line's details";

  // Clearing has to empty both the items on screen and the log behind them; the items are looked
  // at a frame later.
  console->clearButton->onClick();
  StepFrame();
  EXPECT_TRUE(console->consoleItems.empty());
  EXPECT_TRUE(VantConsole::Logs().empty());
}

// The number passed is a level's index, and the upgrades gathered are those of the levels before
// it: 2 takes Level1 and then Level2 but not Level3, and 0 takes none.
TEST_F(DebugWindowTest, TheEarlierLevelsUpgradesAreTheirSequencesInOrder) {
  auto* holder = rs::GameObject::Create("Levels");
  holder->SetActive(false);  // the paths only, no level is built
  LevelManager* levels = holder->AddComponent<LevelManager>();
  // The second path is deliberately in the longer form with folders and a .prefab ending, so both
  // forms must lead to the right level file.
  levels->levelTemplatePaths.levels = {{"Levels/Level1"}, {"Assets/Resources/Levels/Level2.prefab"},
                                       {"Levels/Level3"}};
  // What the level files ask for, read here straight from them.
  auto sequenceOf = [](const char* file) {
    std::ifstream in(std::string(ROADSQUAD_CONTENT_DIR) + "/resources/Levels/" + file + ".json");
    const nlohmann::json level = nlohmann::json::parse(in);
    // Only components on the level's root object are searched, and the order within the file is
    // kept, since the final comparison is sensitive to order.
    std::vector<std::string> kinds;
    for (const auto& c : level["root"]["components"])
      if (c["type"] == "LevelUpgradesController")
        for (const auto& kind : c["upgradesSequence"]) kinds.push_back(kind.get<std::string>());
    return kinds;
  };
  std::vector<std::string> expected = sequenceOf("Level1");
  for (const std::string& kind : sequenceOf("Level2")) expected.push_back(kind);
  // Without this, two empty lists would compare equal and the test would pass having checked
  // nothing.
  ASSERT_FALSE(expected.empty());

  std::vector<std::string> got;
  // The kind's number is used as an index into the table of names, so the enum's values must match
  // the positions in that table.
  for (CharacterType kind : GetAllUpgradesByPreviousLevelsDebug(*levels, 2))
    got.push_back(rs::EnumNames<CharacterType>::names[static_cast<int>(kind)]);
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(GetAllUpgradesByPreviousLevelsDebug(*levels, 0).empty()) << "the first level has none";
}

// Counts how often the debug window is asked for through the static OnDebug event, with a gesture
// component on an otherwise plain object.
class DebugGestureTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    rs::Screen::SetSize(1080, 1920);
    rs::GameObject::Create("Gesture")->AddComponent<DebugGesture>();
    listener = TouchManager::OnDebug.AddListener([this] { ++opened; });
    StepFrame();
  }
  void TearDown() override {
    // The event outlives the fixture and the listener holds its this pointer, so the listener has
    // to be removed here.
    TouchManager::OnDebug.RemoveListener(listener);
    rs::Screen::Reset();
    TestWorld::TearDown();
  }
  // Press and release fall in separate frames, so a tap takes two frames and four taps stay far
  // below the 1.5 s pause that breaks a series.
  void Tap(rs::Vector2 at) {
    rs::Input::InjectPointerDown(1, at);
    StepFrame();
    rs::Input::InjectPointerUp(1, at);
    StepFrame();
  }
  int opened = 0;
  rs::ListenerId listener = 0;
};

TEST_F(DebugGestureTest, FourQuickTapsInTheTopLeftCornerOpenTheWindow) {
  // On the 1080 by 1920 screen this is 60 pixels from the left edge and 1920 - 1860 = 60 below the
  // top.
  const rs::Vector2 corner{60, 1860};  // from the bottom left
  for (int i = 0; i < 3; ++i) Tap(corner);
  EXPECT_EQ(opened, 0);
  Tap(corner);
  EXPECT_EQ(opened, 1);

  // A tap elsewhere starts the count again; so does a pause longer than 1.5 s.
  for (int i = 0; i < 3; ++i) Tap(corner);
  // If the tap in the middle did not reset the count, the corner tap after it would be the fourth
  // and would open the window.
  Tap({540, 960});
  Tap(corner);
  EXPECT_EQ(opened, 1);
  // The pause drops the one corner tap left over from above. The next three then start from zero,
  // and the second pause keeps the last tap from completing them.
  StepSeconds(2.0);
  for (int i = 0; i < 3; ++i) Tap(corner);
  StepSeconds(2.0);
  Tap(corner);
  EXPECT_EQ(opened, 1);
}

// Each key is held for one frame and let go for one, and must open the window once: two keys, two
// openings.
TEST_F(DebugGestureTest, F1AndTheBackquoteOpenItOnDesktop) {
  for (rs::KeyCode key : {rs::KeyCode::F1, rs::KeyCode::BackQuote}) {
    rs::Input::InjectKey(key, true);
    StepFrame();
    rs::Input::InjectKey(key, false);
    StepFrame();
  }
  EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace roadsquad
