/*
 * Looks a window type's name up in the registered table, checking the range before indexing.
 */
#include "game/ui/window_type.h"

namespace roadsquad {

const char* WindowTypeName(WindowType type) {
  const int value = static_cast<int>(type);
  if (value < 0 || value >= rs::EnumNames<WindowType>::count) return "an unknown window";
  return rs::EnumNames<WindowType>::names[value];
}

}  // namespace roadsquad
