#pragma once
// SceneLoader: moves the game between the game scene and the world map behind the map
// transition window. It lives across scene loads (the first one made persists; a later one
// destroys itself), owns the one transition window and the screen-sized texture the last frame
// is rendered into under the cover.
//
// A switch locks the player's touches from the moment the cover starts closing until it has
// opened on the new scene (also across the new scene's own input blocker starting fresh), and
// always gives them back (each scene entered is logged, "SceneLoader: entered MapScene"): when the scene asked for is not there, the error is logged, the cover
// opens on the scene the player was in, and the caller's onFailed runs.
//
//   SceneLoader::Instance()->LoadMap([] { /* no map: go on in this scene */ });
//   SceneLoader::Instance()->LoadMainScene();

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/render/render_texture.h"
#include "game/map/map_transition_window.h"

namespace roadsquad {

class SceneLoader : public rs::Singleton<SceneLoader> {
  RS_COMPONENT(SceneLoader)

 public:
  static constexpr const char* MAP_SCENE_NAME = "MapScene";
  static constexpr const char* MAIN_SCENE_NAME = "SampleScene";
  // The cover used when the scene gives none (a loader made on first use).
  static constexpr const char* DEFAULT_TRANSITION_WINDOW_PATH = "UI/Windows/MapTransitionWindow";

  rs::AssetRef<rs::Template> transitionWindow;

  // Set when the game scene is loaded from the map; the camera controller's zoom-in takes it.
  static bool IsComeFromMap();

  // The level manager's map zoom-out has ended / the map's Play was pressed.
  void LoadMap(std::function<void()> onFailed = {});
  void LoadMainScene(std::function<void()> onFailed = {});

  // A switch is under way (from the cover closing to it having opened).
  bool IsSwitching() const { return isSwitching; }
  MapTransitionWindow* TransitionWindow() const { return currentTransitionWindow.Get(); }
  const std::shared_ptr<rs::RenderTexture>& RenderTexture() const { return renderTexture; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Load(const std::string& sceneName, bool toMainScene, std::function<void()> onFailed);
  void Covered(const std::string& sceneName, bool toMainScene,
               const std::function<void()>& onFailed);
  void TakeScreenshot();
  void FinishSwitch();
  void EnsureTransitionWindow();
  void SceneManager_OnSceneLoaded(rs::Scene* scene, rs::LoadSceneMode mode);

  rs::Ref<MapTransitionWindow> currentTransitionWindow;
  std::shared_ptr<rs::RenderTexture> renderTexture;
  bool isSwitching = false;
  bool isDuplicate = false;
};

}  // namespace roadsquad
