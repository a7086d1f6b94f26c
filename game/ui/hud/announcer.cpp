/*
 * Show picks one variant at random; that variant starts its show animations, swaps in a random
 * picture and schedules a hide for when the summed show times have passed. The pending hide is
 * tagged with the component, so destroying the banner cancels it through the same tag.
 */
#include "game/ui/hud/announcer.h"

#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite_assets.h"

namespace roadsquad {

float AnnouncerInfo::TotalShowTime() const {
  float total = 0.0f;
  for (const auto& ref : showHideAnimations)
    if (BaseAnimation* animation = ref.Get()) total += animation->ShowTime();
  return total;
}

void AnnouncerInfo::ShowAnnouncer(const rs::Component* owner) {
  const float total = TotalShowTime();
  for (const auto& ref : showHideAnimations)
    if (BaseAnimation* animation = ref.Get()) animation->Show(false, nullptr);
  // With no pictures to pick from the banner keeps the one it was made with.
  if (rs::UiImage* picture = image.Get(); picture && !announcerSprites.empty()) {
    const int pick = rs::Random::Range(0, static_cast<int>(announcerSprites.size()));
    picture->SetSprite(rs::SpriteAssets::Load(announcerSprites[static_cast<size_t>(pick)]));
  }
  // The delayed call works on its own copy of the list, so it does not depend on this variant
  // still being there. Shows of 0.3 and 0.5 seconds put the hide of every member at 0.8.
  AnimationList members = showHideAnimations;
  rs::Tween hide = rs::Tweens::DelayedCall(total, [members] {
    for (const auto& ref : members)
      if (BaseAnimation* animation = ref.Get()) animation->Hide(false, nullptr);
  });
  if (owner) hide.SetId(owner);
}

void Announcer::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("announcers", announcers);
}

void Announcer::Show() {
  if (announcers.empty()) return;
  const int pick = rs::Random::Range(0, static_cast<int>(announcers.size()));
  announcers[static_cast<size_t>(pick)].ShowAnnouncer(this);
}

void Announcer::OnDestroy() {
  rs::Tweens::Kill(this);
}

}  // namespace roadsquad
