/*
 * Connects the buttons in Awake, disconnects them in OnDestroy, and turns the first Play press
 * into a static event, so listeners need no pointer to the window.
 */
#include "game/map/map_window.h"

#include <string>

#include "engine/core/game_object.h"

namespace roadsquad {

void MapWindow::Awake() {
  BaseWindow::Awake();
  if (rs::Button* play = playButton.Get()) play->onClick.Add(this, &MapWindow::PlayButton_OnClick);
  if (rs::Button* zoom = debugZoomButton.Get()) {
    zoom->onClick.Add(this, &MapWindow::DebugZoomButton_OnClick);
    zoom->gameObject()->SetActive(false);
  }
  if (rs::UiImage* spot = firstFingerSpot.Get()) spot->gameObject()->SetActive(false);
}

void MapWindow::SetLevelNumber(int number) {
  if (rs::Text* label = levelText.Get()) label->SetText("LEVEL " + std::to_string(number));
}

void MapWindow::OnDestroy() {
  BaseWindow::OnDestroy();
  if (rs::Button* play = playButton.Get()) play->onClick.Remove(this, &MapWindow::PlayButton_OnClick);
  if (rs::Button* zoom = debugZoomButton.Get())
    zoom->onClick.Remove(this, &MapWindow::DebugZoomButton_OnClick);
}

void MapWindow::PlayButton_OnClick() {
  // One press starts one march, however fast the finger taps again.
  if (isPlayPressed) return;
  // Set before Hide and the event, so a second call made from inside either one returns at once.
  // Nothing here clears it: one window raises the event at most once.
  isPlayPressed = true;
  Hide(nullptr, true);
  OnPlayButtonClicked();
}

void MapWindow::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("firstFingerSpot", firstFingerSpot);
  v.Field("playButton", playButton);
  v.Field("debugZoomButton", debugZoomButton);
  v.Field("levelText", levelText);
}

}  // namespace roadsquad
