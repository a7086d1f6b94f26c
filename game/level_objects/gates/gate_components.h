#pragma once
// Registers the gate and its popup so level templates can name them.

namespace roadsquad {

void RegisterGateComponents();

}  // namespace roadsquad
