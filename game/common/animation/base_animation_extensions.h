#pragma once
// BaseAnimationExtensions: a window or widget shows and hides a list of show/hide animations as
// one. Show hands the callback to the member that takes longest to show; Hide calls back once
// after the longest hide. Missing members are skipped.
//
//   BaseAnimationExtensions::Show(showAnimations, false, [this] { OnShown(); });
//   float seconds = BaseAnimationExtensions::Hide(showAnimations, false, [this] { Close(); });

#include <vector>

#include "game/common/animation/base_animation.h"

namespace roadsquad {

using AnimationList = std::vector<rs::Ref<BaseAnimation>>;

namespace BaseAnimationExtensions {

// With no member nothing happens and the callback never runs. Otherwise the member with the
// largest ShowTime (the first on ties) shows with the callback and every other without.
void Show(const AnimationList& list, bool isImmediately, AnimationCallback callback);
// Hides every member and returns the largest HideTime (0 when isImmediately). A callback runs
// once after that time, through a sequence whose id is the list; it runs on real time when the
// longest member's hide does.
float Hide(const AnimationList& list, bool isImmediately, AnimationCallback callback);
// A there-and-back on every member.
void Play(const AnimationList& list);

}  // namespace BaseAnimationExtensions
}  // namespace roadsquad
