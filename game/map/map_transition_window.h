#pragma once
// MapTransitionWindow: the cover over the screen while the game switches between the game scene
// and the map. Show closes the cover (each direction has its own cover animation); when the
// screen is covered the base window's show runs the caller's onShowed (the scene loader takes
// the screenshot of the last frame and starts the load) and the screenshot is put on screen;
// after coveredHoldSeconds the cover opens on the new scene while the screenshot fades, and the
// window hides without being destroyed, so the same one serves every switch. When the cover has
// opened the info's onOpened runs.
//
// The scene loader owns the one instance (it lives across scene loads); the window manager
// never creates it.
//
//   auto info = std::make_shared<MapTransitionInfo>();
//   info->onShowed = [] { rs::SceneManager::LoadScene("MapScene"); };
//   window->Show(info);

#include <memory>

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/render/render_texture.h"
#include "engine/ui/raw_image.h"
#include "game/common/animation/base_animation.h"
#include "game/common/animation/base_animation_extensions.h"
#include "game/map/map_transition_info.h"
#include "game/ui/base_window.h"

namespace roadsquad {

class MapTransitionWindow : public BaseWindow {
  RS_COMPONENT(MapTransitionWindow)

 public:
  // Where the last frame of the old scene is shown.
  rs::Ref<rs::RawImage> renderTextureImage;
  // Shows and fades the screenshot.
  rs::Ref<BaseAnimation> renderTextureAnimation;
  // The cover closing toward the map and toward the game scene (show side closes, hide side
  // opens).
  AnimationList fromMainToMapCover;
  AnimationList fromMapToMainCover;
  // Real seconds the screen stays covered once the next scene has been asked for.
  float coveredHoldSeconds = 0.25f;

  void Show(WindowInfoPtr screenInfo) override;
  void SetTexture(std::shared_ptr<rs::RenderTexture> texture);

  // The cover's timeline: fully closed, starting to open, done.
  void LoadLevel();
  void ScreenFadeOut();
  void OnIdle();
  // The screenshot goes on screen.
  void Animations_OnShowed();

  // From Show until the cover has opened again.
  bool IsCovering() const { return isCovering; }
  const std::shared_ptr<MapTransitionInfo>& CurrentMapTransitionInfo() const {
    return currentMapTransitionInfo;
  }

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;

 private:
  const AnimationList& Cover() const;

  std::shared_ptr<MapTransitionInfo> currentMapTransitionInfo;
  bool isCovering = false;
};

}  // namespace roadsquad
