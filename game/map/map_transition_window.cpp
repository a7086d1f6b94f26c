/*
 * Runs the cover as a chain in which each step leads to the next: Show closes it, LoadLevel does
 * the base show and starts the hold, ScreenFadeOut opens it, OnIdle ends the run.
 * currentMapTransitionInfo carries the direction and the callbacks through the whole chain. Steps
 * that run later hold a Ref to the window and test it first, since the window may be gone by then.
 */
#include "game/map/map_transition_window.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace roadsquad {
namespace {

// A list with only unset members counts as empty, so Show and ScreenFadeOut go straight to the
// next step instead of waiting on a cover with nothing to play.
bool HasMembers(const AnimationList& list) {
  for (const auto& member : list)
    if (member) return true;
  return false;
}

}  // namespace

const AnimationList& MapTransitionWindow::Cover() const {
  const bool toMain = currentMapTransitionInfo && currentMapTransitionInfo->fromMapToMainScene;
  return toMain ? fromMapToMainCover : fromMainToMapCover;
}

void MapTransitionWindow::Show(WindowInfoPtr screenInfo) {
  auto info = std::dynamic_pointer_cast<MapTransitionInfo>(screenInfo);
  // A null info, or one of another type, is replaced by a default one, which plays
  // fromMainToMapCover and is not fake.
  if (!info) info = std::make_shared<MapTransitionInfo>();
  // Cancels a hold still pending from an earlier Show, which would otherwise open the new cover
  // too early.
  rs::Tweens::Kill(this);
  gameObject()->SetActive(true);
  if (rs::RawImage* image = renderTextureImage.Get()) image->gameObject()->SetActive(false);
  // The screenshot comes after the caller's own steps (which take it).
  std::function<void()> callerSteps = std::move(info->onShowed);
  rs::Ref<MapTransitionWindow> self(this);
  info->onShowed = [callerSteps = std::move(callerSteps), self] {
    if (callerSteps) callerSteps();
    if (MapTransitionWindow* window = self.Get()) window->Animations_OnShowed();
  };
  // Must be set before Cover() is called, which picks the list from it.
  currentMapTransitionInfo = info;
  ReplaceWindowInfo(info);
  isCovering = true;

  const AnimationList& cover = Cover();
  if (!HasMembers(cover)) {
    LoadLevel();
    return;
  }
  BaseAnimationExtensions::Show(cover, false, [self] {
    if (MapTransitionWindow* window = self.Get()) window->LoadLevel();
  });
}

void MapTransitionWindow::LoadLevel() {
  std::shared_ptr<MapTransitionInfo> info = currentMapTransitionInfo;
  if (!info) return;
  if (info->isFake) {
    Animations_OnShowed();
    if (info->onShowed) info->onShowed();
  } else {
    BaseWindow::Show(info);
  }
  rs::Ref<MapTransitionWindow> self(this);
  rs::Tweens::DelayedCall(
      coveredHoldSeconds,
      [self] {
        if (MapTransitionWindow* window = self.Get()) window->ScreenFadeOut();
      },
      true)
      .SetId(this);
}

void MapTransitionWindow::ScreenFadeOut() {
  if (BaseAnimation* screenshot = renderTextureAnimation.Get()) screenshot->Hide(false, nullptr);
  Hide(nullptr, false);
  rs::Ref<MapTransitionWindow> self(this);
  const AnimationList& cover = Cover();
  if (!HasMembers(cover)) {
    OnIdle();
    return;
  }
  BaseAnimationExtensions::Hide(cover, false, [self] {
    if (MapTransitionWindow* window = self.Get()) window->OnIdle();
  });
}

void MapTransitionWindow::OnIdle() {
  if (!isCovering) return;
  // Cleared before onOpened runs: if that callback calls Show again, the new run's flag stays
  // true. The local pointer below keeps this info alive when such a Show replaces the current one.
  isCovering = false;
  if (rs::RawImage* image = renderTextureImage.Get()) image->gameObject()->SetActive(false);
  std::shared_ptr<MapTransitionInfo> info = currentMapTransitionInfo;
  if (info && info->onOpened) info->onOpened();
}

void MapTransitionWindow::Animations_OnShowed() {
  rs::RawImage* image = renderTextureImage.Get();
  if (!image) return;
  image->gameObject()->SetActive(true);
  image->SetEnabled(true);
  rs::Color color = image->color();
  color.a = 1.0f;
  image->SetColor(color);
  if (BaseAnimation* screenshot = renderTextureAnimation.Get()) screenshot->Show(false, nullptr);
}

void MapTransitionWindow::SetTexture(std::shared_ptr<rs::RenderTexture> texture) {
  if (rs::RawImage* image = renderTextureImage.Get()) image->SetTexture(std::move(texture));
}

void MapTransitionWindow::OnDestroy() {
  BaseWindow::OnDestroy();
  rs::Tweens::Kill(this);
}

void MapTransitionWindow::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("renderTextureImage", renderTextureImage);
  v.Field("renderTextureAnimation", renderTextureAnimation);
  v.Field("fromMainToMapCover", fromMainToMapCover);
  v.Field("fromMapToMainCover", fromMapToMainCover);
  v.Field("coveredHoldSeconds", coveredHoldSeconds);
}

}  // namespace roadsquad
