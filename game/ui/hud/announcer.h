#pragma once
// Announcer: a banner that pops up for a moment ("Boss!", "Great!"): one of its designer-made
// variants is picked at random, shown with its animations, given a random picture, and hidden
// again once the shows have played. Nothing in the game calls it; controls and animations are
// bound to Show in the templates.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "game/common/animation/base_animation_extensions.h"

namespace roadsquad {

class Announcer;

// One variant of the banner.
struct AnnouncerInfo {
  AnimationList showHideAnimations;
  rs::Ref<rs::UiImage> image;
  std::vector<std::string> announcerSprites;  // sprite resource paths

  // Shows, then hides after the sum of the show times; `owner` carries the pending hide.
  void ShowAnnouncer(const rs::Component* owner);
  // The sum (not the largest) of the members' show times.
  float TotalShowTime() const;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("showHideAnimations", showHideAnimations);
    v.Field("image", image);
    v.Field("announcerSprites", announcerSprites);
  }
};

class Announcer : public rs::Component {
  RS_COMPONENT(Announcer)

 public:
  std::vector<AnnouncerInfo> announcers;

  void Show();

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;
};

}  // namespace roadsquad
