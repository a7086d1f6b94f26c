#pragma once
// BaseProgressBar: the shape a progress bar on screen takes: shown, or hidden (at once or
// animated). A place for bars to hang from; it does nothing itself.

#include "engine/core/component.h"

namespace roadsquad {

class BaseProgressBar : public rs::Component {
  RS_COMPONENT(BaseProgressBar)

 public:
  virtual void Show() {}
  virtual void Hide(bool isImmediately) { (void)isImmediately; }
};

}  // namespace roadsquad
