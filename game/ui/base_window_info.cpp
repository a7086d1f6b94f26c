/*
 * Chains a further step onto a window's hide callback, so that both hear the same destroyed flag
 * in order.
 */
#include "game/ui/base_window_info.h"

#include <utility>

namespace roadsquad {

void BaseWindowInfo::AppendOnHided(std::function<void(bool)> step) {
  if (!onHided) {
    onHided = std::move(step);
    return;
  }
  onHided = [first = std::move(onHided), second = std::move(step)](bool destroyed) {
    first(destroyed);
    if (second) second(destroyed);
  };
}

}  // namespace roadsquad
