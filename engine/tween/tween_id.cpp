#include "engine/tween/tween_id.h"

namespace rs {

uint64_t TweenId::Hash() const {
  // splitmix64 finaliser over the bits, salted by the kind so kinds land apart.
  uint64_t z = bits_ + 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(kind_) + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace rs
