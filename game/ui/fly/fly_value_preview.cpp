/*
 * Schedules test flights and keeps the running count that the bar displays. Start sets the bar to
 * startCount and plans the calls to Fly, and each landing adds its share to count and writes the
 * total to the bar. The planned calls share this component as their id, so OnDestroy cancels them
 * together.
 */
#include "game/ui/fly/fly_value_preview.h"

#include "engine/tween/tween.h"
#include "game/ui/window_manager.h"

namespace roadsquad {

void FlyValuePreview::Start() {
  count = startCount;
  WindowManager* manager = WindowManager::Instance();
  manager->ChangeCountForValueBar(barIndex, count);
  manager->ShowValueBar(barIndex, 0.0f);
  rs::Ref<FlyValuePreview> self(this);
  rs::Tweens::DelayedCall(startDelay, [self] {
    if (FlyValuePreview* preview = self.Get()) preview->Fly();
  }).SetId(this);
  // The first repeat comes one full period after the single call above: with a startDelay of 0.5
  // and a repeatEvery of 2, flights leave at 0.5, 2.5 and 4.5 seconds.
  if (repeatEvery > 0.0f)
    rs::Tweens::DelayedCall(repeatEvery,
                            [self] {
                              if (FlyValuePreview* preview = self.Get()) preview->Fly();
                            })
        .SetDelay(startDelay)
        .SetLoops(-1)
        .SetId(this);
}

void FlyValuePreview::Fly() {
  rs::Ref<FlyValuePreview> self(this);
  CoinAnimationCallbacks callbacks;
  callbacks.onEndFly = [self](int share) {
    // Coins may land after the preview is gone, so the link is checked at each landing.
    FlyValuePreview* preview = self.Get();
    if (!preview) return;
    preview->count += share;
    WindowManager::Instance()->ChangeCountForValueBar(preview->barIndex, preview->count);
  };
  rs::Transform* start = from ? from.Get() : transform();
  WindowManager::Instance()->StartValueCollectedAnimation(start->position(), reward, callbacks,
                                                          /*isUiAnimation=*/true, barIndex, {}, {},
                                                          nullptr, {},
                                                          /*isNeedDisableInput=*/false);
}

void FlyValuePreview::OnDestroy() {
  rs::Tweens::Kill(this);
}

void FlyValuePreview::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("from", from);
  v.Field("barIndex", barIndex);
  v.Field("startCount", startCount);
  v.Field("reward", reward);
  v.Field("startDelay", startDelay);
  v.Field("repeatEvery", repeatEvery);
}

}  // namespace roadsquad
