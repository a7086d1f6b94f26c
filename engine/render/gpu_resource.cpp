/*
 * Hands out unique serials from one relaxed atomic counter, starting at 1.
 */
#include "engine/render/gpu_resource.h"

#include <atomic>

namespace rs {

uint64_t NextAssetSerial() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace rs
