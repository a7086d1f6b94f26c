#pragma once
// WindowByType: which template serves a window type. Designers list these on the window
// manager; the path may be written as in the editor ("Assets/Resources/UI/RateUs.prefab") or
// as a resource path ("UI/RateUs"): the template loader takes either.

#include <string>

#include "engine/core/field_visitor.h"
#include "game/ui/window_type.h"

namespace roadsquad {

struct WindowByType {
  std::string windowPath;
  WindowType windowType = WindowType::MenuScreen;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("windowPath", windowPath);
    v.Field("windowType", windowType);
  }
};

}  // namespace roadsquad
