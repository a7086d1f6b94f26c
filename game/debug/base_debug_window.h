#pragma once
// BaseDebugWindow: the testers' window (WindowType DebugScreen), opened by the debug gesture or,
// on desktop, F1 / the backquote key. It jumps between levels (a drop-down of every level and
// "next"), adds 10000 of each currency, switches damage to the crowd, ads, the frame counter,
// the interface and the alternative unit looks, thins the crowd to one unit or turns it into
// tanks, recolours the crowd, reloads the scene, opens the log console, switches the nuke window
// on, saves the replay of a recorded run so far, and deletes every saved value after asking once
// more.

#include <string>

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/ui/ui.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/common/character_type.h"
#include "game/ui/base_window.h"

namespace roadsquad {

class MaterialColorChanger;

class BaseDebugWindow : public BaseWindow {
  RS_COMPONENT(BaseDebugWindow)

 public:
  static inline rs::Event<> OnShown;
  static inline rs::Event<> OnHidden;
  static constexpr const char* IS_ON_DEVICE_TEST_LEVEL = "is_on_device_test_level";
  static constexpr const char* SAMPLE_SCENE_NAME = "SampleScene";
  static constexpr const char* TEMPLATE_EXTENSION = ".json";

  rs::Ref<rs::Button> closeButton;
  rs::Ref<rs::Toggle> canReceiveDamage;
  rs::Ref<rs::Toggle> isNeedShowAdsToggle;
  rs::Ref<rs::Toggle> isNeedShowFpsText;
  rs::Ref<rs::Toggle> isNeedDisableUi;
  rs::Ref<rs::Toggle> isAlternativeCharacters;
  rs::Ref<rs::Toggle> isNukeWindowEnabled;
  rs::Ref<rs::Button> showConsoleButton;
  rs::Ref<rs::Button> leaveSoloCharacterButton;
  rs::Ref<rs::Button> reloadSceneButton;
  rs::Ref<rs::Button> addCurrencyButton;
  rs::Ref<rs::Button> resetPrefsButton;
  rs::Ref<rs::Button> nextLevelButton;
  rs::Ref<rs::Button> setLevelButton;
  rs::Ref<rs::Button> setColorButton;
  rs::Ref<rs::Button> setEmissionButton;
  rs::Ref<rs::Button> spawnTank;
  rs::Ref<rs::Button> saveReplayButton;
  rs::Ref<rs::Dropdown> levelIndexDropdown;
  rs::Ref<rs::InputField> colorInputField;
  rs::Ref<rs::InputField> emissionInputField;
  rs::AssetRef<rs::Template> consoleWindowTemplate;
  // The question before every saved value is deleted: the panel and its two answers.
  rs::Ref<rs::GameObject> resetConfirmPanel;
  rs::Ref<rs::Button> resetConfirmYesButton;
  rs::Ref<rs::Button> resetConfirmNoButton;
  rs::Ref<MaterialColorChanger> materialColorChanger;  // made on the window when not set
  bool isNeedReloadOnClose = false;

  // Set by "set level" for the reloaded level's DebugLevelBehaviour.
  static inline bool IsLevelFromDebug = false;
  // The earlier levels' upgrades waiting for the reloaded level's crowd to land.
  static inline std::vector<CharacterType> pendingUpgrades;
  static inline rs::ListenerId upgradesListener = 0;

  // The drop-down's entry for a level path: its last part without the template suffix.
  static std::string LevelEntryName(const std::string& path);
  // A colour text for the crowd ("#FF8800", "ff8800"): true when it is one.
  static bool IsColorText(const std::string& text);

  void Show(WindowInfoPtr screenInfo) override;
  void Hide(std::function<void()> onComplete, bool isNeedDestroy) override;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Close();
  void ShowConsole();
  void ReloadScene();
  void AddCurrency();
  void AskReset();
  void ResetPrefs();
  void NextLevel();
  void SetLevel();
  void SetColor(bool isEmission);
  void LeaveSolo();
  void SpawnTanks();
  void SetReceiveDamage(bool value);
  void SetShowAds(bool value);
  void SetShowFps(bool value);
  void SetDisableUi(bool value);
  void ChangeAlternativeCharacters(bool);
  void SetNukeWindow(bool value);
  void SaveReplay();
  void FillLevels();
  void PresetToggles();
};

}  // namespace roadsquad
