/*
 * Connects a panel of buttons, switches and input fields to the game's managers. Awake adds the
 * handlers, PresetToggles copies current values into the switches, and each switch handler writes
 * a change back. Several actions end by loading the scene again, so whatever must outlast this
 * window is saved first or kept in static members. SetLevel relies on that to hand upgrades to the
 * crowd of the reloaded level.
 */
#include "game/debug/base_debug_window.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/user_data_dir.h"
#include "engine/core/scene.h"
#include "engine/data/instantiate.h"
#include "engine/render/renderer.h"
#include "engine/replay/replay_recorder.h"
#include "engine/ui/canvas.h"
#include "game/ads/quillo_controller.h"
#include "game/common/resource_type.h"
#include "game/debug/debug_level_upgrades.h"
#include "game/debug/debug_window_settings.h"
#include "game/flow/level_manager.h"
#include "game/persistence/currency_manager.h"
#include "game/persistence/custom_preferences.h"
#include "game/persistence/level_saved_info.h"
#include "game/persistence/remote/ab_test_controller.h"
#include "game/persistence/save_manager.h"
#include "game/rush_mode/nuke_window.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/ui/window_manager.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"
#include "game/units/presentation/material_color_changer.h"

namespace roadsquad {
namespace {

// Null when there is no level manager or it has no crowd yet, so callers check the result before
// using it.
PlayerController* Crowd() {
  LevelManager* levels = LevelManager::Current();
  return levels ? levels->CurrentPlayerController() : nullptr;
}

}  // namespace

void BaseDebugWindow::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("closeButton", closeButton);
  v.Field("canReceiveDamage", canReceiveDamage);
  v.Field("isNeedShowAdsToggle", isNeedShowAdsToggle);
  v.Field("isNeedShowFpsText", isNeedShowFpsText);
  v.Field("isNeedDisableUi", isNeedDisableUi);
  v.Field("isAlternativeCharacters", isAlternativeCharacters);
  v.Field("isNukeWindowEnabled", isNukeWindowEnabled);
  v.Field("saveReplayButton", saveReplayButton);
  v.Field("showConsoleButton", showConsoleButton);
  v.Field("leaveSoloCharacterButton", leaveSoloCharacterButton);
  v.Field("reloadSceneButton", reloadSceneButton);
  v.Field("addCurrencyButton", addCurrencyButton);
  v.Field("resetPrefsButton", resetPrefsButton);
  v.Field("nextLevelButton", nextLevelButton);
  v.Field("setLevelButton", setLevelButton);
  v.Field("setColorButton", setColorButton);
  v.Field("setEmissionButton", setEmissionButton);
  v.Field("spawnTank", spawnTank);
  v.Field("levelIndexDropdown", levelIndexDropdown);
  v.Field("colorInputField", colorInputField);
  v.Field("emissionInputField", emissionInputField);
  v.Field("consoleWindowTemplate", consoleWindowTemplate);
  v.Field("resetConfirmPanel", resetConfirmPanel);
  v.Field("resetConfirmYesButton", resetConfirmYesButton);
  v.Field("resetConfirmNoButton", resetConfirmNoButton);
  v.Field("materialColorChanger", materialColorChanger);
  v.Field("isNeedReloadOnClose", isNeedReloadOnClose);
}

void BaseDebugWindow::Awake() {
  // Buttons are optional: a reference left unset is skipped, so a window layout may leave some
  // out.
  auto wire = [this](rs::Ref<rs::Button>& button, void (BaseDebugWindow::*handler)()) {
    if (rs::Button* b = button.Get()) b->onClick.Add(this, handler);
  };
  wire(closeButton, &BaseDebugWindow::Close);
  wire(showConsoleButton, &BaseDebugWindow::ShowConsole);
  wire(leaveSoloCharacterButton, &BaseDebugWindow::LeaveSolo);
  wire(reloadSceneButton, &BaseDebugWindow::ReloadScene);
  wire(addCurrencyButton, &BaseDebugWindow::AddCurrency);
  wire(resetPrefsButton, &BaseDebugWindow::AskReset);
  wire(resetConfirmYesButton, &BaseDebugWindow::ResetPrefs);
  wire(nextLevelButton, &BaseDebugWindow::NextLevel);
  wire(setLevelButton, &BaseDebugWindow::SetLevel);
  wire(spawnTank, &BaseDebugWindow::SpawnTanks);
  // The colour and emission buttons share one method that takes an argument, which wire cannot
  // pass, hence the lambdas.
  if (rs::Button* b = setColorButton.Get())
    b->onClick.AddListener([this] { SetColor(false); });
  if (rs::Button* b = setEmissionButton.Get())
    b->onClick.AddListener([this] { SetColor(true); });
  if (rs::Button* b = resetConfirmNoButton.Get())
    b->onClick.AddListener([this] {
      if (rs::GameObject* panel = resetConfirmPanel.Get()) panel->SetActive(false);
    });
  if (rs::GameObject* panel = resetConfirmPanel.Get()) panel->SetActive(false);

  // Presetting does not notify, so opening the window never triggers a handler; Show repeats it
  // because the values may have changed since Awake.
  PresetToggles();
  if (rs::Toggle* t = canReceiveDamage.Get()) t->onValueChanged.Add(this, &BaseDebugWindow::SetReceiveDamage);
  if (rs::Toggle* t = isNeedShowAdsToggle.Get()) t->onValueChanged.Add(this, &BaseDebugWindow::SetShowAds);
  if (rs::Toggle* t = isNeedShowFpsText.Get()) t->onValueChanged.Add(this, &BaseDebugWindow::SetShowFps);
  if (rs::Toggle* t = isNeedDisableUi.Get()) t->onValueChanged.Add(this, &BaseDebugWindow::SetDisableUi);
  if (rs::Toggle* t = isAlternativeCharacters.Get())
    t->onValueChanged.Add(this, &BaseDebugWindow::ChangeAlternativeCharacters);
  if (rs::Toggle* t = isNukeWindowEnabled.Get()) t->onValueChanged.Add(this, &BaseDebugWindow::SetNukeWindow);
  if (rs::Button* b = saveReplayButton.Get()) b->onClick.AddListener([this] { SaveReplay(); });
  // A changer set in the template is kept; one is added only when the reference is empty, since
  // SetColor does nothing without it.
  if (!materialColorChanger) materialColorChanger = gameObject()->AddComponent<MaterialColorChanger>();
  FillLevels();
}

void BaseDebugWindow::OnDestroy() {
  BaseWindow::OnDestroy();
  // Each toggle bound to this window in Awake is listed here. A new one needs a place in this
  // list, in Awake and in PresetToggles.
  for (rs::Ref<rs::Toggle>* t : {&canReceiveDamage, &isNeedShowAdsToggle, &isNeedShowFpsText,
                                 &isNeedDisableUi, &isAlternativeCharacters, &isNukeWindowEnabled})
    if (rs::Toggle* toggle = t->Get()) toggle->onValueChanged.RemoveAll(this);
}

void BaseDebugWindow::PresetToggles() {
  // Each switch shows the value it sets, without setting it again.
  if (rs::Toggle* t = canReceiveDamage.Get()) {
    // Without a crowd the damage switch shows on, as there is nothing to read the value from.
    const PlayerController* crowd = Crowd();
    t->SetIsOnWithoutNotify(crowd ? crowd->CanReceiveDamage() : true);
  }
  if (rs::Toggle* t = isNeedShowAdsToggle.Get())
    t->SetIsOnWithoutNotify(QuilloController::IsAdsEnabledInDebug());
  if (rs::Toggle* t = isNeedShowFpsText.Get())
    t->SetIsOnWithoutNotify(DebugWindowSettings::IsNeedShowFPS());
  if (rs::Toggle* t = isNeedDisableUi.Get()) {
    const WindowManager* windows = WindowManager::InstanceIfExists();
    t->SetIsOnWithoutNotify(windows && windows->IsNeedDisableUi());
  }
  if (rs::Toggle* t = isAlternativeCharacters.Get())
    t->SetIsOnWithoutNotify(AbTestController::IsAlternativeCharacters());
  if (rs::Toggle* t = isNukeWindowEnabled.Get()) t->SetIsOnWithoutNotify(NukeWindow::IsDebugEnabled());
}

void BaseDebugWindow::SetNukeWindow(bool value) { NukeWindow::SetDebugEnabled(value); }

void BaseDebugWindow::SaveReplay() {
  // Only a run started with --record keeps its input; otherwise the log says how to start one.
  const std::string name =
      "replay-" + std::to_string(rs::Time::frameCount()) + ".rsreplay";
  const std::filesystem::path file = std::filesystem::path(rs::UserData::Directory()) / name;
  std::string error;
  if (rs::ReplayRecorder::SaveSoFar(file, &error))
    rs::Log::Info("debug window: the play so far is saved as the replay ", file.string());
  else
    rs::Log::Warning("debug window: no replay saved: ", error);
}

void BaseDebugWindow::Show(WindowInfoPtr screenInfo) {
  BaseWindow::Show(std::move(screenInfo));
  PresetToggles();
  OnShown();
}

void BaseDebugWindow::Hide(std::function<void()> onComplete, bool isNeedDestroy) {
  BaseWindow::Hide(std::move(onComplete), isNeedDestroy);
  // Called as soon as the base Hide returns; it is not tied to onComplete, which the base class
  // receives.
  OnHidden();
}

std::string BaseDebugWindow::LevelEntryName(const std::string& path) {
  // Only '/' separates folders, and a path without one is used whole. For example,
  // "levels/level_2.prefab" is cut to "level_2.prefab" and then to "level_2".
  std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  const std::string suffix = TEMPLATE_EXTENSION;
  // The endings are tried in this order on the same string, so a name ending in ".prefab" plus the
  // template extension loses both.
  for (const std::string& end : {suffix, std::string(".prefab")})
    if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
      name.erase(name.size() - end.size());
  return name;
}

bool BaseDebugWindow::IsColorText(const std::string& text) {
  // One leading '#' is optional: "#FF8800" leaves six digits and passes, while "F80" has three and
  // fails. Eight digits pass as well.
  const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  return (hex.size() == 6 || hex.size() == 8) &&
         std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); });
}

void BaseDebugWindow::FillLevels() {
  rs::Dropdown* dropdown = levelIndexDropdown.Get();
  LevelManager* levels = LevelManager::Current();
  if (!dropdown || !levels) return;
  std::vector<std::string> names;
  // Entries are added in level index order, without gaps, because SetLevel uses the dropdown's
  // value directly as the level index.
  for (int i = 0; i < levels->LevelsCount(); ++i)
    names.push_back(LevelEntryName(levels->GetLevelPathByIndex(i)));
  dropdown->ClearOptions();
  dropdown->AddOptions(names);
  // A saved index past the end picks the last level: 12 with 10 levels selects 9. The inner max
  // keeps the upper bound at 0 when there are no levels, since clamp needs its bounds in order.
  dropdown->SetValueWithoutNotify(std::clamp(SaveManager::GetSavedLevelIndex(), 0,
                                             std::max(0, levels->LevelsCount() - 1)));
}

void BaseDebugWindow::Close() {
  // With this flag set, closing loads the scene instead of hiding the window. That also holds for
  // the actions that call Close themselves, such as NextLevel and LeaveSolo.
  if (isNeedReloadOnClose) {
    ReloadScene();
    return;
  }
  if (WindowManager* windows = WindowManager::InstanceIfExists())
    windows->Hide(WindowType::DebugScreen);
}

void BaseDebugWindow::ShowConsole() {
  const rs::Template* console = consoleWindowTemplate.Get();
  if (!console) return;
  // Each press makes another console; none made earlier is looked for.
  rs::GameObject* window = rs::Instantiate(*console, transform());
  if (!window) return;
  // Its own canvas on top of everything else on screen.
  rs::Canvas* canvas = window->GetComponent<rs::Canvas>();
  if (!canvas) canvas = window->AddComponent<rs::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(150);
}

void BaseDebugWindow::ReloadScene() {
  rs::SceneManager::LoadScene(SAMPLE_SCENE_NAME);
}

void BaseDebugWindow::AddCurrency() {
  CurrencyManager* currencies = CurrencyManager::Instance();
  for (ResourceType type : {ResourceType::Money, ResourceType::Oil, ResourceType::Steel}) {
    currencies->AddCurrencyToPrefs(type, 10000);
    currencies->AddCurrency(type, 10000);
  }
}

// Without a confirm panel there is nowhere to ask, so the reset happens at once.
void BaseDebugWindow::AskReset() {
  if (rs::GameObject* panel = resetConfirmPanel.Get())
    panel->SetActive(true);
  else
    ResetPrefs();
}

void BaseDebugWindow::ResetPrefs() {
  // Everything is cleared before the reload, so the new scene does not start from the old values.
  SavedPlayerParametersManager::Clear();
  CustomPreferences::DeleteAll();
  DebugWindowSettings::Forget();
  ReloadScene();
}

void BaseDebugWindow::NextLevel() {
  Close();
  if (LevelManager* levels = LevelManager::Current()) levels->ChangeLevel(true);
}

void BaseDebugWindow::SetLevel() {
  rs::Dropdown* dropdown = levelIndexDropdown.Get();
  if (!dropdown) return;
  // The saved parameters and level info belong to the play so far, so both are reset before the
  // new index is stored.
  SavedPlayerParametersManager::Clear();
  SaveManager::SetLevelSavedInfo(LevelSavedInfo{});
  SaveManager::SetSavedLevelIndex(dropdown->value());
  // Worked out now, while the level manager of the current scene is at hand, and kept in a static
  // member across the reload.
  if (LevelManager* levels = LevelManager::Current())
    pendingUpgrades = GetAllUpgradesByPreviousLevelsDebug(*levels, dropdown->value());
  IsLevelFromDebug = true;
  // The crowd of the reloaded level gets them once it has landed (this window is gone by then).
  if (!pendingUpgrades.empty() && !upgradesListener) {
    upgradesListener = PlayerController::OnCharactersLanded.AddListener([] {
      // Removed on its first call, so later landings do not repeat the upgrades.
      PlayerController::OnCharactersLanded.RemoveListener(upgradesListener);
      upgradesListener = 0;
      // Taken into a local list and cleared before the crowd check, so nothing stays pending when
      // there is no crowd, and the loop walks a list that no other code can reach.
      std::vector<CharacterType> upgrades = std::move(pendingUpgrades);
      pendingUpgrades.clear();
      LevelManager* levels = LevelManager::Current();
      PlayerController* crowd = levels ? levels->CurrentPlayerController() : nullptr;
      if (!crowd) return;
      for (CharacterType kind : upgrades) {
        // Upgrade needs a variable to pass as its second argument; its value is not used here.
        int newLevel = 0;
        crowd->Upgrade(kind, newLevel);
      }
    });
  }
  // Must stay last: the index, the flag and the listener have to be in place before the scene
  // loads again.
  ReloadScene();
}

void BaseDebugWindow::SetColor(bool isEmission) {
  rs::InputField* field = (isEmission ? emissionInputField : colorInputField).Get();
  PlayerController* crowd = Crowd();
  // IsColorText rejects empty text, so reading the first character below is valid.
  if (!field || !crowd || !IsColorText(field->text())) return;
  // The changer is handed the text with '#' whichever way it was typed: "FF8800" becomes
  // "#FF8800".
  const std::string hex = field->text()[0] == '#' ? field->text() : "#" + field->text();
  MaterialColorChanger* changer = materialColorChanger.Get();
  if (!changer) return;
  // Applies to the units alive at this moment; nothing here colours units that join later.
  for (FollowerPlayer* unit : crowd->AliveFriendlyCharacters()) {
    std::vector<rs::Renderer*> renderers;
    unit->gameObject()->GetComponentsInChildren(renderers, true);
    for (rs::Renderer* renderer : renderers) {
      if (isEmission)
        changer->ChangeEmission(hex, renderer);
      else
        changer->ChangeColor(hex, renderer);
    }
  }
}

void BaseDebugWindow::LeaveSolo() {
  if (PlayerController* crowd = Crowd()) crowd->LeaveSoloCharacter();
  Close();
}

void BaseDebugWindow::SpawnTanks() {
  if (PlayerController* crowd = Crowd()) crowd->ChangeCharactersToTank();
}

void BaseDebugWindow::SetReceiveDamage(bool value) {
  // The value is handed to the current crowd and not kept here. With no crowd it is dropped, and
  // the next preset shows the switch on if there is still none.
  if (PlayerController* crowd = Crowd()) crowd->SetCanReceiveDamage(value);
}

void BaseDebugWindow::SetShowAds(bool value) { QuilloController::SetIsAdsEnabledInDebug(value); }

void BaseDebugWindow::SetShowFps(bool value) { DebugWindowSettings::SetIsNeedShowFPS(value); }

void BaseDebugWindow::SetDisableUi(bool value) {
  if (WindowManager* windows = WindowManager::InstanceIfExists()) windows->SetIsNeedDisableUi(value);
}

// The toggle's value is ignored and the stored one is flipped, so the two agree because
// PresetToggles matched them beforehand. The crowd is then destroyed and spawned again, so units
// made under the old setting do not remain.
void BaseDebugWindow::ChangeAlternativeCharacters(bool) {
  AbTestController::SetIsAlternativeCharacters(!AbTestController::IsAlternativeCharacters());
  if (PlayerController* crowd = Crowd()) crowd->DestroyAndSpawnAllCharacters();
  Close();
}

}  // namespace roadsquad
