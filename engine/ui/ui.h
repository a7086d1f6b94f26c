#pragma once
// engine/ui: the game's 2D interface: counters, bars, windows, buttons and the joystick area,
// over the 3D world or inside it.
//
// Layout
//   RectTransform (rect_transform.h)  anchors, pivot, anchored position, size delta, offsets;
//                      rect and corners; re-laid out when the parent rectangle changes.
//   RectTransformUtility             screen point <-> rectangle / world / viewport conversions,
//                      with a camera or (overlays) without; screen origin bottom-left, y up.
//   Screen             screen size (follows the renderer's backbuffer) and the safe area (set
//                      by the platform).
//   Canvas, CanvasScaler  overlay / camera / world canvases, sorting order, nesting; the scale
//                      factor from a reference resolution (the game's 1080 x 1920).
//   UiCameras          how canvases read camera components (the render module's Camera).
// Drawing
//   Graphic            base of what draws; UiImage (sprites, 9-slice, Horizontal / Vertical /
//                      Radial fills, preserve aspect), RawImage (a texture), Text (font atlas,
//                      nine alignments, wrap / overflow / truncate, best fit, <b> <color> <size>,
//                      visibleCharacters), UiOutline / UiShadow (edges for white labels).
//   Sprite             texture rectangles with 9-slice borders; generated rounded panels and
//                      circles (no art files); SpriteAssets / FontAssets load them by path.
//   Font, TextGenerator, RichText  measuring and laying out text (stb_truetype; DejaVu Sans by
//                      default, bold labels).
//   CanvasGroup        alpha, interactable, blocksRaycasts, ignoreParentGroups.
//   Horizontal/VerticalLayoutGroup, ContentSizeFitter, LayoutElement, LayoutRebuilder
//                      rows and columns sized from their contents (counters that follow
//                      their text), laid out every frame or at once.
//   RectMask           clips children to a rectangle (geometry clipping, no extra draws).
//   UiSystem           fits canvases each frame, batches each canvas into one mesh (split on
//                      texture or material), draws overlays via the renderer's overlay hook and
//                      gives camera/world canvases to the world passes as DrawItems.
// Interaction
//   EventSystem        raycasts pointers onto graphics topmost first and sends enter, exit,
//                      down, up, click, begin drag, drag, end drag, drop (event_handlers.h) with
//                      a PointerEventData; a drag threshold; SetEnabled(false) blocks all input.
//   GraphicRaycaster   marks a canvas as touchable.
//   InputPointerSource the default pointers: rs::Input's fingers and mouse (and its editing keys).
//   Selectable, Button, Toggle (+ ToggleGroup), Dropdown, InputField (UiKeyboard brings text).
// Tweens
//   UiTweens           colour, alpha, group alpha, fill amount, anchored position, size delta,
//                      typewriter, on top of engine/tween.
//
// Guarantees: layout and events need no GPU and behave the same headless; bad input (a broken
// rich-text tag, a missing font or sprite, a zero-sized rectangle) draws what it can and never
// crashes; handlers that throw are logged and the other handlers still run. Everything is on
// the main thread.
//
// Example: a counter at the top-right of the screen with a rounded backing, tappable.
//   RectTransform* root = RectTransform::Create("HUD");
//   auto* canvas = root->gameObject()->AddComponent<Canvas>();
//   auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
//   scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
//   scaler->SetReferenceResolution({1080, 1920});
//   root->gameObject()->AddComponent<GraphicRaycaster>();
//
//   RectTransform* bar = RectTransform::Create("MoneyBar", root);
//   bar->Set({1, 1}, {1, 1}, {1, 1}, {-40, -40}, {320, 120});
//   auto* backing = bar->gameObject()->AddComponent<UiImage>();
//   backing->SetSprite(Sprite::RoundedRect(32));
//   backing->SetType(UiImage::Type::Sliced);
//   backing->SetColor(Color(0, 0, 0, 0.5f));
//
//   RectTransform* label = RectTransform::Create("Count", bar);
//   label->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, 0});
//   auto* text = label->gameObject()->AddComponent<Text>();
//   text->SetFontSize(64);
//   text->SetAlignment(TextAnchor::MiddleRight);
//   text->SetText("125");
//   label->gameObject()->AddComponent<UiOutline>();
//
//   auto* button = bar->gameObject()->AddComponent<Button>();
//   button->onClick.AddListener([] { Log::Info("money bar tapped"); });
//   GameObject::Create("EventSystem")->AddComponent<EventSystem>();
//
//   RegisterUiComponents();  // once at start-up, for templates that name UI components

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_batcher.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/font.h"
#include "engine/ui/font_assets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/input_field.h"
#include "engine/ui/input_pointer_source.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_assets.h"
#include "engine/ui/text.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_keyboard.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_outline.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
