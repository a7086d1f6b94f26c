/*
 * Carries a scene switch through a fixed sequence: touches are locked, the cover closes, the last
 * frame is rendered into the texture, the scene is loaded, the cover opens and touches come back.
 * The transition window drives the later steps through two callbacks, onShowed leading to Covered
 * and onOpened to FinishSwitch. With no window, Load runs both steps itself. isSwitching spans the
 * whole sequence and turns away a second request.
 */
#include "game/flow/scene_loader.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/instantiate.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen.h"
#include "game/camera/camera_controller.h"
#include "game/common/template_loader.h"
#include "game/common/touch_manager.h"
#include "game/map/map_transition_window.h"

namespace roadsquad {

bool SceneLoader::IsComeFromMap() {
  return CameraController::IsComeFromMap();
}

void SceneLoader::Awake() {
  // Another live loader makes this one the duplicate; the comparison with this lets the registered
  // instance itself pass.
  if (SceneLoader* first = InstanceIfExists(); first && first != this && !first->IsDestroyed()) {
    // The first loader persists with its window and texture; a scene bringing another one
    // (coming back to the start scene) keeps using those.
    isDuplicate = true;
    rs::Destroy(gameObject());
    return;
  }
  // The lower bound of 1 keeps the texture at a valid size if the screen reports 0. It must exist
  // before EnsureTransitionWindow, which hands it to the window.
  renderTexture = std::make_shared<rs::RenderTexture>(std::max(rs::Screen::width(), 1),
                                                      std::max(rs::Screen::height(), 1));
  EnsureTransitionWindow();
  rs::SceneManager::DontDestroyOnLoad(gameObject());
  rs::SceneManager::sceneLoaded.Add(this, &SceneLoader::SceneManager_OnSceneLoaded);
}

void SceneLoader::OnDestroy() {
  rs::SceneManager::sceneLoaded.RemoveAll(this);
  rs::Tweens::Kill(this);
  if (isDuplicate) return;
  // The window's callbacks skip a loader that is gone, so FinishSwitch would not run for a switch
  // cut short here, and the touch lock has to be released now.
  if (isSwitching) TouchManager::EnableInput(this);
}

// Can be called repeatedly: a living window is kept, and after a failure the next Load tries
// again. The scene's own template is taken first, the default path second.
void SceneLoader::EnsureTransitionWindow() {
  if (currentTransitionWindow) return;
  std::shared_ptr<rs::Template> windowTemplate = transitionWindow.Shared();
  if (!windowTemplate)
    windowTemplate = TemplateLoader::LoadObject<rs::Template>(DEFAULT_TRANSITION_WINDOW_PATH);
  if (!windowTemplate) {
    rs::Log::Warning("SceneLoader: no transition window; scenes change without a cover");
    return;
  }
  MapTransitionWindow* window = rs::InstantiateAs<MapTransitionWindow>(*windowTemplate, transform());
  if (!window) {
    rs::Log::Warning("SceneLoader: the transition window template has no MapTransitionWindow");
    return;
  }
  window->SetTexture(renderTexture);
  currentTransitionWindow = window;
}

void SceneLoader::LoadMap(std::function<void()> onFailed) {
  Load(MAP_SCENE_NAME, false, std::move(onFailed));
}

void SceneLoader::LoadMainScene(std::function<void()> onFailed) {
  Load(MAIN_SCENE_NAME, true, std::move(onFailed));
}

void SceneLoader::Load(const std::string& sceneName, bool toMainScene,
                       std::function<void()> onFailed) {
  // A request that comes during a switch is dropped without running its onFailed.
  if (isSwitching) {
    rs::Log::Warning("SceneLoader: a switch is already under way; '", sceneName, "' ignored");
    return;
  }
  EnsureTransitionWindow();
  isSwitching = true;
  TouchManager::DisableInput(this);
  MapTransitionWindow* window = currentTransitionWindow.Get();
  // No window means no callbacks, so both steps run here in the order the window would have called
  // them.
  if (!window) {
    Covered(sceneName, toMainScene, onFailed);
    FinishSwitch();
    return;
  }
  auto info = std::make_shared<MapTransitionInfo>();
  info->fromMapToMainScene = toMainScene;
  rs::Ref<SceneLoader> self(this);
  info->onShowed = [self, sceneName, toMainScene, onFailed = std::move(onFailed)] {
    if (SceneLoader* loader = self.Get()) loader->Covered(sceneName, toMainScene, onFailed);
  };
  info->onOpened = [self] {
    if (SceneLoader* loader = self.Get()) loader->FinishSwitch();
  };
  window->Show(info);
}

void SceneLoader::Covered(const std::string& sceneName, bool toMainScene,
                          const std::function<void()>& onFailed) {
  // Checked before the map flag or the texture is touched, so a missing scene leaves both as they
  // were. onFailed runs while isSwitching is still true, so a Load made from inside it is ignored.
  if (!rs::SceneManager::SceneExists(sceneName)) {
    // The cover opens again on the scene the player is in.
    rs::Log::Error("SceneLoader: there is no scene '", sceneName, "'; staying in this one");
    if (onFailed) onFailed();
    return;
  }
  // Set before the load is requested, so the new scene's camera controller finds it.
  if (toMainScene) CameraController::SetComeFromMap(true);
  // The picture is of the scene being left, so it has to be taken before LoadScene replaces that
  // scene and its camera.
  TakeScreenshot();
  rs::SceneManager::LoadScene(sceneName);
}

void SceneLoader::TakeScreenshot() {
  rs::Camera* camera = nullptr;
  if (CameraController* cameras = CameraController::InstanceIfExists(); cameras && !cameras->IsDestroyed())
    camera = cameras->MainCamera();
  if (!camera) camera = rs::Camera::main();
  if (!camera || !renderTexture) return;
  // The screen may have changed size since Awake: a 1280 x 720 texture on a 1920 x 1080 screen is
  // resized here. The same texture object is kept because the window already holds it.
  if (renderTexture->Width() != rs::Screen::width() || renderTexture->Height() != rs::Screen::height())
    renderTexture->SetSize(std::max(rs::Screen::width(), 1), std::max(rs::Screen::height(), 1));
  // The camera's own target is put back after the one extra render; otherwise it would go on
  // drawing into the texture.
  std::shared_ptr<rs::RenderTexture> previous = camera->targetTexture();
  camera->SetTargetTexture(renderTexture);
  camera->Render();
  camera->SetTargetTexture(previous);
}

void SceneLoader::SceneManager_OnSceneLoaded(rs::Scene* scene, rs::LoadSceneMode) {
  // A load started elsewhere would otherwise take a touch lock that no FinishSwitch gives back.
  if (!isSwitching) return;
  rs::Log::Info("SceneLoader: entered ", scene ? scene->name() : std::string("?"));
  // The new scene's input blocker starts with nobody blocking: the cover still does.
  TouchManager::DisableInput(this);
}

// Both paths of Load end here: through the window's onOpened, or directly when there is no window.
void SceneLoader::FinishSwitch() {
  isSwitching = false;
  TouchManager::EnableInput(this);
}

void SceneLoader::VisitFields(rs::FieldVisitor& v) {
  Singleton::VisitFields(v);
  v.Field("transitionWindow", transitionWindow);
}

}  // namespace roadsquad
