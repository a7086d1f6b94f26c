#pragma once
// Registers resource items, their magnet and the chests and buildings that drop them.

namespace roadsquad {

void RegisterResourceComponents();

}  // namespace roadsquad
