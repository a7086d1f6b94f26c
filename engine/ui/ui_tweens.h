#pragma once
// UiTweens: tween shortcuts for UI values, on top of the tween module (the UI object is the
// tween's target, so destroying it kills the tween): a graphic's colour and alpha, a group's
// alpha, an image's fill amount, a rectangle's anchored position and size, and a typewriter
// over a label's visible characters.
//
//   UiTweens::Fade(window->GetComponent<CanvasGroup>(), 1, 0.25f).SetIgnoreTimeScale(true);
//   UiTweens::AnchorPosX(bar, begin.x - xOffset, 0.3f).SetEase(curve).SetId(this);
//   UiTweens::FillAmount(progress, 0.75f, 0.5f);

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace rs::UiTweens {

Tween FadeColor(Graphic* graphic, Color color, float duration);
Tween Fade(Graphic* graphic, float alpha, float duration);
Tween Fade(CanvasGroup* group, float alpha, float duration);
Tween FillAmount(UiImage* image, float amount, float duration);
Tween AnchorPos(RectTransform* rect, Vector2 anchoredPosition, float duration);
Tween AnchorPosX(RectTransform* rect, float x, float duration);
Tween AnchorPosY(RectTransform* rect, float y, float duration);
Tween SizeDelta(RectTransform* rect, Vector2 sizeDelta, float duration);
// Reveals the label's characters one by one, from none to all, evenly over `duration`.
Tween Typewriter(Text* text, float duration);

}  // namespace rs::UiTweens
