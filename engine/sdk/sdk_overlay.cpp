#include "engine/sdk/sdk_overlay.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_outline.h"

namespace rs {

void SdkOverlayCanvas::SetSafeArea(RectTransform* safeArea) {
  safeArea_ = safeArea;
  FitSafeArea();
}

void SdkOverlayCanvas::Update() {
  if (Screen::version() != fittedScreen_) FitSafeArea();
  // Finds the scene's event system again after a load, or makes one.
  EventSystem::Instance();
}

void SdkOverlayCanvas::FitSafeArea() {
  fittedScreen_ = Screen::version();
  RectTransform* rect = safeArea_.Get();
  if (!rect) return;
  const Vector2 screen = Screen::size();
  const Rect area = Screen::safeArea();
  const Vector2 min = glm::clamp(area.min() / screen, Vector2(0.0f), Vector2(1.0f));
  const Vector2 max = glm::clamp(area.max() / screen, min, Vector2(1.0f));
  rect->Set(min, max, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

}  // namespace rs

namespace rs::SdkOverlay {

RectTransform* CreateCanvas(const std::string& name, int sortingOrder, Color backdrop) {
  RectTransform* root = RectTransform::Create(name);
  GameObject* object = root->gameObject();
  // An ad can outlive the scene that asked for it (the game loads the next level meanwhile).
  SceneManager::DontDestroyOnLoad(object);
  auto* canvas = object->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(sortingOrder);
  auto* scaler = object->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetMatchWidthOrHeight(0.5f);
  object->AddComponent<GraphicRaycaster>();
  object->AddComponent<SdkOverlayCanvas>();

  // Stretched over the whole screen (not just the safe area) and a raycast target: the
  // touch blocker for everything below.
  RectTransform* back = RectTransform::Create("Backdrop", root);
  back->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* image = back->gameObject()->AddComponent<UiImage>();
  image->SetColor(backdrop);
  image->SetRaycastTarget(true);

  // Without an event system nobody could press the overlay's buttons; Instance() finds the
  // scene's or makes one.
  EventSystem::Instance();
  return root;
}

RectTransform* CreateSafeArea(RectTransform* root) {
  RectTransform* safe = RectTransform::Create("SafeArea", root);
  if (auto* keeper = root->gameObject()->GetComponent<SdkOverlayCanvas>())
    keeper->SetSafeArea(safe);
  return safe;
}

RectTransform* Place(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 pivot,
                     Vector2 position, Vector2 size) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->Set(anchor, anchor, pivot, position, size);
  return rect;
}

UiImage* AddPanel(RectTransform* rect, Color color, int cornerRadius) {
  auto* image = rect->gameObject()->AddComponent<UiImage>();
  image->SetSprite(Sprite::RoundedRect(cornerRadius));
  image->SetType(UiImage::Type::Sliced);
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

Text* AddLabel(RectTransform* rect, const std::string& text, int fontSize, TextAnchor alignment,
               Color color) {
  auto* label = rect->gameObject()->AddComponent<Text>();
  // Texts come from the localisation files: markup in them is shown, not obeyed.
  label->SetSupportRichText(false);
  label->SetFontSize(fontSize);
  // Translations run longer than English: shrink to fit rather than cut a line off.
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextMaxSize(fontSize);
  label->SetResizeTextMinSize(fontSize / 2);
  label->SetAlignment(alignment);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  label->SetText(text);
  auto* outline = label->gameObject()->AddComponent<UiOutline>();
  outline->SetEffectColor(Color(0, 0, 0, 0.8f));
  outline->SetEffectDistance({3, -3});
  return label;
}

Button* AddButton(RectTransform* rect, Color color, const std::string& label, int fontSize) {
  UiImage* face = AddPanel(rect, color, 40);
  face->SetRaycastTarget(true);  // the button's touch area
  auto* button = rect->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(face);
  if (!label.empty()) {
    RectTransform* text = RectTransform::Create("Label", rect);
    text->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, 0});
    AddLabel(text, label, fontSize);
  }
  return button;
}

}  // namespace rs::SdkOverlay
