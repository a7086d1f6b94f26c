/*
 * Initialize binds a boss and switches on the per-frame copy of its health to the fill and marker;
 * Deactivate only stops that copying, so the last values stay on screen. The marker also needs the
 * width that Awake measures.
 */
#include "game/ui/hud/boss_progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "game/enemies/boss_unit.h"

namespace roadsquad {

void BossProgressBar::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("progressImage", progressImage);
  v.Field("slider", slider);
  v.Field("fillAmount", fillAmount);
}

void BossProgressBar::Awake() {
  if (rs::UiImage* image = progressImage.Get()) {
    if (auto* rect = dynamic_cast<rs::RectTransform*>(image->transform()))
      progressWidth = rect->rect().width;
  }
}

BossUnit* BossProgressBar::Boss() const {
  return boss.Get();
}

void BossProgressBar::Initialize(BossUnit* newBoss) {
  boss = newBoss;
  isActive = true;
}

void BossProgressBar::Deactivate() {
  isActive = false;
}

void BossProgressBar::Update() {
  if (!isActive) return;
  BossUnit* current = boss.Get();
  // A boss removed mid-fight leaves the bar as it last was.
  if (!current) return;
  const float health = current->HealthPercent();
  // NaN is tested first because clamp would let it through. Health of 1.3 becomes 1.
  const float f = std::isnan(health) ? 0.0f : std::clamp(health, 0.0f, 1.0f);
  fillAmount = f;
  if (rs::UiImage* image = progressImage.Get()) image->SetFillAmount(f);
  if (rs::RectTransform* marker = slider.Get()) {
    const bool damaged = f < 1.0f;
    if (marker->gameObject()->activeSelf() != damaged) marker->gameObject()->SetActive(damaged);
    // With a width of 400 and health at 0.25 the marker sits at x = 100. Without a measured width
    // it stays at 0.
    marker->SetLocalPosition({f * progressWidth, 0.0f, 0.0f});
  }
}

}  // namespace roadsquad
