/*
 * Wraps Tweens::ToOn for common UI values. Each function passes the UI object as the target with a
 * getter, a setter, the end value and the duration, and returns the tween for further settings.
 * Only Typewriter touches its object beforehand, so it alone tests for null.
 */
#include "engine/ui/ui_tweens.h"

#include <algorithm>
#include <cmath>

namespace rs::UiTweens {

Tween FadeColor(Graphic* graphic, Color color, float duration) {
  return Tweens::ToOn(
      graphic, [](Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); },
      color, duration);
}

// The setter takes the current colour and replaces just its alpha, so a colour set meanwhile
// survives. FadeColor writes the whole colour, so the two compete for alpha on one graphic.
Tween Fade(Graphic* graphic, float alpha, float duration) {
  return Tweens::ToOn(
      graphic, [](Graphic& g) { return g.color().a; },
      [](Graphic& g, float a) { g.SetColor(g.color().WithAlpha(a)); }, alpha, duration);
}

Tween Fade(CanvasGroup* group, float alpha, float duration) {
  return Tweens::ToOn(
      group, [](CanvasGroup& g) { return g.alpha(); },
      [](CanvasGroup& g, float a) { g.SetAlpha(a); }, alpha, duration);
}

Tween FillAmount(UiImage* image, float amount, float duration) {
  return Tweens::ToOn(
      image, [](UiImage& i) { return i.fillAmount(); },
      [](UiImage& i, float a) { i.SetFillAmount(a); }, amount, duration);
}

Tween AnchorPos(RectTransform* rect, Vector2 anchoredPosition, float duration) {
  return Tweens::ToOn(
      rect, [](RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vector2 p) { r.SetAnchoredPosition(p); }, anchoredPosition, duration);
}

// Keeps the live y, which lets it run alongside AnchorPosY on the same rectangle.
Tween AnchorPosX(RectTransform* rect, float x, float duration) {
  return Tweens::ToOn(
      rect, [](RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, float v) {
        r.SetAnchoredPosition({v, r.anchoredPosition().y});
      },
      x, duration);
}

Tween AnchorPosY(RectTransform* rect, float y, float duration) {
  return Tweens::ToOn(
      rect, [](RectTransform& r) { return r.anchoredPosition().y; },
      [](RectTransform& r, float v) {
        r.SetAnchoredPosition({r.anchoredPosition().x, v});
      },
      y, duration);
}

Tween SizeDelta(RectTransform* rect, Vector2 sizeDelta, float duration) {
  return Tweens::ToOn(
      rect, [](RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, Vector2 s) { r.SetSizeDelta(s); }, sizeDelta, duration);
}

// The end value is the character count at the time of the call, so text set later doesn't move it.
// 20 characters over 2 seconds appear one every 0.1 seconds.
Tween Typewriter(Text* text, float duration) {
  if (text) text->SetVisibleCharacters(0);
  float count = text ? static_cast<float>(text->characterCount()) : 0.0f;
  return Tweens::ToOn(
             text, [](Text& t) { return static_cast<float>(std::max(t.visibleCharacters(), 0)); },
             [](Text& t, float shown) {
               // The small bias keeps float error from holding a character back: 4.99995 counts as
               // 5, while 4.9 stays 4.
               t.SetVisibleCharacters(static_cast<int>(std::floor(shown + 1e-4f)));
             },
             count, duration)
      .SetEase(Ease::Linear);
}

}  // namespace rs::UiTweens
